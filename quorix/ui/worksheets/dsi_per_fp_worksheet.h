// The Lines per Function Point worksheet of the component window's
// Function Points page: the source of the DSI-per-function-point factor
// (inherited, entered, or taken from a language of the model's list).
#pragma once

#include "command/worksheet_edits.h"
#include "ui/worksheets/worksheet_form.h"

class QListWidget;
class QPushButton;
class QRadioButton;
class TMyEdit;

class TDSIperFPForm : public TWorksheetForm {
    Q_OBJECT
public:
    explicit TDSIperFPForm(QWidget* owner = nullptr);

    void FormActivate() override;
    // The factor and its source (FillInDSIperFP while the worksheet is open).
    void ShowFactor();
    // The language list (FillInDSIperFPForm while the worksheet is open).
    void ShowLanguage();
    void InheritDSIperFPClick();
    void EnterDSIperFPClick();
    void DeriveDSIperFPClick();
    void LanguageListBoxClick();
    // The kept factor goes back.
    void CancelButtonClick() override;

    QRadioButton *InheritDSIperFP, *EnterDSIperFP, *DeriveDSIperFP;
    TMyEdit* DSIperFPFactor;
    QListWidget* LanguageListBox;

private:
    TWorksheetKeep keep_;
};

// The open worksheet; nil while it is closed.
extern TDSIperFPForm* DSIperFPForm;

// Runs the worksheet modally over the owner (the component window's button).
int RunDSIperFPForm(QWidget* owner);
