// The Function Point Adjustment worksheet of the component window's
// Function Points page: the source of the complexity adjustment factor
// (inherited, entered, or derived from the 14 processing complexity
// factors, each a degree of influence chosen in a combo box).
#pragma once

#include "command/worksheet_edits.h"
#include "ui/worksheets/worksheet_form.h"

class QPushButton;
class QRadioButton;
class TMyComboBox;
class TMyEdit;

// The combo item (0 "5.0 Strong" .. 6 "0.0 None") that shows a degree of influence.
int DegreeOfInfluenceItem(float degree);

class TFPAdjustForm : public TWorksheetForm {
    Q_OBJECT
public:
    explicit TFPAdjustForm(QWidget* owner = nullptr);

    void FormActivate() override;
    // The factor and its source (FillInFPAdjust while the worksheet is open).
    void ShowFactor();
    // The 14 combo boxes (FillInFPAdjustForm while the worksheet is open).
    void ShowDegrees();
    void InheritComplexityClick();
    void EnterComplexityClick();
    void DeriveComplexityClick();
    void ComboBoxCB_OnDropDown(int index);
    void ComboBoxCB_OnCloseUp(int index);
    // The kept factor goes back.
    void CancelButtonClick() override;

    QRadioButton *InheritComplexity, *EnterComplexity, *DeriveComplexity;
    TMyEdit* FPFactor;
    // Left column top to bottom, then the right one.
    TMyComboBox* ComboBoxes[14];

private:
    int droppedIndex_[14] = {};
    TWorksheetKeep keep_;
};

// The open worksheet; nil while it is closed.
extern TFPAdjustForm* FPAdjustForm;

// Runs the worksheet modally over the owner (the component window's button).
int RunFPAdjustForm(QWidget* owner);
