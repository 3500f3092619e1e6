/*
 * Defines one worksheet as data: a constant design table goes to the base class constructor, which
 * is the form's whole setup here. The run function shows the form modally while the global points
 * at it.
 */
#include "ui/worksheets/mnsu_worksheet.h"

#include "ui/worksheets/worksheet_form.h"

TMNSUAdaptForm* MNSUAdaptForm = nullptr;

namespace {

// The flag true goes with eight radio names, one more than the seven the reuse worksheet passes
// with false; the additional one is SU_EQ_MN_RadioButton.
const TAdaptWorksheetDesign kDesign{
    "MNSUAdaptForm",
    "Software Understanding - Maintenance",
    592,
    378,
    UnderstandingExplanation("If the software being maintained is difficult to understand, then more effort will be "
                             "required.  Three factors are considered:"),
    "Software Understanding Increment for Maintenance",
    "MNUNDERSTAND",
    UnderstandingRadios({"Inherit_SU_MN_RadioButton", "SU_EQ_MN_RadioButton", "SU_B_MN_RadioButton",
                         "SU_C_MN_RadioButton", "SU_D_MN_RadioButton", "SU_E_MN_RadioButton", "SU_F_MN_RadioButton",
                         "SU_UD_MN_RadioButton"},
                        true),
    "SU_UD_MN_Factor",
    "I",
    2,
    "99",
    "Enter a number between 0 and 99.",
    false,
    30400,
    "Resets the Software Understanding Factor to the previous setting (i.e. before the Worksheet was opened)",
    TWorksheetKind::MaintenanceUnderstanding,
};

}  // namespace

TMNSUAdaptForm::TMNSUAdaptForm(QWidget* owner) : TAdaptWorksheet(kDesign, owner) {}

// The global is cleared before the form is destroyed, so it does not point at a deleted form.
int RunMNSUAdaptForm(QWidget* owner) { return RunWorksheet(MNSUAdaptForm, owner); }
