#include "reports/component_data_report.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/checked.h"
#include "core/fixed_texts.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "engine/results.h"
#include "engine/sizing.h"
#include "reports/report_output.h"
#include "reports/text_reports.h"
#include "reports/writer_frame.h"

int ComponentReportDriverOrder[kComponentReportDriverCount]{};
std::string ComponentReportSpacer;
std::string ComponentReportRule;

void InitComponentReportLayout()
{
    static constexpr int kOrder[kComponentReportDriverCount] = {0,  1,  6, 15, 4, 12, 11, 14, 16, 17, 18,
                                                                7,  3,  2, 8,  5, 13, 9,  10, 35, 36, 37};
    for (int i = 0; i < kComponentReportDriverCount; ++i) ComponentReportDriverOrder[i] = kOrder[i];
    ComponentReportSpacer = std::string("          |                |            ") +
                            "    |                |                | ";
    ComponentReportRule = std::string(" ---------|----------------|------------") +
                          "----|----------------|----------------| ";
}

namespace {

// Set while TDriverCellsInDisplayOrder stands.
bool CellsInDisplayOrder = false;

// While the scope stands, whether a rating of a slot gives a defined
// multiplier, by development (0) or maintenance (1), slot and rating: -1 not
// asked yet. The model and the tree's sizes (MODP's maintenance multiplier
// follows the size maintained) do not change while the scope stands, and a
// report asks the same few ratings hundreds of thousands of times.
int8_t RatingDefined[2][kDriverSlotCount][kRatingCount];
// And the schedule stretch that SCED cells show, once found: it follows only
// the top component's SCED setting and the estimate's stretch.
bool ScedStretchKnown = false;
std::string ScedStretchKept;

bool AskRatingUndefined(int k, bool development, uint8_t rating)
{
    return GetSettingMultiplier(k, development, 1, true, rating, 0.0f) < kUndefinedMultiplier;
}

[[gnu::always_inline]] inline bool RatingUndefined(int k, bool development, uint8_t rating)
{
    if (!CellsInDisplayOrder || k < 0 || k >= kDriverSlotCount || rating >= kRatingCount)
        return AskRatingUndefined(k, development, rating);
    int8_t& known = RatingDefined[development ? 0 : 1][k][rating];
    if (known < 0) known = AskRatingUndefined(k, development, rating) ? 0 : 1;
    return known == 0;
}

// How a resolved setting shows.
[[gnu::always_inline]] inline TDriverShown Shown(int k, bool development, bool asRating, uint8_t rating, float multiplier)
{
    if (asRating)
        return RatingUndefined(k, development, rating) ? TDriverShown{} : TDriverShown{TDriverShown::Rating, rating, 0};
    return multiplier < kUndefinedMultiplier ? TDriverShown{} : TDriverShown{TDriverShown::Multiplier, 0, multiplier};
}

}  // namespace

TDriverCellsInDisplayOrder::TDriverCellsInDisplayOrder() : was_(CellsInDisplayOrder)
{
    CellsInDisplayOrder = true;
    std::memset(RatingDefined, -1, sizeof RatingDefined);
    ScedStretchKnown = false;
}

TDriverCellsInDisplayOrder::~TDriverCellsInDisplayOrder() { CellsInDisplayOrder = was_; }

TDriverShown DevelopmentDriverShown(TComponentNode* c, int k)
{
    bool same = false, asRating = false;
    uint8_t rating = 0;
    float multiplier = 0;
    ResolveCostDriver(c, k, true, same, asRating, rating, multiplier);
    return Shown(k, true, asRating, rating, multiplier);
}

TDriverShown MaintenanceDriverShown(TComponentNode* c, int k)
{
    if (MaintenanceDriverSameAsDevelopment(c, k) || (k == kSlotMODP && CurrentEstimate->Model->EquationFamily == 1))
        return TDriverShown{TDriverShown::Hidden, 0, 0};
    bool same = false, asRating = false;
    uint8_t rating = 0;
    float multiplier = 0;
    ResolveCostDriver(c, k, false, same, asRating, rating, multiplier);
    return Shown(k, false, asRating, rating, multiplier);
}

