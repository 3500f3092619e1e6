// The estimate store: the estimates in memory with their component trees,
// the chain of calculation models, and the flat component lists through which
// the program walks a tree.
//
// Index conventions follow the model record: every array is indexed from 0;
// where a range starts above 0, entry i - first holds i (increments 1..20 in
// [i - 1], increments 2..20 in [i - 2], labour classes 1..12 in [class - 1]).
// Fixed fields (Name, ID, Comment) are blank-padded char arrays without a
// terminator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "core/calcmodel.h"

inline constexpr int kNameLength = 12;
inline constexpr int kIdLength = 4;
inline constexpr int kCommentLength = 79;
inline constexpr int kMaxTextLength = 78;
inline constexpr int kMaxIncrement = 20;
inline constexpr int kLaterIncrementCount = 19;  // increments 2..20
inline constexpr int kMaxComponents = 10000;

// Setting codes of the five reuse settings (AA, SU, MNSU, UNFM, MNUNFM).
enum ReuseSettingCode : uint8_t {
    kReuseInherit = 0,      // "*"
    kReuseSameAsDev = 1,    // "=", maintenance forms only
    kReuseValue = 2,        // a number given
    kReuseLetterA = 3       // 3..8 the rating letters a..f
};

struct TComponentNode;

// ---- Estimate -------------------------------------------------------------------

struct TApmSettings {
    uint8_t ApmFromWorksheet{};                 // APM derived from the six worksheet ratings
    uint8_t ApmRatings[kApmItemCount]{};        // items 0..3 development, 4..5 maintenance
    float Apm{};                                // 0.00..0.30
    uint8_t MnapmFromWorksheet{};
    // Kept here, between the two APM values, where the estimate file has it.
    uint8_t LaborTablesFromModel{};             // LaborNames/LaborRates are still the model's
    float Mnapm{};
};

struct TPhasing {
    uint8_t Breakage[kLaterIncrementCount]{};   // [increment - 2], percent
    uint8_t Milestones[kLaterIncrementCount]{}; // [increment - 2], milestone 0..6 of the previous increment
    float Delays[kDevelopmentPhaseCount][kMaxIncrement]{};  // [phase 0..4][increment - 1], months
};

struct TEstimate {
    // Inputs.
    char Name[kNameLength]{};
    char ID[kIdLength]{};
    char Comment[kCommentLength]{};
    uint8_t Modified{};
    std::string FileName{};        // at most 78; 78 blanks = never saved
    std::string ModelSource{};     // at most 78; ":" and a name for a built-in model
    TCalcModel* Model{};
    uint8_t DevelopmentMode{};     // 0 organic, 1 semidetached, 2 embedded
    uint8_t CalcMode{};            // 0 intermediate, 1 detailed
    uint8_t Reserved{};            // no meaning; kept in the estimate file
    uint8_t ScaleFactors[kScaleFactorCount]{};  // PREC FLEX RESL TEAM PMAT, ratings 0..7
    TApmSettings ApmSettings{};
    float ScheduleStretch{};       // SCED percentage / 100
    uint8_t MaintenanceStyle{};    // 0 PACT, 1 AMCF
    TComponentNode* Root{};
    TComponentNode* Current{};
    uint8_t ResultsStale{};
    std::string LaborNames[kLaborClassCount]{};               // [class - 1], at most 17
    int32_t LaborRates[kLaborClassCount][kLaborColumnCount]{};
    uint8_t StartPoint{};          // 0 SDR, 1 SSR, 2 PDW, 3 PDR
    TPhasing Phasing{};

    // Results, written by the calculation; valid only while ResultsStale is 0.
    uint8_t IncrementCount{};      // 1..20
    float NominalEffortTotal{};
    float SpareTotal{};
    float BreakageEffortByPhase[kDevelopmentPhaseCount][kLaterIncrementCount]{};  // [phase][increment - 2]
    float EffortByPhase[kPhaseCount][kMaxIncrement + 1]{};                      // [phase 0..5][increment 0..20]
    float MonthsByPhase[kDevelopmentPhaseCount][kMaxIncrement + 1]{};           // [phase][increment 0..20]
    float BreakageCostByPhase[kDevelopmentPhaseCount][kLaterIncrementCount]{};  // [phase][increment - 2]
    float CostByPhase[kDevelopmentPhaseCount][kMaxIncrement + 1]{};             // [phase][increment 0..20]
    float StartByPhase[kDevelopmentPhaseCount][kMaxIncrement]{};                // [phase][increment - 1]
    float ProjectMonths{};

    TEstimate* Next{};
};

// ---- Component ------------------------------------------------------------------

struct TComponentLinks {
    TComponentNode* Parent{};
    TComponentNode* FirstSubcomponent{};
    TComponentNode* NextSibling{};
    TComponentNode* PreviousSibling{};
};

