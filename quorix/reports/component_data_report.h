// The text Component Data report (declared with the other writers in
// text_reports.h): every component's inputs and main results, four
// components side by side on each page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/calcmodel.h"
#include "engine/inherit.h"

struct TComponentNode;

inline constexpr int kComponentReportDriverCount = 22;
// The cost-driver slots in the order the report prints them.
extern int ComponentReportDriverOrder[kComponentReportDriverCount];
// The spacer and the rule lines of a block.
extern std::string ComponentReportSpacer;
extern std::string ComponentReportRule;

// Builds the driver order, the spacer and the rule (at start-up).
void InitComponentReportLayout();

// "*" for an inherited value, else " ".
inline std::string_view InheritMark(uint8_t inherit)
{
    using namespace std::string_view_literals;
    return inherit ? "*"sv : " "sv;  // the lengths known, with no count
}
// How a component's setting of a cost-driver slot shows: undefined (no
// multiplier below 0.001 counts), a rating, an entered multiplier, or, for
// maintenance, nothing because it is the development setting (and MODP in
// the Ada process model, which has no maintenance part).
struct TDriverShown {
    enum Kind { Undefined, Rating, Multiplier, Hidden } kind = Undefined;
    uint8_t rating = 0;
    float multiplier = 0;
};
TDriverShown DevelopmentDriverShown(TComponentNode* c, int k);
// Not for SCED, whose maintenance place shows the schedule stretch.
TDriverShown MaintenanceDriverShown(TComponentNode* c, int k);
// The estimate's schedule stretch as a percentage ("  130%"), empty when it
// is 100 %.
std::string ScedStretchText();

// Appends the 16 characters that show cost-driver slot k of a component:
// inherit mark, development value (9), and the schedule stretch (SCED) or
// the maintenance value (6).
void AddCostDriverCell(TComponentNode* c, int k);

// While one stands, the report asks AddCostDriverCell for the slots of the
// components in display order, each slot of a component after the same slot
// of its parent, and neither the model nor the tree changes: a cell then
// takes its setting from what its parent's cell cached, instead of walking up
// the tree, and what a rating gives and the schedule stretch are found once
// (a large tree asks for hundreds of thousands of cells).
class TDriverCellsInDisplayOrder {
public:
    TDriverCellsInDisplayOrder();
    ~TDriverCellsInDisplayOrder();
    TDriverCellsInDisplayOrder(const TDriverCellsInDisplayOrder&) = delete;
    TDriverCellsInDisplayOrder& operator=(const TDriverCellsInDisplayOrder&) = delete;

private:
    bool was_;
};

// The inherited values that the Component Data and Archive reports show of
// every component, asked in display order: each takes what its parent gave
// where it inherits, as its getter would find it, instead of walking up.
class TInheritedInDisplayOrder {
public:
    int16_t ModificationPercent(TComponentNode* c, int index);  // 0 CM, 1 DM, 2 IM
    uint8_t Cpi(TComponentNode* c);
    int16_t Pact(TComponentNode* c);
    int32_t PhaseCostPerMonth(TComponentNode* c, int phase);
    float ComplexityAdjustmentFactor(TComponentNode* c);
    int16_t DsiPerFunctionPoint(TComponentNode* c);

private:
    TInheritedDownTheTree<int16_t> modification_[3];
    TInheritedDownTheTree<uint8_t> cpi_;
    TInheritedDownTheTree<int16_t> pact_;
    TInheritedDownTheTree<int32_t> phaseCost_[kPhaseCount];
    TInheritedDownTheTree<float> complexity_;
    TInheritedDownTheTree<int16_t> dsiPerFp_;
};
