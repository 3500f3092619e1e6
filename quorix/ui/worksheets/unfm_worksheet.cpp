/*
 * Gives the base class a constant table of texts, sizes and control names, which is all that sets
 * this worksheet apart here. The run function shows it modally and returns the result.
 */
#include "ui/worksheets/unfm_worksheet.h"

#include "ui/worksheets/worksheet_form.h"

TUNFMAdaptForm* UNFMAdaptForm = nullptr;

namespace {

// Eight radio names go with the flag false; the maintenance counterpart adds
// UNFM_EQ_MN_RadioButton and passes true. Four characters are just enough for "1.00" in the format
// "X.XX".
const TAdaptWorksheetDesign kDesign{
    "UNFMAdaptForm",
    "Programmer Unfamiliarity Worksheet",
    390,
    328,
    {"If the programmers are unfamiliar with the software being reused, then more effort will be required to adapt "
     "it."},
    "Programmer Unfamiliarity with Existing Software",
    "UNFAMILIAR",
    UnfamiliarityRadios({"InheritUNFM", "UNFM_A_RadioButton", "UNFM_B_RadioButton", "UNFM_C_RadioButton",
                         "UNFM_D_RadioButton", "UNFM_E_RadioButton", "UNFM_F_RadioButton", "UNFM_UD_RadioButton"},
                        false),
    "UNFM_UD_Factor",
    "X.XX",
    4,
    "1.00",
    "Enter a number between 0.0 and 1.0.",
    false,
    30300,
    "Resets the Programmer UnFamiliarity Factor to the previous setting (i.e. before the Worksheet was opened)",
    TWorksheetKind::Unfamiliarity,
};

}  // namespace

TUNFMAdaptForm::TUNFMAdaptForm(QWidget* owner) : TAdaptWorksheet(kDesign, owner) {}

int RunUNFMAdaptForm(QWidget* owner) { return RunWorksheet(UNFMAdaptForm, owner); }