// Per cost-driver slot 0..43, held as parallel arrays (the estimate file
// stores them that way). Inherit flags: 1 inherit, 0 own value. The value
// fields also cache what the resolution found last. The two inherit flags
// come first, together: most components inherit most slots, and the rating
// check reads little else.
struct TDriverSettings {
    uint8_t DevelopmentInherit[kDriverSlotCount]{};
    uint8_t MaintenanceInherit[kDriverSlotCount]{};
    uint8_t DevelopmentRatingGiven[kDriverSlotCount]{};  // 1 the rating is used, 0 the multiplier
    uint8_t DevelopmentRating[kDriverSlotCount]{};       // 0..7, 3 nominal
    uint8_t MaintenanceSameAsDevelopment[kDriverSlotCount]{};  // "="
    uint8_t MaintenanceRatingGiven[kDriverSlotCount]{};
    uint8_t MaintenanceRating[kDriverSlotCount]{};
    float DevelopmentMultiplier[kDriverSlotCount]{};
    float MaintenanceMultiplier[kDriverSlotCount]{};
};

// Flag-and-value parameters: Inherit 1 takes the parent's (on the top
// component the model's) value; Value also caches the resolved value.
struct TInheritedInt16 {
    uint8_t Inherit{};
    int16_t Value{};
};

// Form parameters: Code is a ReuseSettingCode.
struct TReuseSetting16 {
    uint8_t Code{};
    int16_t Value{};
};

struct TReuseSettingReal {
    uint8_t Code{};
    float Value{};
};

struct TModification {
    uint8_t Inherit[3]{};   // CM, DM, IM
    int16_t Percent[3]{};
};

struct TCpiSetting {
    uint8_t Inherit{};
    uint8_t Value{};        // 0..5
};

struct TComplexity {
    uint8_t Inherit{};                      // "*"
    uint8_t FromFactors{};                  // derived from the degrees of influence
    float Factor{};
    float DegreesOfInfluence[3][5]{};       // fourteen row by row; the fifteenth unused
};

struct TDsiPerFp {
    uint8_t Inherit{};
    uint8_t ByLanguage{};
    int16_t Value{};
    uint8_t Language{};     // 1..11
};

struct TFunctionPoints {
    uint8_t InUse{};        // size from function points
    int16_t Counts[kFunctionTypeCount][kComplexityCount]{};
};

struct TAdaptation {
    uint8_t InUse{};        // size from adapted code
    int32_t Adsi{};
    int32_t Ndsi{};
};

struct TPhaseCosts {
    uint8_t Inherit[kPhaseCount]{};
    int32_t CostPerMonth[kPhaseCount]{};
    uint8_t FromDistribution[kPhaseCount]{};              // cost from the labour distribution
    uint8_t Percent[kLaborClassCount][kPhaseCount]{};     // [class - 1][phase]
};

// The fields are laid out by how often the calculation reads them (files
// are written field by field, so the order is free): first what nearly every
// walk of a large tree reads (the links, the increment, the sizes), then the
// efforts and multipliers by phase; then the rest of what the calculation
// reads and writes for every leaf (its costs, size inputs, phase costs and
// driver settings); what it seldom or never reads comes last.
struct TComponentNode {
    TComponentLinks Links{};
    int16_t Level{};        // 1 for the top component
    int16_t Increment{};    // 1..20
    int32_t EnteredDsi{};

    // Results, written by the calculation and the sizing functions.
    int32_t Dsi{};
    int32_t SizeMaintained{};
    int32_t MaintenanceSize{};
    int32_t IncrementDsi{};

    // Inputs.
    TInheritedInt16 Breakage{};
    TInheritedInt16 Pact{};

    // Results.
    float EffortByPhase[kPhaseCount]{};
    float MultiplierByPhase[kPhaseCount]{};
    float NominalEffort{};
    float NominalMaintenanceEffort{};
    float CostByPhase[kPhaseCount]{};

    // Inputs.
    char Name[kNameLength]{};
    char ID[kIdLength]{};
    TInheritedInt16 Amcf{};
    TAdaptation Adaptation{};
    TFunctionPoints FunctionPoints{};
    TPhaseCosts PhaseCosts{};
    TModification Modification{};
    TCpiSetting Cpi{};
    TDriverSettings DriverSettings{};
    TReuseSetting16 AssessmentSetting{};
    TReuseSetting16 UnderstandingSetting{};
    TReuseSetting16 MaintenanceUnderstandingSetting{};
    TReuseSettingReal UnfamiliaritySetting{};
    TReuseSettingReal MaintenanceUnfamiliaritySetting{};
    TComplexity Complexity{};
    TDsiPerFp DsiPerFp{};
    char Comment[kCommentLength]{};

    // Counted as they are made and freed (ComponentNodesInUse).
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* node) noexcept;
    static void operator delete(void* node, const std::nothrow_t&) noexcept;
};

// ---- Globals --------------------------------------------------------------------

extern TEstimate* EstimateList;     // in creation order; owns the estimates
extern TEstimate* CurrentEstimate;  // nil only before the first command
extern TCalcModel* ModelList;       // owns the models
extern TCalcModel* DefaultModel;    // given to new estimates

