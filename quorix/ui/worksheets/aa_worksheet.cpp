/*
 * Describes the Assessment and Assimilation worksheet as a table of data and leaves the work to
 * TAdaptWorksheet, which builds the controls from it and handles the clicks. The kind at the end
 * of the table selects which setting of the current component is read and shown. RunAAAdaptForm
 * opens the form through RunWorksheet, with AAAdaptForm as the pointer to the open one.
 */
#include "ui/worksheets/aa_worksheet.h"

#include "ui/worksheets/worksheet_form.h"

TAAAdaptForm* AAAdaptForm = nullptr;

namespace {

const char* const kSet = "Click to set the Assessment & Assimilation factor";

const TAdaptWorksheetDesign kDesign{
    "AAAdaptForm",
    "Assessment and Assimilation Worksheet",
    461,
    358,
    {"Assessment and Assimilation includes two factors that influence the cost of reusing the existing software:",
     "1) The effort required to evaluate whether the existing component can be reused in this application",
     "2) The effort to integrate the documentation for the existing component into the overall project"},
    "Assessment and Assimilation",
    "ASSESSMENT",
    {
        {"Inherit_AA_RadioButton", "Inherit from Parent Component", 0, "*",
         "Click to inherit the Assessment & Assimilation factor", nullptr},
        {"AA_A_RadioButton", "No Assessment or Assimilation Required", 3, "a", kSet, nullptr},
        {"AA_B_RadioButton", "Basic module Search and Documentation", 4, "b", kSet, nullptr},
        {"AA_C_RadioButton", "Some module Test && Evaluation, Documentation", 5, "c", kSet, nullptr},
        {"AA_D_RadioButton", "Considerable module Test && Evaluation, Documentation", 6, "d", kSet, nullptr},
        {"AA_E_RadioButton", "Extensive module Test && Evaluation, Documentation", 7, "e", kSet, nullptr},
        {"AA_UD_RadioButton", "User Defined:", 2, "0",
         "Click to enter the Assessment & Assimilation factor in the edit box", nullptr},
    },
    "AA_UD_Factor",
    "I",
    2,
    "99",
    "Enter a number between 0 and 99.",
    true,
    30100,
    "Resets the Assessment & Assimilation factor to the previous setting (i.e. before the Worksheet was opened)",
    TWorksheetKind::Assessment,
};

}  // namespace

TAAAdaptForm::TAAAdaptForm(QWidget* owner) : TAdaptWorksheet(kDesign, owner) {}

int RunAAAdaptForm(QWidget* owner) { return RunWorksheet(AAAdaptForm, owner); }
