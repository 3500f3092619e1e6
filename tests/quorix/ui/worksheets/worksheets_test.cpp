// The component worksheets: the five adaptation worksheets, the two
// function-point worksheets and the labour distribution worksheet, opened
// beside the running program as the component window opens them, their
// commands, Cancel, the refusals of their fields, and their pictures.
#include "estimate_window_fixture.h"

#include "command/dispatcher.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/inherit.h"
#include "engine/maintenance.h"
#include "ui/worksheets/aa_worksheet.h"
#include "ui/controls/combo_box.h"
#include "ui/component_window.h"
#include "ui/worksheets/dsi_per_fp_worksheet.h"
#include "ui/worksheets/fp_adjust_worksheet.h"
#include "ui/worksheets/labor_distribution_worksheet.h"
#include "ui/worksheets/mnsu_worksheet.h"
#include "ui/worksheets/mnunfm_worksheet.h"
#include "ui/worksheets/su_worksheet.h"
#include "ui/totals_panel.h"
#include "ui/worksheets/unfm_worksheet.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// Gives each test an estimate with an adapted component and a clean record: results fresh,
// Modified at 0, no lines recorded. Worksheets are opened without a modal run, so a test can
// click, send commands and look at the component in between.
class WorksheetsTest : public EstimateWindowTest {
protected:
    void SetUp() override
    {
        EstimateWindowTest::SetUp();
        Create();
        ASSERT_NE(ComponentForm, nullptr);
        ShowActive(form.get());
        QApplication::processEvents();
        // Adapted code, so that every reuse setting counts; calculated.
        for (const char* line : {"ADSI 20000", "NDSI 5000", "DM 20", "CM 30", "IM 40", "SWUNDERSTAND 30",
                                 "UNFAMILIAR 0.4", "set auto on"})
            Command(line);
        ASSERT_EQ(CurrentEstimate->ResultsStale, 0);
        // The set-up commands changed the estimate. Clearing the flag and the recorded lines lets
        // a test take a later 1, or a later line, as the work of its worksheet.
        CurrentEstimate->Modified = 0;
        sent.lines.clear();
    }
    void TearDown() override
    {
        // The sheets belonged to locals of the test body and are destroyed by now. Their globals
        // are cleared before the base fixture goes on, so that nothing reaches a sheet through
        // them.
        ForgetWorksheets();
        EstimateWindowTest::TearDown();
    }

    // No global names a worksheet that is gone.
    static void ForgetWorksheets()
    {
        // The labour distribution worksheet is not in this list: its tests hold it themselves and
        // set no global for it.
        AAAdaptForm = nullptr;
        SUAdaptForm = nullptr;
        UNFMAdaptForm = nullptr;
        MNSUAdaptForm = nullptr;
        MNUNFMAdaptForm = nullptr;
        FPAdjustForm = nullptr;
        DSIperFPForm = nullptr;
    }

    // The worksheet as its button opens it, but shown without a modal run:
    // owned by the estimate window, named by its global, activated.
    template <class Form>
    std::unique_ptr<Form> Open(Form*& global)
    {
        // The estimate window is given as owner, but the unique_ptr decides the lifetime. It has
        // to end before that window does, which a local of the test body ensures.
        auto sheet = std::make_unique<Form>(form.get());
        // Set before the sheet is shown and activated, as a command that runs while the sheet is
        // open finds it through this global.
        global = sheet.get();
        sheet->show();
        sheet->Activate();
        QApplication::processEvents();
        // Drops whatever opening the sheet sent, so that a test sees only the lines its own clicks
        // cause.
        sent.lines.clear();
        return sheet;
    }

    TComponentNode& Cur() { return *CurrentEstimate->Current; }

    // Every number of the totals panel, by label.
    std::map<std::string, std::string> Totals() const
    {
        std::map<std::string, std::string> texts;
        // Keyed by object name, so comparing two maps compares the panel label by label. Labels
        // without a name would share one key, and the last one found would stand for them.
        for (QLabel* l : form->AutoEstPanel->findChildren<QLabel*>()) texts[S(l->objectName())] = S(l->text());
        return texts;
    }

    // Null when no radio is checked, which a comparison with an expected button reports as a plain
    // failure.
    static QRadioButton* Checked(const std::vector<QRadioButton*>& radios)
    {
        for (QRadioButton* r : radios)
            if (r->isChecked()) return r;
        return nullptr;
    }
};

// ---- Adaptation worksheets -----------------------------------------------------------------------

struct TAdaptCase {
    const char* name;
    std::function<std::unique_ptr<TAdaptWorksheet>(WorksheetsTest&)> open;
    // The positions match those in Radios. The first entry inherits and the last is the
    // user-defined value, which the test relies on when it looks for the enabled edit. The two
    // maintenance sheets have an extra "=" in second place.
    std::vector<const char*> lines;  // what each radio sends, in order
    const char* typed;               // into the user-defined edit
    const char* typedLine;
};

