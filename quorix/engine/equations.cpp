#include "engine/equations.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/checked.h"
#include "core/store.h"
#include "engine/inherit.h"
#include "engine/sizing.h"

namespace {

// Hours per person-month for which the equation coefficients are calibrated.
constexpr double kCalibratedHours = 152.0;
// APM value at which the model's own tables apply in the Ada process model.
constexpr double kApmOfModelTables = 0.16;

// The values index the first dimension of the model's EquationCoefficients, so their order must
// match that table.
enum Equation { kEffortEquation = 0, kScheduleEquation = 1, kMaintenanceEquation = 2 };

TEstimate& Estimate()
{
    if (!CurrentEstimate || !CurrentEstimate->Model) RaiseRangeError();
    return *CurrentEstimate;
}

const TCalcModel& Model() { return *Estimate().Model; }

// Slot and Rating are often called for the check alone, before the table access that uses the
// unchecked argument.
int Slot(int k) { return CheckRange(k, 0, kDriverSlotCount - 1); }
int Rating(int r) { return CheckRange(r, 0, kRatingCount - 1); }
int DetailedColumn(int p) { return static_cast<int>(CheckedIndex(p, 1, kDetailedPhaseCount)); }

// Term 0 is the coefficient, term 1 the fixed part of the exponent and term 2 its slope along APM
// or the scale factor sum.
float Term(Equation e, int term)
{
    return Model().EquationCoefficients[e][CheckRange(GetDevelopmentMode(), 0, kModeCount - 1)][term];
}

// With a fixed part of 1.05, a slope of 0.5 and an APM of 0.1 the exponent is 1.10. Family 1 gives
// maintenance its own APM; family 2 uses one scale factor sum for all three equations.
float Exponent(Equation e)
{
    const double base = Term(e, 1);
    const double slope = Term(e, 2);
    switch (Model().EquationFamily) {
    case 1:
        return static_cast<float>(base + slope * (e == kMaintenanceEquation ? GetMaintenanceApm() : GetApm()));
    case 2:
        return static_cast<float>(base + slope * GetScaleFactorSum());
    default:
        return static_cast<float>(base);
    }
}

// Linear line through b (at APM 0) and full (at APM 0.16), extended beyond.
float AlongApm(double b, double full, double apm)
{
    // For b 1.2 and full 1.0, an APM of 0.08 gives 1.1, and 0.32 gives 0.8, since nothing is
    // clamped.
    return static_cast<float>(b + (apm / kApmOfModelTables) * (full - b));
}

// Equation coefficient x size^exponent x hours factor, for effort and maintenance.
void EffortEquation(int32_t size, Equation e, float& effort, uint8_t& code)
{
    const double base = size / 1000.0;
    double power = 0;
    // RaiseToPower leaves power alone when it refuses a negative base, hence the 0 it starts with.
    RaiseToPower(base, Exponent(e), power, code);
    // The factor converts to the estimate's own month: at 160 hours it is 152 / 160 = 0.95, so
    // fewer, longer months.
    effort = base < 0 ? 0.0f
                      : static_cast<float>(Term(e, 0) * power * (kCalibratedHours / Model().HoursPerPersonMonth));
}

int32_t ModpSizeMaintained()
{
    std::optional<int32_t>* kept = TCalculationContext::ModpSize();
    if (kept && *kept) return **kept;
    Estimate();
    const int32_t size = GetSizeMaintained(CurrentEstimate->Root, CurrentEstimate->MaintenanceStyle);
    if (kept) *kept = size;
    return size;
}

}  // namespace

uint8_t GetDevelopmentMode() { return Estimate().DevelopmentMode; }

float GetEffortCoefficient() { return Term(kEffortEquation, 0); }
float GetScheduleCoefficient() { return Term(kScheduleEquation, 0); }
float GetMaintenanceCoefficient() { return Term(kMaintenanceEquation, 0); }
float GetEffortExponent() { return Exponent(kEffortEquation); }
float GetScheduleExponent() { return Exponent(kScheduleEquation); }
float GetMaintenanceExponent() { return Exponent(kMaintenanceEquation); }

