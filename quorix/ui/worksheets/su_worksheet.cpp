/*
 * Configures one worksheet through a constant table that the constructor passes to the base class.
 * The run function keeps the global set while the form is shown.
 */
#include "ui/worksheets/su_worksheet.h"

#include "ui/worksheets/worksheet_form.h"

TSUAdaptForm* SUAdaptForm = nullptr;

namespace {

// Seven radio names go with the flag false; the maintenance counterpart passes eight with true.
// The text's range 0 to 99 agrees with "I", 2 and "99", so they change together.
const TAdaptWorksheetDesign kDesign{
    "SUAdaptForm",
    "Software Understanding Worksheet",
    592,
    348,
    UnderstandingExplanation("If the software being reused is difficult to understand, then more effort will be "
                             "required to adapt it.  Three factors are considered:"),
    "Software Understanding Increment",
    "SWUNDERSTAND",
    UnderstandingRadios({"Inherit_SU_RadioButton", "SU_B_RadioButton", "SU_C_RadioButton", "SU_D_RadioButton",
                         "SU_E_RadioButton", "SU_F_RadioButton", "SU_UD_RadioButton"},
                        false),
    "SU_UD_Factor",
    "I",
    2,
    "99",
    "Enter a number between 0 and 99.",
    false,
    30200,
    "Resets the Software Understanding Factor to the previous setting (i.e. before the Worksheet was opened)",
    TWorksheetKind::Understanding,
};

}  // namespace

TSUAdaptForm::TSUAdaptForm(QWidget* owner) : TAdaptWorksheet(kDesign, owner) {}

int RunSUAdaptForm(QWidget* owner) { return RunWorksheet(SUAdaptForm, owner); }