// Room in a component list: every component and the terminating nil.
inline constexpr int kListRoom = kMaxComponents + 1;

// Four nil-terminated lists of the current estimate's components. Rebuilt on
// demand.
struct TComponentOrder {
    TComponentNode* Tree[kListRoom];              // display order (pre-order)
    TComponentNode* Subtree[kListRoom];           // one subtree, display order
    TComponentNode* TreeLeafFirst[kListRoom];     // subcomponents before their parent
    TComponentNode* SubtreeLeafFirst[kListRoom];  // one subtree, leaf first
};
extern TComponentOrder ComponentOrder;
extern int16_t ComponentCount;  // length of the last whole-tree list or count

// ---- Estimates --------------------------------------------------------------------

// A new estimate with the defaults of DefaultModel (or the head of
// ModelList), not linked and without components; nullptr when memory is
// short or the windows refuse it.
void NewEstimate(TEstimate*& estimate, bool& ok);
// Makes "Estimate1" the whole EstimateList and CurrentEstimate, not modified.
void CreateDefaultEstimate(bool& ok);
TEstimate* FindEstimate(const std::string& name);
void DeleteEstimate(TEstimate* estimate);
// Links an estimate at the end of EstimateList.
void AppendEstimate(TEstimate* estimate);

// ---- Components ---------------------------------------------------------------------

TComponentNode* AllocComponentNode();  // nullptr at the limit or when memory is short
void NewComponentNode(TComponentNode*& node, bool& ok);
// Component nodes made and not freed yet.
std::size_t ComponentNodesInUse();
void NewRootComponent(bool& ok);
void FreeComponentNode(TComponentNode* node);
// name: a 12-character field (blank padded).
TComponentNode* FindComponentNodeIn(TEstimate* estimate, const char* name);
TComponentNode* FindComponentNode(const std::string& name);
void FreeSubcomponents(TComponentNode* node);
void FreeComponentTree(TComponentNode* node, bool& currentFreed);
// Moves on with every change to a component tree: a component made, freed or
// hung into a tree here, and each move or rename by the commands. What the
// store found from a tree (its count, the component of each name) holds
// while this stays; code that relinks or renames components elsewhere calls
// NoteComponentTreeChanged.
extern uint64_t ComponentTreeChanges;
inline void NoteComponentTreeChanged() { ++ComponentTreeChanges; }
// node, a new leaf, was hung into the current estimate's tree, and nothing
// else changed since ComponentTreeChanges was `since` (read before the node
// was made): the count and the names found stay known and take it in.
void NoteComponentAdded(TComponentNode* node, uint64_t since);
// A leaf of the current estimate's tree as it was before DELETE took it out
// and freed it: what NoteLeafRemoved needs, with ComponentTreeChanges read
// before the leaf was unlinked, so that the count, the names and the places
// of new subcomponents stay known.
struct TLeafRemoval {
    const TComponentNode* Leaf{};
    TComponentNode* Parent{};
    TComponentNode* Previous{};
    bool Last{};
    std::string Key{};
    int16_t Increment{};
};
TLeafRemoval LeafRemoval(const TComponentNode* leaf);
void NoteLeafRemoved(const TLeafRemoval& removal, uint64_t since);
// node's increment was `old` before a command changed it. What the store
// found of increments holds while the tree stays and these are noted: code
// that sets a component's increment elsewhere calls it too.
void NoteIncrementChanged(TComponentNode* node, int16_t old);
// Where a new subcomponent of parent, a component of the current estimate's
// tree, goes: after last, its last subcomponent (nullptr: none); and the
// increment it takes, the largest among the leaves below parent (a leaf's own).
// False when the increment is not known (a leaf's increment outside 1..20):
// the caller finds it by a walk.
bool FindNewSubcomponentPlace(TComponentNode* parent, TComponentNode*& last, int16_t& increment);

// Hangs node under parent after last, the parent's last subcomponent so far
// (nullptr: none yet), and makes it the last: a tree rebuilt in display order.
inline void AppendSubcomponent(TComponentNode* parent, TComponentNode* node, TComponentNode*& last)
{
    NoteComponentTreeChanged();
    node->Links.Parent = parent;
    if (last) {
        last->Links.NextSibling = node;
        node->Links.PreviousSibling = last;
    } else {
        parent->Links.FirstSubcomponent = node;
    }
    last = node;
}

void ListComponents();
void ListComponentsLeafFirst();
void ListSubtree(TComponentNode* node);
void ListSubtreeLeafFirst(TComponentNode* node);
int16_t CountComponents();
bool CanAddComponent();
bool CalcProgressWanted();
// estimate nullptr: the current estimate.
bool HasZeroSizeLeaf(TEstimate* estimate = nullptr);

// ---- Models -------------------------------------------------------------------------

TCalcModel* NewCalcModel();
void FreeCalcModel(TCalcModel* model);
TCalcModel* FindCalcModel(const std::string& name);
void DeleteCalcModel(const std::string& name);
// Links a model at the end of ModelList.
void AppendCalcModel(TCalcModel* model);
