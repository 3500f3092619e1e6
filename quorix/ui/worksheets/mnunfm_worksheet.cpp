/*
 * Describes one worksheet in a constant table and hands it to the shared base class, so the form
 * adds no behaviour of its own here. Its run function lends the form to the global for one modal
 * run.
 */
#include "ui/worksheets/mnunfm_worksheet.h"

#include "ui/worksheets/worksheet_form.h"

TMNUNFMAdaptForm* MNUNFMAdaptForm = nullptr;

namespace {

// Nine radio names go with the flag true, against eight with false in the reuse worksheet. The
// limits 0.0 to 1.0 in the message agree with "X.XX", 4 and "1.00"; change them together.
const TAdaptWorksheetDesign kDesign{
    "MNUNFMAdaptForm",
    "Programmer Unfamiliarity - Maintenance",
    389,
    358,
    {"If the programmers are unfamiliar with the software being maintained, then more effort will be required to "
     "maintained it."},
    "Programmer Unfamiliarity with Existing Software - Maintenance",
    "MNUNFAMILIAR",
    UnfamiliarityRadios({"InheritMNUNFM", "UNFM_EQ_MN_RadioButton", "UNFM_A_MN_RadioButton", "UNFM_B_MN_RadioButton",
                         "UNFM_C_MN_RadioButton", "UNFM_D_MN_RadioButton", "UNFM_E_MN_RadioButton",
                         "UNFM_F_MN_RadioButton", "UNFM_UD_MN_RadioButton"},
                        true),
    "UNFM_UD_MN_Factor",
    "X.XX",
    4,
    "1.00",
    "Enter a number between 0.0 and 1.0.",
    false,
    30500,
    "Resets the Programmer UnFamiliarity Factor to the previous setting (i.e. before the Worksheet was opened)",
    TWorksheetKind::MaintenanceUnfamiliarity,
};

}  // namespace

TMNUNFMAdaptForm::TMNUNFMAdaptForm(QWidget* owner) : TAdaptWorksheet(kDesign, owner) {}

int RunMNUNFMAdaptForm(QWidget* owner) { return RunWorksheet(MNUNFMAdaptForm, owner); }