class AdaptWorksheetsTest : public WorksheetsTest {
protected:
    std::vector<TAdaptCase> Cases()
    {
        // The outer lambda binds the global by reference and returns an opener; the type of the
        // pointer tells Open which form to make. Nothing is created until the opener is called, so
        // building the table opens no sheet.
        auto open = [](auto& global) {
            return [&global](WorksheetsTest& t) -> std::unique_ptr<TAdaptWorksheet> {
                // Open is protected in WorksheetsTest, and code in this class may call it only
                // through an object of this class, hence the cast. It holds as long as the openers
                // are given an AdaptWorksheetsTest.
                return static_cast<AdaptWorksheetsTest&>(t).Open(global);
            };
        };
        return {
            {"AA", open(AAAdaptForm),
             {"ASSESSMENT *", "ASSESSMENT a", "ASSESSMENT b", "ASSESSMENT c", "ASSESSMENT d", "ASSESSMENT e",
              "ASSESSMENT 0"},
             "45", "ASSESSMENT 45"},
            {"SU", open(SUAdaptForm),
             {"SWUNDERSTAND *", "SWUNDERSTAND b", "SWUNDERSTAND c", "SWUNDERSTAND d", "SWUNDERSTAND e",
              "SWUNDERSTAND f", "SWUNDERSTAND 0"},
             "12", "SWUNDERSTAND 12"},
            {"UNFM", open(UNFMAdaptForm),
             {"UNFAMILIAR *", "UNFAMILIAR a", "UNFAMILIAR b", "UNFAMILIAR c", "UNFAMILIAR d", "UNFAMILIAR e",
              "UNFAMILIAR f", "UNFAMILIAR 0.00"},
             ".5", "UNFAMILIAR .5"},
            {"MNSU", open(MNSUAdaptForm),
             {"MNUNDERSTAND *", "MNUNDERSTAND =", "MNUNDERSTAND b", "MNUNDERSTAND c", "MNUNDERSTAND d",
              "MNUNDERSTAND e", "MNUNDERSTAND f", "MNUNDERSTAND 0"},
             "7", "MNUNDERSTAND 7"},
            {"MNUNFM", open(MNUNFMAdaptForm),
             {"MNUNFAMILIAR *", "MNUNFAMILIAR =", "MNUNFAMILIAR a", "MNUNFAMILIAR b", "MNUNFAMILIAR c",
              "MNUNFAMILIAR d", "MNUNFAMILIAR e", "MNUNFAMILIAR f", "MNUNFAMILIAR 0.00"},
             "0.25", "MNUNFAMILIAR 0.25"},
        };
    }
};

TEST_F(AdaptWorksheetsTest, EachRadioSendsItsCommandOnceAndTheChosenOneNothing)
{
    for (const TAdaptCase& k : Cases()) {
        SCOPED_TRACE(k.name);
        auto sheet = k.open(*this);
        ASSERT_EQ(sheet->Radios.size(), k.lines.size());
        // Every level and the user-defined value, then inherit again.
        std::vector<size_t> order;
        // With seven radios the order is 1, 2, 3, 4, 5, 6, 0. The chosen radio sends nothing when
        // clicked, so on a sheet that opens on inherit a first click on radio 0 would send no line
        // and fail the test.
        for (size_t i = 1; i < k.lines.size(); ++i) order.push_back(i);
        order.push_back(0);
        for (size_t i : order) {
            sent.lines.clear();
            sheet->Radios[i]->click();
            EXPECT_EQ(sent.lines, std::vector<std::string>{k.lines[i]});
            EXPECT_TRUE(sheet->Radios[i]->isChecked());
            // The edit takes a value only for the user-defined choice.
            EXPECT_EQ(sheet->Factor->isEnabled(), i + 1 == k.lines.size());
            sent.lines.clear();
            sheet->Radios[i]->click();
            // GoogleTest evaluates the streamed part only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(sent.lines.empty()) << "the chosen radio sent " << sent.lines.front();
        }
        // The round above ended on inherit, where the edit is disabled. The user-defined radio
        // enables it again, and its own line is cleared so that only the typed value is counted.
        sheet->Radios.back()->click();
        sent.lines.clear();
        TypeAndLeave(sheet->Factor, k.typed);
        EXPECT_EQ(sent.lines, std::vector<std::string>{k.typedLine});
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
        sheet->HelpButton->click();
        sheet->SetModalResult(mrOk);
    }
    // One click on Help for each sheet, in the order of Cases: 30100 for AA up to 30500 for
    // MNUNFM.
    EXPECT_EQ(help.contexts, (std::vector<int32_t>{30100, 30200, 30300, 30400, 30500}));
}