namespace {

// DevelopmentDriverShown and MaintenanceDriverShown of slot k (not SCED) of a
// component whose parent's slot k was resolved before it: c's slot is
// resolved from the parent's settings as cached (ResolveCostDriverSlotFrom),
// which caches in c what the two would cache, without walking up the tree.
void DriversShownFromParent(TComponentNode* c, int k, TDriverShown& development, TDriverShown& maintenance)
{
    const TCalcModel& model = *CurrentEstimate->Model;
    if (!model.DriverShown[k]) {
        // Resolves to no setting, development and maintenance alike.
        development = Shown(k, true, false, 0, 0.0f);
        maintenance = TDriverShown{TDriverShown::Hidden, 0, 0};
        return;
    }
    const TComponentNode* parent = c->Links.Parent;
    bool inherits = true;
    ResolveCostDriverSlotFrom(model, c->DriverSettings, parent ? &parent->DriverSettings : nullptr, k,
                              c->DriverSettings, inherits);
    const TDriverSettings& s = c->DriverSettings;
    const bool devGiven = s.DevelopmentRatingGiven[k] != 0;
    development = Shown(k, true, devGiven, s.DevelopmentRating[k], s.DevelopmentMultiplier[k]);
    if (k == kSlotMODP && model.EquationFamily == 1) {
        maintenance = TDriverShown{TDriverShown::Hidden, 0, 0};
        return;
    }
    // The same test as MaintenanceDriverSameAsDevelopment.
    const bool given = s.MaintenanceRatingGiven[k] != 0;
    const bool same = s.MaintenanceSameAsDevelopment[k] != 0 ||
                      (given == devGiven && (given ? s.MaintenanceRating[k] == s.DevelopmentRating[k]
                                                   : std::abs(static_cast<double>(s.MaintenanceMultiplier[k]) -
                                                              s.DevelopmentMultiplier[k]) < 0.001));
    maintenance = same ? TDriverShown{TDriverShown::Hidden, 0, 0}
                       : Shown(k, false, given, s.MaintenanceRating[k], s.MaintenanceMultiplier[k]);
}

}  // namespace

namespace {

// DevelopmentDriverShown of slot k of a component whose parent's slot k was
// resolved before it, from the parent's settings as cached: caches in c the
// development setting alone, as ResolveCostDriver does.
TDriverShown DevelopmentShownFromParent(TComponentNode* c, int k)
{
    const TCalcModel& model = *CurrentEstimate->Model;
    if (!model.DriverShown[k]) return Shown(k, true, false, 0, 0.0f);
    const TComponentNode* parent = c->Links.Parent;
    const TSlotSetting s = ResolvedSlotSetting(model, c->DriverSettings, parent ? &parent->DriverSettings : nullptr, k);
    TDriverSettings& d = c->DriverSettings;
    d.DevelopmentRatingGiven[k] = s.Given;
    d.DevelopmentRating[k] = s.Rating;
    d.DevelopmentMultiplier[k] = s.Multiplier;
    return Shown(k, true, s.Given != 0, s.Rating, s.Multiplier);
}

}  // namespace

std::string ScedStretchText()
{
    const double stretch = static_cast<double>(GetScedPercent()) * 100;
    return stretch < 99.99 || stretch > 100.01 ? FormatReal(static_cast<float>(stretch), 5, 0) + "%" : "";
}

namespace {

// ScedStretchText for the SCED cells: while the scope stands, found once.
const std::string& ScedStretchOfCells()
{
    if (!CellsInDisplayOrder || !ScedStretchKnown) {
        ScedStretchKept = ScedStretchText();
        ScedStretchKnown = CellsInDisplayOrder;
    }
    return ScedStretchKept;
}

}  // namespace

