/*
 * Checks the estimating equations and the cost driver multipliers they use: effort, schedule and
 * maintenance effort from size, the exponents from scale factors or the Ada process model, and
 * lookups by slot, rating and phase. Tests write inputs into the current estimate and into the
 * fixture's private model copy, then call free functions that read both through CurrentEstimate.
 * Calling UseModel again overwrites that copy, so table edits must follow it. Expected values are
 * worked from the formula or from round table entries, so a failure points at one rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/checked.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "engine/sizing.h"
#include "engine_fixture.h"

namespace {

// Development mode, calculation mode and breakage start from fixed values here, so a test states
// just what it varies. While the top component has no child it is itself the leaf, and its
// EnteredDsi is the size of the whole tree.
class EquationsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // Must run first: it creates the estimate and the top component that the lines below write
        // to.
        EngineFixture::SetUp();
        CurrentEstimate->DevelopmentMode = 0;
        // With 0, development multipliers come from DevelopmentMultipliers, one value for all
        // phases; with 1 they come from PhaseMultipliers. Tests of the phase tables switch it
        // themselves.
        CurrentEstimate->CalcMode = 0;
        top->Breakage = {0, 0};
    }

    // The top component as a leaf of the given size maintained.
    void SizeMaintained(int32_t dsi) { top->EnteredDsi = dsi; }

    // Writes a rating as the component's own setting. The flags matter as much as the value: while
    // an inherit flag stands, the lookup goes to the parent and the rating stored here is not the
    // one used.
    static void GiveRating(TComponentNode* c, int k, bool development, uint8_t r)
    {
        TDriverSettings& d = c->DriverSettings;
        if (development) {
            d.DevelopmentInherit[k] = 0;
            d.DevelopmentRatingGiven[k] = 1;
            d.DevelopmentRating[k] = r;
        } else {
            d.MaintenanceInherit[k] = 0;
            // A maintenance rating needs this second flag cleared too, because "=" would look up
            // the development rating in the maintenance table instead.
            d.MaintenanceSameAsDevelopment[k] = 0;
            d.MaintenanceRatingGiven[k] = 1;
            d.MaintenanceRating[k] = r;
        }
    }
};

TEST_F(EquationsTest, Cocomo85OrganicTenThousandDsi)
{
    EXPECT_FLOAT_EQ(GetEffortCoefficient(), 3.2f);
    EXPECT_FLOAT_EQ(GetEffortExponent(), 1.05f);
    uint8_t code = 0;
    float effort = 0, months = 0;
    // The size goes in as DSI but the equation works in thousands: 10000 becomes 10, 10^1.05 is
    // about 11.22, and 3.2 times that is 35.90. The code must stay 0 over all three calls, as
    // nothing resets it in between.
    NominalEffort(10000, effort, code);
    EXPECT_NEAR(effort, 3.2 * std::pow(10.0, 1.05), 1e-4);
    EXPECT_NEAR(effort, 35.90, 0.005);
    // The schedule takes the effort just computed, not the size: 2.5 x 35.90^0.38 is about 9.75
    // months.
    NominalSchedule(effort, months, code);
    EXPECT_NEAR(months, 9.75, 0.005);
    EXPECT_EQ(code, 0);

    NominalMaintenanceEffort(10000, effort, code);
    EXPECT_NEAR(effort, 35.90, 0.005) << "the maintenance row repeats the effort row";
}

TEST_F(EquationsTest, HoursPerPersonMonthScaleEffortButNotTheScheduleEquation)
{
    struct Case { int32_t dsi; int16_t hours; double effort; };
    // The expected hours factor is 152 divided by the model's hours per person-month, so 160 hours
    // give 152 / 160 = 0.95. A size of 1000 DSI is 1 after scaling, and 1 to any power is 1, which
    // isolates coefficient and factor from the exponent.
    const Case cases[] = {
        {0, 152, 0.0},
        {1000, 152, 3.2},             // coefficient x hours factor, whatever the exponent
        {1000, 160, 3.2 * 0.95},
        {10000, 160, 3.2 * std::pow(10.0, 1.05) * 0.95},
    };
    for (const Case& c : cases) {
        model.HoursPerPersonMonth = c.hours;
        uint8_t code = 0;
        // Starts at a value no case expects, so the zero expected for size 0 has to be written by
        // the call.
        float effort = -1;
        NominalEffort(c.dsi, effort, code);
        EXPECT_NEAR(effort, c.effort, 1e-4) << c.dsi << " at " << c.hours;
        EXPECT_EQ(code, 0);
    }
    uint8_t code = 0;
    float months = -1;
    // The model still holds 160 hours from the last case, yet 35.90 gives the same 9.75 months as
    // at 152. The hours factor therefore enters once, through the effort, and is not applied again
    // in the schedule.
    NominalSchedule(35.90f, months, code);
    EXPECT_NEAR(months, 9.75, 0.005);
    NominalSchedule(0.0f, months, code);
    EXPECT_EQ(months, 0.0f);
    EXPECT_EQ(code, 0);
}

TEST_F(EquationsTest, NegativeSizeOrEffortSetsCodeThreeAndYieldsZero)
{
    uint8_t code = 0;
    // Result and code are set to wrong values before each call: 5 must be overwritten with 0, and
    // the code is put back to 0 so that a 3 left by the previous call cannot pass for a new one.
    float result = 5;
    NominalEffort(-1, result, code);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(result, 0.0f);
    code = 0;
    result = 5;
    NominalMaintenanceEffort(-1000, result, code);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(result, 0.0f);
    code = 0;
    result = 5;
    NominalSchedule(-0.5f, result, code);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(result, 0.0f);
}

// The power function differs from its callers on a negative base: it sets code 3 but leaves the
// result alone, here 42, while the nominal equations turn the same failure into 0. Zero to the
// power zero is 1, also for negative zero, and a zero base with a positive exponent gives 0.
TEST_F(EquationsTest, RaiseToPowerCases)
{
    struct Case { double base, exponent; double expected; uint8_t code; };
    const Case cases[] = {
        {-1, 2, 42, 3},   // result left as it was
        {0, 0, 1, 0},
        {-0.0, 0, 1, 0},
        {0, 2.5, 0, 0},
        {8, 1.0 / 3, 2, 0},
        {10, 1.05, std::pow(10.0, 1.05), 0},
        {4, -0.5, 0.5, 0},
    };
    for (const Case& c : cases) {
        // A fresh 42 for each case is what makes "left as it was" visible for the negative base.
        double result = 42;
        uint8_t code = 0;
        RaiseToPower(c.base, c.exponent, result, code);
        EXPECT_NEAR(result, c.expected, 1e-12) << c.base << "^" << c.exponent;
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(EquationsTest, CocomoII97NominalScaleFactors)
{
    UseModel("COCOMO_II.97");
    CurrentEstimate->DevelopmentMode = 1;
    // With rating 3 throughout, the five-digit arithmetic is easy to follow: the factors sum to
    // 0.143, which is added to the base 1.01 for the effort exponent 1.153. The schedule exponent
    // takes a fifth of the sum, 0.33 + 0.2 x 0.143 = 0.3586.
    for (uint8_t& f : CurrentEstimate->ScaleFactors) f = 3;
    EXPECT_NEAR(GetScaleFactorSum(), 0.143, 1e-6);
    EXPECT_NEAR(GetEffortExponent(), 1.153, 1e-6);
    EXPECT_NEAR(GetScheduleExponent(), 0.33 + 0.2 * 0.143, 1e-5);
    EXPECT_NEAR(GetMaintenanceExponent(), 1.153, 1e-6);
    uint8_t code = 0;
    float effort = 0;
    NominalEffort(10000, effort, code);
    EXPECT_NEAR(effort, 2.45 * std::pow(10.0, 1.153), 1e-3);
    // Worked through, 10^1.153 is about 14.22, and 2.45 times that is about 34.85, inside the
    // tolerance around 34.8.
    EXPECT_NEAR(effort, 34.8, 0.05);

    // Every factor at a rating whose value is 0: the base alone.
    for (uint8_t& f : CurrentEstimate->ScaleFactors) f = 6;
    EXPECT_EQ(GetScaleFactorSum(), 0.0f);
    EXPECT_FLOAT_EQ(GetEffortExponent(), 1.01f);

    // One rating outside the table is enough to make the sum throw; it is not skipped or counted
    // as 0.
    CurrentEstimate->ScaleFactors[2] = 8;
    EXPECT_THROW(GetScaleFactorSum(), QuorixError);
}

// The fixture's COCOMO_85 has neither scale factors nor APM in its exponents. Settings left in the
// estimate by another model must then yield 0, and the worksheet must not be evaluated, since that
// would write a new Apm over the 0.2 stored here.
TEST_F(EquationsTest, ScaleFactorsAndApmCountOnlyInTheirOwnFamily)
{
    for (uint8_t& f : CurrentEstimate->ScaleFactors) f = 1;
    CurrentEstimate->ApmSettings.ApmFromWorksheet = 1;
    CurrentEstimate->ApmSettings.ApmRatings[0] = 9;
    CurrentEstimate->ApmSettings.Apm = 0.2f;
    EXPECT_EQ(GetScaleFactorSum(), 0.0f);
    EXPECT_EQ(GetApm(), 0.0f);
    EXPECT_EQ(GetMaintenanceApm(), 0.0f);
    EXPECT_FLOAT_EQ(CurrentEstimate->ApmSettings.Apm, 0.2f) << "untouched outside the Ada process model";
}

TEST_F(EquationsTest, AdaProcessModelExponentsFollowApmAndMnapm)
{
    UseModel("APM_88");
    TApmSettings& a = CurrentEstimate->ApmSettings;
    // The exponent is a base plus a slope times the APM value. These entries make the effort
    // exponent 1.0 + 0.5 x 0.1 = 1.05, and the ones under first index 2 make the maintenance
    // exponent 1.0 + 2.0 x 0.03 = 1.06. The middle index is the development mode, 0 from SetUp.
    model.EquationCoefficients[0][0][1] = 1.0f;
    model.EquationCoefficients[0][0][2] = 0.5f;
    model.EquationCoefficients[2][0][1] = 1.0f;
    model.EquationCoefficients[2][0][2] = 2.0f;
    a.ApmFromWorksheet = 0;
    a.Apm = 0.1f;
    a.MnapmFromWorksheet = 0;
    a.Mnapm = 0.03f;
    EXPECT_NEAR(GetEffortExponent(), 1.05, 1e-6);
    EXPECT_NEAR(GetMaintenanceExponent(), 1.06, 1e-6);

    // From the worksheet: APM the sum of the first four items, MNAPM the sixth
    // and three times the fifth, each over 100, stored in the estimate.
    a.ApmFromWorksheet = 1;
    a.MnapmFromWorksheet = 1;
    // APM becomes (1 + 2 + 3 + 4) / 100 = 0.10 and MNAPM (5 + 3 x 2) / 100 = 0.11. Distinct items
    // on the maintenance side show which one carries the weight of three: swapped, they would give
    // 0.17.
    const uint8_t items[kApmItemCount] = {1, 2, 3, 4, 2, 5};
    for (int i = 0; i < kApmItemCount; ++i) a.ApmRatings[i] = items[i];
    EXPECT_NEAR(GetApm(), 0.10, 1e-7);
    EXPECT_NEAR(GetMaintenanceApm(), 0.11, 1e-7);
    // The getters have a side effect: in worksheet mode they store what they compute. Mnapm held
    // 0.03 until now, so reading 0.11 from the field shows the write.
    EXPECT_NEAR(a.Apm, 0.10, 1e-7);
    EXPECT_NEAR(a.Mnapm, 0.11, 1e-7);
    // The slope of 2 applies to the worksheet value just as to an entered one: 1.0 + 2 x 0.11 =
    // 1.22.
    EXPECT_NEAR(GetMaintenanceExponent(), 1.22, 1e-6);
}

// ACAP and PCAP have two tables in the Ada process model, one for APM 0 and one for APM 0.16, and
// the multiplier lies on the line through both. Development uses Apm, maintenance uses Mnapm. For
// ACAP at 0.08 this is 1.0 + 0.2 x 0.08 / 0.16 = 1.1; at 0.24 the line runs on to 1.3 without a
// clamp.
TEST_F(EquationsTest, CapabilityMultipliersInterpolateAlongApm)
{
    UseModel("APM_88");
    TApmSettings& a = CurrentEstimate->ApmSettings;
    a.ApmFromWorksheet = 0;
    a.MnapmFromWorksheet = 0;
    const int r = 2;
    model.DevelopmentMultipliers[kSlotACAP][r] = 1.2f;
    model.AdaCapabilityMultipliers.AcapIntermediate[r] = 1.0f;
    // Phases count from 1 and table columns from 0, so column 2 is what a query for phase 3 reads.
    model.PhaseMultipliers[kSlotPCAP][r][2] = 1.5f;   // phase 3 (CT)
    model.AdaCapabilityMultipliers.Pcap[r][2] = 1.1f;
    model.MaintenanceMultipliers[kSlotACAP][r] = 1.3f;
    model.AdaCapabilityMultipliers.AcapMaintenance[r] = 0.9f;
    model.DevelopmentMultipliers[kSlotCPLX][r] = 0.85f;

    struct Case { float apm; float acap, pcapDetailed, acapMaintenance; };
    const Case cases[] = {
        {0.0f, 1.0f, 1.1f, 0.9f},     // the APM-0 tables exactly
        {0.16f, 1.2f, 1.5f, 1.3f},    // the model's tables exactly
        {0.08f, 1.1f, 1.3f, 1.1f},    // the midpoint
        {0.24f, 1.3f, 1.7f, 1.5f},    // the line extended
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apm);
        a.Apm = c.apm;
        a.Mnapm = c.apm;
        // Set again on each pass, because the detailed check at the end of the loop leaves the
        // mode at 1 and the ACAP expectations belong to the phase-free table.
        CurrentEstimate->CalcMode = 0;
        EXPECT_NEAR(GetDevelopmentMultiplier(kSlotACAP, 3, r), c.acap, 1e-6);
        EXPECT_FLOAT_EQ(GetDevelopmentMultiplier(kSlotCPLX, 3, r), 0.85f) << "other slots are not interpolated";
        EXPECT_NEAR(GetMaintenanceMultiplier(kSlotACAP, r), c.acapMaintenance, 1e-6);
        CurrentEstimate->CalcMode = 1;
        EXPECT_NEAR(GetDevelopmentMultiplier(kSlotPCAP, 3, r), c.pcapDetailed, 1e-6);
    }

    // Outside the Ada process model the model's tables apply whatever the APM value.
    UseModel("COCOMO_85");
    // Written after UseModel, which has just replaced the edited tables. The estimate keeps Mnapm
    // at 0.24 from the last case, so an interpolation that ignored the model family would not
    // return this entry as it stands.
    model.MaintenanceMultipliers[kSlotPCAP][r] = 1.25f;
    EXPECT_FLOAT_EQ(GetCapabilityMaintenanceMultiplier(kSlotPCAP, r), 1.25f);
}

TEST_F(EquationsTest, DevelopmentMultiplierByCalculationMode)
{
    const int k = kSlotCPLX, r = 5;
    model.DevelopmentMultipliers[k][r] = 1.3f;
    // Gives the four phases 1.1 to 1.4, all but one different from the 1.3 in the phase-free
    // table, so the two sources can be told apart at the phases queried below.
    for (int p = 1; p <= 4; ++p) model.PhaseMultipliers[k][r][p - 1] = 1.0f + p / 10.0f;
    CurrentEstimate->CalcMode = 0;
    EXPECT_FLOAT_EQ(GetDevelopmentMultiplier(k, 2, r), 1.3f);
    CurrentEstimate->CalcMode = 1;
    EXPECT_FLOAT_EQ(GetDevelopmentMultiplier(k, 1, r), 1.1f);
    EXPECT_FLOAT_EQ(GetDevelopmentMultiplier(k, 4, r), 1.4f);
    // Phase, rating and slot are checked before they index a table. Phases 0 and 5 lie just
    // outside 1 to 4, and rating 8 and slot 44 are refused with the same error type.
    EXPECT_THROW(GetDevelopmentMultiplier(k, 0, r), QuorixError);
    EXPECT_THROW(GetDevelopmentMultiplier(k, 5, r), QuorixError);
    EXPECT_THROW(GetDevelopmentMultiplier(k, 1, 8), QuorixError);
    EXPECT_THROW(GetDevelopmentMultiplier(44, 1, 3), QuorixError);
}

TEST_F(EquationsTest, MaintenanceMultiplierSpecialSlots)
{
    // RUSE and SCED do not influence maintenance, so the answer is a neutral 1 at the ratings
    // tried, without a table edit. TOOL below shows the ordinary path, where the model's
    // maintenance table decides.
    for (int r : {0, 1, 3, 6}) {
        EXPECT_EQ(GetMaintenanceMultiplier(kSlotRUSE, r), 1.0f);
        EXPECT_EQ(GetMaintenanceMultiplier(kSlotSCED, r), 1.0f);
    }
    model.MaintenanceMultipliers[kSlotTOOL][4] = 0.91f;
    EXPECT_FLOAT_EQ(GetMaintenanceMultiplier(kSlotTOOL, 4), 0.91f);
    EXPECT_THROW(GetMaintenanceMultiplier(kSlotTOOL, -1), QuorixError);

    UseModel("APM_88");
    // In this model MODP is neutral for maintenance and the size table is not consulted.
    // GetDriverMultiplier answers 0 for the same slot, as a later test shows, so the two functions
    // are not interchangeable here.
    EXPECT_EQ(GetModpMaintenanceMultiplier(1), 1.0f);
    EXPECT_EQ(GetMaintenanceMultiplier(kSlotMODP, 1), 1.0f);
}

// MODP's maintenance multiplier depends on how much code is maintained. Between two bounds it is
// interpolated: 5000 lies halfway from 2000 to 8000, giving 1.275, and 80000 halfway from 32000 to
// 128000, giving 1.375. Below the first bound the first segment's line is extended, so -4000 gives
// 1.25 - 0.05 = 1.20; above the last bound the value stays flat.
TEST_F(EquationsTest, ModpMaintenanceMultiplierInterpolatesBySizeMaintained)
{
    const float bound[kSizeBandCount] = {2000, 8000, 32000, 128000, 512000};
    const float table[kSizeBandCount] = {1.25f, 1.30f, 1.35f, 1.40f, 1.45f};
    for (int b = 0; b < kSizeBandCount; ++b) {
        model.SizeBandBounds[b] = bound[b];
        // Rating 1 is the column filled, and the same rating is passed in the queries below.
        model.ModpMaintenanceBySize[b][1] = table[b];
    }
    CurrentEstimate->MaintenanceStyle = 0;
    struct Case { int32_t size; double expected; };
    const Case cases[] = {
        {2000, 1.25}, {8000, 1.30}, {512000, 1.45},   // a bound gives its band's value
        {5000, 1.275},                               // halfway
        {80000, 1.375},
        {600000, 1.45}, {INT32_MAX, 1.45},           // above the last bound
        {0, 1.25 - 2000.0 / 6000 * 0.05},            // below the first: extended, no clamp
        {-4000, 1.20},
    };
    for (const Case& c : cases) {
        SizeMaintained(c.size);
        EXPECT_NEAR(GetModpMaintenanceMultiplier(1), c.expected, 1e-6) << c.size;
        // The general lookup must route the MODP slot to the size-dependent function, not to the
        // plain maintenance table.
        EXPECT_NEAR(GetMaintenanceMultiplier(kSlotMODP, 1), c.expected, 1e-6);
    }
    // Maintenance sizes of the tree are refreshed on the way.
    EXPECT_EQ(top->SizeMaintained, -4000);
}

// The pair returned names the two bounds to interpolate between. Size 8000 belongs to the segment
// ending there and 8001 to the next. Sizes below the first bound also get segment 0 to 1, which
// leads to the extended line, and sizes above the last get 4 twice, which means a constant value.
TEST_F(EquationsTest, SizeBandsPutABoundIntoTheSegmentEndingThere)
{
    struct Case { int32_t size; int lower, upper; };
    // COCOMO_85's bounds 2,000 8,000 32,000 128,000 512,000.
    const Case cases[] = {{-5, 0, 1}, {2000, 0, 1}, {2001, 0, 1}, {8000, 0, 1}, {8001, 1, 2},
                          {128000, 2, 3}, {128001, 3, 4}, {512000, 3, 4}, {512001, 4, 4}};
    for (const Case& c : cases) {
        // Neither is a valid band index, so both outputs have to be set by the call.
        int lo = -1, hi = -1;
        FindSizeBand(c.size, lo, hi);
        EXPECT_EQ(lo, c.lower) << c.size;
        EXPECT_EQ(hi, c.upper) << c.size;
    }
}

// With two children the top is a parent, and the size maintained is 3000 + 2000 = 5000. A hold
// fixes that size for its lifetime to save a roll-up per lookup, so a caller must not change sizes
// while holding and expect to see the effect.
TEST_F(EquationsTest, HeldModpSizeGivesTheSameResultAndRollsUpOnce)
{
    TComponentNode* a = AddChild(top);
    TComponentNode* b = AddChild(top);
    a->EnteredDsi = 3000;
    b->EnteredDsi = 2000;
    const float unheld = GetModpMaintenanceMultiplier(1);
    {
        TModpSizeHold hold;
        EXPECT_EQ(GetModpMaintenanceMultiplier(1), unheld);
        // The held size is not recomputed: the tree is taken as fixed while held.
        b->EnteredDsi = 500000;
        EXPECT_EQ(GetModpMaintenanceMultiplier(1), unheld);
        {
            TModpSizeHold inner;
            EXPECT_EQ(GetModpMaintenanceMultiplier(1), unheld) << "an inner hold keeps the outer size";
        }
        // The inner hold has ended but the outer one still lives. Ending the inner one must not
        // release the size, or this call would see the 500000 entered above.
        EXPECT_EQ(GetModpMaintenanceMultiplier(1), unheld);
    }
    // The roll-up now finds 503000, close to the last bound, instead of 5000, so the multiplier
    // changes.
    EXPECT_NE(GetModpMaintenanceMultiplier(1), unheld) << "released: the tree is rolled up again";
}

// Whether MODP's maintenance rating is defined, as the answer given without
// the tree's size where the table allows it, against the multiplier at the
// tree's size: the same at every size, for tables of every kind (rising,
// falling, extended below the first bound into undefined values, defined
// only in some bands, with fractional, negative or huge bounds, and with
// values that are not finite).
TEST_F(EquationsTest, ModpMaintenanceRatingIsDefinedWhereTheMultiplierAtTheTreesSizeIs)
{
    CurrentEstimate->MaintenanceStyle = 0;
    const float inf = INFINITY;
    struct Table {
        float bound[kSizeBandCount];
        float value[kSizeBandCount];
    };
    // In the second table the line from (2000, 0.2) to (8000, 1.0) falls to 0 at size 500, since
    // 0.2 - 1500 / 6000 x 0.8 = 0. Sizes 499 to 501 are probed for that reason.
    const Table tables[] = {
        {{2000, 8000, 32000, 128000, 512000}, {1.0f, 1.1f, 1.2f, 1.3f, 1.4f}},
        {{2000, 8000, 32000, 128000, 512000}, {0.2f, 1.0f, 1.0f, 1.0f, 1.0f}},    // undefined below 500
        {{2000, 8000, 32000, 128000, 512000}, {1.0f, 0.0f, 0.0f, 1.0f, 1.0f}},    // a gap in the middle
        {{2000, 8000, 32000, 128000, 512000}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {{2000, 8000, 32000, 128000, 512000}, {0.0f, 0.0f, 0.0f, 0.0f, 1.0f}},    // above the last bound only
        {{2000, 8000, 32000, 128000, 512000}, {1.0f, 1.0f, 1.0f, 1.0f, 0.0f}},
        {{2000, 8000, 32000, 128000, 512000}, {0.001f, 0.001f, 0.001f, 0.001f, 0.001f}},
        {{2000, 8000, 32000, 128000, 512000}, {0.0005f, 0.0015f, 0.0015f, 0.0015f, 0.0015f}},
        {{-10.5f, 0.5f, 7.25f, 3e9f, 4e9f}, {2.0f, 1.0f, 0.0f, -1.0f, 5.0f}},
        {{-100, -50, -20, -10, -1}, {1.0f, 1.0f, 1.0f, 1.0f, 0.0f}},              // every size above the bounds
        {{100, 100.5f, 101, 101.5f, 1e30f}, {1.0f, 0.0f, 1.0f, 0.0f, 1.0f}},
        {{8000, 2000, 32000, 1000, 512000}, {0.3f, 1.0f, 0.0f, 1.0f, 1.0f}},      // bounds out of order
        {{2000, 600000, 32000, 128000, 512000}, {1.0f, 1.0f, 0.0f, 0.0f, 0.0f}},
        {{2000, 8000, 32000, 128000, 512000}, {1.0f, inf, 1.0f, 1.0f, 1.0f}},
        {{2000, 8000, 32000, 128000, 512000}, {NAN, 1.0f, 1.0f, 1.0f, NAN}},
        {{2000, 8000, 32000, 128000, 512000}, {3e38f, -3e38f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Table& t : tables) {
        for (int b = 0; b < kSizeBandCount; ++b) {
            model.SizeBandBounds[b] = t.bound[b];
            model.ModpMaintenanceBySize[b][2] = t.value[b];
        }
        // Sizes are held in 64 bits because bounds such as 3e9, and INT32_MAX plus 1, do not fit
        // in 32. Around each bound the whole number below it and its two neighbours are added,
        // where a wrong choice of segment would show.
        std::vector<int64_t> sizes = {0, 1, 2, 499, 500, 501, 5000, 1000000, INT32_MAX - 1, INT32_MAX};
        for (const float b : t.bound)
            if (std::fabs(b) < 1e10f)
                for (int64_t d = -1; d <= 1; ++d) sizes.push_back(static_cast<int64_t>(std::floor(b)) + d);
        for (const int64_t size : sizes) {
            // A size is passed on as a 32-bit value, so candidates outside that range are dropped
            // here, before the cast. The bounds of 1e30 were already kept out above, as they would
            // not fit even in 64 bits.
            if (size < 0 || size > INT32_MAX) continue;
            SizeMaintained(static_cast<int32_t>(size));
            // The reference answer takes the long way, through the tree's size. A multiplier that
            // is NaN compares false here and so counts as undefined, and the short answer must
            // agree.
            const bool atSize = GetDriverMultiplier(kSlotMODP, false, 1, 2) >= kUndefinedMultiplier;
            EXPECT_EQ(DriverRatingDefinedInModel(kSlotMODP, false, 1, 2), atSize)
                << "size " << size << ", bounds from " << t.bound[0] << ", values from " << t.value[0];
        }
    }
}

// In the built-in models the answer needs no size: it is given for a tree
// whose size maintained does not even fit in 32 bits, and it is the answer at
// every size.
TEST_F(EquationsTest, BuiltInModelsAnswerForModpMaintenanceRatingsWithoutTheTreesSize)
{
    CurrentEstimate->MaintenanceStyle = 0;
    TComponentNode* a = AddChild(top);
    TComponentNode* b = AddChild(top);
    for (const char* name : {"COCOMO_85", "COCOMO_87", "ADA_87", "APM_88", "COCOMO_II.97", "Early_Design"}) {
        SCOPED_TRACE(name);
        UseModel(name);
        if (!model.DriverShown[kSlotMODP]) continue;
        for (int r = 0; r < kRatingCount - 1; ++r) {
            // Together with the 1 below, the total is one more than INT32_MAX, so a roll-up would
            // throw. No exception therefore means that the answer was found without the tree's
            // size.
            a->EnteredDsi = INT32_MAX;
            b->EnteredDsi = 1;
            bool answer = false;
            EXPECT_NO_THROW(answer = DriverRatingDefinedInModel(kSlotMODP, false, 1, r)) << r;
            for (const int32_t size : {0, 1000, 100000, 10000000, INT32_MAX}) {
                a->EnteredDsi = size;
                // Back to 0 so that the total stays within 32 bits even when the other leaf holds
                // INT32_MAX; the multiplier on the next line does need the roll-up.
                b->EnteredDsi = 0;
                EXPECT_EQ(answer, GetDriverMultiplier(kSlotMODP, false, 1, r) >= kUndefinedMultiplier) << r << " " << size;
            }
        }
    }
}

// This lookup answers what the model defines: 0 for a slot the model does not show, the table
// value otherwise, with the second argument choosing development or maintenance.
TEST_F(EquationsTest, DriverMultiplierIsTheModelsViewOfTheSlot)
{
    int hidden = -1;
    for (int k = 0; k < kDriverSlotCount; ++k)
        if (!model.DriverShown[k]) hidden = k;
    ASSERT_GE(hidden, 0);
    // The hidden slot gets a usable table entry first, so the 0 expected next can come only from
    // the slot being hidden.
    model.DevelopmentMultipliers[hidden][3] = 1.0f;
    EXPECT_EQ(GetDriverMultiplier(hidden, true, 1, 3), 0.0f);

    model.DevelopmentMultipliers[kSlotRELY][6] = 0.0f;
    model.DevelopmentMultipliers[kSlotRELY][5] = 1.4f;
    model.MaintenanceMultipliers[kSlotRELY][5] = 1.35f;
    EXPECT_LT(GetDriverMultiplier(kSlotRELY, true, 1, 6), 0.001f) << "not defined";
    EXPECT_FLOAT_EQ(GetDriverMultiplier(kSlotRELY, true, 1, 5), 1.4f);
    EXPECT_FLOAT_EQ(GetDriverMultiplier(kSlotRELY, false, 1, 5), 1.35f);
    EXPECT_EQ(GetDriverMultiplier(kSlotSCED, false, 1, 1), 1.0f);

    UseModel("APM_88");
    // For maintenance the slot counts as not defined in this model, although its development
    // multiplier, entered next, is returned normally.
    EXPECT_EQ(GetDriverMultiplier(kSlotMODP, false, 1, 1), 0.0f);
    model.DevelopmentMultipliers[kSlotMODP][1] = 1.24f;
    EXPECT_FLOAT_EQ(GetDriverMultiplier(kSlotMODP, true, 1, 1), 1.24f);
}

// Resolution runs in steps: follow inheritance to the component that gives a setting, then either
// look its rating up or take its multiplier as entered. Four distinct table values, for ratings 4
// and 2 in both tables, identify the path taken.
TEST_F(EquationsTest, ComponentMultiplierFromItsOwnOrInheritedSetting)
{
    TComponentNode* child = AddChild(top);
    // GetCurrentComponentMultiplier takes no component and reads this field, so it must point at
    // the child for its answers to match.
    CurrentEstimate->Current = child;
    const int k = kSlotDATA;
    model.DevelopmentMultipliers[k][4] = 1.08f;
    model.MaintenanceMultipliers[k][4] = 1.05f;
    model.DevelopmentMultipliers[k][2] = 0.94f;
    model.MaintenanceMultipliers[k][2] = 0.97f;

    GiveRating(top, k, true, 4);
    EXPECT_FLOAT_EQ(GetComponentMultiplier(child, k, true, 1), 1.08f) << "inherited rating";
    // Maintenance "=" (inherited from the top) looks the child's own
    // development rating up in the maintenance table.
    GiveRating(child, k, true, 2);
    // The "=" is inherited, but not the rating it refers to: the child's own rating 2 gives 0.97,
    // while the top's rating 4 would give 1.05, as the top itself does below.
    EXPECT_FLOAT_EQ(GetComponentMultiplier(child, k, false, 5), 0.97f);
    EXPECT_FLOAT_EQ(GetCurrentComponentMultiplier(k, false, 5), 0.97f);
    EXPECT_FLOAT_EQ(GetComponentMultiplier(top, k, false, 5), 1.05f);

    // An entered multiplier is taken unchanged.
    child->DriverSettings.DevelopmentRatingGiven[k] = 0;
    child->DriverSettings.DevelopmentMultiplier[k] = 1.77f;
    EXPECT_FLOAT_EQ(GetComponentMultiplier(child, k, true, 3), 1.77f);
    EXPECT_FLOAT_EQ(GetCurrentComponentMultiplier(k, true, 3), 1.77f);
    // Through "=", maintenance takes over the entered development multiplier as well; there is no
    // rating left to look up in the maintenance table.
    EXPECT_FLOAT_EQ(GetComponentMultiplier(child, k, false, 5), 1.77f);

    int hidden = -1;
    for (int s = 0; s < kDriverSlotCount; ++s)
        if (!model.DriverShown[s]) hidden = s;
    ASSERT_GE(hidden, 0);
    // Both a rating and a table value exist for the hidden slot, yet the component's multiplier is
    // 0, because the model's view of the slot comes first.
    GiveRating(child, hidden, true, 3);
    model.DevelopmentMultipliers[hidden][3] = 1.5f;
    EXPECT_EQ(GetComponentMultiplier(child, hidden, true, 1), 0.0f);
}

TEST_F(EquationsTest, ScheduleStretchComesFromTheTopComponentOnly)
{
    // The percentages rise by 0.1 per rating, so a result reveals its rating: 1.2 is the default
    // 2, 1.4 the top's own 4, and 1.6 would mean that the child's rating 6 had been used.
    for (int r = 0; r < kRatingCount; ++r) model.ScedSchedulePercent[r] = 1.0f + r / 10.0f;
    model.DriverDefaults.Rating[kSlotSCED] = 2;
    CurrentEstimate->ScheduleStretch = 1.23f;
    TComponentNode* child = AddChild(top);
    GiveRating(child, kSlotSCED, true, 6);

    EXPECT_FLOAT_EQ(GetScedPercent(), 1.2f) << "top inherits: the model's default rating";
    GiveRating(top, kSlotSCED, true, 4);
    EXPECT_FLOAT_EQ(GetScedPercent(), 1.4f);
    // With a multiplier entered there is no rating to index the table with, so the percentage
    // comes from the estimate's ScheduleStretch. The 1.1 entered next is the effort multiplier and
    // is not returned.
    top->DriverSettings.DevelopmentRatingGiven[kSlotSCED] = 0;
    top->DriverSettings.DevelopmentMultiplier[kSlotSCED] = 1.1f;
    EXPECT_FLOAT_EQ(GetScedPercent(), 1.23f) << "the stored percentage, not a table value";
}

TEST_F(EquationsTest, SafeRatioCases)
{
    struct Case { int32_t a; float x; float expected; };
    // A zero divisor gives 0 and a tiny or negative one gives 1e37, so callers get no division by
    // zero or infinity. The limit is sharp: 1e-30 is still divided, giving 1e30, while 1e-31
    // already gives 1e37.
    const Case cases[] = {{5, 0.0f, 0.0f}, {5, -0.0f, 0.0f}, {5, 1e-31f, 1e37f}, {5, -2.0f, 1e37f},
                          {10, 4.0f, 2.5f}, {0, 3.0f, 0.0f}, {-9, 3.0f, -3.0f}, {1, 1e-30f, 1e30f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SafeRatio(c.a, c.x), c.expected) << c.a << " / " << c.x;
}

TEST_F(EquationsTest, DevelopmentModeSelectsTheEquationRow)
{
    struct Case { uint8_t mode; float coefficient, exponent, schedule; };
    // Each mode has its own coefficient and exponents, while the schedule coefficient 2.5 is
    // common to the three and the maintenance coefficient repeats the effort one.
    const Case cases[] = {{0, 3.2f, 1.05f, 0.38f}, {1, 3.0f, 1.12f, 0.35f}, {2, 2.8f, 1.20f, 0.32f}};
    for (const Case& c : cases) {
        CurrentEstimate->DevelopmentMode = c.mode;
        EXPECT_EQ(GetDevelopmentMode(), c.mode);
        EXPECT_FLOAT_EQ(GetEffortCoefficient(), c.coefficient);
        EXPECT_FLOAT_EQ(GetEffortExponent(), c.exponent);
        EXPECT_FLOAT_EQ(GetScheduleExponent(), c.schedule);
        EXPECT_FLOAT_EQ(GetScheduleCoefficient(), 2.5f);
        EXPECT_FLOAT_EQ(GetMaintenanceCoefficient(), c.coefficient);
    }
    // The mode is used as a table index, so a value past the last row must throw and not read
    // beyond it.
    CurrentEstimate->DevelopmentMode = 3;
    EXPECT_THROW(GetEffortCoefficient(), QuorixError);
}

}  // namespace