TEST_F(AdaptWorksheetsTest, CancelPutsBackTheSettingTheFlagsAndTheTotals)
{
    // Taken before the sheet opens, as the totals follow each choice while the worksheet is still
    // open.
    const auto totals = Totals();
    const TReuseSetting16 before = Cur().UnderstandingSetting;
    auto sheet = Open(SUAdaptForm);
    sheet->Radios[1]->click();  // Very High
    // A second change makes sure that Cancel goes back to the setting from the opening and not
    // just to the one before the last click.
    sheet->Radios[5]->click();  // Very Low
    ASSERT_EQ(sent.lines.size(), 2u);
    ASSERT_EQ(CurrentEstimate->Modified, 1);
    ASSERT_NE(Totals(), totals) << "the choices should show in the totals";

    sent.lines.clear();
    sheet->CancelButton->click();
    EXPECT_EQ(sheet->ModalResult(), mrCancel);
    // Cancel puts the old values back without a command; a command would be recorded here and
    // would mark the estimate as modified again.
    EXPECT_TRUE(sent.lines.empty()) << "Cancel sent " << sent.lines.front();
    EXPECT_EQ(Cur().UnderstandingSetting.Code, before.Code);
    EXPECT_EQ(Cur().UnderstandingSetting.Value, before.Value);
    EXPECT_EQ(CurrentEstimate->Modified, 0);
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    EXPECT_EQ(Totals(), totals);
    EXPECT_EQ(Checked(sheet->Radios), sheet->Radios.back());  // user defined, 30, as before
    EXPECT_EQ(ComponentForm->SULabel->text().trimmed(), "30");
}

TEST_F(AdaptWorksheetsTest, EscAndTheCloseBoxCancelToo)
{
    for (bool closeBox : {false, true}) {
        TAAAdaptForm sheet(form.get());
        AAAdaptForm = &sheet;
        // ShowModal does not return until the sheet is closed, so the steps are queued first and
        // run inside its event loop. What the lambda captures by reference lives until ShowModal
        // has returned.
        QTimer::singleShot(0, [&] {
            sheet.Activate();
            sheet.Radios[2]->click();
            // Radio 2 sends the letter b. The letters are coded upwards from kReuseLetterA, so b
            // is one above it.
            EXPECT_EQ(Cur().AssessmentSetting.Code, kReuseLetterA + 1);
            if (closeBox)
                sheet.close();
            else
                QTest::keyClick(&sheet, Qt::Key_Escape);
        });
        EXPECT_EQ(sheet.ShowModal(), mrCancel);
        // The sheet is a local of the loop and ends with this round, so the global must let go of
        // it first.
        AAAdaptForm = nullptr;
        EXPECT_EQ(Cur().AssessmentSetting.Code, kReuseInherit) << (closeBox ? "close box" : "Esc");
        EXPECT_EQ(CurrentEstimate->Modified, 0);
    }
}

TEST_F(AdaptWorksheetsTest, RefusedValuesBeepOrComeBackAsTheComponentHasThem)
{
    auto sheet = Open(UNFMAdaptForm);
    sheet->Radios.back()->click();  // user defined: the edit takes typing
    ASSERT_TRUE(sheet->Factor->isEnabled());
    sent.lines.clear();

    // The field's format refuses a letter and a value above 9.99 with a
    // beep, and keeps the last good text.
    sheet->Factor->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The component holds 0.4 and the edit shows it with two decimals.
    ASSERT_EQ(sheet->Factor->Text(), "0.40");
    QTest::keyClicks(sheet->Factor, "x");
    EXPECT_EQ(beeper.beeps.size(), 1u);
    EXPECT_EQ(sheet->Factor->Text(), "0.40");
    // The first 9 replaces the whole text and is accepted. The second would make 99, above 9.99,
    // so it beeps and the edit stays at 9.
    QTest::keyClicks(sheet->Factor, "99");
    EXPECT_EQ(beeper.beeps.size(), 2u);
    EXPECT_EQ(sheet->Factor->Text(), "9");

    // The command refuses a value above 1.0: the worksheet shows the
    // component's value again.
    QTest::keyClicks(sheet->Factor, ".5");
    QTest::keyClick(sheet->Factor, Qt::Key_Tab);
    QApplication::processEvents();
    // Two checks work one after the other: 9.5 fits the format of the field and is sent, and only
    // then does the command refuse it, with one message box.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"UNFAMILIAR 9.5"});
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(sheet->Factor->Text(), "0.40");
    // The refused command left the component at 0.4, so the text shown above is its real value and
    // not just an old one.
    EXPECT_FLOAT_EQ(GetUnfamiliarity(&Cur()), 0.4f);
}

