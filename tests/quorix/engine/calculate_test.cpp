/*
 * Runs the whole calculation over small component trees and checks its numbers, its error exits
 * and the flags it leaves. A test sets sizes, ratings and model tables, calls Calculate, which
 * returns true on failure, and reads efforts, months and multipliers back from the components and
 * CurrentEstimate. ResultsStale, AutoCalcIsOn and the boxes in side tell success from failure.
 * Tests with a case table call SetUp again for each case, so that no failed state reaches the next
 * one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/checked.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "engine/calculate.h"
#include "engine/results.h"
#include "engine_fixture.h"

namespace {

// Rating positions, used both to set a rating and as the rating index into the model's multiplier
// tables.
constexpr int kNominal = 3;
constexpr int kVeryHigh = 5;
constexpr int kExtraHigh = 6;

// Starts each test from an estimate marked stale, so that a 0 afterwards shows that Calculate
// itself cleared the flag.
class CalculateTest : public CalculationFixture {
protected:
    void SetUp() override
    {
        CalculationFixture::SetUp();
        CurrentEstimate->ResultsStale = 1;
    }

    // The state that every failed calculation leaves: its one error shown,
    // the results stale, automatic re-calculation off.
    void ExpectFailedWith(int16_t error)
    {
        EXPECT_EQ(ReadLastError(), error);
        ASSERT_EQ(side.boxes.size(), 1u);
        EXPECT_EQ(side.boxes[0].kind, TShownBox::Error);
        EXPECT_EQ(side.boxes[0].text, ErrorText(error));
        EXPECT_EQ(CurrentEstimate->ResultsStale, 1);
        EXPECT_FALSE(AutoCalcIsOn);
    }

};

TEST_F(CalculateTest, SingleComponentEndToEnd)
{
    top->EnteredDsi = 10000;
    SetPact(top, 15);
    ASSERT_FALSE(Calculate());

    const TEstimate& e = *CurrentEstimate;
    EXPECT_EQ(e.ResultsStale, 0);
    EXPECT_TRUE(AutoCalcIsOn);
    EXPECT_TRUE(side.boxes.empty());
    EXPECT_EQ(e.IncrementCount, 1);

    // Phases 1 to 4 add up to the total: 5.745 + 8.946 + 14.302 + 6.912 = 35.905. Phase 0 comes on
    // top of it.
    const float effort[5] = {2.154f, 5.745f, 8.946f, 14.302f, 6.912f};
    const float months[5] = {1.080f, 1.852f, 2.226f, 3.493f, 2.177f};
    // Each start is the sum of the months before it, such as 1.080 + 1.852 = 2.932; the last one
    // plus its own 2.177 gives the 10.828 project months.
    const float starts[5] = {0.0f, 1.080f, 2.932f, 5.158f, 8.651f};
    for (int p = 0; p < 5; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(PhaseEffort(p), effort[p], 5e-4);
        EXPECT_NEAR(top->EffortByPhase[p], effort[p], 5e-4);
        EXPECT_NEAR(PhaseMonths(p), months[p], 5e-4);
        EXPECT_NEAR(e.StartByPhase[p][0], starts[p], 5e-4);
    }
    EXPECT_NEAR(PhaseRangeEffort(1, 4), 35.905, 5e-4);
    EXPECT_NEAR(e.NominalEffortTotal, 35.905, 5e-4);
    EXPECT_NEAR(e.ProjectMonths, 10.828, 5e-4);
    // Maintenance comes to 15 percent of the development effort: 0.15 x 35.905 = 5.386.
    EXPECT_NEAR(PhaseEffort(5), 5.386, 5e-4);
    EXPECT_FLOAT_EQ(e.SpareTotal, 0.0f);
    // Every multiplier nominal: the nominal pass equals the actual one.
    EXPECT_NEAR(top->NominalEffort, ComponentEffort(top, 1, 4), 1e-4);
    EXPECT_NEAR(top->NominalMaintenanceEffort, top->EffortByPhase[5], 1e-4);
}

// With no size at all the calculation still succeeds, so the zero totals must not turn into a
// failure or a value that is not a number.
TEST_F(CalculateTest, EmptyEstimateCalculatesToZero)
{
    ASSERT_FALSE(Calculate());
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    EXPECT_FLOAT_EQ(PhaseRangeEffort(0, 5), 0.0f);
    EXPECT_FLOAT_EQ(CurrentEstimate->ProjectMonths, 0.0f);
    for (int p = 0; p < 5; ++p) EXPECT_FLOAT_EQ(PhaseMonths(p), 0.0f);
}

// Component a alone is rated and b serves as the control. Since the nominal pass leaves the rating
// out, a's actual effort divided by its nominal one must give back the multiplier itself.
TEST_F(CalculateTest, NominalPassIgnoresMultipliersActualPassAppliesThem)
{
    TComponentNode* a = AddChild(top);
    TComponentNode* b = AddChild(top);
    a->EnteredDsi = 6000;
    b->EnteredDsi = 4000;
    RateDevelopment(a, kSlotRELY, kVeryHigh);  // 1.40 in the intermediate table
    SetPact(top, 10);
    ASSERT_FALSE(Calculate());

    const float rely = model.DevelopmentMultipliers[kSlotRELY][kVeryHigh];
    ASSERT_GT(rely, 1.0f);
    // Elements 0 to 4 are development phases; element 5 is maintenance and is looked up in its own
    // table.
    for (int j = 0; j < 5; ++j) EXPECT_FLOAT_EQ(a->MultiplierByPhase[j], rely) << j;
    // The top component's "=" reaches the child: its own rating in the maintenance table.
    EXPECT_FLOAT_EQ(a->MultiplierByPhase[5], model.MaintenanceMultipliers[kSlotRELY][kVeryHigh]);
    EXPECT_NE(model.MaintenanceMultipliers[kSlotRELY][kVeryHigh], rely);
    EXPECT_FLOAT_EQ(b->MultiplierByPhase[1], 1.0f);

    // Effort adjustment factors as the reports show them.
    EXPECT_NEAR(ComponentEffort(a, 1, 4) / a->NominalEffort, rely, 1e-5);
    EXPECT_NEAR(ComponentEffort(b, 1, 4) / b->NominalEffort, 1.0, 1e-5);
    EXPECT_NEAR(CurrentEstimate->NominalEffortTotal, a->NominalEffort + b->NominalEffort, 1e-3);
    // The parent holds the sums of its subcomponents.
    for (int p = 0; p < 6; ++p)
        EXPECT_NEAR(top->EffortByPhase[p], a->EffortByPhase[p] + b->EffortByPhase[p], 1e-4) << p;
    EXPECT_NEAR(top->NominalEffort, a->NominalEffort + b->NominalEffort, 1e-4);
}

TEST_F(CalculateTest, PhaseMultipliersOfBothCalculationModes)
{
    TComponentNode* leaf = AddChild(top);
    leaf->EnteredDsi = 10000;
    RateDevelopment(leaf, kSlotACAP, kVeryHigh);
    RateDevelopment(leaf, kSlotTIME, kVeryHigh);
    for (uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(mode == 1 ? "detailed" : "intermediate");
        CurrentEstimate->CalcMode = mode;
        ASSERT_FALSE(Calculate());
        for (int j = 1; j <= 4; ++j) {
            // Two slots are rated, so the expected value is a product. The detailed table holds a
            // value for each of phases 1 to 4 and starts at index 0, hence j - 1; the intermediate
            // one has a single value for all of them.
            const double expected = mode == 1 ? double(model.PhaseMultipliers[kSlotACAP][kVeryHigh][j - 1]) *
                                                    model.PhaseMultipliers[kSlotTIME][kVeryHigh][j - 1]
                                              : double(model.DevelopmentMultipliers[kSlotACAP][kVeryHigh]) *
                                                    model.DevelopmentMultipliers[kSlotTIME][kVeryHigh];
            EXPECT_NEAR(leaf->MultiplierByPhase[j], expected, 1e-6) << j;
        }
        // RQ takes PD's multipliers.
        EXPECT_FLOAT_EQ(leaf->MultiplierByPhase[0], leaf->MultiplierByPhase[1]);
    }
    // The detailed table differs by phase.
    EXPECT_NE(model.PhaseMultipliers[kSlotACAP][kVeryHigh][0], model.PhaseMultipliers[kSlotACAP][kVeryHigh][3]);
}

// Leaves of the same resolved settings take the same multipliers, bit for
// bit, whichever leaves come before them; leaves that differ in an inherited
// slot, or in one of their own, do not. Groups A and C rate CPLX low, B and D
// high; x leaves rate MODP (development and maintenance) one way, y another.
TEST_F(CalculateTest, LeavesOfTheSameSettingsTakeTheSameMultipliersInAnyOrder)
{
    // A parent that rates CPLX; its leaves do not set that slot and take it by inheritance.
    const auto group = [&](int cplx) {
        TComponentNode* g = AddChild(top);
        RateDevelopment(g, kSlotCPLX, cplx);
        return g;
    };
    // The maintenance rating is one step below the development one, so the two tables are entered
    // at different ratings.
    const auto leaf = [&](TComponentNode* g, int modp) {
        TComponentNode* c = AddChild(g);
        c->EnteredDsi = 1000;
        RateDevelopment(c, kSlotMODP, modp);
        RateMaintenance(c, kSlotMODP, modp - 1);
        return c;
    };
    // The order mixes repeats and changes: x2 follows its equal, x3 comes after the different y1,
    // x4 has x3's own ratings under another parent, and x5 meets the settings of x1 again under a
    // third. Multipliers carried over from the wrong leaf would show in one of these.
    TComponentNode* a = group(1);
    TComponentNode* x1 = leaf(a, 4);
    TComponentNode* x2 = leaf(a, 4);
    TComponentNode* y1 = leaf(a, 2);
    TComponentNode* x3 = leaf(a, 4);
    TComponentNode* b = group(5);
    TComponentNode* x4 = leaf(b, 4);
    TComponentNode* c = group(1);
    TComponentNode* y2 = leaf(c, 2);
    TComponentNode* x5 = leaf(c, 4);
    TComponentNode* d = group(5);
    TComponentNode* y3 = leaf(d, 2);
    TComponentNode* x6 = leaf(d, 4);
    for (uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(mode == 1 ? "detailed" : "intermediate");
        CurrentEstimate->CalcMode = mode;
        CurrentEstimate->ResultsStale = 1;
        ASSERT_FALSE(Calculate());
        const auto same = [](const TComponentNode* p, const TComponentNode* q) {
            return std::memcmp(p->MultiplierByPhase, q->MultiplierByPhase, sizeof p->MultiplierByPhase) == 0;
        };
        for (const TComponentNode* x : {x2, x3, x5}) EXPECT_TRUE(same(x1, x)) << std::string(x->Name, kNameLength);
        EXPECT_TRUE(same(x4, x6));
        EXPECT_TRUE(same(y1, y2));
        EXPECT_FALSE(same(y1, y3));
        EXPECT_FALSE(same(x1, y1));
        EXPECT_FALSE(same(x3, x4)) << "B's CPLX differs from A's";
        EXPECT_FALSE(same(x2, y1));
    }
}

TEST_F(CalculateTest, SlotsNotMultipliedIn)
{
    top->EnteredDsi = 10000;
    // SCED counts only through the schedule step; a slot the model does not
    // show counts never, whatever it holds.
    TComponentNode* leaf = AddChild(top);
    leaf->EnteredDsi = 10000;
    // If either slot were multiplied in, the result would move from 1.0 to 1.5, 2.0 or 3.0.
    EnterDevelopmentMultiplier(leaf, kSlotSCED, 1.5f);
    EnterDevelopmentMultiplier(leaf, kSlotRUSE, 2.0f);
    ASSERT_EQ(model.DriverShown[kSlotRUSE], 0);
    ASSERT_FALSE(Calculate());
    for (int j = 0; j < 6; ++j) EXPECT_FLOAT_EQ(leaf->MultiplierByPhase[j], 1.0f) << j;
}

// One arrangement of ratings on a parent and its child, with the outcome expected of Calculate.
struct RatingCase {
    const char* name;
    std::function<void(TComponentNode* top, TComponentNode* child)> set;
    bool fails;
};

TEST_F(CalculateTest, RatingCheck)
{
    // The cases rest on the model's own table: a value below 0.001 stands for an undefined rating,
    // and the very high one must be defined.
    ASSERT_LT(model.DevelopmentMultipliers[kSlotACAP][kExtraHigh], 0.001f);
    ASSERT_GE(model.DevelopmentMultipliers[kSlotACAP][kVeryHigh], 0.001f);
    const RatingCase cases[] = {
        {"own undefined rating", [](TComponentNode*, TComponentNode* c) { RateDevelopment(c, kSlotACAP, kExtraHigh); },
         true},
        {"inherited from the parent that gives it: the parent fails",
         [](TComponentNode* t, TComponentNode*) { RateDevelopment(t, kSlotACAP, kExtraHigh); }, true},
        {"defined rating", [](TComponentNode*, TComponentNode* c) { RateDevelopment(c, kSlotACAP, kVeryHigh); }, false},
        {"slot the model does not show",
         [](TComponentNode*, TComponentNode* c) { RateDevelopment(c, kSlotRUSE, kExtraHigh); }, false},
        {"own undefined maintenance rating",
         [](TComponentNode*, TComponentNode* c) { RateMaintenance(c, kSlotACAP, kExtraHigh); }, true},
        {"an undefined maintenance rating after a defined one of the same slot",
         [](TComponentNode* t, TComponentNode* c) {
             RateMaintenance(t, kSlotACAP, kVeryHigh);
             RateMaintenance(c, kSlotACAP, kExtraHigh);
         },
         true},
        {"a defined maintenance rating given twice",
         [](TComponentNode* t, TComponentNode* c) {
             RateMaintenance(t, kSlotACAP, kVeryHigh);
             RateMaintenance(c, kSlotACAP, kVeryHigh);
         },
         false},
        {"maintenance \"=\" is not tested by itself",
         [](TComponentNode*, TComponentNode* c) {
             // The stored maintenance rating is undefined and marked as given, but the
             // same-as-development flag takes precedence, so it must not be looked up.
             c->DriverSettings.MaintenanceInherit[kSlotACAP] = 0;
             c->DriverSettings.MaintenanceSameAsDevelopment[kSlotACAP] = 1;
             c->DriverSettings.MaintenanceRatingGiven[kSlotACAP] = 1;
             c->DriverSettings.MaintenanceRating[kSlotACAP] = kExtraHigh;
         },
         false},
        {"inherit flag set: the stored rating is not tested",
         [](TComponentNode*, TComponentNode* c) {
             RateDevelopment(c, kSlotACAP, kExtraHigh);
             c->DriverSettings.DevelopmentInherit[kSlotACAP] = 1;
         },
         false},
        {"entered multiplier", [](TComponentNode*, TComponentNode* c) { EnterDevelopmentMultiplier(c, kSlotACAP, 0.0f); },
         false},
    };
    for (const RatingCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        SetUp();  // a fresh estimate for every case
        TComponentNode* child = AddChild(top);
        child->EnteredDsi = 5000;
        rc.set(top, child);
        EXPECT_EQ(Calculate(), rc.fails);
        if (rc.fails)
            ExpectFailedWith(40);
        else
            EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    }
}

TEST_F(CalculateTest, NegativeSizeIsError33)
{
    TComponentNode* a = AddChild(top);
    TComponentNode* b = AddChild(top);
    a->EnteredDsi = 5000;
    b->EnteredDsi = -6000;
    EXPECT_TRUE(Calculate());
    ExpectFailedWith(33);
}

TEST_F(CalculateTest, DevelopmentEffortOverLimitIsError45)
{
    struct Case {
        const char* name;
        float coefficient;
        float multiplier;  // entered on the top component's USR1
    };
    // 10,000 DSI at coefficient 3.2 give 35.9 PM.
    const Case cases[] = {
        {"nominal pass over the limit", 1.0e7f, 1.0f},
        {"only the actual pass over the limit", 2.0e6f, 10.0f},
    };
    // The size turns a coefficient into 35.9 / 3.2, about 11.2 times as much effort. The first
    // case gives about 1.1e8 PM in the nominal pass. The second gives 2.2e7, which passes, and the
    // multiplier of 10 lifts it to 2.2e8 in the actual pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh estimate for every case
        model.EquationCoefficients[0][0][0] = c.coefficient;
        top->EnteredDsi = 10000;
        EnterDevelopmentMultiplier(top, kSlotUSR1, c.multiplier);
        EXPECT_TRUE(Calculate());
        ExpectFailedWith(45);
    }
}

TEST_F(CalculateTest, MaintenanceOverLimitIsError50EvenWithDevelopmentOverToo)
{
    struct Case {
        const char* name;
        float effortCoefficient;
    };
    const Case cases[] = {
        {"development within the limit", 3.2f},
        {"development over the limit too", 1.0e7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh estimate for every case
        model.EquationCoefficients[0][0][0] = c.effortCoefficient;
        // This coefficient belongs to the maintenance equation; with SetPact at 100 the effort
        // reaches about 1.1e8 PM. Error 50 is expected in both cases, so it wins over 45 when
        // development is over the limit as well.
        model.EquationCoefficients[2][0][0] = 1.0e7f;
        top->EnteredDsi = 10000;
        SetPact(top, 100);
        EXPECT_TRUE(Calculate());
        ExpectFailedWith(50);
        EXPECT_GT(top->EffortByPhase[5], 1.0e8f);
    }
}

// An effort too large for a 4-byte real is over the limit: it is neither
// shared out over the phases as 0 PM nor summed into results that are not
// numbers.
TEST_F(CalculateTest, EffortBeyondARealIsOverTheLimit)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        int16_t error;
    };
    const Case cases[] = {
        {"nominal development effort",
         [&] {
             // 1.0e38 times the size factor of about 11.2 is 1.1e39, beyond the 3.4e38 that a
             // 4-byte real can hold.
             model.EquationCoefficients[0][0][0] = 1.0e38f;
             top->EnteredDsi = 10000;
         },
         45},
        {"nominal maintenance effort",
         [&] {
             model.EquationCoefficients[2][0][0] = 1.0e38f;
             top->EnteredDsi = 10000;
             SetPact(top, 100);
         },
         50},
        {"a leaf of no size whose multipliers multiply beyond a real",
         [&] {
             Leaf(top, 10000);
             // No size means an effort of 0, and 0 times an infinite multiplier is not a number.
             // Such a value compares false with any limit, so a plain greater-than test would let
             // it through.
             TComponentNode* empty = Leaf(top, 0);
             for (int k = 0; k < kDriverSlotCount; ++k) {
                 model.DriverShown[k] = 1;
                 if (k != kSlotSCED) EnterDevelopmentMultiplier(empty, k, 9.99f);
             }
             SetPact(top, 100);
         },
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh estimate for every case
        // Runs after SetUp; the lambdas reach top and model through the fixture and so work on
        // those of this case.
        c.make();
        EXPECT_TRUE(Calculate());
        ExpectFailedWith(c.error);
    }
}

TEST_F(CalculateTest, DurationOverLimitIsError46)
{
    top->EnteredDsi = 10000;
    // The rest of the schedule takes about 11 months, so this delay alone breaks the limit.
    CurrentEstimate->Phasing.Delays[4][0] = 32000.0f;
    EXPECT_TRUE(Calculate());
    ExpectFailedWith(46);
}

TEST_F(CalculateTest, FailureKeepsLastNominalTotalAndSuccessSwitchesAutoCalcOnAgain)
{
    top->EnteredDsi = 10000;
    ASSERT_FALSE(Calculate());
    const float nominal = CurrentEstimate->NominalEffortTotal;
    ASSERT_GT(nominal, 0.0f);

    // A new size would change the nominal total; the undefined rating makes the calculation fail,
    // and the old total must then stay in place.
    top->EnteredDsi = 20000;
    RateDevelopment(top, kSlotACAP, kExtraHigh);
    CurrentEstimate->ResultsStale = 1;
    EXPECT_TRUE(Calculate());
    ExpectFailedWith(40);
    EXPECT_FLOAT_EQ(CurrentEstimate->NominalEffortTotal, nominal);

    RateDevelopment(top, kSlotACAP, kNominal);
    // Drops the error box of the failed run, so that an empty list speaks for the second one.
    side.Clear();
    EXPECT_FALSE(Calculate());
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    EXPECT_TRUE(AutoCalcIsOn);
    EXPECT_TRUE(RecalcPending);
    EXPECT_TRUE(side.boxes.empty());
    EXPECT_GT(CurrentEstimate->NominalEffortTotal, nominal);
}

TEST_F(CalculateTest, FaultInsideAStepFailsTheCalculation)
{
    TComponentNode* a = AddChild(top);
    TComponentNode* b = AddChild(top);
    a->EnteredDsi = 5000;
    ASSERT_FALSE(Calculate());
    ASSERT_EQ(CurrentEstimate->ResultsStale, 0);
    // A size sum beyond 32 bits.
    a->EnteredDsi = 2000000000;
    // Each size fits in 32 bits, but the sum of 4000000000 is over 2147483647.
    b->EnteredDsi = 2000000000;
    // The fault leaves as an exception and not as the return value true, yet the flags must read
    // as after the other failures. ResultsStale was 0 before, so the call itself has to set it.
    EXPECT_THROW(Calculate(), QuorixError);
    EXPECT_EQ(CurrentEstimate->ResultsStale, 1);
    EXPECT_FALSE(AutoCalcIsOn);
}

}  // namespace