float GetScaleFactorSum()
{
    const TEstimate& est = Estimate();
    const TCalcModel& m = *est.Model;
    if (m.EquationFamily != 2) return 0.0f;
    double sum = 0.0;
    for (int f = 0; f < kScaleFactorCount; ++f) sum += m.ScaleFactorValues[f][Rating(est.ScaleFactors[f])];
    // The table values are in hundredths of an exponent: a sum of 18 becomes 0.18.
    return static_cast<float>(sum / 100.0);
}

float GetApm()
{
    TEstimate& est = Estimate();
    if (est.Model->EquationFamily != 1) return 0.0f;
    TApmSettings& a = est.ApmSettings;
    if (a.ApmFromWorksheet) {
        // Ratings 2, 3, 1 and 2 add up to 8 and give an APM of 0.08. The result replaces the
        // stored APM.
        const int sum = a.ApmRatings[0] + a.ApmRatings[1] + a.ApmRatings[2] + a.ApmRatings[3];
        a.Apm = static_cast<float>(sum / 100.0);
    }
    return a.Apm;
}

float GetMaintenanceApm()
{
    TEstimate& est = Estimate();
    if (est.Model->EquationFamily != 1) return 0.0f;
    TApmSettings& a = est.ApmSettings;
    // Rating 4 counts three times: with 3 there and 2 in rating 5, the value is (2 + 9) / 100 =
    // 0.11.
    if (a.MnapmFromWorksheet) a.Mnapm = static_cast<float>((a.ApmRatings[5] + 3 * a.ApmRatings[4]) / 100.0);
    return a.Mnapm;
}

float GetScedPercent()
{
    const TEstimate& est = Estimate();
    const TCalcModel& m = *est.Model;
    if (!est.Root) RaiseRangeError();
    const TDriverSettings& d = est.Root->DriverSettings;
    // Read as stored: the top component has no parent to inherit from.
    if (d.DevelopmentInherit[kSlotSCED]) return m.ScedSchedulePercent[Rating(m.DriverDefaults.Rating[kSlotSCED])];
    if (d.DevelopmentRatingGiven[kSlotSCED]) return m.ScedSchedulePercent[Rating(d.DevelopmentRating[kSlotSCED])];
    return est.ScheduleStretch;
}

void RaiseToPower(double base, double exponent, double& result, uint8_t& code)
{
    if (base < 0) {
        code = 3;
        return;
    }
    // Both special cases come before the logarithm, which has no finite value at 0. The exponent
    // is tested first, so 0 to the power 0 is 1.
    if (exponent == 0)
        result = 1.0;
    else if (base == 0)
        result = 0.0;
    else
        result = std::exp(exponent * std::log(base));
}

void NominalEffort(int32_t size, float& effort, uint8_t& code)
{
    EffortEquation(size, kEffortEquation, effort, code);
    // An earlier code, such as 3 for a negative size, is kept.
    if (code == 0 && !std::isfinite(effort)) code = 8;
}

void NominalMaintenanceEffort(int32_t size, float& effort, uint8_t& code)
{
    EffortEquation(size, kMaintenanceEquation, effort, code);
    if (code == 0 && !std::isfinite(effort)) code = 4;
}

void NominalSchedule(float effort, float& duration, uint8_t& code)
{
    double power = 0;
    RaiseToPower(effort, GetScheduleExponent(), power, code);
    duration = effort < 0 ? 0.0f : static_cast<float>(GetScheduleCoefficient() * power);
}