TEST_F(AdaptWorksheetsTest, ACommandFromTheConsoleShowsInTheOpenWorksheet)
{
    auto sheet = Open(AAAdaptForm);
    // The line does not come from the sheet, but the sheet still has to follow it, letter or
    // number, and enable its edit once the value is user defined.
    Command("ASSESSMENT c");
    EXPECT_TRUE(sheet->findChild<QRadioButton*>("AA_C_RadioButton")->isChecked());
    Command("ASSESSMENT 12");
    EXPECT_TRUE(sheet->findChild<QRadioButton*>("AA_UD_RadioButton")->isChecked());
    EXPECT_EQ(sheet->Factor->Text(), "12");
    EXPECT_TRUE(sheet->Factor->isEnabled());
}

TEST_F(AdaptWorksheetsTest, TheComponentWindowsButtonRunsTheWorksheetModally)
{
    TAAAdaptForm* during = nullptr;
    QTimer::singleShot(0, [&] {
        // The global is set only while the button's modal run lasts, so it has to be read from
        // inside. If no sheet were open, nothing would be clicked and the check after the run
        // would report the null.
        during = AAAdaptForm;
        if (during) during->OKButton->click();
    });
    ComponentForm->AAButtonClick();
    // The sheet is gone by now; the pointer is compared with null and not followed.
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(AAAdaptForm, nullptr);
    EXPECT_TRUE(help.quit);
}

// ---- Function Point Adjustment ------------------------------------------------------------------

TEST(DegreeOfInfluenceItemTest, BandsAtTheirBoundaries)
{
    const struct {
        float degree;
        int item;
    } cases[] = {{5.0f, 0}, {4.51f, 0}, {4.5f, 1}, {3.51f, 1}, {3.5f, 2}, {2.76f, 2}, {2.75f, 3}, {2.5f, 3},
                 {2.26f, 3}, {2.25f, 4}, {1.51f, 4}, {1.5f, 5}, {0.51f, 5}, {0.5f, 6}, {0.0f, 6}};
    // A degree exactly on a boundary belongs to the lower band, which has the higher item: 4.51
    // gives item 0, 4.5 gives 1. The boundaries are 4.5, 3.5, 2.75, 2.25, 1.5 and 0.5, so the
    // default of 2.5 falls in item 3. All of them are exact as floats, so no rounding blurs the
    // comparison.
    for (const auto& c : cases) EXPECT_EQ(DegreeOfInfluenceItem(c.degree), c.item) << c.degree;
}

TEST_F(WorksheetsTest, EnteredOrInheritedFactorShowsIntermediateInDisabledCombos)
{
    Command("WSFP 0 0 10");
    Command("WSPCAF 1.20");
    auto sheet = Open(FPAdjustForm);
    EXPECT_TRUE(sheet->EnterComplexity->isChecked());
    EXPECT_TRUE(sheet->FPFactor->isEnabled());
    EXPECT_EQ(sheet->FPFactor->Text(), "1.20");
    for (TMyComboBox* combo : sheet->ComboBoxes) {
        // An entered factor leaves the degrees at 2.5, which DegreeOfInfluenceItem places at item
        // 3.
        EXPECT_EQ(combo->CB_ItemIndex(), 3);
        EXPECT_FALSE(combo->CB_Enabled());
    }
    sheet->InheritComplexity->click();
    EXPECT_EQ(sent.lines, std::vector<std::string>{"WSPCAF *"});
    EXPECT_FALSE(sheet->FPFactor->isEnabled());
    for (TMyComboBox* combo : sheet->ComboBoxes) EXPECT_FALSE(combo->CB_Enabled());
    sheet->HelpButton->click();
    EXPECT_EQ(help.contexts, std::vector<int32_t>{30600});
}

