// Cost-driver, SCED, MODE, CALCMODEL, scale-factor and phase-cost commands,
// typed as a user types them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "command/dispatcher.h"
#include "command_fixture.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"

namespace {

// Every input that these commands may touch, as bytes.
std::string EstimateInputs()
{
    // CurrentEstimate is looked up at call time, so a snapshot taken before a command and one
    // taken after it compare as plain strings, even if the command replaced or edited fields in
    // between.
    const TEstimate& e = *CurrentEstimate;
    std::string s;
    // The two flags belong to the snapshot: a command that stores no value but still marks the
    // estimate as modified or stale counts as having changed something.
    Put(s, e.Modified);
    Put(s, e.ResultsStale);
    Put(s, e.DevelopmentMode);
    Put(s, e.CalcMode);
    Put(s, e.ScaleFactors);
    Put(s, e.ScheduleStretch);
    PutComponents(s);
    return s;
}

// Drivers() follows the current component and RootDrivers() stays with the top one. Until a test
// adds a subcomponent both name the same settings, so a test that must tell them apart has to call
// AddSubcomponent first.
class DriverCommandsTest : public TTypedCommandFixture {
protected:
    DriverCommandsTest() : TTypedCommandFixture("COCOMO_85") {}

    // A new subcomponent of the current component, made current.
    TComponentNode* AddSubcomponent(const char* name)
    {
        // EXPECT rather than ASSERT, because a fatal googletest assertion can only be used in a
        // function that returns void, and this one returns the new node.
        EXPECT_EQ(Run(std::string("SUBCOMPONENT ") + name), -1);
        // Creating the component is an edit in itself; with the flags cleared, whatever a test
        // finds in them later comes from its own commands.
        CurrentEstimate->Modified = 0;
        CurrentEstimate->ResultsStale = 0;
        return CurrentEstimate->Current;
    }

