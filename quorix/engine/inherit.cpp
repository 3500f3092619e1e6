/*
 * Finds the value that applies to a component when its own setting may say "inherit": the search
 * goes up the parent links to the first component that gives a value, and mostly ends at a default
 * of CurrentEstimate's model. Many results are also written back into the component asked, beside
 * an inherit flag that stays as it was, so a later call searches again and notices changes further
 * up. Cost drivers can be resolved one slot at a time, or for many slots by building a slot plan
 * once and then passing each component its parent's resolved settings, which requires parents to
 * be done before children. The reuse parameters go through a form code first, which says whether
 * the value is stored, stands for a letter or follows the development setting.
 */
#include "engine/inherit.h"

#include <cmath>
#include <cstring>

#include "core/checked.h"
#include "core/fixed_texts.h"
#include "core/store.h"

namespace {

// Raises a range error without a current estimate or model, so code that goes through here can use
// the reference unchecked.
const TCalcModel& Model()
{
    if (!CurrentEstimate || !CurrentEstimate->Model) RaiseRangeError();
    return *CurrentEstimate->Model;
}

// Turns a null component into a range error before anything is read from it.
TComponentNode& Node(TComponentNode* c)
{
    if (!c) RaiseRangeError();
    return *c;
}

// Both callers drop the result and rely on the check alone, which has to come before k indexes an
// array.
int CheckedSlot(int k) { return CheckRange(k, 0, kDriverSlotCount - 1); }

// The nearest component, from c upwards, whose flag does not say "inherit";
// the top component when all of them inherit.
template <class Inherits>
TComponentNode* WalkUp(TComponentNode* c, Inherits inherits)
{
    // The loop also ends at a component without a parent, so the one returned may still say
    // "inherit". A caller with a model default must test the flag again on the result to tell the
    // two cases apart.
    TComponentNode* n = &Node(c);
    while (inherits(*n) && n->Links.Parent) n = n->Links.Parent;
    return n;
}

// Form parameters walk while the form byte is 0 ("*").
template <class Setting>
TComponentNode* WalkUpForm(TComponentNode* c, Setting setting)
{
    return WalkUp(c, [&](const TComponentNode& n) { return setting(n).Code == kReuseInherit; });
}

// Meaningful only once IsLetter has accepted the form; otherwise the index would fall outside the
// six-element letter tables.
int LetterIndex(uint8_t form) { return form - kReuseLetterA; }  // 0..5 for "a".."f"
bool IsLetter(uint8_t form) { return form >= kReuseLetterA && form <= kReuseLetterA + 5; }

// Values for the letters "a" to "f" in order, so "c" gives 4 here and 20 in the next table. In
// this table "f" gives 0, the same as "a".
constexpr int16_t kAaLetters[6] = {0, 2, 4, 6, 8, 0};
constexpr int16_t kSuLetters[6] = {0, 10, 20, 30, 40, 50};
constexpr float kUnfmLetters[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

// The value a resolved form gives. sameAsDevelopment supplies form 1 where it
// applies (maintenance forms), else form 1 gives 0 like any unknown code.
template <class T, class Same>
T FormValue(uint8_t form, T stored, const T (&letters)[6], bool formOneAllowed, Same sameAsDevelopment)
{
    // The stored value counts only under this form; under a letter it is ignored, even if it is
    // not 0.
    if (form == kReuseValue) return stored;
    if (IsLetter(form)) return letters[LetterIndex(form)];
    // The development value is passed as a function so that its own walk up the tree runs only
    // when this form is met.
    if (form == kReuseSameAsDev && formOneAllowed) return sameAsDevelopment();
    return T{};
}

void CopyShown(const char* source, int n, char* destination)
{
    // Writes exactly n characters and no terminating zero, so the destination needs room for n and
    // the caller must know the length.
    for (int i = 0; i < n; ++i) destination[i] = source[i] == BlankSubstitute ? ' ' : source[i];
}

// Step 2 of the resolution with the component reached known (nullptr when
// even the top component inherits: the model's default applies).
void ResolveDevelopment(TComponentNode& c, int k, const TComponentNode* reached, const TCalcModel& m)
{
    // All three fields are taken together, because GivenAsRating decides whether the rating or the
    // multiplier counts. The inherit flag of c is left alone, so a value stored here is not
    // mistaken later for one that c gives itself.
    TDriverSettings& d = c.DriverSettings;
    if (!reached) {
        d.DevelopmentRatingGiven[k] = m.DriverDefaults.GivenAsRating[k];
        d.DevelopmentRating[k] = m.DriverDefaults.Rating[k];
        d.DevelopmentMultiplier[k] = m.DriverDefaults.Multiplier[k];
    } else {
        // This may be c itself when c gives its own setting; the assignments then change nothing.
        const TDriverSettings& r = reached->DriverSettings;
        d.DevelopmentRatingGiven[k] = r.DevelopmentRatingGiven[k];
        d.DevelopmentRating[k] = r.DevelopmentRating[k];
        d.DevelopmentMultiplier[k] = r.DevelopmentMultiplier[k];
    }
}

const TComponentNode* DevelopmentSource(TComponentNode* c, int k)
{
    const TComponentNode* reached =
        WalkUp(c, [k](const TComponentNode& n) { return n.DriverSettings.DevelopmentInherit[k] != 0; });
    // A flag still set here means the walk ended at the top without finding a setting, which
    // ResolveDevelopment takes as the sign to use the model's default.
    return reached->DriverSettings.DevelopmentInherit[k] ? nullptr : reached;
}

// Unlike DevelopmentSource this does not return nullptr: if even the top component's flag is set,
// its stored maintenance setting is used, and no model default comes in.
const TComponentNode* MaintenanceSource(TComponentNode* c, int k)
{
    return WalkUp(c, [k](const TComponentNode& n) { return n.DriverSettings.MaintenanceInherit[k] != 0; });
}

// ResolveCostDriver with the components reached known.
void ResolveFrom(const TCalcModel& m, TComponentNode& c, int k, bool development,
                 const TComponentNode* developmentReached, const TComponentNode* maintenanceReached,
                 bool& sameAsDevelopment, bool& givenAsRating, uint8_t& rating, float& multiplier)
{
    // The component's stored fields and the rating argument are left untouched here, so a caller
    // that reads the rating must have initialised it. The result, a multiplier of 0 not given as a
    // rating, makes GetSettingMultiplier return 0.
    if (!m.DriverShown[k] || (k == kSlotMODP && !development && m.EquationFamily == 1)) {
        sameAsDevelopment = false;
        givenAsRating = false;
        multiplier = 0.0f;
        return;
    }
    TDriverSettings& d = c.DriverSettings;
    if (development) {
        ResolveDevelopment(c, k, developmentReached, m);
        sameAsDevelopment = false;
        givenAsRating = d.DevelopmentRatingGiven[k] != 0;
        rating = d.DevelopmentRating[k];
        multiplier = d.DevelopmentMultiplier[k];
        return;
    }
    // The development branch has returned by now, which matters because ResolveCostDriver passes
    // nullptr as maintenanceReached for development.
    const TDriverSettings& r = maintenanceReached->DriverSettings;
    d.MaintenanceSameAsDevelopment[k] = r.MaintenanceSameAsDevelopment[k];
    d.MaintenanceRatingGiven[k] = r.MaintenanceRatingGiven[k];
    d.MaintenanceRating[k] = r.MaintenanceRating[k];
    d.MaintenanceMultiplier[k] = r.MaintenanceMultiplier[k];
    // "=" means this component's own development setting, not the one of the
    // component that gave the "=".
    if (d.MaintenanceSameAsDevelopment[k]) {
        // The development fields must be refreshed before they are copied below, since they may
        // hold an older result. For example, if the parent gives "=" and has development rating 2
        // while this component gives itself 4, the maintenance rating here becomes 4.
        ResolveDevelopment(c, k, developmentReached, m);
        d.MaintenanceRatingGiven[k] = d.DevelopmentRatingGiven[k];
        d.MaintenanceRating[k] = d.DevelopmentRating[k];
        d.MaintenanceMultiplier[k] = d.DevelopmentMultiplier[k];
    }
    sameAsDevelopment = d.MaintenanceSameAsDevelopment[k] != 0;
    givenAsRating = d.MaintenanceRatingGiven[k] != 0;
    rating = d.MaintenanceRating[k];
    multiplier = d.MaintenanceMultiplier[k];
}

}  // namespace

// Resolves one slot from scratch, with a walk up the tree for each setting needed, and stores the
// result in the component. The development source is looked up for maintenance too, because an "="
// found there needs it.
void ResolveCostDriver(TComponentNode* component, int k, bool development, bool& sameAsDevelopment,
                       bool& givenAsRating, uint8_t& rating, float& multiplier)
{
    TComponentNode& c = Node(component);
    CheckedSlot(k);
    ResolveFrom(Model(), c, k, development, DevelopmentSource(&c, k),
                development ? nullptr : MaintenanceSource(&c, k), sameAsDevelopment, givenAsRating, rating,
                multiplier);
}

// The byte loops of a resolution take many slots at a time. Where the
// processor has wider vectors than every x86-64 has, a copy built for them
// is chosen when the program starts.
#if defined(__x86_64__) && defined(__GNUC__)
#define QX_WIDE_VECTORS [[gnu::target_clones("avx2", "default")]]
#else
#define QX_WIDE_VECTORS
#endif

namespace {

// The block of resolved bytes starts four bytes before the value fields, over the last four
// maintenance inherit flags. MarkValueBytes is not called for those flags, so the masked copy
// writes the target's own flags back.
static_assert(offsetof(TDriverSettings, MaintenanceInherit) + kDriverSlotCount == kResolvedBytesAt + 4,
              "the value fields follow the inherit flags");
// A whole number of 32-byte vectors lets the copy loop run without leftover bytes.
static_assert(kResolvedBytes % 32 == 0);

// Marks the bytes of element k of a value field (at its offset, of its size).
void MarkValueBytes(TResolvedSlots& r, std::size_t fieldAt, std::size_t size, int k)
{
    // The field offset counts from the start of TDriverSettings and the mask from
    // kResolvedBytesAt, hence the subtraction. For a float field and k = 3, the four bytes from 12
    // to 15 of the field are marked.
    std::memset(r.ValueBytes + (fieldAt - kResolvedBytesAt) + static_cast<std::size_t>(k) * size, 0xff, size);
}

// The value fields of slots asked, copied byte by byte from one resolution
// into another; every other byte stays as it is.
QX_WIDE_VECTORS void CopyResolvedValues(const TDriverSettings& from, const TResolvedSlots& slots,
                                        TDriverSettings& to)
{
    // A mask byte of 0xff takes the source byte and 0 keeps the target's. Working on bytes without
    // branches lets one loop serve flags, ratings and floats alike.
    const auto* source = reinterpret_cast<const unsigned char*>(&from) + kResolvedBytesAt;
    auto* target = reinterpret_cast<unsigned char*>(&to) + kResolvedBytesAt;
    for (std::size_t i = 0; i < kResolvedBytes; ++i)
        target[i] = static_cast<unsigned char>((target[i] & ~slots.ValueBytes[i]) | (source[i] & slots.ValueBytes[i]));
}

}  // namespace

// Prepares the masks and flags that ResolveCostDriversFrom uses for each component. The plan
// depends on the model's DriverShown and EquationFamily, so it holds only for the model that was
// current when it was built.
TResolvedSlots SlotsToResolve(std::span<const int> slots)
{
    const TCalcModel& m = Model();
    TResolvedSlots r;
    for (const int k : slots) {
        CheckedSlot(k);
        // A slot the model does not show caches nothing.
        if (!m.DriverShown[k]) continue;
        r.Slots.push_back(k);
        r.Development[k] = 1;
        MarkValueBytes(r, offsetof(TDriverSettings, DevelopmentRatingGiven), 1, k);
        MarkValueBytes(r, offsetof(TDriverSettings, DevelopmentRating), 1, k);
        MarkValueBytes(r, offsetof(TDriverSettings, DevelopmentMultiplier), sizeof(float), k);
        // Follows the rule in ResolveFrom: for this slot and family maintenance resolves to 0 and
        // stores nothing, so only the development bytes are marked.
        if (k == kSlotMODP && m.EquationFamily == 1) continue;
        r.Maintenance[k] = 1;
        MarkValueBytes(r, offsetof(TDriverSettings, MaintenanceSameAsDevelopment), 1, k);
        MarkValueBytes(r, offsetof(TDriverSettings, MaintenanceRatingGiven), 1, k);
        MarkValueBytes(r, offsetof(TDriverSettings, MaintenanceRating), 1, k);
        MarkValueBytes(r, offsetof(TDriverSettings, MaintenanceMultiplier), sizeof(float), k);
    }
    // Has to follow the loop, as it copies the finished development and maintenance marks.
    r.Flags = InheritFlagsAsked(r.Development, r.Maintenance);
    return r;
}

// Lays the marks out in the order of the inherit flags in TDriverSettings, development first, so
// that byte i here belongs to byte i of the settings.
TInheritFlagsAsked InheritFlagsAsked(const uint8_t (&development)[kDriverSlotCount],
                                     const uint8_t (&maintenance)[kDriverSlotCount])
{
    TInheritFlagsAsked asked;
    std::memcpy(asked.Flags, development, kDriverSlotCount);
    std::memcpy(asked.Flags + kDriverSlotCount, maintenance, kDriverSlotCount);
    return asked;
}

// GivesOwnSetting reads the settings as raw bytes from the start, so moving or resizing either
// flag array would pair marks with the wrong slots.
static_assert(offsetof(TDriverSettings, DevelopmentInherit) == 0 &&
              offsetof(TDriverSettings, MaintenanceInherit) == kDriverSlotCount);
// The second condition keeps that read inside TDriverSettings, although the padded mask is longer
// than the two flag arrays.
static_assert(sizeof(TInheritFlagsAsked::Flags) % 32 == 0 &&
              sizeof(TInheritFlagsAsked::Flags) <= sizeof(TDriverSettings));

// Tells whether at least one slot asked for has its inherit flag at 0. The comparison yields 1 for
// such a flag, so a mark must have its lowest bit set to count; SlotsToResolve writes 1.
QX_WIDE_VECTORS bool GivesOwnSetting(const TDriverSettings& s, const TInheritFlagsAsked& asked)
{
    // The flags' bytes all at once, bitwise: most components inherit every
    // slot. The last bytes looked at are values, never asked.
    const auto* flags = reinterpret_cast<const unsigned char*>(&s);
    // Results are gathered with "or" and no early exit, which keeps the loop simple enough to run
    // on whole vectors.
    uint8_t own = 0;
    for (std::size_t i = 0; i < sizeof asked.Flags; ++i) own |= asked.Flags[i] & (flags[i] == 0);
    return own != 0;
}

// Resolves the planned slots of c from its parent's resolved settings instead of walking up the
// tree. The parent must already be resolved for the same slots. Returns true only if c inherits
// all of them, so that its values are plain copies of the parent's; the top component gives false
// even if it inherits everything.
bool ResolveCostDriversFrom(const TComponentNode& c, const TDriverSettings* parent, const TResolvedSlots& slots,
                            TDriverSettings& resolved)
{
    const TCalcModel& m = Model();
    const TDriverSettings& own = c.DriverSettings;
    // The top component has no resolved settings to copy from, so each slot is resolved singly.
    if (!parent) {
        bool inheritsAll = false;
        for (const int k : slots.Slots) ResolveCostDriverSlotFrom(m, own, nullptr, k, resolved, inheritsAll);
        return false;
    }
    // A slot that c inherits, development and maintenance, resolves to its
    // parent's resolved setting (an inherited "=" gives the development
    // setting, which c inherits too, so the parent's resolved one).
    // So the parent's settings are copied, and the slots that c gives itself
    // resolved one by one; these are found first, since resolved may be c's
    // own settings, which the copy overwrites.
    if (!GivesOwnSetting(own, slots.Flags)) {
        CopyResolvedValues(*parent, slots, resolved);
        return true;
    }
    int ownSlots[kDriverSlotCount];
    TSlotSetting ownSettings[kDriverSlotCount];
    int count = 0;
    for (const int k : slots.Slots) {
        // Skipped only if every flag that matters says "inherit". A slot with inherited
        // development but its own maintenance setting is kept, while a maintenance flag the plan
        // does not ask for is ignored.
        if (own.DevelopmentInherit[k] && (!slots.Maintenance[k] || own.MaintenanceInherit[k])) continue;
        ownSlots[count] = k;
        ownSettings[count++] = ResolvedSlotSetting(m, own, parent, k);
    }
    // The copy also covers the slots c gives itself, so their settings must be stored after it, or
    // the parent's values would replace them.
    CopyResolvedValues(*parent, slots, resolved);
    for (int i = 0; i < count; ++i) StoreSlotSetting(ownSettings[i], ownSlots[i], resolved);
    return false;
}

namespace {

// A flag-and-value parameter of type TInheritedInt16 with its model default.
int16_t ResolveInt16(TComponentNode* component, TInheritedInt16 TComponentNode::*field, int16_t modelDefault)
{
    // The pointer to member lets one body serve Breakage, Pact and Amcf.
    TComponentNode& c = Node(component);
    TComponentNode* reached = WalkUp(&c, [field](const TComponentNode& n) { return (n.*field).Inherit != 0; });
    // The flag is tested again because the walk can end at a top component that inherits as well.
    const int16_t value = (reached->*field).Inherit ? modelDefault : (reached->*field).Value;
    (c.*field).Value = value;
    return value;
}

}  // namespace

// The model default is fetched before the walk, so a missing model raises an error even if the
// component has its own value. The same holds for the next two functions.
int16_t GetBreakagePercent(TComponentNode* c)
{
    return ResolveInt16(c, &TComponentNode::Breakage, Model().ParameterDefaults.Brak);
}

int16_t GetPact(TComponentNode* c)
{
    return ResolveInt16(c, &TComponentNode::Pact, Model().ParameterDefaults.Pact);
}

int16_t GetAmcf(TComponentNode* c)
{
    return ResolveInt16(c, &TComponentNode::Amcf, Model().ParameterDefaults.Amcf);
}

// Index 0 is Cm, 1 is Dm and 2 is Im. Each has its own inherit flag, so the three can come from
// different components.
int16_t GetModificationPercent(TComponentNode* component, int index)
{
    TComponentNode& c = Node(component);
    const TParameterDefaults& p = Model().ParameterDefaults;
    const int i = CheckRange(index, 0, 2);
    TComponentNode* reached =
        WalkUp(&c, [i](const TComponentNode& n) { return n.Modification.Inherit[i] != 0; });
    const int16_t modelDefault = i == 0 ? p.Cm : i == 1 ? p.Dm : p.Im;
    const int16_t value = reached->Modification.Inherit[i] ? modelDefault : reached->Modification.Percent[i];
    c.Modification.Percent[i] = value;
    return value;
}

uint8_t GetCpi(TComponentNode* component)
{
    TComponentNode& c = Node(component);
    const TCalcModel& m = Model();
    TComponentNode* reached = WalkUp(&c, [](const TComponentNode& n) { return n.Cpi.Inherit != 0; });
    // The model's default is checked as it is narrowed to a byte; a component's value is taken as
    // stored.
    const uint8_t value = reached->Cpi.Inherit ? CheckedCast<uint8_t>(m.ParameterDefaults.Cpi) : reached->Cpi.Value;
    c.Cpi.Value = value;
    return value;
}

namespace {

// Adds 14 degrees laid out in rows of five, so i = 13 reads [2][3] and the last cell is not used.
// With all 14 at 3 the sum is 42 and the factor 0.65 + 0.42 = 1.07.
float FactorFromInfluences(const float (&degrees)[3][5])
{
    double sum = 0.0;
    for (int i = 0; i < 14; ++i) sum += degrees[i / 5][i % 5];
    return static_cast<float>(0.65 + sum / 100.0);
}

}  // namespace

float GetComplexityAdjustmentFactor(TComponentNode* component)
{
    TComponentNode& c = Node(component);
    const TCalcModel& m = Model();
    TComponentNode* reached = WalkUp(&c, [](const TComponentNode& n) { return n.Complexity.Inherit != 0; });
    float value;
    if (reached->Complexity.Inherit) {
        const TComplexityDefaults& d = m.ComplexityDefaults;
        value = d.FromFactors ? FactorFromInfluences(d.DegreesOfInfluence) : d.Factor;
    } else {
        const TComplexity& r = reached->Complexity;
        value = r.FromFactors ? FactorFromInfluences(r.DegreesOfInfluence) : r.Factor;
    }
    // Only the factor is stored; the component's own degrees and its FromFactors flag stay as
    // entered.
    c.Complexity.Factor = value;
    return value;
}

int16_t GetDsiPerFunctionPoint(TComponentNode* component)
{
    TComponentNode& c = Node(component);
    const TLanguageTable& t = Model().Languages;
    // Languages are numbered from 1. The table is the current model's even when the language was
    // chosen in a component, so the same choice can give another size under another model.
    auto byLanguage = [&t](uint8_t language) {
        return t.LanguageDsiPerFp[CheckedIndex(language, 1, kLanguageCount)];
    };
    TComponentNode* reached = WalkUp(&c, [](const TComponentNode& n) { return n.DsiPerFp.Inherit != 0; });
    int16_t value;
    if (reached->DsiPerFp.Inherit)
        value = t.SizeByLanguage ? byLanguage(t.Language) : t.DsiPerFp;
    else
        value = reached->DsiPerFp.ByLanguage ? byLanguage(reached->DsiPerFp.Language) : reached->DsiPerFp.Value;
    c.DsiPerFp.Value = value;
    return value;
}

// Labour rates belong to the estimate or its model, not to components; one switch in the estimate
// selects the table for all classes.
int32_t GetLaborClassCost(int a)
{
    const std::size_t i = CheckedIndex(a, 1, kLaborClassCount);
    if (!CurrentEstimate) RaiseRangeError();
    return CurrentEstimate->ApmSettings.LaborTablesFromModel ? Model().LaborRates[i][0]
                                                             : CurrentEstimate->LaborRates[i][0];
}

namespace {

// The cost of one person-month of phase p from a labour distribution.
int32_t CostFromDistribution(const uint8_t (&percent)[kLaborClassCount][kPhaseCount], int p)
{
    // Weights each class's cost by its percentage. With 60 percent at 5000 and 40 percent at 3000
    // this gives (300000 + 120000) / 100 = 4200. The divisor is fixed at 100, so percentages that
    // add up to 90 give a proportionally lower cost.
    double sum = 0.0;
    for (int a = 1; a <= kLaborClassCount; ++a)
        sum += CheckedMulAs<int32_t>(GetLaborClassCost(a), static_cast<int32_t>(percent[a - 1][p]));
    return CheckedRound<int32_t>(sum / 100.0);
}

}  // namespace

// Each phase has its own inherit flag and is resolved alone. A cost from a distribution is worked
// out anew at each call, so it follows changes in the labour rates.
int32_t GetPhaseCostPerMonth(TComponentNode* component, int phase)
{
    TComponentNode& c = Node(component);
    const TCalcModel& m = Model();
    const int p = CheckRange(phase, 0, kPhaseCount - 1);
    TComponentNode* reached = WalkUp(&c, [p](const TComponentNode& n) { return n.PhaseCosts.Inherit[p] != 0; });
    int32_t value;
    if (reached->PhaseCosts.Inherit[p]) {
        // Even with the model's distribution the class costs come from GetLaborClassCost, which
        // may take them from the estimate's own table.
        value = m.LaborDistribution.FromDistribution[p] ? CostFromDistribution(m.LaborDistribution.Percent, p)
                                                        : m.ParameterDefaults.PhaseCost[p];
    } else {
        const TPhaseCosts& r = reached->PhaseCosts;
        value = r.FromDistribution[p] ? CostFromDistribution(r.Percent, p) : r.CostPerMonth[p];
    }
    c.PhaseCosts.CostPerMonth[p] = value;
    return value;
}

// Remembers for each phase the parent of the latest inheriting component and the cost found.
// Another child of that parent that inherits the phase has the same cost, as long as the tree, the
// settings and the rates do not change.
int32_t TLeafPhaseCosts::Resolve(TComponentNode* c, int p)
{
    // This call checks c and p, so it must come before they are used below.
    const int32_t value = GetPhaseCostPerMonth(c, p);
    // A component with its own cost says nothing about its siblings, and one without a parent has
    // none to record.
    if (c->PhaseCosts.Inherit[p] && c->Links.Parent) {
        parent_[p] = c->Links.Parent;
        value_[p] = value;
    }
    return value;
}

// Like the other reuse parameters below, this is worked out at each call and not stored in the
// component.
int16_t GetAssessmentIncrement(TComponentNode* c)
{
    const TParameterDefaults& d = Model().ParameterDefaults;
    TComponentNode* reached = WalkUpForm(c, [](const TComponentNode& n) { return n.AssessmentSetting; });
    const TReuseSetting16& s = reached->AssessmentSetting;
    // An inherit code on the component reached means that no component gives a form, so both form
    // and value come from the model; mixing the two sources would pair a form with a foreign
    // value.
    const bool model = s.Code == kReuseInherit;
    return FormValue<int16_t>(model ? d.AaForm : s.Code, model ? d.AaValue : s.Value, kAaLetters, false,
                              [] { return int16_t{}; });
}

int16_t GetSoftwareUnderstanding(TComponentNode* c)
{
    const TParameterDefaults& d = Model().ParameterDefaults;
    TComponentNode* reached = WalkUpForm(c, [](const TComponentNode& n) { return n.UnderstandingSetting; });
    const TReuseSetting16& s = reached->UnderstandingSetting;
    const bool model = s.Code == kReuseInherit;
    return FormValue<int16_t>(model ? d.SuForm : s.Code, model ? d.SuValue : s.Value, kSuLetters, false,
                              [] { return int16_t{}; });
}

float GetUnfamiliarity(TComponentNode* c)
{
    const TParameterDefaults& d = Model().ParameterDefaults;
    TComponentNode* reached = WalkUpForm(c, [](const TComponentNode& n) { return n.UnfamiliaritySetting; });
    const TReuseSettingReal& s = reached->UnfamiliaritySetting;
    const bool model = s.Code == kReuseInherit;
    return FormValue<float>(model ? d.UnfmForm : s.Code, model ? d.UnfmValue : s.Value, kUnfmLetters, false,
                            [] { return 0.0f; });
}

// The walk for the maintenance form and the one for development are separate. If a parent says
// "same as development" and this component has development letter "b", the result is 10, whatever
// the parent's development value is.
int16_t GetMaintenanceUnderstanding(TComponentNode* c)
{
    const TParameterDefaults& d = Model().ParameterDefaults;
    TComponentNode* reached =
        WalkUpForm(c, [](const TComponentNode& n) { return n.MaintenanceUnderstandingSetting; });
    const TReuseSetting16& s = reached->MaintenanceUnderstandingSetting;
    const bool model = s.Code == kReuseInherit;
    // "Same as development" is the development value of the component asked.
    return FormValue<int16_t>(model ? d.MnsuForm : s.Code, model ? d.MnsuValue : s.Value, kSuLetters, true,
                              [c] { return GetSoftwareUnderstanding(c); });
}

// Works as GetMaintenanceUnderstanding does, with real values and the unfamiliarity letters.
float GetMaintenanceUnfamiliarity(TComponentNode* c)
{
    const TParameterDefaults& d = Model().ParameterDefaults;
    TComponentNode* reached =
        WalkUpForm(c, [](const TComponentNode& n) { return n.MaintenanceUnfamiliaritySetting; });
    const TReuseSettingReal& s = reached->MaintenanceUnfamiliaritySetting;
    const bool model = s.Code == kReuseInherit;
    return FormValue<float>(model ? d.MnunfmForm : s.Code, model ? d.MnunfmValue : s.Value, kUnfmLetters, true,
                            [c] { return GetUnfamiliarity(c); });
}

int16_t GetEffectiveSoftwareUnderstanding(TComponentNode* c)
{
    // With neither design nor code modified, understanding adds nothing. The code percentage is
    // looked up, and so stored in the component, only if the design percentage is 0.
    if (GetModificationPercent(c, 1) == 0 && GetModificationPercent(c, 0) == 0) return 0;
    return GetSoftwareUnderstanding(c);
}

int16_t GetBoundedMaintenanceUnderstanding(TComponentNode* c)
{
    // The check to 0..999 also means the conversion to int16_t loses nothing.
    return CheckRange(GetMaintenanceUnderstanding(c), 0, 999);
}

// True for an explicit "=" and also for two separate settings that agree. A slot the model does
// not show gives true, since both sides resolve to a multiplier of 0.
bool MaintenanceDriverSameAsDevelopment(TComponentNode* c, int k)
{
    bool same = false, maintenanceGiven = false, developmentGiven = false;
    uint8_t maintenanceRating = 0, developmentRating = 0;
    float maintenanceMultiplier = 0.0f, developmentMultiplier = 0.0f;
    ResolveCostDriver(c, k, false, same, maintenanceGiven, maintenanceRating, maintenanceMultiplier);
    if (same) return true;
    bool unused = false;
    ResolveCostDriver(c, k, true, unused, developmentGiven, developmentRating, developmentMultiplier);
    // A rating and an entered multiplier count as different even if the rating's table value
    // equals the multiplier.
    if (maintenanceGiven != developmentGiven) return false;
    if (maintenanceGiven) return maintenanceRating == developmentRating;
    // Entered multipliers are compared with a tolerance: 1.10 and 1.1004 count as the same, 1.10
    // and 1.102 do not.
    return std::abs(static_cast<double>(maintenanceMultiplier) - developmentMultiplier) < 0.001;
}

void GetComponentComment(const TComponentNode* c, char* destination)
{
    // Tested first, so a call without a destination returns quietly even if the component is null
    // as well.
    if (!destination) return;
    if (!c) RaiseRangeError();
    CopyShown(c->Comment, kCommentLength, destination);
}

void GetEstimateComment(const TEstimate* e, char* destination)
{
    if (!destination) return;
    if (!e) RaiseRangeError();
    CopyShown(e->Comment, kCommentLength, destination);
}

std::string GetComponentId(const TComponentNode* c)
{
    if (!c) RaiseRangeError();
    // The string has its full length before the copy, which overwrites every character. Trailing
    // blanks are kept, so the result has kIdLength characters for any ID.
    std::string id(kIdLength, ' ');
    CopyShown(c->ID, kIdLength, id.data());
    return id;
}

std::string GetEstimateId(const TEstimate* e)
{
    if (!e) RaiseRangeError();
    std::string id(kIdLength, ' ');
    CopyShown(e->ID, kIdLength, id.data());
    return id;
}
