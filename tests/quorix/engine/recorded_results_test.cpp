// Every result of a fixed set of random estimates, compared to the last bit
// with a record kept in tests/data/engine/recorded_results.txt. The record
// was taken before the calculation was made faster; any change that alters
// a result, a cached setting or the outcome of a calculation shows here.
//
// To take the record again (only when a result is meant to change):
//   QX_RECORD_RESULTS=/path/to/recorded_results.txt ./quorix_engine_tests
//       --gtest_filter='RecordedResults.*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "command/program_state.h"
#include "core/checked.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/window_side.h"
#include "engine/calculate.h"
#include "engine/equations.h"

namespace {

// A random stream of its own, so that the record does not depend on the
// standard library's distributions.
class TStream {
public:
    // Calls with the same seed repeat the same values, so a whole estimate can be rebuilt from its
    // seed alone.
    explicit TStream(uint64_t seed) : state_(seed) {}
    uint64_t Next()
    {
        // The state moves by a fixed step and wraps modulo 2^64; the mixing below works on a copy
        // and never feeds back. One draw more or fewer anywhere therefore shifts every later value
        // of the stream, and with it the record.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends are included: Int(1, 100) is 1 plus a remainder of 0 to 99. hi must not lie below
    // lo, since hi = lo - 1 would divide by zero.
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
    // Uses up one draw whatever the answer; 0 percent is never true and 100 percent always is.
    bool Chance(int percent) { return Int(1, 100) <= percent; }
    // Draws a whole number and divides it, so Real(60, 160, 100) gives 0.60 to 1.60 in steps of
    // 0.01.
    float Real(int lo, int hi, int scale) { return static_cast<float>(Int(lo, hi)) / static_cast<float>(scale); }

private:
    uint64_t state_;
};

// The numeric value is written into the record and sets the order of the estimates, so a new shape
// or another order changes the record.
enum Shape { kSingle, kFlat, kChain, kRandomTree, kGroups, kShapeCount };

// Adds the node as the last child of its parent, one level deeper. A node that cannot be made ends
// the whole program, because a smaller tree would be compared with the wrong record.
TComponentNode* NewChild(TComponentNode* parent)
{
    TComponentNode* node = nullptr;
    bool ok = false;
    NewComponentNode(node, ok);
    if (!ok) std::abort();
    node->Level = static_cast<int16_t>(parent->Level + 1);
    TComponentNode* last = parent->Links.FirstSubcomponent;
    while (last && last->Links.NextSibling) last = last->Links.NextSibling;
    // last is null here when the parent has no child yet.
    AppendSubcomponent(parent, node, last);
    return node;
}

// A rating that the model defines for the slot, or in a few estimates any
// rating, which the model may leave undefined; -1 when ten tries found none
// (user drivers hold no ratings): the slot then takes a multiplier.
template <class Defined>
int RandomRating(TStream& r, Defined defined, bool anyRating)
{
    // Takes one draw for each try, so the number of draws depends on which ratings the model
    // defines. A change to a model's table can thus alter all the later inputs of an estimate, not
    // only its multipliers.
    for (int tries = 0; tries < 10; ++tries) {
        const int rating = r.Int(0, kRatingCount - 1);
        if (anyRating || defined(rating)) return rating;
    }
    return -1;
}

// Gives some slots settings of their own and leaves the others as the new node had them. The top
// component gets more of its own than the rest, about 30 percent of the slots against 12 for
// development.
void RandomDrivers(TStream& r, TComponentNode& c, bool top, bool anyRating)
{
    // The estimate must already point to its model, because the ratings are chosen from that
    // model's table.
    const TCalcModel& m = *CurrentEstimate->Model;
    TDriverSettings& d = c.DriverSettings;
    for (int k = 0; k < kDriverSlotCount; ++k) {
        // No draw is made when anyRating is false, as the right side is then skipped.
        const bool rateAny = anyRating && r.Chance(3);
        if (r.Chance(top ? 30 : 12)) {
            d.DevelopmentInherit[k] = 0;
            const int rating = RandomRating(
                r, [&](int x) { return m.DevelopmentMultipliers[k][x] >= kUndefinedMultiplier; }, rateAny);
            // A rating of -1 makes no draw for the chance. A rating that was found is stored below
            // even when it is not marked as given, so the calculation also meets slots where a
            // rating and a multiplier stand side by side.
            d.DevelopmentRatingGiven[k] = rating >= 0 && r.Chance(80) ? 1 : 0;
            if (rating >= 0) d.DevelopmentRating[k] = static_cast<uint8_t>(rating);
            d.DevelopmentMultiplier[k] = r.Real(60, 160, 100);
        }
        if (r.Chance(top ? 30 : 10)) {
            d.MaintenanceInherit[k] = 0;
            d.MaintenanceSameAsDevelopment[k] = r.Chance(30) ? 1 : 0;
            const int rating = RandomRating(
                r, [&](int x) { return GetMaintenanceMultiplier(k, x) >= kUndefinedMultiplier; }, rateAny);
            d.MaintenanceRatingGiven[k] = rating >= 0 && r.Chance(70) ? 1 : 0;
            if (rating >= 0) d.MaintenanceRating[k] = static_cast<uint8_t>(rating);
            d.MaintenanceMultiplier[k] = r.Real(70, 140, 100);
        } else if (r.Chance(5)) {
            // Reached only by slots that got no maintenance setting above: for a component below
            // the top that is 5 percent of the remaining 90, or 4.5 percent of all. Rating and
            // multiplier stay untouched, so only the "same" flag is set.
            d.MaintenanceInherit[k] = 0;
            d.MaintenanceSameAsDevelopment[k] = 1;
        }
    }
}

// Leaves the setting alone in four cases of five. Otherwise it picks a code up to 8, where code 1
// is open only to callers that pass sameAllowed, here the two maintenance settings.
template <class Setting>
void RandomForm(TStream& r, Setting& s, bool sameAllowed, int lo, int hi, int scale)
{
    if (!r.Chance(20)) return;
    const int code = r.Int(sameAllowed ? 1 : 2, 8);
    s.Code = static_cast<uint8_t>(code);
    // The type of Value decides how it is drawn, and scale counts only for a type that is not
    // integral: there 0 to 10 with scale 10 gives 0.0 to 1.0 in tenths.
    if constexpr (std::is_integral_v<decltype(s.Value)>)
        s.Value = static_cast<decltype(s.Value)>(r.Int(lo, hi));
    else
        s.Value = r.Real(lo, hi, scale);
}

// Sets a random part of the component's other inputs. The draws come from the same stream as the
// drivers, so the order of the statements is part of the record.
void RandomParameters(TStream& r, TComponentNode& c, int increments)
{
    if (r.Chance(20)) c.Breakage = {0, static_cast<int16_t>(r.Int(0, 40))};
    if (r.Chance(20)) c.Pact = {0, static_cast<int16_t>(r.Int(0, 40))};
    if (r.Chance(20)) c.Amcf = {0, static_cast<int16_t>(r.Int(40, 160))};
    for (int j = 0; j < 3; ++j)
        if (r.Chance(20)) {
            c.Modification.Inherit[j] = 0;
            c.Modification.Percent[j] = static_cast<int16_t>(r.Int(0, 100));
        }
    if (r.Chance(15)) c.Cpi = {0, static_cast<uint8_t>(r.Int(0, 5))};
    if (r.Chance(15)) {
        c.Complexity.Inherit = 0;
        c.Complexity.FromFactors = r.Chance(50) ? 1 : 0;
        c.Complexity.Factor = r.Real(65, 135, 100);
        // The degrees are drawn even when FromFactors is 0, so a factor that was entered also
        // stands beside a filled table.
        for (auto& row : c.Complexity.DegreesOfInfluence)
            for (float& v : row) v = static_cast<float>(r.Int(0, 5));
    }
    if (r.Chance(15)) {
        c.DsiPerFp.Inherit = 0;
        c.DsiPerFp.ByLanguage = r.Chance(50) ? 1 : 0;
        c.DsiPerFp.Value = static_cast<int16_t>(r.Int(20, 300));
        c.DsiPerFp.Language = static_cast<uint8_t>(r.Int(1, kLanguageCount));
    }
    RandomForm(r, c.AssessmentSetting, false, 0, 8, 1);
    RandomForm(r, c.UnderstandingSetting, false, 10, 50, 1);
    RandomForm(r, c.MaintenanceUnderstandingSetting, true, 0, 60, 1);
    RandomForm(r, c.UnfamiliaritySetting, false, 0, 10, 10);
    RandomForm(r, c.MaintenanceUnfamiliaritySetting, true, 0, 10, 10);
    for (int p = 0; p < kPhaseCount; ++p)
        if (r.Chance(15)) {
            c.PhaseCosts.Inherit[p] = 0;
            c.PhaseCosts.CostPerMonth[p] = r.Int(3000, 20000);
            c.PhaseCosts.FromDistribution[p] = r.Chance(30) ? 1 : 0;
            // Clearing the column first makes the percentages add up to 100. The second draw adds
            // its 40 instead of storing it, so when both draws hit the same class that class holds
            // 100 and not 40.
            for (int a = 0; a < kLaborClassCount; ++a) c.PhaseCosts.Percent[a][p] = 0;
            c.PhaseCosts.Percent[r.Int(0, kLaborClassCount - 1)][p] = 60;
            c.PhaseCosts.Percent[r.Int(0, kLaborClassCount - 1)][p] += 40;
        }
    // The size of a leaf: entered, from function points or from adapted code.
    c.EnteredDsi = r.Chance(5) ? 0 : r.Int(100, 60000);
    // Adapted code is tried only when function points were not chosen, so at most one of the two
    // is switched on here: 10 percent, then 15 percent of the other 90, which is 13.5.
    if (r.Chance(10)) {
        c.FunctionPoints.InUse = 1;
        for (auto& row : c.FunctionPoints.Counts)
            for (int16_t& v : row) v = static_cast<int16_t>(r.Int(0, 12));
    } else if (r.Chance(15)) {
        c.Adaptation.InUse = 1;
        c.Adaptation.Adsi = r.Int(0, 40000);
        c.Adaptation.Ndsi = r.Int(0, 20000);
    }
    // Nothing makes every increment up to the limit occur, so an estimate may have gaps, or a
    // highest increment below the limit.
    c.Increment = static_cast<int16_t>(r.Int(1, increments));
}

// The inputs of an estimate that are enumerated and not random. model is a position in ModelList
// counted from 0, and components includes the root.
struct TCase {
    int model;
    int shape;
    int components;
    int increments;
};

// Builds the estimate of one case: CurrentEstimate with its tree and inputs.
void BuildCase(const TCase& k, uint64_t seed)
{
    // Everything below draws from this one stream in a fixed order. A new input in the middle
    // changes all inputs after it.
    TStream r(seed);
    ResetProgramState();
    bool ok = false;
    CreateDefaultEstimate(ok);
    NewRootComponent(ok);
    if (!ok) std::abort();
    TEstimate& e = *CurrentEstimate;
    TCalcModel* model = ModelList;
    // k.model must be smaller than the length of the list; RecordAll takes it from a count of the
    // same list.
    for (int i = 0; i < k.model; ++i) model = model->Next;
    e.Model = model;
    e.DevelopmentMode = static_cast<uint8_t>(r.Int(0, 2));
    e.CalcMode = static_cast<uint8_t>(r.Int(0, 1));
    e.MaintenanceStyle = static_cast<uint8_t>(r.Int(0, 1));
    e.StartPoint = static_cast<uint8_t>(r.Int(0, 3));
    for (uint8_t& f : e.ScaleFactors) f = static_cast<uint8_t>(r.Int(0, 5));
    TApmSettings& a = e.ApmSettings;
    a.ApmFromWorksheet = r.Chance(50) ? 1 : 0;
    for (uint8_t& v : a.ApmRatings) v = static_cast<uint8_t>(r.Int(0, 5));
    a.Apm = r.Real(0, 30, 100);
    a.MnapmFromWorksheet = r.Chance(50) ? 1 : 0;
    a.Mnapm = r.Real(0, 30, 100);
    e.ScheduleStretch = r.Real(75, 160, 100);
    // Filled for every later increment, also for those the case does not reach, so the settings
    // beyond the last increment are not all zero.
    for (int i = 0; i < kLaterIncrementCount; ++i) {
        e.Phasing.Breakage[i] = static_cast<uint8_t>(r.Int(0, 30));
        e.Phasing.Milestones[i] = static_cast<uint8_t>(r.Int(0, 6));
        for (int p = 0; p < kDevelopmentPhaseCount; ++p)
            e.Phasing.Delays[p][i] = r.Chance(20) ? r.Real(0, 30, 10) : 0.0f;
    }

    // One estimate in ten may hold a rating that its model does not define.
    const bool anyRating = r.Chance(10);
    // Kept in order of creation with the root at 0, so that nodes[n] is component n, which the
    // shapes below rely on.
    std::vector<TComponentNode*> nodes{e.Root};
    RandomDrivers(r, *e.Root, true, anyRating);
    RandomParameters(r, *e.Root, k.increments);
    // The root is component 0, so a case with one component never enters the loop. That is why
    // kSingle needs no branch in the switch.
    for (int n = 1; n < k.components; ++n) {
        TComponentNode* parent = e.Root;
        switch (k.shape) {
        case kFlat: break;
        // Each component hangs below the one before it, so 40 components make a tree 39 levels
        // below the root.
        case kChain: parent = nodes.back(); break;
        case kRandomTree: parent = nodes[static_cast<std::size_t>(r.Int(0, static_cast<int>(nodes.size()) - 1))]; break;
        // Components 1 to 7 go under the root, 8 to 12 under component 6, 13 under the root again
        // and 14 to 18 under component 12. For n = 8 the index is 8 - 1 - 1 = 6.
        case kGroups: parent = n % 6 == 1 ? e.Root : nodes[static_cast<std::size_t>(n - (n - 1) % 6 - 1)]; break;
        default: std::abort();
        }
        TComponentNode* c = NewChild(parent);
        std::snprintf(c->Name, sizeof c->Name, "C%d", n);
        RandomDrivers(r, *c, false, anyRating);
        RandomParameters(r, *c, k.increments);
        nodes.push_back(c);
    }
}

// A float to the last bit; +0 is shortened, it is most of the cells.
void Put(std::ostream& out, float v)
{
    // -0 compares equal to 0, so the sign bit is tested as well; otherwise a change from -0 to +0
    // would not show.
    if (v == 0.0f && !std::signbit(v)) {
        out << " 0";
        return;
    }
    char text[40];
    // Hexadecimal notation writes the binary value without rounding, and widening a float to
    // double is exact, so two different finite values never give the same text.
    std::snprintf(text, sizeof text, " %a", static_cast<double>(v));
    out << text;
}

// The length comes from the type of the array, so a row that grows or shrinks changes the record.
template <std::size_t N>
void PutRow(std::ostream& out, const char* name, const float (&row)[N])
{
    out << ' ' << name;
    for (float v : row) Put(out, v);
}

// Writes one line for each row, headed by name and row number, so that a difference names its
// phase. Every column is written, including those above the increment count.
template <std::size_t R, std::size_t N>
void PutTable(std::ostream& out, const char* name, const float (&table)[R][N])
{
    for (std::size_t p = 0; p < R; ++p) {
        out << name << p;
        for (float v : table[p]) Put(out, v);
        out << '\n';
    }
}

// The driver settings as the calculation left them (they cache what it
// resolved), folded into one number: they are 44 slots of nine fields.
uint64_t Fold(const TDriverSettings& d)
{
    // Each byte is xored in and the result multiplied, so the order of the bytes counts and the
    // arrays below must keep their order. They are folded one by one and not as a whole struct,
    // which keeps padding bytes out of the number.
    uint64_t h = 1469598103934665603ull;
    auto bytes = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    bytes(d.DevelopmentInherit, sizeof d.DevelopmentInherit);
    bytes(d.DevelopmentRatingGiven, sizeof d.DevelopmentRatingGiven);
    bytes(d.DevelopmentRating, sizeof d.DevelopmentRating);
    bytes(d.DevelopmentMultiplier, sizeof d.DevelopmentMultiplier);
    bytes(d.MaintenanceInherit, sizeof d.MaintenanceInherit);
    bytes(d.MaintenanceSameAsDevelopment, sizeof d.MaintenanceSameAsDevelopment);
    bytes(d.MaintenanceRatingGiven, sizeof d.MaintenanceRatingGiven);
    bytes(d.MaintenanceRating, sizeof d.MaintenanceRating);
    bytes(d.MaintenanceMultiplier, sizeof d.MaintenanceMultiplier);
    return h;
}

void PutComponent(std::ostream& out, const TComponentNode& c)
{
    // The string takes the full field, which need not end in a zero byte, and c_str then cuts it
    // at the first zero if there is one.
    out << "c " << std::string(c.Name, kNameLength).c_str() << " dsi " << c.Dsi << ' ' << c.SizeMaintained << ' '
        << c.MaintenanceSize << ' ' << c.IncrementDsi;
    PutRow(out, "e", c.EffortByPhase);
    PutRow(out, "k", c.CostByPhase);
    PutRow(out, "m", c.MultiplierByPhase);
    out << " n";
    Put(out, c.NominalEffort);
    Put(out, c.NominalMaintenanceEffort);
    // The value fields that the getters cache.
    out << " v " << c.Breakage.Value << ' ' << c.Pact.Value << ' ' << c.Amcf.Value << ' ' << c.Modification.Percent[0]
        << ' ' << c.Modification.Percent[1] << ' ' << c.Modification.Percent[2] << ' ' << int(c.Cpi.Value) << ' '
        << c.DsiPerFp.Value;
    Put(out, c.Complexity.Factor);
    out << " p";
    for (int32_t v : c.PhaseCosts.CostPerMonth) out << ' ' << v;
    char fold[24];
    // A difference in this number tells that some driver setting changed, but not which slot or
    // field.
    std::snprintf(fold, sizeof fold, " d %016llx", static_cast<unsigned long long>(Fold(c.DriverSettings)));
    out << fold << '\n';
}

// Calculates the current estimate and writes what it gave.
void CalculateAndRecord(std::ostream& out)
{
    TEstimate& e = *CurrentEstimate;
    // Clears what an earlier calculation may have left, so the number read below belongs to this
    // one.
    ResetLastError();
    bool failed = false;
    try {
        CalculateEstimate(failed);
        out << "outcome " << (failed ? "failed" : "done") << " error " << ReadLastError() << " stale "
            << int(e.ResultsStale) << " auto " << AutoCalcIsOn << '\n';
    } catch (const QuorixError& fault) {
        // A fault is recorded as an outcome and does not end the run. The tables are written
        // afterwards in any case, so what a failed or broken-off calculation leaves behind is
        // compared too.
        out << "outcome fault " << fault.what() << " stale " << int(e.ResultsStale) << '\n';
    }
    out << "totals " << int(e.IncrementCount);
    Put(out, e.NominalEffortTotal);
    Put(out, e.SpareTotal);
    Put(out, e.ProjectMonths);
    Put(out, e.ApmSettings.Apm);
    Put(out, e.ApmSettings.Mnapm);
    out << '\n';
    PutTable(out, "E", e.EffortByPhase);
    PutTable(out, "B", e.BreakageEffortByPhase);
    PutTable(out, "M", e.MonthsByPhase);
    PutTable(out, "K", e.CostByPhase);
    PutTable(out, "Q", e.BreakageCostByPhase);
    PutTable(out, "S", e.StartByPhase);
    ListComponents();
    // The list ends with a null pointer. ListComponents is called first so that the walk follows
    // the tree of this estimate and not that of the one before.
    for (TComponentNode** n = ComponentOrder.Tree; *n; ++n) PutComponent(out, **n);
}

// Every model, tree shape and increment count, the sizes from one
// component to a few dozen; modes, calculation kinds and every input random.
std::string RecordAll()
{
    std::ostringstream out;
    TRecordingWindowSide side;
    InstallWindowSide(&side);
    ResetProgramState();
    int models = 0;
    for (const TCalcModel* m = ModelList; m; m = m->Next) ++models;
    // With two rounds, five shapes and these five counts, each model gets 50 estimates.
    const int incrementCounts[] = {1, 2, 3, 5, 20};
    int index = 0;
    for (int round = 0; round < 2; ++round)
        for (int model = 0; model < models; ++model)
            for (int shape = 0; shape < kShapeCount; ++shape)
                for (int increments : incrementCounts) {
                    // The seed depends on the index alone: 17 for estimate 0, 7936 for estimate 1.
                    // A shape, model or count added in the middle moves the index of all later
                    // estimates and so changes their inputs.
                    TStream r(static_cast<uint64_t>(index) * 7919u + 17u);
                    const int components = shape == kSingle ? 1 : r.Int(2, round == 0 ? 12 : 40);
                    const TCase k{model, shape, components, increments};
                    BuildCase(k, r.Next());
                    out << "estimate " << index << ' ' << std::string(CurrentEstimate->Model->Name, kModelNameLength)
                        << " shape " << shape << " components " << components << " increments " << increments
                        << " mode " << int(CurrentEstimate->DevelopmentMode) << " calc "
                        << int(CurrentEstimate->CalcMode) << " style " << int(CurrentEstimate->MaintenanceStyle)
                        << '\n';
                    // Kept apart from out so that the text of the second calculation can be
                    // compared with it.
                    std::ostringstream first;
                    CalculateAndRecord(first);
                    out << first.str();
                    // The same estimate once more, as a command after it
                    // would: it gives what it gave, down to every cache.
                    CurrentEstimate->ResultsStale = 1;
                    std::ostringstream again;
                    CalculateAndRecord(again);
                    // A difference is written down and does not fail here; the comparison with the
                    // record decides.
                    out << "again " << (again.str() == first.str() ? "the same" : "otherwise") << '\n';
                    ++index;
                }
    ClearProgramState();
    // side lives on this function's stack, so the pointer to it must be gone before the function
    // returns.
    InstallWindowSide(nullptr);
    return out.str();
}

// QX_TEST_DATA must be a string literal, as the two parts are joined when compiling.
const char* const kRecordFile = QX_TEST_DATA "/engine/recorded_results.txt";

// A line break at the end adds no empty line: "a" and "b", each with its break, give two lines,
// just as without the last break.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(RecordedResults, EveryResultOfTheRandomEstimatesMatchesTheRecordToTheLastBit)
{
    const std::string now = RecordAll();
    if (const char* target = std::getenv("QX_RECORD_RESULTS")) {
        // Binary mode, here and for reading, keeps line ends as they are, so the comparison does
        // not depend on the platform.
        std::ofstream(target, std::ios::binary) << now;
        GTEST_SKIP() << "recorded into " << target;
    }
    std::ifstream in(kRecordFile, std::ios::binary);
    ASSERT_TRUE(in) << kRecordFile;
    std::ostringstream recorded;
    recorded << in.rdbuf();

    const std::vector<std::string> want = Lines(recorded.str());
    const std::vector<std::string> got = Lines(now);
    // The first lines that differ, each with the estimate it belongs to.
    std::string estimate;
    int shown = 0;
    // Stops after five differences, because one added or lost line puts all later lines out of
    // step.
    for (std::size_t i = 0; i < want.size() && i < got.size() && shown < 5; ++i) {
        if (want[i].rfind("estimate ", 0) == 0) estimate = want[i];
        if (want[i] != got[i]) {
            ADD_FAILURE() << estimate << "\nline " << i + 1 << "\nrecorded: " << want[i] << "\nnow:      " << got[i];
            ++shown;
        }
    }
    // The loop ends with the shorter text, so lines added or lost at the end show only in this
    // count.
    EXPECT_EQ(got.size(), want.size());
}

// The record holds what it is meant to: failures and faults as well as
// calculated estimates, so that every outcome of the calculation is compared.
TEST(RecordedResults, TheRecordCoversEveryOutcome)
{
    std::ifstream in(kRecordFile, std::ios::binary);
    ASSERT_TRUE(in) << kRecordFile;
    std::ostringstream text;
    text << in.rdbuf();
    const std::string record = text.str();
    // Looks into the file as it is kept, without calculating. The texts must match what
    // CalculateAndRecord writes, so a new wording there needs the same change here.
    EXPECT_NE(record.find("outcome done"), std::string::npos);
    EXPECT_NE(record.find("outcome failed error 40"), std::string::npos);
    EXPECT_NE(record.find("totals 20"), std::string::npos);
}

}  // namespace