namespace {

// The plain cell: its pieces appended one by one, then fitted to the width.
void AddCostDriverCellPieces(char mark, const TDriverShown& dev, std::string_view devName, int k, char maintenanceMark,
                             const TDriverShown& maintenance, std::string_view maintenanceCode)
{
    const int16_t start = ReportLine.length;
    AddToReportLine(std::string_view(&mark, 1));
    if (dev.kind == TDriverShown::Rating) {
        AddToReportLine(" ");
        AddToReportLine(devName);
    } else if (dev.kind == TDriverShown::Multiplier) {
        AddRealToReportLine(dev.multiplier, 9, 2);
    } else {
        AddToReportLine("undefined");
    }
    if (k == kSlotSCED) {
        AddPaddedToReportLine(ScedStretchOfCells(), 6);
    } else if (maintenance.kind == TDriverShown::Hidden) {
        AddBlanksToReportLine(6);
    } else {
        AddToReportLine(" ");
        AddToReportLine(std::string_view(&maintenanceMark, 1));
        if (maintenance.kind == TDriverShown::Rating)
            AddToReportLine(maintenanceCode);
        else if (maintenance.kind == TDriverShown::Multiplier)
            AddRealToReportLine(maintenance.multiplier, 4, 2);
        else
            AddToReportLine("(un)");
    }
    FitReportLineSince(start, 16);
}

}  // namespace

void AddCostDriverCell(TComponentNode* c, int k)
{
    const TDriverSettings& s = c->DriverSettings;
    // SCED shows only its development setting, and only that is resolved.
    TDriverShown dev, maintenance;
    if (CellsInDisplayOrder && k != kSlotSCED)
        DriversShownFromParent(c, k, dev, maintenance);
    else if (CellsInDisplayOrder)
        dev = DevelopmentShownFromParent(c, k);
    else
        dev = DevelopmentDriverShown(c, k);
    if (k != kSlotSCED && !CellsInDisplayOrder) maintenance = MaintenanceDriverShown(c, k);
    const char mark = InheritMark(s.DevelopmentInherit[k])[0];
    const char maintenanceMark = InheritMark(s.MaintenanceInherit[k])[0];
    const std::string_view devName = dev.kind == TDriverShown::Rating ? RatingTextView(dev.rating, true) : "";
    const std::string_view maintenanceCode =
        maintenance.kind == TDriverShown::Rating ? RatingTextView(maintenance.rating, false) : "";

    // Built in the line itself: the report asks for a cell per driver and
    // component. A cell is the mark, 9 characters of the development value
    // and 6 of the tail. Where each piece has its usual width and the line
    // has room for the whole cell (nearly always), the cell is written in
    // place at once, the same characters as the plain cell's pieces.
    const bool usualWidths = (dev.kind != TDriverShown::Rating || devName.size() == 8) &&
                             (k == kSlotSCED || maintenance.kind != TDriverShown::Rating ||
                              maintenanceCode.size() == 4);
    char* const place = usualWidths ? TakeReportLineRoom(16) : nullptr;
    if (!place) {
        AddCostDriverCellPieces(mark, dev, devName, k, maintenanceMark, maintenance, maintenanceCode);
        return;
    }
    place[0] = mark;
    char* const value = place + 1;
    if (dev.kind == TDriverShown::Rating) {
        value[0] = ' ';
        std::memcpy(value + 1, devName.data(), 8);
    } else if (dev.kind == TDriverShown::Multiplier) {
        FormatRealInto(dev.multiplier, 9, 2, std::span<char>(value, 9));
    } else {
        std::memcpy(value, "undefined", 9);
    }
    char* const tail = place + 10;
    if (k == kSlotSCED) {
        const std::string& stretch = ScedStretchOfCells();
        const std::size_t shown = std::min<std::size_t>(stretch.size(), 6);
        std::memcpy(tail, stretch.data(), shown);
        std::memset(tail + shown, ' ', 6 - shown);
    } else if (maintenance.kind == TDriverShown::Hidden) {
        std::memset(tail, ' ', 6);
    } else {
        tail[0] = ' ';
        tail[1] = maintenanceMark;
        if (maintenance.kind == TDriverShown::Rating)
            std::memcpy(tail + 2, maintenanceCode.data(), 4);
        else if (maintenance.kind == TDriverShown::Multiplier)
            FormatRealInto(maintenance.multiplier, 4, 2, std::span<char>(tail + 2, 4));
        else
            std::memcpy(tail + 2, "(un)", 4);
    }
}