TEST_F(WorksheetsTest, DerivingTheFactorSendsNothingAndTheCombosSendOnlyAChange)
{
    Command("WSFP 0 0 10");
    Command("WSCA 2 1 4.5");  // Code Reusability
    Command("WSPCAF 1.00");   // back to an entered value: the degrees are 2.5 again
    CurrentEstimate->Modified = 0;
    auto sheet = Open(FPAdjustForm);
    sheet->DeriveComplexity->click();
    // Choosing to derive the factor changes the component directly, without a command, so the
    // sheet itself sets both flags. That is also why Cancel has to undo it.
    EXPECT_TRUE(sent.lines.empty());
    EXPECT_EQ(CurrentEstimate->Modified, 1);
    EXPECT_EQ(CurrentEstimate->ResultsStale, 1);
    EXPECT_TRUE(sheet->DeriveComplexity->isChecked());
    EXPECT_FALSE(sheet->FPFactor->isEnabled());
    for (TMyComboBox* combo : sheet->ComboBoxes) EXPECT_TRUE(combo->CB_Enabled());

    TMyComboBox* reuse = sheet->findChild<TMyComboBox*>("ComboBox10");
    ASSERT_EQ(reuse->QuorixCommand, "WSCA 2 1");
    // The handlers take the position counted from 0, so ComboBox10 is number 9. Opening the list
    // notes the item it had, and closing sends a line only if the item is now another one.
    sheet->ComboBoxCB_OnDropDown(9);
    sheet->ComboBoxCB_OnCloseUp(9);
    EXPECT_TRUE(sent.lines.empty()) << "closed on the same item";
    sheet->ComboBoxCB_OnDropDown(9);
    reuse->SetCB_ItemIndex(2);
    sheet->ComboBoxCB_OnCloseUp(9);
    // Item 2 stands for a degree of 3, the whole number in the band above 2.75 and up to 3.5.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"WSCA 2 1 3"});
    // The subscripts are the other way round from the command: "WSCA 2 1" sets the element [1][2].
    EXPECT_FLOAT_EQ(Cur().Complexity.DegreesOfInfluence[1][2], 3.0f);
    EXPECT_EQ(reuse->CB_ItemIndex(), 2);

    // Cancel: the entered factor of 1.00 with its degrees of 2.5 again.
    sheet->CancelButton->click();
    EXPECT_EQ(Cur().Complexity.FromFactors, 0);
    EXPECT_FLOAT_EQ(Cur().Complexity.DegreesOfInfluence[1][2], 2.5f);
    EXPECT_EQ(CurrentEstimate->Modified, 0);
}

// ---- Lines per Function Point --------------------------------------------------------------------

TEST_F(WorksheetsTest, LanguagesOfTheModelAreListedAndAClickSendsTheChoice)
{
    Command("WSFP 0 0 10");
    TCalcModel& model = *CurrentEstimate->Model;
    std::string names[kLanguageCount];
    std::copy(std::begin(model.Languages.LanguageNames), std::end(model.Languages.LanguageNames), names);
    // Blank names count as unused entries, which leaves six languages for the list. The model's
    // real names are copied back right after the sheet has opened, because the list is filled by
    // then and later tests need the model intact.
    for (int i = 6; i < kLanguageCount; ++i) model.Languages.LanguageNames[i] = std::string(kLanguageNameLength, ' ');
    auto sheet = Open(DSIperFPForm);
    std::copy(std::begin(names), std::end(names), model.Languages.LanguageNames);
    EXPECT_EQ(sheet->LanguageListBox->count(), 6);
    EXPECT_TRUE(sheet->InheritDSIperFP->isChecked());
    EXPECT_FALSE(sheet->LanguageListBox->isEnabled());

    sheet->EnterDSIperFP->click();
    // Changing from inherit to enter sends a value at once, here the 100 the edit then shows.
    EXPECT_EQ(sent.lines, std::vector<std::string>{"WSDSIPFP 100"});
    EXPECT_TRUE(sheet->DSIperFPFactor->isEnabled());
    EXPECT_EQ(sheet->DSIperFPFactor->Text(), "100");

    sent.lines.clear();
    sheet->DeriveDSIperFP->click();
    EXPECT_TRUE(sent.lines.empty());
    EXPECT_TRUE(sheet->LanguageListBox->isEnabled());
    sheet->LanguageListBox->setCurrentRow(2);
    // An item view gets its mouse events through its viewport, so the click goes there, at the
    // centre of the row. Selecting the row in code just before sent nothing: only one line is
    // recorded.
    QTest::mouseClick(sheet->LanguageListBox->viewport(), Qt::LeftButton, {},
                      sheet->LanguageListBox->visualItemRect(sheet->LanguageListBox->item(2)).center());
    EXPECT_EQ(sent.lines, std::vector<std::string>{"WSLANGUAGE   2"});
    // The command counts languages from 0 and the component from 1, so row 2 is stored as 3, which
    // leaves 0 free for no choice. The table of lines per function point is read with the number
    // from the command.
    EXPECT_EQ(Cur().DsiPerFp.Language, 3);
    EXPECT_EQ(sheet->DSIperFPFactor->Text(), FormatInteger(model.Languages.LanguageDsiPerFp[2], 3));
    QTest::keyClick(sheet.get(), Qt::Key_F1);
    EXPECT_EQ(help.contexts, std::vector<int32_t>{30700});
}

