// Size, reuse, breakage, conversion, maintenance and increment commands,
// typed as a user types them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "command/dispatcher.h"
#include "command_fixture.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

// Puts the estimate's two flags, its maintenance style and the component data from PutComponents
// into one string, so a single comparison before and after a command shows whether an input moved.
// It dereferences CurrentEstimate without a check, so an estimate must exist when it is called.
std::string EstimateInputs()
{
    const TEstimate& e = *CurrentEstimate;
    std::string s;
    Put(s, e.Modified);
    Put(s, e.ResultsStale);
    Put(s, e.MaintenanceStyle);
    PutComponents(s);
    return s;
}

class SizeCommandsTest : public TTypedCommandFixture {
protected:
    SizeCommandsTest() : TTypedCommandFixture("COCOMO_85") {}
};

// One refused command: the typed line and the message number it must end with. Rows whose last
// field is null make no statement about fill-ins.
struct ErrorCase {
    const char* line;
    int16_t error;
    const char* refreshedAnyway;  // a fill-in made also after the error, or nullptr
};

TEST_F(SizeCommandsTest, BadArgumentsReportOneErrorAndChangeNothing)
{
    // Several rows sit just past a limit whose accepted side is in the next test's table: DSI
    // 2147483648 against 2147483647, CPI 6 against 5, IM 999 against BRAK 1000, INCREMENT 21 and 0
    // against 20 and 1. The number depends on the kind of value: 18 for sizes, 16 for percentages
    // and reuse settings, 15 for CPI, 47 for unfamiliarity and 69 for increments. CM 30 40 gets
    // 12, since each word alone would be a valid percentage.
    const ErrorCase cases[] = {
        {"DSI -1", 18, "FillInSize"},
        {"DSI 1.5", 18, "FillInSize"},
        {"EDSI 1,000", 18, "FillInSize"},
        {"DSI 2147483648", 18, "FillInSize"},
        {"NDSI -5", 18, "FillInNDSI"},
        {"ADSI x", 18, "FillInADSI"},
        {"BRAK 1000", 16, "FillInBreakage"},
        {"BRAK -1", 16, "FillInSize"},
        {"BRAK **", 16, nullptr},
        {"CM 1000", 16, nullptr},
        {"DM x", 16, nullptr},
        {"IM 2.5", 16, nullptr},
        {"CM 30 40", 12, nullptr},
        {"CPI 6", 15, "FillInCPI"},
        {"CPI -1", 15, "FillInSize"},
        {"PACT 1000", 16, nullptr},
        {"AMCF x", 16, nullptr},
        {"ASSESSMENT C", 16, "FillInAA"},
        {"ASSESSMENT f", 16, "FillInSize"},
        {"ASSESSMENT =", 16, nullptr},
        {"ASSESSMENT ab", 16, nullptr},
        {"SWUNDERSTAND a", 16, "FillInSU"},
        {"SWUNDERSTAND 1000", 16, nullptr},
        {"SWUNDERSTAND -1", 16, nullptr},
        {"UNFAMILIAR 1.01", 47, "FillInUNFM"},
        {"UNFAMILIAR -0.1", 47, nullptr},
        {"UNFAMILIAR g", 47, nullptr},
        {"UNFAMILIAR =", 47, nullptr},
        {"MNUNDERSTAND a", 16, "FillInSUMN"},
        {"MNUNDERSTAND ==", 16, nullptr},
        {"MNUNFAMILIAR 2", 47, "FillInMNUNFM"},
        {"MNUNFAMILIAR G", 47, nullptr},
        {"INCREMENT 21", 69, nullptr},
        {"INCREMENT 0", 69, nullptr},
        {"INCREMENT x", 69, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Hands over the function itself rather than a string made here, so the helper can take
        // the state whenever it needs it.
        ExpectRefused(c.line, c.error, EstimateInputs);
        if (c.refreshedAnyway) {
            EXPECT_TRUE(side.Called(c.refreshedAnyway));
        }
    }
}

// One accepted command. The check looks at the estimate as well as the component because PACT and
// AMCF also change the estimate's MaintenanceStyle. A null fillIn is passed on to ExpectStored as
// it is.
struct SuccessCase {
    const char* line;
    std::function<void(const TEstimate&, const TComponentNode&)> check;
    const char* fillIn;
};

TEST_F(SizeCommandsTest, GoodArgumentsStoreTheirValueAndSetBothFlags)
{
    // The reuse settings store a form in Code: 0 for *, 1 for =, 2 for a number, and from 3
    // upwards for letters. A letter's code is 3 plus its distance from a, so c gives 3 + 2 = 5 and
    // f gives 3 + 5 = 8. The letter range differs by command: ASSESSMENT takes e but refuses f,
    // while SWUNDERSTAND and UNFAMILIAR take f.
    const SuccessCase cases[] = {
        {"DSI 0", [](auto&, auto& n) { EXPECT_EQ(n.EnteredDsi, 0); }, "FillInSize"},
        {"DSI 2147483647", [](auto&, auto& n) { EXPECT_EQ(n.EnteredDsi, 2147483647); }, "FillInNavigationButtons"},
        {"EDSI +500", [](auto&, auto& n) { EXPECT_EQ(n.EnteredDsi, 500); }, "FillInADSI"},
        {"NDSI 1000",
         [](auto&, auto& n) {
             EXPECT_EQ(n.Adaptation.Ndsi, 1000);
             // Entering either adaptation size also makes adaptation the component's size source.
             EXPECT_EQ(n.Adaptation.InUse, 1);
         },
         "FillInNDSI"},
        {"ADSI 500",
         [](auto&, auto& n) {
             EXPECT_EQ(n.Adaptation.Adsi, 500);
             EXPECT_EQ(n.Adaptation.InUse, 1);
         },
         "FillInADSI"},
        {"BRAK 20",
         [](auto&, auto& n) {
             // A typed number has to turn inheritance off as well as store the value, while the *
             // row below turns it back on.
             EXPECT_EQ(n.Breakage.Inherit, 0);
             EXPECT_EQ(n.Breakage.Value, 20);
         },
         "FillInBreakage"},
        {"BRAK *", [](auto&, auto& n) { EXPECT_EQ(n.Breakage.Inherit, 1); }, "FillInSize"},
        {"CM 30",
         [](auto&, auto& n) {
             // CM, DM and IM share one pair of arrays and differ only in the index: 0, 1 and 2 in
             // that order.
             EXPECT_EQ(n.Modification.Inherit[0], 0);
             EXPECT_EQ(n.Modification.Percent[0], 30);
         },
         "FillInModifiedPercents(0)"},
        {"DM 0", [](auto&, auto& n) { EXPECT_EQ(n.Modification.Inherit[1], 0); }, "FillInModifiedPercents(1)"},
        {"IM 999", [](auto&, auto& n) { EXPECT_EQ(n.Modification.Percent[2], 999); }, "FillInModifiedPercents(2)"},
        {"IM *", [](auto&, auto& n) { EXPECT_EQ(n.Modification.Inherit[2], 1); }, nullptr},
        {"CPI 5",
         [](auto&, auto& n) {
             EXPECT_EQ(n.Cpi.Inherit, 0);
             EXPECT_EQ(n.Cpi.Value, 5);
         },
         "FillInCPI"},
        {"CPI *", [](auto&, auto& n) { EXPECT_EQ(n.Cpi.Inherit, 1); }, nullptr},
        {"PACT 12",
         [](auto& e, auto& n) {
             EXPECT_EQ(n.Pact.Value, 12);
             // The maintenance style follows the last command used: PACT selects 0 and AMCF
             // selects 1.
             EXPECT_EQ(e.MaintenanceStyle, 0);
         },
         "FillInPACT"},
        {"AMCF 10",
         [](auto& e, auto& n) {
             EXPECT_EQ(n.Amcf.Value, 10);
             EXPECT_EQ(e.MaintenanceStyle, 1);
         },
         "FillInAMCF"},
        {"AMCF *",
         [](auto& e, auto& n) {
             EXPECT_EQ(n.Amcf.Inherit, 1);
             // Inheriting the value still counts as choosing the AMCF style.
             EXPECT_EQ(e.MaintenanceStyle, 1);
         },
         nullptr},
        {"ASSESSMENT c",
         [](auto&, auto& n) {
             EXPECT_EQ(n.AssessmentSetting.Code, 5);
             // A letter leaves no number behind, so Value is 0 beside a letter code.
             EXPECT_EQ(n.AssessmentSetting.Value, 0);
         },
         "FillInAA"},
        {"ASSESSMENT a", [](auto&, auto& n) { EXPECT_EQ(n.AssessmentSetting.Code, 3); }, nullptr},
        {"ASSESSMENT e", [](auto&, auto& n) { EXPECT_EQ(n.AssessmentSetting.Code, 7); }, nullptr},
        {"ASSESSMENT 8",
         [](auto&, auto& n) {
             // Code 2 marks a typed number, and only then does Value carry the setting.
             EXPECT_EQ(n.AssessmentSetting.Code, 2);
             EXPECT_EQ(n.AssessmentSetting.Value, 8);
         },
         nullptr},
        {"ASSESSMENT *", [](auto&, auto& n) { EXPECT_EQ(n.AssessmentSetting.Code, 0); }, nullptr},
        {"SWUNDERSTAND b", [](auto&, auto& n) { EXPECT_EQ(n.UnderstandingSetting.Code, 4); }, "FillInSU"},
        {"SWUNDERSTAND f", [](auto&, auto& n) { EXPECT_EQ(n.UnderstandingSetting.Code, 8); }, nullptr},
        {"SWUNDERSTAND 999", [](auto&, auto& n) { EXPECT_EQ(n.UnderstandingSetting.Value, 999); }, nullptr},
        {"MNUNDERSTAND =", [](auto&, auto& n) { EXPECT_EQ(n.MaintenanceUnderstandingSetting.Code, 1); }, "FillInSUMN"},
        {"MNUNDERSTAND 40",
         [](auto&, auto& n) {
             EXPECT_EQ(n.MaintenanceUnderstandingSetting.Code, 2);
             EXPECT_EQ(n.MaintenanceUnderstandingSetting.Value, 40);
         },
         nullptr},
        {"UNFAMILIAR 0.5",
         [](auto&, auto& n) {
             EXPECT_EQ(n.UnfamiliaritySetting.Code, 2);
             EXPECT_FLOAT_EQ(n.UnfamiliaritySetting.Value, 0.5f);
         },
         "FillInUNFM"},
        {"UNFAMILIAR 1.0005", [](auto&, auto& n) { EXPECT_FLOAT_EQ(n.UnfamiliaritySetting.Value, 1.0005f); }, nullptr},
        {"UNFAMILIAR f", [](auto&, auto& n) { EXPECT_EQ(n.UnfamiliaritySetting.Code, 8); }, nullptr},
        {"UNFAMILIAR a", [](auto&, auto& n) { EXPECT_EQ(n.UnfamiliaritySetting.Code, 3); }, nullptr},
        {"MNUNFAMILIAR =", [](auto&, auto& n) { EXPECT_EQ(n.MaintenanceUnfamiliaritySetting.Code, 1); }, "FillInMNUNFM"},
        {"MNUNFAMILIAR .25", [](auto&, auto& n) { EXPECT_FLOAT_EQ(n.MaintenanceUnfamiliaritySetting.Value, 0.25f); },
         nullptr},
        {"INCREMENT 20", [](auto&, auto& n) { EXPECT_EQ(n.Increment, 20); }, "FillInIncrement"},
        {"increment 1", [](auto&, auto& n) { EXPECT_EQ(n.Increment, 1); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The lambda looks up CurrentEstimate and Node() when ExpectStored calls it, not when it
        // is built, so it reads the state of that moment.
        ExpectStored(c.line, c.fillIn, [&] { c.check(*CurrentEstimate, Node()); });
    }
}

TEST_F(SizeCommandsTest, ReuseLetterOrNumberReplacesTheOtherForm)
{
    // Run gives -1 when a command raises no error, so these two asserts make sure both forms were
    // accepted.
    ASSERT_EQ(Run("SWUNDERSTAND 30"), -1);
    ASSERT_EQ(Run("SWUNDERSTAND d"), -1);
    EXPECT_EQ(Node().UnderstandingSetting.Code, 6);
    // The 30 from the first command must not survive beside the letter. Code is 6 because d is
    // three letters after a.
    EXPECT_EQ(Node().UnderstandingSetting.Value, 0);
    ASSERT_EQ(Run("MNUNFAMILIAR 0.75"), -1);
    ASSERT_EQ(Run("MNUNFAMILIAR *"), -1);
    EXPECT_EQ(Node().MaintenanceUnfamiliaritySetting.Code, 0);
    // Here * clears the stored 0.75. The percentage commands behave differently and keep their
    // number under *.
    EXPECT_FLOAT_EQ(Node().MaintenanceUnfamiliaritySetting.Value, 0.0f);
}

TEST_F(SizeCommandsTest, SizeCommandsSwitchBetweenSizeSources)
{
    // Function points are put in by hand so that the first size command has another source to
    // displace.
    Node().FunctionPoints.InUse = 1;
    Node().FunctionPoints.Counts[2][1] = 7;
    ASSERT_EQ(Run("NDSI 1000"), -1);
    ASSERT_EQ(Run("ADSI 500"), -1);
    EXPECT_EQ(Node().Adaptation.InUse, 1);
    EXPECT_EQ(Node().Adaptation.Ndsi, 1000);
    // NDSI and ADSI belong to the same source, so the second command adds to the first and both
    // sizes stand.
    EXPECT_EQ(Node().Adaptation.Adsi, 500);
    EXPECT_EQ(Node().FunctionPoints.InUse, 0);
    // Switching source also empties the counts, so old function points can't come back when that
    // source is chosen again.
    EXPECT_EQ(Node().FunctionPoints.Counts[2][1], 0);

    ASSERT_EQ(Run("DSI 800"), -1);
    EXPECT_EQ(Node().EnteredDsi, 800);
    // DSI is the third source and clears the whole adaptation entry, both sizes and the flag.
    EXPECT_EQ(Node().Adaptation.InUse, 0);
    EXPECT_EQ(Node().Adaptation.Ndsi, 0);
    EXPECT_EQ(Node().Adaptation.Adsi, 0);

    ASSERT_EQ(Run("ADSI 300"), -1);
    EXPECT_EQ(Node().EnteredDsi, 0);
    EXPECT_EQ(Node().Adaptation.Adsi, 300);
    // The 1000 typed earlier was erased by DSI, so returning to adaptation with ADSI alone starts
    // with Ndsi at 0.
    EXPECT_EQ(Node().Adaptation.Ndsi, 0);
}

TEST_F(SizeCommandsTest, StarKeepsTheStoredPercentage)
{
    ASSERT_EQ(Run("BRAK 35"), -1);
    ASSERT_EQ(Run("BRAK *"), -1);
    EXPECT_EQ(Node().Breakage.Inherit, 1);
    // Inherit decides whether the stored number counts, so 35 can stay in place while the flag is
    // 1.
    EXPECT_EQ(Node().Breakage.Value, 35);
    // AMCF goes first to set the style to 1, so the 0 expected below has to come from PACT *.
    ASSERT_EQ(Run("AMCF 10"), -1);
    ASSERT_EQ(Run("PACT *"), -1);
    EXPECT_EQ(CurrentEstimate->MaintenanceStyle, 0);
    EXPECT_EQ(Node().Pact.Inherit, 1);
}

TEST_F(SizeCommandsTest, EnteredSizeOnAParentAsksBeforeDeletingItsSubcomponents)
{
    for (const char* line : {"DSI 4000", "NDSI 4000", "ADSI 4000"}) {
        SCOPED_TRACE(line);
        // Each command needs a fresh tree because the previous round deleted its children. The
        // framework has already called SetUp once and will call TearDown again after the body, so
        // both must stand being called twice in a row.
        SetUp();
        TComponentNode* top = CurrentEstimate->Root;
        TComponentNode* a = AddChild(top, "A");
        AddChild(a, "A1");
        AddChild(top, "B");
        AddChild(top, "C");
        CountComponents();
        // The root, A, A1, B and C make five, with A1 one level deeper so that deletion has to
        // reach past the direct children.
        ASSERT_EQ(ComponentCount, 5);

        // Cancel: nothing changes.
        const std::string before = EstimateInputs();
        side.answers = {false};
        // Declining the question is not an error, so the result is -1 although the command did
        // nothing.
        EXPECT_EQ(Run(line), -1);
        ASSERT_EQ(side.boxes.size(), 1u);
        EXPECT_EQ(side.boxes[0].kind, TShownBox::Question);
        EXPECT_NE(side.boxes[0].text.find("Component has subcomponents -- OK to delete?"), std::string::npos);
        EXPECT_EQ(EstimateInputs(), before);

        // OK: a leaf with the entered size.
        side.answers = {true};
        EXPECT_EQ(Run(line), -1);
        EXPECT_EQ(top->Links.FirstSubcomponent, nullptr);
        EXPECT_EQ(CountComponents(), 1);
        // The three commands store into three different fields. The sum fits each of them, because
        // the field that was entered holds 4000 and the others hold 0.
        EXPECT_EQ(top->EnteredDsi + top->Adaptation.Ndsi + top->Adaptation.Adsi, 4000);
        EXPECT_EQ(CurrentEstimate->Modified, 1);
        TearDown();
    }
}

TEST_F(SizeCommandsTest, ReplayedCommandFilesDeleteSubcomponentsWithoutAsking)
{
    AddChild(CurrentEstimate->Root, "A");
    CommandFileActive = true;
    side.answers = {false};  // would cancel if asked
    // The line goes straight to the dispatcher with CommandFileActive set, as for a command read
    // from a file, so the outcome is read from LastError.
    CommandStuffer("DSI 10");
    EXPECT_EQ(LastError, -1);
    EXPECT_TRUE(side.boxes.empty());
    EXPECT_EQ(CurrentEstimate->Root->Links.FirstSubcomponent, nullptr);
    EXPECT_EQ(CurrentEstimate->Root->EnteredDsi, 10);
}

TEST_F(SizeCommandsTest, IncrementIsRefusedOnAParentBeforeItsNumberIsRead)
{
    AddChild(CurrentEstimate->Root, "A");
    for (const char* line : {"INCREMENT 3", "INCREMENT 99", "INCREMENT x"}) {
        SCOPED_TRACE(line);
        const std::string before = EstimateInputs();
        // Error 70 comes first even for x, which on a leaf gives 69. The parent check therefore
        // has to stay ahead of the number check.
        EXPECT_EQ(Run(line), 70);
        EXPECT_EQ(EstimateInputs(), before);
    }
    // GOTO makes the leaf A current, and Node() follows it, so the same command that was refused
    // on the root now succeeds.
    ASSERT_EQ(Run("GOTO A"), -1);
    EXPECT_EQ(Run("INCREMENT 3"), -1);
    EXPECT_EQ(Node().Increment, 3);
    // The root keeps its increment of 1.
    EXPECT_EQ(CurrentEstimate->Root->Increment, 1);
}

TEST_F(SizeCommandsTest, SettingsGoToTheCurrentComponentOnly)
{
    TComponentNode* child = AddChild(CurrentEstimate->Root, "A");
    ASSERT_EQ(Run("GOTO A"), -1);
    // Pins down which component is current before the settings are typed, since the checks below
    // depend on it.
    ASSERT_EQ(CurrentEstimate->Current, child);
    ASSERT_EQ(Run("CM 45"), -1);
    ASSERT_EQ(Run("ASSESSMENT b"), -1);
    EXPECT_EQ(child->Modification.Percent[0], 45);
    EXPECT_EQ(child->AssessmentSetting.Code, 4);
    // The root still inherits its percentage and has assessment code 0, so neither command wrote
    // past the current component.
    EXPECT_EQ(CurrentEstimate->Root->Modification.Inherit[0], 1);
    EXPECT_EQ(CurrentEstimate->Root->AssessmentSetting.Code, 0);
}

}  // namespace