int16_t TInheritedInDisplayOrder::ModificationPercent(TComponentNode* c, int index)
{
    const int i = CheckRange(index, 0, 2);
    if (!c) RaiseRangeError();
    return modification_[i].Get(c, c->Modification.Inherit[i], c->Modification.Percent[i],
                                [i](TComponentNode* n) { return GetModificationPercent(n, i); });
}

uint8_t TInheritedInDisplayOrder::Cpi(TComponentNode* c)
{
    if (!c) RaiseRangeError();
    return cpi_.Get(c, c->Cpi.Inherit, c->Cpi.Value, GetCpi);
}

int16_t TInheritedInDisplayOrder::Pact(TComponentNode* c)
{
    if (!c) RaiseRangeError();
    return pact_.Get(c, c->Pact.Inherit, c->Pact.Value, GetPact);
}

int32_t TInheritedInDisplayOrder::PhaseCostPerMonth(TComponentNode* c, int phase)
{
    const int p = CheckRange(phase, 0, kPhaseCount - 1);
    if (!c) RaiseRangeError();
    return phaseCost_[p].Get(c, c->PhaseCosts.Inherit[p], c->PhaseCosts.CostPerMonth[p],
                             [p](TComponentNode* n) { return GetPhaseCostPerMonth(n, p); });
}

float TInheritedInDisplayOrder::ComplexityAdjustmentFactor(TComponentNode* c)
{
    if (!c) RaiseRangeError();
    return complexity_.Get(c, c->Complexity.Inherit, c->Complexity.Factor, GetComplexityAdjustmentFactor);
}

int16_t TInheritedInDisplayOrder::DsiPerFunctionPoint(TComponentNode* c)
{
    if (!c) RaiseRangeError();
    return dsiPerFp_.Get(c, c->DsiPerFp.Inherit, c->DsiPerFp.Value, GetDsiPerFunctionPoint);
}