TEST_F(WorksheetsTest, SelectingALanguageSourceThenCancelPutsBothFlagsBack)
{
    Command("WSFP 0 0 10");
    CurrentEstimate->Modified = 0;
    const auto totals = Totals();
    auto sheet = Open(DSIperFPForm);
    Cur().DsiPerFp.Language = 0;  // none chosen yet
    sheet->DeriveDSIperFP->click();
    EXPECT_TRUE(sent.lines.empty());
    EXPECT_EQ(CurrentEstimate->Modified, 1);
    EXPECT_EQ(CurrentEstimate->ResultsStale, 1);
    // With no language stored the list still marks its first row, without sending a line for it.
    EXPECT_EQ(sheet->LanguageListBox->currentRow(), 0);
    sheet->CancelButton->click();
    // Deriving had cleared Inherit and set ByLanguage. Both go back, and with them the flags and
    // the totals, so the estimate looks as if the sheet had never been opened.
    EXPECT_EQ(Cur().DsiPerFp.Inherit, 1);
    EXPECT_EQ(Cur().DsiPerFp.ByLanguage, 0);
    EXPECT_EQ(CurrentEstimate->Modified, 0);
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    EXPECT_EQ(Totals(), totals);
}

// ---- Labour distribution -------------------------------------------------------------------------

class LaborWorksheetTest : public WorksheetsTest {
protected:
    // Gives the first two labour classes monthly costs of 5000 and 3000 and the detailed design
    // phase a cost of 7000 entered by hand. No mix of the two classes can give 7000, so a test can
    // tell which source a phase cost came from.
    void SetUp() override
    {
        WorksheetsTest::SetUp();
        for (const char* line : {"dbselect cocomo_85", "WSCOST 0 0 5000", "WSCOST 1 0 3000", "DDCOST 7000"})
            Command(line);
        CurrentEstimate->Modified = 0;
        sheet = std::make_unique<TLaborDistributionForm>(form.get());
        sheet->show();
        QApplication::processEvents();
        // Fills the grids from the component. It has to be called again when a command changes the
        // distribution while the sheet is open.
        sheet->FormActivate();
        sent.lines.clear();
    }
    void TearDown() override
    {
        // The sheet was made with the estimate window as owner, so it is destroyed before the base
        // fixture takes that window down.
        sheet.reset();
        WorksheetsTest::TearDown();
    }

    // Types into the cell and moves on with Tab, as a user does.
    void Type(int row, int column, const char* text)
    {
        TLaborGrid* grid = sheet->LaborGrid;
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row, column);
        QApplication::processEvents();
        // Each key to what has the focus: the first opens the cell's editor.
        for (const char* c = text; *c; ++c) {
            // Looked up again for each key, because the first one opens the cell's editor and the
            // focus moves there. Keys sent on to the grid would not reach the text being typed.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            if (*c == '\b')
                QTest::keyClick(target, Qt::Key_Backspace);
            else
                QTest::keyClick(target, *c);
            QApplication::processEvents();
        }
        // Tab closes the editor and hands its text to the cell. Until then the cell and the column
        // total still have the old value.
        if (QWidget* editor = QApplication::focusWidget()) QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Cells and totals are padded to three characters, so 0 reads as two blanks and a 0.
    std::string Cell(int row, int column) const { return S(sheet->LaborGrid->item(row, column)->text()); }
    std::string Total(int column) const { return S(sheet->LaborTotalsGrid->item(0, column)->text()); }