    // Evaluated anew on each call, so the same expression names another component's settings once
    // the current component changes. Copy the result where the old values are needed.
    TDriverSettings& Drivers() { return CurrentEstimate->Current->DriverSettings; }
    TDriverSettings& RootDrivers() { return CurrentEstimate->Root->DriverSettings; }
};

// Slot numbers index every array of TDriverSettings and are also the argument of the refill call:
// ACAP gives FillInCostDriver(0), USR1 gives FillInCostDriver(35).
constexpr int ACAP = 0, CPLX = 2, MODP = 5, RELY = 7, SCED = 9, USR1 = 35;

// One refused line and the error that Run must return for it; -1 is the value for no error.
struct ErrorCase {
    const char* line;
    int16_t error;
};

// For a driver, 21 faults the development half, 22 the half in parentheses, and 10 a lone letter
// such as V that settles on no rating. A well-formed rating that the model leaves undefined gives
// 28. Whether the model has the driver at all is decided before the value counts: "VMVH 10" gives
// 61, although 10 is out of range for ACAP. For the commands that take one value, a surplus word
// gives 12.
TEST_F(DriverCommandsTest, BadLinesReportOneErrorAndChangeNothing)
{
    const ErrorCase cases[] = {
        // development values
        {"ACAP HIGH LOW", 21},
        {"ACAP VERY", 21},
        {"ACAP VERY NOMINAL", 21},
        {"ACAP 10", 21},
        {"ACAP 0.009", 21},
        {"ACAP -1", 21},
        {"ACAP 1.2.3", 21},
        {"ACAP =", 21},
        {"ACAP *x", 21},
        {"ACAP )", 21},
        {"ACAP V", 10},
        {"ACAP E", 10},
        {"ACAP X", 10},
        // maintenance values
        {"ACAP ( *", 22},
        {"ACAP ( LOW", 22},
        {"ACAP (", 22},
        {"ACAP ( LOW HIGH )", 22},
        {"ACAP ( 10 )", 22},
        {"ACAP ( =x )", 22},
        {"ACAP ( V )", 10},
        // two settings
        {"ACAP ( LOW ) ( HIGH )", 21},
        {"ACAP ( LOW ) HIGH LOW", 21},
        {"ACAP HIGH ( LOW ) x", 21},
        {"ACAP HIGH ( V )", 10},
        {"ACAP HIGH ( 10 )", 22},
        // ratings the model does not define: nothing stored, not even the
        // defined half of the line
        {"ACAP XHIGH", 28},
        {"ACAP x low", 28},
        {"ACAP HIGH ( XHIGH )", 28},
        {"ACAP ( XLOW ) HIGH", 28},
        {"USR1 NOMINAL", 28},
        // maintenance settings that do not apply
        {"RELY ( LOW )", 27},
        // drivers this model does not have, whatever follows
        {"RUSE ( HIGH )", 61},
        {"CD00 HIGH", 61},
        {"VMVH 10", 61},
        // SCED
        {"sced 2 2", 39},
        {"SCED 5 1000", 39},
        {"SCED 75 0.005", 39},
        {"SCED 9", 39},
        {"SCED 75 2 3", 39},
        {"SCED 75 x", 39},
        {"SCED -2 75", 39},
        {"SCED * x", 39},
        {"SCED *x", 39},
        {"SCED HIGH LOW", 39},
        {"SCED FOO", 39},
        {"SCED ( LOW )", 39},
        {"SCED V", 10},
        {"SCED XHIGH", 28},
        // MODE and CALCMODEL
        {"MODE FOO", 14},
        {"MODE 1", 14},
        {"MODE ORGANIC EMBEDDED", 12},
        {"CALCMODEL x", 68},
        {"CALCMODEL 1", 68},
        {"CALCMODEL d i", 12},
        // scale factors
        {"PREC 8", 54},
        {"PREC -1", 54},
        {"FLEX x", 54},
        {"PMAT 2.5", 54},
        {"TEAM 3 4", 12},
        // phase costs
        {"RQCOST 100000", 17},
        {"RQCOST -1", 17},
        {"PDCOST **", 17},
        {"ITCOST 1.5", 17},
        {"MNCOST 1 2", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // EstimateInputs is handed over uncalled, so the helper can take snapshots at the moments
        // it chooses.
        ExpectRefused(c.line, c.error, EstimateInputs);
    }
}

// The check receives the estimate as well as the current component's drivers, because SCED, MODE
// and the scale factors are not read from the current component. A null fillIn names no refill
// call for that row.
struct SuccessCase {
    const char* line;
    std::function<void(const TEstimate&, const TDriverSettings&)> check;
    const char* fillIn;
};

// Ratings run from 1 for very low to 6 for extra high, so HIGH is 4. They may be shortened or
// written as two words: "very l" is 1, "CPLX EH" and "CPLX X HIGH" are both 6. Multipliers are
// accepted from 0.01 to 9.99; the neighbours 0.009 and 10 stand in the table of refused lines.
TEST_F(DriverCommandsTest, GoodLinesStoreTheirValueAndSetBothFlags)
{
    const SuccessCase cases[] = {
        {"ACAP HIGH",
         [](const TEstimate&, const TDriverSettings& d) {
             // The rating number alone would prove little: the slot uses it only when it does not
             // inherit and when the rating, not the multiplier, is marked as given.
             EXPECT_EQ(d.DevelopmentInherit[ACAP], 0);
             EXPECT_EQ(d.DevelopmentRatingGiven[ACAP], 1);
             EXPECT_EQ(d.DevelopmentRating[ACAP], 4);
             // maintenance untouched: still "=" on the top component
             EXPECT_EQ(d.MaintenanceSameAsDevelopment[ACAP], 1);
         },
         "FillInCostDriver(0)"},
        {"acap hi", [](auto&, auto& d) { EXPECT_EQ(d.DevelopmentRating[ACAP], 4); }, nullptr},
        {"ACAP VH", [](auto&, auto& d) { EXPECT_EQ(d.DevelopmentRating[ACAP], 5); }, nullptr},
        {"ACAP VERY HIGH", [](auto&, auto& d) { EXPECT_EQ(d.DevelopmentRating[ACAP], 5); }, nullptr},
        {"ACAP very l", [](auto&, auto& d) { EXPECT_EQ(d.DevelopmentRating[ACAP], 1); }, nullptr},
        {"CPLX XHIGH", [](auto&, auto& d) { EXPECT_EQ(d.DevelopmentRating[CPLX], 6); }, nullptr},
        {"CPLX extra h", [](auto&, auto& d) { EXPECT_EQ(d.DevelopmentRating[CPLX], 6); }, nullptr},
        {"CPLX X HIGH", [](auto&, auto& d) { EXPECT_EQ(d.DevelopmentRating[CPLX], 6); }, nullptr},
        {"CPLX EH", [](auto&, auto& d) { EXPECT_EQ(d.DevelopmentRating[CPLX], 6); }, nullptr},
        {"ACAP NOMINAL", [](auto&, auto& d) { EXPECT_EQ(d.DevelopmentRating[ACAP], 3); }, nullptr},
        {"ACAP 1.5",
         [](auto&, auto& d) {
             // An entered number clears the given mark, which makes the multiplier the source of
             // the slot's value.
             EXPECT_EQ(d.DevelopmentRatingGiven[ACAP], 0);
             EXPECT_FLOAT_EQ(d.DevelopmentMultiplier[ACAP], 1.5f);
         },
         nullptr},
        {"ACAP 9.99", [](auto&, auto& d) { EXPECT_FLOAT_EQ(d.DevelopmentMultiplier[ACAP], 9.99f); }, nullptr},
        {"ACAP 0.01", [](auto&, auto& d) { EXPECT_FLOAT_EQ(d.DevelopmentMultiplier[ACAP], 0.01f); }, nullptr},
        {"ACAP .5", [](auto&, auto& d) { EXPECT_FLOAT_EQ(d.DevelopmentMultiplier[ACAP], 0.5f); }, nullptr},
        {"USR1 1.2", [](auto&, auto& d) { EXPECT_FLOAT_EQ(d.DevelopmentMultiplier[USR1], 1.2f); },
         "FillInCostDriver(35)"},
        {"ACAP *", [](auto&, auto& d) { EXPECT_EQ(d.DevelopmentInherit[ACAP], 1); }, nullptr},
        {"ACAP ( LOW )",
         [](auto&, auto& d) {
             // The maintenance half has one more source than the development half, "same as
             // development", so a rating typed here has to clear two flags before it counts.
             EXPECT_EQ(d.MaintenanceInherit[ACAP], 0);
             EXPECT_EQ(d.MaintenanceSameAsDevelopment[ACAP], 0);
             EXPECT_EQ(d.MaintenanceRatingGiven[ACAP], 1);
             EXPECT_EQ(d.MaintenanceRating[ACAP], 2);
             EXPECT_EQ(d.DevelopmentInherit[ACAP], 1);  // development untouched
         },
         "FillInCostDriver(0)"},
        {"ACAP (1.3)",
         [](auto&, auto& d) {
             EXPECT_EQ(d.MaintenanceRatingGiven[ACAP], 0);
             EXPECT_FLOAT_EQ(d.MaintenanceMultiplier[ACAP], 1.3f);
         },
         nullptr},
        {"ACAP ( LOW ) HIGH",
         [](auto&, auto& d) {
             EXPECT_EQ(d.MaintenanceRating[ACAP], 2);
             EXPECT_EQ(d.DevelopmentRating[ACAP], 4);
             EXPECT_EQ(d.DevelopmentInherit[ACAP], 0);
         },
         nullptr},
        {"ACAP HIGH(LOW)",
         [](auto&, auto& d) {
             // The parenthesis ends the word HIGH without a space, and the two halves may come in
             // either order.
             EXPECT_EQ(d.DevelopmentRating[ACAP], 4);
             EXPECT_EQ(d.MaintenanceRating[ACAP], 2);
         },
         nullptr},
        {"ACAP ( VERY LOW ) 1.1",
         [](auto&, auto& d) {
             EXPECT_EQ(d.MaintenanceRating[ACAP], 1);
             EXPECT_FLOAT_EQ(d.DevelopmentMultiplier[ACAP], 1.1f);
         },
         nullptr},
        {"SCED 75 2",
         [](const TEstimate& e, auto&) {
             // Read from Root instead of the second argument, since SCED is stored on the top
             // component whichever component is current.
             const TDriverSettings& r = e.Root->DriverSettings;
             EXPECT_EQ(r.DevelopmentInherit[SCED], 0);
             EXPECT_EQ(r.DevelopmentRatingGiven[SCED], 0);
             EXPECT_FLOAT_EQ(r.DevelopmentMultiplier[SCED], 2.0f);
             // The larger number is a percentage: 75 is stored as 75 / 100 = 0.75, while 2 is kept
             // as the effort multiplier.
             EXPECT_FLOAT_EQ(e.ScheduleStretch, 0.75f);
         },
         "FillInCostDriver(9)"},
        {"SCED 2 75",
         [](const TEstimate& e, auto&) {
             // The same result as for "75 2": the two numbers are told apart by their size, not by
             // their position. That is why "2 2", with no percentage in it, is refused.
             EXPECT_FLOAT_EQ(e.Root->DriverSettings.DevelopmentMultiplier[SCED], 2.0f);
             EXPECT_FLOAT_EQ(e.ScheduleStretch, 0.75f);
         },
         nullptr},
        {"SCED .5 999",
         [](const TEstimate& e, auto&) {
             EXPECT_FLOAT_EQ(e.Root->DriverSettings.DevelopmentMultiplier[SCED], 0.5f);
             // 999 percent is the largest stretch taken and is stored as 9.99; 1000 is refused
             // with 39.
             EXPECT_FLOAT_EQ(e.ScheduleStretch, 9.99f);
         },
         nullptr},
        {"SCED LOW",
         [](const TEstimate& e, auto&) {
             const TDriverSettings& r = e.Root->DriverSettings;
             EXPECT_EQ(r.DevelopmentRatingGiven[SCED], 1);
             EXPECT_EQ(r.DevelopmentRating[SCED], 2);
             EXPECT_FLOAT_EQ(e.ScheduleStretch, 1.0f);  // kept
         },
         "FillInCostDriver(9)"},
        {"SCED very high", [](const TEstimate& e, auto&) { EXPECT_EQ(e.Root->DriverSettings.DevelopmentRating[SCED], 5); },
         nullptr},
        {"SCED *", [](const TEstimate& e, auto&) { EXPECT_EQ(e.Root->DriverSettings.DevelopmentInherit[SCED], 1); },
         nullptr},
        {"MODE EMBEDDED", [](const TEstimate& e, auto&) { EXPECT_EQ(e.DevelopmentMode, 2); }, "FillInDevelopmentMode"},
        {"MODE s", [](const TEstimate& e, auto&) { EXPECT_EQ(e.DevelopmentMode, 1); }, nullptr},
        {"mode Organic", [](const TEstimate& e, auto&) { EXPECT_EQ(e.DevelopmentMode, 0); }, nullptr},
        {"CALCMODEL intermediate", [](const TEstimate& e, auto&) { EXPECT_EQ(e.CalcMode, 0); }, "FillInCalcMode"},
        {"PREC 0", [](const TEstimate& e, auto&) { EXPECT_EQ(e.ScaleFactors[0], 0); }, "FillInPREC"},
        {"FLEX 7", [](const TEstimate& e, auto&) { EXPECT_EQ(e.ScaleFactors[1], 7); }, "FillInFLEX"},
        {"RESL 1", [](const TEstimate& e, auto&) { EXPECT_EQ(e.ScaleFactors[2], 1); }, "FillInRESL"},
        {"TEAM 6", [](const TEstimate& e, auto&) { EXPECT_EQ(e.ScaleFactors[3], 6); }, "FillInTEAM"},
        {"PMAT +5", [](const TEstimate& e, auto&) { EXPECT_EQ(e.ScaleFactors[4], 5); }, "FillInPMAT"},
        {"RQCOST 99999",
         [](auto&, auto&) {
             // Phase costs are not part of the driver settings passed in, so they are reached
             // through the global. 99999 is the largest cost accepted; 100000 gives error 17.
             const TPhaseCosts& p = CurrentEstimate->Current->PhaseCosts;
             EXPECT_EQ(p.Inherit[0], 0);
             EXPECT_EQ(p.CostPerMonth[0], 99999);
         },
         "FillInPhaseCost(0)"},
        {"CUTCOST 0", [](auto&, auto&) { EXPECT_EQ(CurrentEstimate->Current->PhaseCosts.CostPerMonth[3], 0); },
         "FillInPhaseCost(3)"},
        {"ctcost 7", [](auto&, auto&) { EXPECT_EQ(CurrentEstimate->Current->PhaseCosts.CostPerMonth[3], 7); },
         nullptr},
        {"MNCOST 12", [](auto&, auto&) { EXPECT_EQ(CurrentEstimate->Current->PhaseCosts.CostPerMonth[5], 12); },
         "FillInPhaseCost(5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The lambda delays both lookups until the helper calls it, so the check sees the state
        // the command left and not the state before it.
        ExpectStored(c.line, c.fillIn, [&] { c.check(*CurrentEstimate, Drivers()); });
    }
}

TEST_F(DriverCommandsTest, ScedErrorTextShowsOneAmpersand)
{
    ASSERT_EQ(Run("sced 2 2"), 39);
    // Fatal on purpose: the next line indexes the first box, which must exist. It also holds the
    // command to a single message.
    ASSERT_EQ(side.boxes.size(), 1u);
    const std::string& text = side.boxes[0].text;
    EXPECT_NE(text.find("SCED value must be rating, \"*\", or an effort"), std::string::npos) << text;
    EXPECT_NE(text.find("multiplier & acceleration factor."), std::string::npos) << text;
    // The search above already fails on a doubled sign at that one place; this covers the rest of
    // the text.
    EXPECT_EQ(text.find("&&"), std::string::npos) << text;
}

TEST_F(DriverCommandsTest, SingleValuesKeepTheOtherFieldsOfTheSlot)
{
    // Fills the multiplier first, so that the rating typed next has something it could wrongly
    // wipe out.
    ASSERT_EQ(Run("ACAP 1.4"), -1);
    ASSERT_EQ(Run("ACAP HIGH"), -1);
    // the rating replaces the multiplier as the source but keeps the number
    EXPECT_EQ(Drivers().DevelopmentRatingGiven[ACAP], 1);
    EXPECT_FLOAT_EQ(Drivers().DevelopmentMultiplier[ACAP], 1.4f);
    // The star only raises the inherit flag. Rating 4 and its given mark stay underneath, which
    // the last two checks confirm.
    ASSERT_EQ(Run("ACAP *"), -1);
    EXPECT_EQ(Drivers().DevelopmentInherit[ACAP], 1);
    EXPECT_EQ(Drivers().DevelopmentRatingGiven[ACAP], 1);
    EXPECT_EQ(Drivers().DevelopmentRating[ACAP], 4);
}

TEST_F(DriverCommandsTest, MaintenanceStarAndEqualsDependOnTheComponent)
{
    // The top component has nothing to inherit from: "*" means "=".
    ASSERT_EQ(Run("ACAP ( LOW )"), -1);
    // LOW came first because a top component starts with "same as development" already set; only
    // after LOW has cleared it does finding 1 again show that the star did something.
    ASSERT_EQ(Run("ACAP ( * )"), -1);
    EXPECT_EQ(RootDrivers().MaintenanceInherit[ACAP], 0);
    EXPECT_EQ(RootDrivers().MaintenanceSameAsDevelopment[ACAP], 1);

    // From here on the current component has a parent, so the star can really mean inherit.
    AddSubcomponent("Sub");
    ASSERT_EQ(Run("ACAP ( LOW )"), -1);
    EXPECT_EQ(Drivers().MaintenanceInherit[ACAP], 0);
    ASSERT_EQ(Run("ACAP ( * )"), -1);
    EXPECT_EQ(Drivers().MaintenanceInherit[ACAP], 1);
    // Inherit and "same as development" exclude each other: the star sets the first and clears the
    // second, and "=" does the reverse.
    EXPECT_EQ(Drivers().MaintenanceSameAsDevelopment[ACAP], 0);
    ASSERT_EQ(Run("ACAP ( = )"), -1);
    EXPECT_EQ(Drivers().MaintenanceInherit[ACAP], 0);
    EXPECT_EQ(Drivers().MaintenanceSameAsDevelopment[ACAP], 1);
    // the subcomponent's settings went to the subcomponent only
    EXPECT_EQ(RootDrivers().MaintenanceRating[ACAP], 2);
}

TEST_F(DriverCommandsTest, ScedAlwaysSetsTheTopComponent)
{
    AddSubcomponent("Sub");
    // A copy, not a reference: Drivers() refers to live settings, and comparing those with
    // themselves would always succeed.
    const TDriverSettings before = Drivers();
    ASSERT_EQ(Run("SCED HIGH"), -1);
    EXPECT_EQ(RootDrivers().DevelopmentRating[SCED], 4);
    EXPECT_EQ(RootDrivers().DevelopmentInherit[SCED], 0);
    // Comparing the whole structure covers every slot and flag of the subcomponent, not just SCED.
    EXPECT_EQ(std::memcmp(&before, &Drivers(), sizeof before), 0);
}

// Error 27 does not mean that nothing was stored, unlike 28, where one undefined rating drops both
// halves. Here the valid half is kept, the estimate counts as modified, and the order of the
// halves makes no difference.
TEST_F(DriverCommandsTest, IgnoredMaintenanceHalfStillStoresTheDevelopmentHalf)
{
    for (const char* line : {"RELY HIGH ( LOW )", "RELY ( LOW ) HIGH"}) {
        SCOPED_TRACE(line);
        // googletest has already run SetUp once for this test. It is called again so that the
        // second line starts afresh; otherwise the rating 4 left by the first line would satisfy
        // its checks.
        SetUp();
        EXPECT_EQ(Run(line), 27);
        EXPECT_EQ(Drivers().DevelopmentRating[RELY], 4);
        EXPECT_EQ(Drivers().DevelopmentInherit[RELY], 0);
        EXPECT_EQ(Drivers().MaintenanceSameAsDevelopment[RELY], 1);
        EXPECT_EQ(Drivers().MaintenanceRatingGiven[RELY], 0);
        EXPECT_EQ(CurrentEstimate->Modified, 1);
        TearDown();
    }
}

TEST_F(DriverCommandsTest, ReplayedCommandFilesDropIgnoredMaintenanceSettingsSilently)
{
    // With this flag set, lines count as replayed from a command file. The same "RELY ( LOW )"
    // that returns 27 when typed must then pass without an error, a message or a change.
    CommandFileActive = true;
    CommandStuffer("RELY ( LOW )");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(Drivers().MaintenanceRatingGiven[RELY], 0);
    EXPECT_EQ(CurrentEstimate->Modified, 0);

    // Only the maintenance half is dropped; the development half is still stored, with VHIGH as 5.
    CommandStuffer("RELY ( LOW ) VHIGH");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(Drivers().DevelopmentRating[RELY], 5);

    // Typed, this line is refused with 39. Replayed, it is ignored, and the top component goes on
    // inheriting.
    CommandStuffer("SCED ( LOW )");
    EXPECT_EQ(LastError, -1);
    EXPECT_EQ(RootDrivers().DevelopmentInherit[SCED], 1);
    // Checked once at the end, so it speaks for all three replayed lines.
    EXPECT_TRUE(side.boxes.empty());
}

TEST_F(DriverCommandsTest, AdaProcessModelRefusesMaintenanceModp)
{
    // The same line is run under two models, so the different outcome can only come from the model
    // and not from the syntax.
    UseModel("APM_88");
    EXPECT_EQ(Run("MODP ( LOW )"), 27);
    EXPECT_EQ(Drivers().MaintenanceRatingGiven[MODP], 0);
    // Under the other families MODP maintenance is a setting like any other.
    SetUp();
    EXPECT_EQ(Run("MODP ( LOW )"), -1);
    EXPECT_EQ(Drivers().MaintenanceRating[MODP], 2);
}

// A model whose MODP maintenance rating is defined only at some sizes of the
// tree (below the first bound the line runs on under 0.001): the command
// judges the rating by the tree's size maintained.
TEST_F(DriverCommandsTest, AModpMaintenanceRatingDefinedAtSomeSizesOnlyFollowsTheTreesSize)
{
    // A reference into the estimate's model: the writes below change the table that the commands
    // then consult.
    TCalcModel& m = *CurrentEstimate->Model;
    const float bound[kSizeBandCount] = {2000, 8000, 32000, 128000, 512000};
    const float veryHigh[kSizeBandCount] = {0.2f, 1.0f, 1.0f, 1.0f, 1.0f};
    for (int b = 0; b < kSizeBandCount; ++b) {
        m.SizeBandBounds[b] = bound[b];
        // Column 5 is the very high rating, the one that VHIGH selects below; the other ratings
        // keep their values.
        m.ModpMaintenanceBySize[b][5] = veryHigh[b];
    }
    // On the straight line through 0.2 at 2000 and 1.0 at 8000, size 100 gives 0.2 - 1900 * 0.8 /
    // 6000, about -0.05. That is under 0.001, so the rating is undefined and the next command gets
    // 28.
    ASSERT_EQ(Run("DSI 100"), -1);
    EXPECT_EQ(Run("MODP (VHIGH)"), 28);
    EXPECT_EQ(Drivers().MaintenanceRatingGiven[MODP], 0);
    // At 5000 the same line gives 0.2 + 3000 * 0.8 / 6000 = 0.6, so the identical command now
    // succeeds. Only the size has changed between the two attempts.
    ASSERT_EQ(Run("DSI 5000"), -1);
    EXPECT_EQ(Run("MODP (VHIGH)"), -1);
    EXPECT_EQ(Drivers().MaintenanceRatingGiven[MODP], 1);
    EXPECT_EQ(Drivers().MaintenanceRating[MODP], 5);
}

TEST_F(DriverCommandsTest, CocomoIIFixesModeAndCalculation)
{
    UseModel("COCOMO_II.97");
    // The nonsense words matter: under COCOMO_85 a bad MODE gives 14 and a bad CALCMODEL 68, but
    // here the argument is ignored, good or bad, and no error is raised.
    for (const char* line : {"MODE EMBEDDED", "MODE nonsense", "CALCMODEL detailed", "CALCMODEL zzz"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Run(line), -1);
        // Mode 1 and calculation 0 are the fixed values for this model; EMBEDDED would have stored
        // 2.
        EXPECT_EQ(CurrentEstimate->DevelopmentMode, 1);
        EXPECT_EQ(CurrentEstimate->CalcMode, 0);
        EXPECT_EQ(CurrentEstimate->Modified, 0);
    }
}

TEST_F(DriverCommandsTest, UnchangedCalculationModeSetsNoFlag)
{
    ASSERT_EQ(CurrentEstimate->CalcMode, 1);  // the model's default
    // Naming the mode already in use succeeds, but neither marks the estimate nor refills the
    // field, so retyping a setting does not create unsaved changes.
    EXPECT_EQ(Run("CALCMODEL Detailed"), -1);
    EXPECT_EQ(CurrentEstimate->Modified, 0);
    EXPECT_FALSE(side.Called("FillInCalcMode"));
    EXPECT_EQ(Run("CALCMODEL I"), -1);
    EXPECT_EQ(CurrentEstimate->CalcMode, 0);
    EXPECT_EQ(CurrentEstimate->Modified, 1);
    // A real change of calculation refills the component's fields too, not just the mode's own.
    EXPECT_TRUE(side.Called("FillInComponent"));
}

TEST_F(DriverCommandsTest, PhaseCostReplacesTheLabourDistribution)
{
    // Bound to the component itself, so the checks after the command read what it stored without
    // another lookup.
    TPhaseCosts& p = CurrentEstimate->Current->PhaseCosts;
    p.CostPerMonth[2] = 4321;
    p.FromDistribution[2] = 1;
    // The second index is the phase: column 2 is split 60 to 40 and adds up to 100, and column 3
    // belongs to a phase that DDCOST must not touch.
    p.Percent[0][2] = 60;
    p.Percent[5][2] = 40;
    p.Percent[5][3] = 100;  // another phase
    ASSERT_EQ(Run("DDCOST *"), -1);
    EXPECT_EQ(p.Inherit[2], 1);
    // As with a driver slot, the star sets the inherit flag and leaves the stored number in place.
    EXPECT_EQ(p.CostPerMonth[2], 4321);
    // Any value typed for a phase, even the star, ends its labour distribution: the mark and the
    // whole percentage column go to zero together.
    EXPECT_EQ(p.FromDistribution[2], 0);
    EXPECT_EQ(p.Percent[0][2], 0);
    EXPECT_EQ(p.Percent[5][2], 0);
    EXPECT_EQ(p.Percent[5][3], 100);
}

TEST_F(DriverCommandsTest, DriverWordAloneDoesNothing)
{
    // Taken once, before the loop, so each line is compared with the untouched estimate and a
    // change made by one would also show after those that follow.
    const std::string before = EstimateInputs();
    for (const char* line : {"ACAP", "SCED", "PREC", "RQCOST"}) {
        // A missing value is no error, unlike a malformed one such as "ACAP =", which gives 21.
        EXPECT_EQ(Run(line), -1) << line;
        EXPECT_EQ(EstimateInputs(), before) << line;
    }
}

}  // namespace