namespace {

constexpr int kColumns = 4;
using TColumns = std::array<TComponentNode*, kColumns>;

// One block line: the label, then "|" and 16 characters per column (blank
// for an empty one), and a closing "|". The column appends its text to the
// line.
template <class Column>
bool BlockLine(TTextWriter& w, std::string_view label, const TColumns& columns, const Column& column)
{
    if (!w.GoOn()) return false;
    // Every label is 10 characters already, and most cells 16: nothing to fit.
    if (label.size() == 10 && !ReportLineLongWay())
        AddToReportLine(label);
    else
        AddPaddedToReportLine(label, 10);
    for (TComponentNode* c : columns) {
        AddToReportLine("|");
        const int16_t start = ReportLine.length;
        if (c) column(c);
        if (ReportLine.length - start != 16 || ReportLineLongWay()) FitReportLineSince(start, 16);
    }
    AddToReportLine("|");
    return w.EndLine();
}

void AddIncrements(TComponentNode* c, TDisplayOrder& order)
{
    const int16_t first = order.FirstIncrement(c);
    const int16_t last = order.LastIncrement(c);
    if (first == last) {
        AddIntToReportLine(first, 8);
        return;
    }
    AddIntToReportLine(first, 2);
    AddToReportLine(" to ");
    AddIntToReportLine(last, 2);
}

float Ratio(float a, float b) { return b == 0 ? 0.0f : static_cast<float>(static_cast<double>(a) / b); }

// Where the line has room for the whole cell (nearly always) it is written in
// place at once, the same characters as its pieces.
void AddTwoFigures(float development, float maintenance, int16_t decimals)
{
    if (char* const place = TakeReportLineRoom(16)) {
        FormatRealInto(development, 8, decimals, std::span<char>(place, 8));
        place[8] = ' ';
        FormatRealInto(maintenance, 7, decimals, std::span<char>(place + 9, 7));
        return;
    }
    AddRealToReportLine(development, 8, decimals);
    AddToReportLine(" ");
    AddRealToReportLine(maintenance, 7, decimals);
}

// An integer cell: the mark, the value 9 wide, then the tail (6). A value
// that is not negative, where the line has room for the whole cell (nearly
// always), is written in place at once, the same characters as the pieces.
void AddMarkedInteger(uint8_t inherit, int32_t value, std::string_view tail)
{
    if (value >= 0 && tail.size() == 6) {
        if (char* const place = TakeReportLineRoom(16)) {
            place[0] = InheritMark(inherit)[0];
            PutWholeNumber(place + 1, value, 9);
            std::memcpy(place + 10, tail.data(), 6);
            return;
        }
    }
    AddToReportLine(InheritMark(inherit));
    AddIntToReportLine(value, 9);
    AddToReportLine(tail);
}

// The field's first word as RightAligned gives it, written into the line.
void AddRightAlignedWord(const char* field, int length, std::size_t width)
{
    const std::string_view word = FieldWord(field, length);
    if (ReportLineLongWay()) {
        AddToReportLine(RightAligned(word, width));
        return;
    }
    if (word.size() >= width) {
        AddToReportLine(word.substr(word.size() - width));
        return;
    }
    AddBlanksToReportLine(static_cast<int16_t>(width - word.size()));
    AddToReportLine(word);
}

// The labels of the driver, adaptation and phase-cost lines, built once a
// report rather than once a block.
struct TBlockLabels {
    std::array<std::string, kComponentReportDriverCount> drivers;
    std::array<std::string, 3> modifications;
    std::array<std::string, kPhaseCount> phaseCosts;
};

TBlockLabels MakeBlockLabels()
{
    const TCalcModel& model = *CurrentEstimate->Model;
    TBlockLabels labels;
    for (int i = 0; i < kComponentReportDriverCount; ++i)
        labels.drivers[static_cast<std::size_t>(i)] =
            " " + Padded(model.DriverNames[ComponentReportDriverOrder[i]], 4) + "     ";
    for (int index = 0; index < 3; ++index)
        labels.modifications[static_cast<std::size_t>(index)] = std::string(" ") + AdaptationLabels[index] + "       ";
    for (int p = 0; p < kPhaseCount; ++p)
        labels.phaseCosts[static_cast<std::size_t>(p)] = std::string(" ") + PhaseCostKeywords[p] + "   ";
    return labels;
}

bool WriteBlock(TTextWriter& w, const TColumns& columns, const TBlockLabels& labels, TDisplayOrder& order,
                TInheritedInDisplayOrder& inherited)
{
    if (!w.NewPage()) return false;
    const std::string cur = CurrencySymbol();
    auto line = [&](std::string_view label, const auto& column) { return BlockLine(w, label, columns, column); };
    bool ok =
        line(" Component",
             [](TComponentNode* c) { AddBlanksToReportLine(3), AddRightAlignedWord(c->Name, kNameLength, 13); }) &&
        line(" Comp. ID ",
             [](TComponentNode* c) {
                 const std::string id = GetComponentId(c);
                 AddBlanksToReportLine(11), AddRightAlignedWord(id.c_str(), static_cast<int>(id.size()), 5);
             }) &&
        line(" Level    ", [](TComponentNode* c) { AddBlanksToReportLine(13), AddIntToReportLine(c->Level, 3); }) &&
        line(" Parent   ",
             [](TComponentNode* c) {
                 const TComponentNode* parent = c->Links.Parent;
                 AddBlanksToReportLine(3);
                 if (parent)
                     AddRightAlignedWord(parent->Name, kNameLength, 13);
                 else
                     AddBlanksToReportLine(13);
             }) &&
        line(" Increment", [&order](TComponentNode* c) { AddBlanksToReportLine(8), AddIncrements(c, order); }) &&
        w.Line(ComponentReportRule) &&
        line(" DSI      ",
             [&order](TComponentNode* c) {
                 AddToReportLine(c->Links.FirstSubcomponent ? "+" : " ");
                 AddIntToReportLine(order.ComponentDsi(c), 9);
                 AddBlanksToReportLine(6);
             }) &&
        w.Line(ComponentReportSpacer);
    for (int i = 0; ok && i < kComponentReportDriverCount; ++i) {
        const int k = ComponentReportDriverOrder[i];
        ok = line(labels.drivers[static_cast<std::size_t>(i)], [k](TComponentNode* c) { AddCostDriverCell(c, k); });
    }
    static constexpr int kModificationOrder[3] = {1, 0, 2};  // DM, CM, IM
    for (int j = 0; ok && j < 3; ++j) {
        const int index = kModificationOrder[j];
        ok = line(labels.modifications[static_cast<std::size_t>(index)], [index, &inherited](TComponentNode* c) {
            AddMarkedInteger(c->Modification.Inherit[index], inherited.ModificationPercent(c, index), "%     ");
        });
    }
    ok = ok &&
         line(" ADSI     ",
              [](TComponentNode* c) { AddIntToReportLine(c->Adaptation.Adsi, 10), AddBlanksToReportLine(6); }) &&
         line(" NDSI     ",
              [](TComponentNode* c) { AddIntToReportLine(c->Adaptation.Ndsi, 10), AddBlanksToReportLine(6); }) &&
         line(" CPI      ",
              [&inherited](TComponentNode* c) { AddMarkedInteger(c->Cpi.Inherit, inherited.Cpi(c), "      "); }) &&
         line(" PACT     ",
              [&inherited](TComponentNode* c) { AddMarkedInteger(c->Pact.Inherit, inherited.Pact(c), "%     "); });
    for (int p = 0; ok && p < kPhaseCount; ++p) {
        ok = line(labels.phaseCosts[static_cast<std::size_t>(p)], [p, &inherited](TComponentNode* c) {
            AddMarkedInteger(c->PhaseCosts.Inherit[p], inherited.PhaseCostPerMonth(c, p), "      ");
        });
    }
    ok = ok && w.Line(ComponentReportRule) &&
         line("          ", [](TComponentNode*) { AddToReportLine("PD to IT   Maint"); }) &&
         w.Line(ComponentReportRule) &&
         line(" EAF      ",
              [](TComponentNode* c) {
                  AddTwoFigures(Ratio(ComponentEffort(c, 1, 4), ComponentNominalEffort(c)),
                                Ratio(ComponentEffort(c, 5, 5), ComponentNominalMaintenanceEffort(c)), 2);
              }) &&
         line(" Nom. SM  ",
              [](TComponentNode* c) {
                  AddTwoFigures(ComponentNominalEffort(c), ComponentNominalMaintenanceEffort(c), 1);
              }) &&
         w.Line(ComponentReportSpacer) &&
         line(" Actual SM",
              [](TComponentNode* c) { AddTwoFigures(ComponentEffort(c, 1, 4), ComponentEffort(c, 5, 5), 1); }) &&
         line(" Cost (K" + cur + ")",
              [](TComponentNode* c) {
                  AddTwoFigures(static_cast<float>(ComponentCost(c, 1, 4) / 1000.0),
                                static_cast<float>(ComponentCost(c, 5, 5) / 1000.0), 1);
              }) &&
         line(" DSI/SM   ",
              [](TComponentNode* c) {
                  AddRealToReportLine(SafeRatio(c->Dsi, ComponentEffort(c, 1, 4)), 8, 1);
                  AddBlanksToReportLine(8);
              }) &&
         line(" " + cur + "/DSI    ",
              [](TComponentNode* c) {
                  const float perDsi =
                      c->Dsi == 0 ? 0.0f : static_cast<float>(ComponentCost(c, 1, 4) / static_cast<double>(c->Dsi));
                  AddRealToReportLine(perDsi, 8, 2);
                  AddBlanksToReportLine(8);
              }) &&
         w.Line(ReportRuleText + ReportRuleText);
    return ok;
}

}  // namespace

void WriteComponentDataReport()
{
    TCurrentEstimateKeeper keeper;
    if (!PrepareTextReport()) return;
    // The tree does not change while the report runs.
    TModpSizeHold hold;
    TTextWriter w(34);
    const TDriverCellsInDisplayOrder inOrder;
    const TBlockLabels labels = MakeBlockLabels();
    TColumns columns{};
    int filled = 0;
    TDisplayOrder order;
    TInheritedInDisplayOrder inherited;
    for (TComponentNode* c : order.Components()) {
        columns[static_cast<std::size_t>(filled++)] = c;
        if (filled == kColumns) {
            if (!WriteBlock(w, columns, labels, order, inherited)) return;
            columns = {};
            filled = 0;
        }
    }
    if (filled > 0 && !WriteBlock(w, columns, labels, order, inherited)) return;
    w.Finish();
}
