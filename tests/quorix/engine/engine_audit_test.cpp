// Boundaries of the calculation and paths that the other engine tests reach
// only in part: the effort limit at its exact value, and the detailed SCED
// multipliers of the top component in an estimate of several increments.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "engine/calculate.h"
#include "engine/results.h"
#include "engine_fixture.h"

namespace {

constexpr int kRQ = 0, kPD = 1, kIT = 4, kTotal = 5;
constexpr int kVeryLow = 1;
constexpr int kSlotCD92 = kSlotCD90 + 2;  // PERS in the early design model

class EngineAuditTest : public CalculationFixture {};

TEST_F(EngineAuditTest, EffortLimitHoldsAtExactlyOneHundredMillionPersonMonths)
{
    // 1,000 DSI give the coefficient itself; PD..IT take a quarter each, so
    // the development total is the coefficient exactly in single arithmetic.
    struct Case {
        const char* name;
        float coefficient;
        float rqPercent;
        bool fails;
        bool actualPassRan;
    };
    const float limit = 1.0e8f;
    const Case cases[] = {
        {"exactly the limit", limit, 0.0f, false, true},
        {"the next single above it", std::nextafter(limit, std::numeric_limits<float>::infinity()), 0.0f, true,
         false},
        // The nominal pass tests PD..IT only; the actual pass counts RQ too.
        {"PD..IT at the limit with RQ on top", limit, 8.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh estimate for every case
        for (int b = 0; b < kSizeBandCount; ++b) {
            model.EffortDistribution[0][kRQ][b] = c.rqPercent;
            for (int p = kPD; p <= kIT; ++p) model.EffortDistribution[0][p][b] = 25.0f;
        }
        model.EquationCoefficients[0][0][0] = c.coefficient;
        top->EnteredDsi = 1000;
        e->ProjectMonths = -1.0f;  // only the actual pass writes it

        EXPECT_EQ(Calculate(), c.fails);
        EXPECT_EQ(e->NominalEffortTotal, c.coefficient);
        EXPECT_EQ(e->ProjectMonths >= 0.0f, c.actualPassRan);
        if (c.fails) {
            EXPECT_EQ(ReadLastError(), 45);
            ASSERT_EQ(side.boxes.size(), 1u);
            EXPECT_EQ(e->ResultsStale, 1);
        } else {
            EXPECT_TRUE(side.boxes.empty());
            EXPECT_EQ(e->ResultsStale, 0);
            EXPECT_EQ(PhaseRangeEffort(0, 4), limit);
        }
    }
}

TEST_F(EngineAuditTest, DetailedScedOfTheTopScalesEveryEffortOfEveryIncrementByPhase)
{
    e->CalcMode = 1;
    TComponentNode* leaves[3] = {Leaf(top, 10000, 1), Leaf(top, 8000, 2), Leaf(top, 6000, 3)};
    e->StartPoint = 0;
    e->Phasing.Breakage[0] = 10;
    e->Phasing.Breakage[1] = 20;
    for (TComponentNode* c : leaves)
        for (int p = 0; p < kPhaseCount; ++p) {
            c->PhaseCosts.Inherit[p] = 0;
            c->PhaseCosts.FromDistribution[p] = 0;
            c->PhaseCosts.CostPerMonth[p] = 5000 + 1000 * p;
        }
    RateDevelopment(top, kSlotSCED, 3);
    ASSERT_FALSE(Calculate());
    const TEstimate before = *e;
    float leafBefore[3][kDevelopmentPhaseCount];
    for (int l = 0; l < 3; ++l)
        for (int p = 0; p <= kIT; ++p) leafBefore[l][p] = leaves[l]->EffortByPhase[p];

    top->DriverSettings.DevelopmentRating[kSlotSCED] = kVeryLow;
    ASSERT_FALSE(Calculate());
    ASSERT_EQ(e->IncrementCount, 3);

    // The detailed multipliers of SCED very low differ by phase; RQ takes PD's.
    double s[kDevelopmentPhaseCount];
    for (int p = kPD; p <= kIT; ++p) s[p] = model.PhaseMultipliers[kSlotSCED][kVeryLow][p - 1];
    s[kRQ] = s[kPD];
    ASSERT_NE(s[kPD], s[kIT]);
    const double stretch = model.ScedSchedulePercent[kVeryLow];

    for (int p = kRQ; p <= kIT; ++p) {
        SCOPED_TRACE(p);
        for (int l = 0; l < 3; ++l)
            EXPECT_NEAR(leaves[l]->EffortByPhase[p], leafBefore[l][p] * s[p], 1e-4) << "leaf " << l;
        for (int i = 0; i <= 3; ++i)
            EXPECT_NEAR(e->EffortByPhase[p][i], before.EffortByPhase[p][i] * s[p], 1e-4) << "column " << i;
        for (int i = 2; i <= 3; ++i)
            EXPECT_NEAR(e->BreakageEffortByPhase[p][i - 2], before.BreakageEffortByPhase[p][i - 2] * s[p], 1e-4)
                << "breakage of increment " << i;
    }
    // RQ months come from the schedule without breakage times the RQ share.
    for (int i = 0; i <= 3; ++i)
        EXPECT_NEAR(e->MonthsByPhase[kRQ][i], before.MonthsByPhase[kRQ][i] * stretch, 1e-4) << i;
    // The initial RQ and PD part is priced with the one-piece efforts, SCED applied.
    EXPECT_NEAR(e->CostByPhase[kRQ][0], before.CostByPhase[kRQ][0] * s[kRQ], 0.5);
    EXPECT_NEAR(e->CostByPhase[kPD][0], before.CostByPhase[kPD][0] * s[kPD], 0.5);
    // Columns 1..N keep row 5 as their PD..IT sum; column 0 keeps it from before SCED.
    for (int i = 1; i <= 3; ++i) {
        double sum = 0.0;
        for (int p = kPD; p <= kIT; ++p) sum += e->EffortByPhase[p][i];
        EXPECT_NEAR(e->EffortByPhase[kTotal][i], sum, 1e-4) << i;
    }
    EXPECT_FLOAT_EQ(e->EffortByPhase[kTotal][0], before.EffortByPhase[kTotal][0]);
    // PD..IT months of every column add up to its stretched schedule with
    // breakage (increment 1 takes the PD months of the whole system instead).
    for (int i : {0, 2, 3}) {
        double now = 0.0, then = 0.0;
        for (int p = kPD; p <= kIT; ++p) {
            now += e->MonthsByPhase[p][i];
            then += before.MonthsByPhase[p][i];
        }
        EXPECT_NEAR(now, then * stretch, 1e-4) << i;
    }
    // The nominal pass never sees SCED.
    EXPECT_FLOAT_EQ(e->NominalEffortTotal, before.NominalEffortTotal);
}


// ---- One component through the whole calculation, in every equation family ----

// What the calculation must give for a single component (the top one, whose
// maintenance settings are "="), worked out here from the tables themselves.
struct TOnePiece {
    double effort[kPhaseCount];
    double months[kDevelopmentPhaseCount];
    double start[kDevelopmentPhaseCount];
    double project;
};

// Percent of a distribution at size s: the two bands around it, the last band
// above the last bound, the first segment extended below the first.
double AtSize(const TCalcModel& m, int32_t s, const std::function<double(int)>& percentOfBand)
{
    const float* bound = m.SizeBandBounds;
    if (s > bound[4]) return percentOfBand(4);
    int hi = 1;
    while (hi < 4 && s > bound[hi]) ++hi;
    const int lo = hi - 1;
    return percentOfBand(lo) + (s - double(bound[lo])) / (double(bound[hi]) - bound[lo]) *
                                   (percentOfBand(hi) - percentOfBand(lo));
}

TOnePiece OnePiece(const TCalcModel& m, const TEstimate& e, int32_t size, double pact)
{
    const int mode = e.DevelopmentMode;
    const bool ada = m.EquationFamily == 1;
    const double apm = ada ? e.ApmSettings.Apm : 0.0;
    const double mnapm = ada ? e.ApmSettings.Mnapm : 0.0;
    double sf = 0.0;
    if (m.EquationFamily == 2)
        for (int f = 0; f < kScaleFactorCount; ++f) sf += m.ScaleFactorValues[f][e.ScaleFactors[f]] / 100.0;
    auto exponent = [&](int eq, double x) {
        const double base = m.EquationCoefficients[eq][mode][1], slope = m.EquationCoefficients[eq][mode][2];
        return m.EquationFamily == 0 ? base : m.EquationFamily == 1 ? base + slope * x : base + slope * sf;
    };
    auto along = [&](double atZero, double full, double x) { return atZero + x / 0.16 * (full - atZero); };
    const double hours = 152.0 / m.HoursPerPersonMonth;
    const double pm = m.EquationCoefficients[0][mode][0] * std::pow(size / 1000.0, exponent(0, apm)) * hours;
    const double mpm = m.EquationCoefficients[2][mode][0] * std::pow(size / 1000.0, exponent(2, mnapm)) * hours;

    double ef[kDevelopmentPhaseCount], sf5[kDevelopmentPhaseCount];
    for (int p = 0; p <= kIT; ++p) {
        ef[p] = AtSize(m, size, [&](int b) {
                    const double own = m.EffortDistribution[mode][p][b];
                    return ada ? along(m.AdaDistributions.Effort[mode][p][b], own, apm) : own;
                }) / 100.0;
        sf5[p] = AtSize(m, size, [&](int b) {
                     const double own = m.ScheduleDistribution[mode][p][b];
                     return ada ? along(m.AdaDistributions.Schedule[mode][p][b], own, apm) : own;
                 }) / 100.0;
    }

    // The top component's own ratings, else the model's defaults; its
    // maintenance "=" looks the development rating up in the maintenance table.
    double mult[kPhaseCount] = {1, 1, 1, 1, 1, 1};
    const TAdaCapabilityMultipliers& cap = m.AdaCapabilityMultipliers;
    const TDriverSettings& own = e.Root->DriverSettings;
    for (int k = 0; k < kDriverSlotCount; ++k) {
        if (!m.DriverShown[k] || k == kSlotSCED) continue;
        const bool given = !own.DevelopmentInherit[k];
        const bool rated = given ? own.DevelopmentRatingGiven[k] : m.DriverDefaults.GivenAsRating[k];
        const int r = given ? own.DevelopmentRating[k] : m.DriverDefaults.Rating[k];
        const bool capability = k == kSlotACAP || k == kSlotPCAP;
        for (int j = 1; j <= 5; ++j) {
            double v = m.DriverDefaults.Multiplier[k];
            if (rated && j < 5) {
                v = e.CalcMode == 1 ? m.PhaseMultipliers[k][r][j - 1] : m.DevelopmentMultipliers[k][r];
                if (ada && capability) {
                    const float(&t)[kRatingCount][kDetailedPhaseCount] = k == kSlotACAP ? cap.Acap : cap.Pcap;
                    const float* i = k == kSlotACAP ? cap.AcapIntermediate : cap.PcapIntermediate;
                    v = along(e.CalcMode == 1 ? t[r][j - 1] : i[r], v, apm);
                }
            } else if (rated) {
                if (k == kSlotMODP && ada) continue;  // no maintenance setting
                v = m.MaintenanceMultipliers[k][r];
                if (k == kSlotRUSE) v = 1.0;
                if (ada && capability)
                    v = along(k == kSlotACAP ? cap.AcapMaintenance[r] : cap.PcapMaintenance[r], v, mnapm);
                if (k == kSlotMODP) {
                    v = AtSize(m, size, [&](int b) { return double(m.ModpMaintenanceBySize[b][r]); });
                }
            }
            if (v > 0.001 && v != 1.0) mult[j] *= v;
        }
    }
    mult[0] = mult[1];

    TOnePiece o{};
    double dev = 0.0;
    for (int p = 0; p <= kIT; ++p) {
        o.effort[p] = pm * ef[p] * mult[p];
        if (p >= kPD) dev += o.effort[p];
    }
    o.effort[5] = mpm * pact / 100.0 * mult[5];
    const double t = m.EquationCoefficients[1][mode][0] * std::pow(dev, exponent(1, apm)) *
                     m.ScedSchedulePercent[m.DriverDefaults.Rating[kSlotSCED]];
    double w[kDevelopmentPhaseCount] = {}, sumW = 0.0;
    for (int p = kPD; p <= kIT; ++p) sumW += w[p] = sf5[p] * (o.effort[p] / dev) / ef[p];
    o.months[kRQ] = t * sf5[kRQ];
    for (int p = kPD; p <= kIT; ++p) o.months[p] = t * w[p] / sumW;
    for (int p = 0; p <= kIT; ++p) o.start[p] = p == 0 ? 0.0 : o.start[p - 1] + o.months[p - 1];
    o.project = o.start[kIT] + o.months[kIT];
    return o;
}

TEST_F(EngineAuditTest, OneComponentThroughEveryModelAndEquationFamily)
{
    struct Case {
        const char* model;
        uint8_t mode, calcMode;
        int32_t size;
        float apm;
    };
    const Case cases[] = {
        {"COCOMO_II.97", 1, 0, 50000, 0.0f},    // scale factors in the exponent
        {"Early_Design", 1, 0, 200000, 0.0f},
        {"APM_88", 0, 1, 10000, 0.08f},         // halfway between the Ada tables and the model's own
        {"APM_88", 2, 0, 40000, 0.24f},         // the line extended beyond the model's own tables
        {"ADA_87", 2, 1, 100000, 0.0f},
        {"COCOMO_87", 1, 1, 1500, 0.0f},        // below the first bound
        {"COCOMO_85", 0, 1, 700000, 0.0f},      // above the last bound of the COCOMO 81 models
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.model << " mode " << int(c.mode) << " calc " << int(c.calcMode));
        SetUp();  // a fresh estimate for every case
        UseModel(c.model);
        e->DevelopmentMode = c.mode;
        e->CalcMode = c.calcMode;
        for (int f = 0; f < kScaleFactorCount; ++f) e->ScaleFactors[f] = model.DefaultScaleFactors[f];
        e->ApmSettings.ApmFromWorksheet = 0;
        e->ApmSettings.MnapmFromWorksheet = 0;
        e->ApmSettings.Apm = c.apm;
        e->ApmSettings.Mnapm = c.apm;
        top->EnteredDsi = c.size;
        top->Pact = {0, 12};
        // Away from nominal where the capability and MODP lines differ.
        const int ratings[][2] = {{kSlotACAP, 4}, {kSlotPCAP, 2}, {kSlotMODP, 4}, {kSlotCD92, 1}};
        for (const auto& [k, r] : ratings) {
            RateDevelopment(top, k, static_cast<uint8_t>(r));
        }
        ASSERT_FALSE(Calculate());

        const TOnePiece expected = OnePiece(model, *e, c.size, 12.0);
        for (int p = 0; p < kPhaseCount; ++p)
            EXPECT_NEAR(PhaseEffort(p), expected.effort[p], 1e-5 * expected.effort[p]) << "effort " << p;
        for (int p = 0; p <= kIT; ++p) {
            EXPECT_NEAR(PhaseMonths(p), expected.months[p], 1e-5 * expected.project) << "months " << p;
            EXPECT_NEAR(e->StartByPhase[p][0], expected.start[p], 1e-5 * expected.project) << "start " << p;
        }
        EXPECT_NEAR(e->ProjectMonths, expected.project, 1e-5 * expected.project);
    }
}

}  // namespace
