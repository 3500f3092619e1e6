// The family of the five adaptation worksheets (assessment and
// assimilation, software understanding, programmer unfamiliarity, and the
// last two for maintenance). Each offers inherit, a row of rated levels,
// for maintenance the development setting, and a user-defined value; every
// click sends one command at once, OK only closes, and Cancel puts back
// what the component held when the worksheet opened. The five forms are
// this class with their own design (one file pair each).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command/worksheet_edits.h"
#include "ui/worksheets/worksheet_form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMyEdit;

struct TAdaptRadio {
    const char* name;
    const char* caption;   // "&&" shows one "&"
    uint8_t code;          // the component's choice code it stands for
    const char* argument;  // of the command it sends
    const char* hint;
    const char* note;      // shown beside it; may be nullptr
};

struct TAdaptWorksheetDesign {
    const char* formName;
    const char* caption;
    int clientWidth, clientHeight;
    std::vector<const char*> explanation;
    const char* groupCaption;
    const char* command;
    std::vector<TAdaptRadio> radios;  // the last one is "User Defined:"
    const char* editName;
    const char* editFormat;
    int editLength;
    const char* editText;
    const char* editHint;
    bool percentSign;  // a "%" after the edit
    int helpContext;
    const char* cancelHint;
    TWorksheetKind kind;
};

class TAdaptWorksheet : public TWorksheetForm {
    Q_OBJECT
public:
    TAdaptWorksheet(const TAdaptWorksheetDesign& design, QWidget* owner);

    // Keeps what Cancel puts back, then shows the component's setting.
    void FormActivate() override;
    // While the worksheet is open, the component window's fill-in of its
    // setting shows it here too: the value in the edit, the radio of the
    // component's choice (none for a code outside the list), the edit
    // enabled only for a user-defined value.
    void ShowSetting();
    void RadioClick(int index);
    // The kept setting goes back.
    void CancelButtonClick() override;

    std::vector<QRadioButton*> Radios;  // in the design's order
    TMyEdit* Factor;
    QGroupBox* Group;

private:
    // The component window's fill-in of this worksheet's setting.
    void FillIn();

    const TAdaptWorksheetDesign& design_;
    TWorksheetKeep keep_;
};

// The radios of the Software Understanding worksheets: inherit, for
// maintenance the development setting, the five levels b..f and the
// user-defined value; `names` are the controls' names in that order.
std::vector<TAdaptRadio> UnderstandingRadios(const std::vector<const char*>& names, bool maintenance);
// The three factors the Software Understanding worksheets explain after
// their first line.
std::vector<const char*> UnderstandingExplanation(const char* first);
// The radios of the Programmer Unfamiliarity worksheets: inherit, for
// maintenance the development setting, the six levels a..f and the
// user-defined value.
std::vector<TAdaptRadio> UnfamiliarityRadios(const std::vector<const char*>& names, bool maintenance);