    std::string Details()
    {
        Command("PRINT DETAILS " + std::string(config.path().toLocal8Bit().constData()) + "/details.rep");
        // Read as binary so that the carriage returns survive on every platform; DesignLine looks
        // for one to find the end of its line.
        std::ifstream in(std::string(config.path().toLocal8Bit().constData()) + "/details.rep", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // The report's line of the detailed design phase.
    static std::string DesignLine(const std::string& report)
    {
        const size_t at = report.find("DD -- Detailed Design");
        // Empty when the report has no such phase. If no carriage return follows, the count
        // becomes very large and substr stops at the end of the report.
        return at == std::string::npos ? std::string() : report.substr(at, report.find('\r', at) - at);
    }

    std::unique_ptr<TLaborDistributionForm> sheet;
};

TEST_F(LaborWorksheetTest, ShowsTheClassesTheComponentsPercentagesAndTheirTotals)
{
    EXPECT_EQ(S(sheet->LaborNamesGrid->item(12, 0)->text()), "Total %");
    // Rows count from 0 and labour classes from 1. The total stands in row 12, right below the
    // twelve classes.
    EXPECT_EQ(S(sheet->LaborNamesGrid->item(0, 0)->text()), GetLaborClassName(1));
    // The titles are shifted by one column: detailed design is column 3 here but column 2 in
    // LaborGrid and in the arrays of the component.
    EXPECT_EQ(S(sheet->LaborTitlesGrid->item(0, 3)->text()), "DD");
    EXPECT_EQ(Cell(0, 2), "  0");
    EXPECT_EQ(Total(2), "  0");
}

TEST_F(LaborWorksheetTest, LettersBeepAndAnEmptyCellCountsAsZero)
{
    // The x is refused with one beep and the digits on either side of it join up to 60.
    Type(0, 2, "6x0");
    EXPECT_EQ(beeper.beeps.size(), 1u);
    EXPECT_EQ(Cell(0, 2), " 60");
    EXPECT_EQ(Total(2), " 60");
    Type(1, 2, "\b\b\b");
    EXPECT_EQ(Cell(1, 2), "  0");
}

TEST_F(LaborWorksheetTest, ARefusedColumnWritesNothingKeepsTheWorksheetOpenAndTheCloseBoxStillCloses)
{
    const TPhaseCosts before = Cur().PhaseCosts;
    Type(0, 2, "60");
    Type(1, 2, "30");
    // Column 4 adds up to 100 and would be accepted alone. It is there to show that all columns
    // are checked before any is written, since column 2 with its 90 stops the whole sheet.
    Type(0, 4, "100");
    EXPECT_EQ(Total(2), " 90");
    for (QPushButton* button : {sheet->Apply, sheet->OK}) {
        boxes.shown.clear();
        button->click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Each column must either total 0 or 100.");
        EXPECT_EQ(boxes.shown[0].type, TMsgDlgType::Plain);
        EXPECT_EQ(sheet->ModalResult(), mrNone);
        // A refusal also blocks closing, which is how the worksheet stays open after OK.
        EXPECT_FALSE(sheet->CloseAllowed());
    }
    // Not even the good IT column was written.
    EXPECT_EQ(Cur().PhaseCosts.FromDistribution[4], before.FromDistribution[4]);
    EXPECT_EQ(Cur().PhaseCosts.CostPerMonth[2], 7000);
    EXPECT_EQ(CurrentEstimate->Modified, 0);

}

TEST_F(LaborWorksheetTest, AfterARefusedOkTheCloseBoxClosesTheModalWorksheet)
{
    const TPhaseCosts before = Cur().PhaseCosts;
    // The sheet from SetUp is dropped so that the modal one is the only labour worksheet.
    sheet.reset();
    TLaborDistributionForm modal(form.get());
    QTimer::singleShot(0, [&] {
        modal.FormActivate();
        // Set on the item itself, without the editor, since only the column total of 50 matters
        // here.
        modal.LaborGrid->item(0, 2)->setText("50");
        modal.OK->click();
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(modal.ModalResult(), mrNone);
        // The refused OK has just blocked closing. The close box has to lift that, or ShowModal
        // would not return and the test would hang.
        modal.close();
    });
    EXPECT_EQ(modal.ShowModal(), mrCancel);
    EXPECT_TRUE(modal.CloseAllowed());
    EXPECT_EQ(Cur().PhaseCosts.FromDistribution[2], before.FromDistribution[2]);
    EXPECT_EQ(Cur().PhaseCosts.CostPerMonth[2], 7000);
}

TEST_F(LaborWorksheetTest, AValidColumnIsAppliedAndTheDetailsReportShowsItsCost)
{
    const std::string before = Details();
    // Kept as a copy, for the costs after Apply are compared with the same effort: changing the
    // labour mix alters the cost per month and not the months.
    const float effort = Cur().EffortByPhase[2];
    ASSERT_GT(effort, 0.0f);
    // The tolerance of 0.01 for each person-month leaves room for float rounding, yet is far
    // smaller than the step from 7000 to 4200.
    EXPECT_NEAR(Cur().CostByPhase[2], 7000.0 * effort, 0.01 * effort);

    Type(0, 2, "60");
    Type(1, 2, "40");
    sheet->Apply->click();
    EXPECT_TRUE(boxes.shown.empty());
    // Unlike OK, Apply writes and leaves the sheet open, so no modal result is set.
    EXPECT_EQ(sheet->ModalResult(), mrNone);
    const TPhaseCosts& pc = Cur().PhaseCosts;
    EXPECT_EQ(pc.FromDistribution[2], 1);
    EXPECT_EQ(pc.Inherit[2], 0);
    EXPECT_EQ(pc.Percent[0][2], 60);
    EXPECT_EQ(pc.Percent[1][2], 40);
    // Recalculated by "goto .c": 0.6 x 5000 + 0.4 x 3000 a month.
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    EXPECT_NEAR(Cur().CostByPhase[2], 4200.0 * effort, 0.01 * effort);
    EXPECT_EQ(ComponentForm->PhaseCostEdits[2]->Text(), " 4200");
    const std::string after = Details();
    EXPECT_NE(after, before);
    EXPECT_NE(after, before);
    // The report gives costs in thousands, so 4200 for each person-month appears as 4.2 times the
    // effort, in eight places with one decimal.
    EXPECT_NE(DesignLine(after).find(FormatReal(4.2f * effort, 8, 1)), std::string::npos) << DesignLine(after);

    // Cancel after Apply keeps what Apply wrote.
    sheet->Cancel->click();
    EXPECT_EQ(sheet->ModalResult(), mrCancel);
    EXPECT_EQ(Cur().PhaseCosts.FromDistribution[2], 1);
}

TEST_F(LaborWorksheetTest, OkWritesAndClosesAndAZeroColumnKeepsThePreviousDistribution)
{
    // The first number is the phase and the twelve after it are the percentages of the classes, so
    // the 100 lands in row 1 of column 4.
    Command("WSDISTRIB 4 0 100 0 0 0 0 0 0 0 0 0 0");
    // The command came after the sheet had been filled, so the grid has to be read from the
    // component again.
    sheet->FormActivate();
    EXPECT_EQ(Cell(1, 4), "100");
    Type(1, 4, "0");  // IT cleared to all zeros
    Type(0, 2, "100");
    sheet->OK->click();
    EXPECT_EQ(sheet->ModalResult(), mrOk);
    // A column of zeros passes the check but is skipped when writing, so the phase keeps its 100
    // percent of the second class. The typed 100 of column 2 is written as usual.
    EXPECT_EQ(Cur().PhaseCosts.Percent[1][4], 100);
    EXPECT_EQ(Cur().PhaseCosts.FromDistribution[4], 1);
    EXPECT_EQ(Cur().PhaseCosts.Percent[0][2], 100);
}

// ---- Size ----------------------------------------------------------------------------------------

TEST_F(WorksheetsTest, EveryWorksheetMadeSmallerScrolls)
{
    // The sheets have different types, so each opener passes its form on as a pointer to the
    // common base. A sheet is made only when its opener is called, which keeps just one open at a
    // time.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<TQuorixForm>()>>> sheets = {
        {"AA", [&] { return std::unique_ptr<TQuorixForm>(Open(AAAdaptForm).release()); }},
        {"SU", [&] { return std::unique_ptr<TQuorixForm>(Open(SUAdaptForm).release()); }},
        {"UNFM", [&] { return std::unique_ptr<TQuorixForm>(Open(UNFMAdaptForm).release()); }},
        {"MNSU", [&] { return std::unique_ptr<TQuorixForm>(Open(MNSUAdaptForm).release()); }},
        {"MNUNFM", [&] { return std::unique_ptr<TQuorixForm>(Open(MNUNFMAdaptForm).release()); }},
        {"FP adjustment", [&] { return std::unique_ptr<TQuorixForm>(Open(FPAdjustForm).release()); }},
        {"lines per FP", [&] { return std::unique_ptr<TQuorixForm>(Open(DSIperFPForm).release()); }},
        {"labour", [&] {
             auto labour = std::make_unique<TLaborDistributionForm>(form.get());
             labour->show();
             labour->FormActivate();
             return std::unique_ptr<TQuorixForm>(labour.release());
         }},
    };
    for (const auto& [name, open] : sheets) {
        SCOPED_TRACE(name);
        std::unique_ptr<TQuorixForm> sheet = open();
        ExpectScrollBarsOnlyBelowTheDesignedSize(sheet.get());
        // The sheet is destroyed before the next one opens, and the globals are then cleared
        // because one of them still has its address.
        sheet.reset();
        ForgetWorksheets();
    }
}

// ---- Pictures ----------------------------------------------------------------------------------------

TEST_F(WorksheetsTest, PicturesOfEveryWorksheet)
{
    const QString folder = QStringLiteral(QX_BIN_DIR "/../screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    Command("WSFP 0 0 10");
    Command("WSCA 0 0 4");
    // Gives the detailed design column 60 and 40 percent, so that the picture of the labour sheet
    // shows figures and a total of 100. The commands have to come before the sheets are opened.
    Command("WSDISTRIB 2 60 40 0 0 0 0 0 0 0 0 0 0");
    const auto save = [&](QWidget* w, const char* name) {
        QApplication::processEvents();
        const QImage image = w->grab().toImage();
        // The image is measured in device pixels and the widget in logical ones, so this holds at
        // a scale of 1.
        EXPECT_EQ(image.size(), w->size());
        EXPECT_TRUE(image.save(folder + "/worksheet_" + name + ".png")) << name;
    };
    // The temporary from Open lives to the end of the statement, so the sheet is still there while
    // it is saved and gone right after. Its global keeps the old address until TearDown, so no
    // command should be added between or after these lines.
    save(Open(AAAdaptForm).get(), "assessment");
    save(Open(SUAdaptForm).get(), "understanding");
    save(Open(UNFMAdaptForm).get(), "unfamiliarity");
    save(Open(MNSUAdaptForm).get(), "maintenance_understanding");
    save(Open(MNUNFMAdaptForm).get(), "maintenance_unfamiliarity");
    save(Open(FPAdjustForm).get(), "fp_adjustment");
    save(Open(DSIperFPForm).get(), "lines_per_fp");
    TLaborDistributionForm labour(form.get());
    labour.show();
    labour.FormActivate();
    save(&labour, "labor_distribution");
}

}  // namespace