float GetDevelopmentMultiplier(int k, int p, int r)
{
    const TEstimate& est = Estimate();
    const TCalcModel& m = *est.Model;
    Slot(k);
    Rating(r);
    const bool detailed = est.CalcMode == 1;
    // The phase p matters, and is checked, only in detailed mode; otherwise one multiplier serves
    // all phases.
    const float full = detailed ? m.PhaseMultipliers[k][r][DetailedColumn(p)] : m.DevelopmentMultipliers[k][r];
    if (m.EquationFamily != 1 || (k != kSlotACAP && k != kSlotPCAP)) return full;
    const TAdaCapabilityMultipliers& a = m.AdaCapabilityMultipliers;
    float b;
    if (detailed)
        b = k == kSlotACAP ? a.Acap[r][DetailedColumn(p)] : a.Pcap[r][DetailedColumn(p)];
    else
        b = k == kSlotACAP ? a.AcapIntermediate[r] : a.PcapIntermediate[r];
    return AlongApm(b, full, GetApm());
}

float GetMaintenanceMultiplier(int k, int r)
{
    Slot(k);
    Rating(r);
    if (k == kSlotRUSE || k == kSlotSCED) return 1.0f;
    if (k == kSlotMODP) return GetModpMaintenanceMultiplier(r);
    if (k == kSlotACAP || k == kSlotPCAP) return GetCapabilityMaintenanceMultiplier(k, r);
    return Model().MaintenanceMultipliers[k][r];
}

float GetCapabilityMaintenanceMultiplier(int k, int r)
{
    const TCalcModel& m = Model();
    Slot(k);
    Rating(r);
    if (m.EquationFamily != 1) return m.MaintenanceMultipliers[k][r];
    const TAdaCapabilityMultipliers& a = m.AdaCapabilityMultipliers;
    const float b = k == kSlotACAP ? a.AcapMaintenance[r] : a.PcapMaintenance[r];
    return AlongApm(b, m.MaintenanceMultipliers[k][r], GetMaintenanceApm());
}

namespace {

void SizeBandOf(const float (&bound)[kSizeBandCount], int32_t size, int& lower, int& upper)
{
    const double s = size;
    if (s > bound[kSizeBandCount - 1]) {
        lower = upper = kSizeBandCount - 1;
        return;
    }
    upper = 1;
    while (upper < kSizeBandCount - 1 && s > bound[upper]) ++upper;
    lower = upper - 1;
}

// MODP's maintenance multiplier of rating r in model m at size maintained s:
// the one piece of arithmetic behind both the multiplier and the answer
// whether the rating is defined, so it is kept out of line (each caller runs
// the same instructions).
[[gnu::noinline]] float ModpMultiplierAt(const TCalcModel& m, int32_t s, int r)
{
    int lo = 0, hi = 0;
    SizeBandOf(m.SizeBandBounds, s, lo, hi);
    const float (&t)[kSizeBandCount][kRatingCount] = m.ModpMaintenanceBySize;
    if (lo == kSizeBandCount - 1) return t[lo][r];
    const double b0 = m.SizeBandBounds[lo];
    const double b1 = m.SizeBandBounds[hi];
    return static_cast<float>(t[lo][r] + (s - b0) / (b1 - b0) * (t[hi][r] - t[lo][r]));
}

bool DefinedMultiplier(float m) { return m >= kUndefinedMultiplier; }

enum class TSizeAnswer { Defined, Undefined, BySize };

// Whether MODP's maintenance rating r of model m is defined at every size
// maintained a tree can have, at none, or only at some. Every size input is
// refused below 0 (the size commands, the function point worksheet and the
// estimate and model files check it), and a roll-up faults beyond INT32_MAX,
// so the size is one of 0..INT32_MAX. On each segment of the table
// (SizeBandOf: the sizes at most one bound and above others) every step of
// ModpMultiplierAt is monotone in the size, in floating point too while its
// numbers are finite and no segment is of width 0, so the answer on a
// segment is that at both of its ends, or it changes in between. The ends
// are among 0, INT32_MAX and the whole sizes at and just above each bound.
// A table of other numbers is left to the size.
TSizeAnswer ModpRatingBySize(const TCalcModel& m, int r)
{
    const float (&bound)[kSizeBandCount] = m.SizeBandBounds;
    const float (&t)[kSizeBandCount][kRatingCount] = m.ModpMaintenanceBySize;
    for (int b = 0; b < kSizeBandCount; ++b) {
        if (!std::isfinite(bound[b]) || !std::isfinite(t[b][r])) return TSizeAnswer::BySize;
        if (b > 0 && (!std::isfinite(t[b][r] - t[b - 1][r]) || static_cast<double>(bound[b]) - bound[b - 1] == 0.0))
            return TSizeAnswer::BySize;
    }
    bool seen[2] = {false, false};  // [defined]
    const auto at = [&](double size) {
        if (size >= 0 && size <= INT32_MAX) seen[DefinedMultiplier(ModpMultiplierAt(m, static_cast<int32_t>(size), r))] = true;
    };
    at(0);
    at(INT32_MAX);
    for (const float b : bound) {
        at(std::floor(b));
        at(std::floor(b) + 1);
    }
    if (seen[0] && seen[1]) return TSizeAnswer::BySize;
    return seen[1] ? TSizeAnswer::Defined : TSizeAnswer::Undefined;
}

}  // namespace

void FindSizeBand(int32_t size, int& lower, int& upper) { SizeBandOf(Model().SizeBandBounds, size, lower, upper); }

float GetModpMaintenanceMultiplier(int r)
{
    const TCalcModel& m = Model();
    Rating(r);
    if (m.EquationFamily == 1) return 1.0f;
    return ModpMultiplierAt(m, ModpSizeMaintained(), r);
}

float GetDriverMultiplier(int k, bool development, int p, int r)
{
    const TCalcModel& m = Model();
    Slot(k);
    if (!m.DriverShown[k]) return 0.0f;
    // Here 0 marks the slot as having no rating, whereas GetMaintenanceMultiplier returns a
    // neutral 1 for the same case.
    if (k == kSlotMODP && !development && m.EquationFamily == 1) return 0.0f;
    return development ? GetDevelopmentMultiplier(k, p, r) : GetMaintenanceMultiplier(k, r);
}

bool DriverRatingDefinedInModel(int k, bool development, int p, int r)
{
    const TCalcModel& m = Model();
    Slot(k);
    if (!development && k == kSlotMODP && m.DriverShown[k] && m.EquationFamily != 1) {
        Rating(r);
        const TSizeAnswer answer = ModpRatingBySize(m, r);
        if (answer != TSizeAnswer::BySize) return answer == TSizeAnswer::Defined;
    }
    return DefinedMultiplier(GetDriverMultiplier(k, development, p, r));
}

float GetSettingMultiplier(int k, bool development, int p, bool givenAsRating, uint8_t rating, float multiplier)
{
    if (!givenAsRating) return multiplier;
    return development ? GetDevelopmentMultiplier(k, p, rating) : GetMaintenanceMultiplier(k, rating);
}

float GetComponentMultiplier(TComponentNode* c, int k, bool development, int p)
{
    bool same = false, givenAsRating = false;
    uint8_t rating = 0;
    float multiplier = 0.0f;
    // This also stores the resolved setting in c. A slot the model does not show comes back as an
    // entered multiplier of 0.
    ResolveCostDriver(c, k, development, same, givenAsRating, rating, multiplier);
    return GetSettingMultiplier(k, development, p, givenAsRating, rating, multiplier);
}

float GetCurrentComponentMultiplier(int k, bool development, int p)
{
    return GetComponentMultiplier(Estimate().Current, k, development, p);
}

float SafeRatio(int32_t a, float x)
{
    // Zero is tested first because it also lies below 1e-30.
    if (x == 0.0f) return 0.0f;
    if (x < 1e-30f) return 1e37f;
    return static_cast<float>(a / static_cast<double>(x));
}
