#include "reports/component_data_report.h"

#include <array>
#include <functional>
#include <vector>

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

std::string InheritMark(uint8_t inherit) { return inherit ? "*" : " "; }

TDriverShown DevelopmentDriverShown(TComponentNode* c, int k)
{
    bool same = false, asRating = false;
    uint8_t rating = 0;
    float multiplier = 0;
    ResolveCostDriver(c, k, true, same, asRating, rating, multiplier);
    if (asRating)
        return GetSettingMultiplier(k, true, 1, asRating, rating, multiplier) < kUndefinedMultiplier
                   ? TDriverShown{}
                   : TDriverShown{TDriverShown::Rating, rating, 0};
    return multiplier < kUndefinedMultiplier ? TDriverShown{} : TDriverShown{TDriverShown::Multiplier, 0, multiplier};
}

TDriverShown MaintenanceDriverShown(TComponentNode* c, int k)
{
    if (MaintenanceDriverSameAsDevelopment(c, k) || (k == kSlotMODP && CurrentEstimate->Model->EquationFamily == 1))
        return TDriverShown{TDriverShown::Hidden, 0, 0};
    bool same = false, asRating = false;
    uint8_t rating = 0;
    float multiplier = 0;
    ResolveCostDriver(c, k, false, same, asRating, rating, multiplier);
    if (asRating)
        return GetSettingMultiplier(k, false, 1, asRating, rating, multiplier) < kUndefinedMultiplier
                   ? TDriverShown{}
                   : TDriverShown{TDriverShown::Rating, rating, 0};
    return multiplier < kUndefinedMultiplier ? TDriverShown{} : TDriverShown{TDriverShown::Multiplier, 0, multiplier};
}

std::string ScedStretchText()
{
    const double stretch = static_cast<double>(GetScedPercent()) * 100;
    return stretch < 99.99 || stretch > 100.01 ? FormatReal(static_cast<float>(stretch), 5, 0) + "%" : "";
}

std::string CostDriverCell(TComponentNode* c, int k)
{
    constexpr std::size_t kWidth = 16;
    const TDriverSettings& s = c->DriverSettings;
    // Built in one string with room for every piece: the report asks for a
    // cell per driver and component.
    std::string cell;
    cell.reserve(2 * kWidth);
    cell += InheritMark(s.DevelopmentInherit[k]);
    const TDriverShown dev = DevelopmentDriverShown(c, k);
    if (dev.kind == TDriverShown::Rating) {
        cell += ' ';
        cell += RatingText(dev.rating, true);
    } else if (dev.kind == TDriverShown::Multiplier) {
        cell += FormatReal(dev.multiplier, 9, 2);
    } else {
        cell += "undefined";
    }

    if (k == kSlotSCED) {
        cell += Padded(ScedStretchText(), 6);
    } else {
        const TDriverShown maintenance = MaintenanceDriverShown(c, k);
        if (maintenance.kind == TDriverShown::Hidden) {
            cell += "      ";
        } else {
            cell += ' ';
            cell += InheritMark(s.MaintenanceInherit[k]);
            if (maintenance.kind == TDriverShown::Rating)
                cell += RatingText(maintenance.rating, false);
            else if (maintenance.kind == TDriverShown::Multiplier)
                cell += FormatReal(maintenance.multiplier, 4, 2);
            else
                cell += "(un)";
        }
    }
    cell.resize(kWidth, ' ');
    return cell;
}

namespace {

constexpr int kColumns = 4;
using TColumns = std::array<TComponentNode*, kColumns>;

// One block line: the label, then "|" and 16 characters per column (blank
// for an empty one), and a closing "|".
bool BlockLine(TTextWriter& w, const std::string& label, const TColumns& columns,
               const std::function<std::string(TComponentNode*)>& column)
{
    if (!w.GoOn()) return false;
    AddPaddedToReportLine(label, 10);
    for (TComponentNode* c : columns) {
        AddToReportLine("|");
        if (c)
            AddPaddedToReportLine(column(c), 16);
        else
            AddBlanksToReportLine(16);
    }
    AddToReportLine("|");
    return w.EndLine();
}

std::string Increments(TComponentNode* c)
{
    const int16_t first = GetFirstIncrement(c);
    const int16_t last = GetLastIncrement(c);
    if (first == last) return FormatInteger(first, 8);
    return FormatInteger(first, 2) + " to " + FormatInteger(last, 2);
}

float Ratio(float a, float b) { return b == 0 ? 0.0f : static_cast<float>(static_cast<double>(a) / b); }

std::string TwoFigures(float development, float maintenance, int16_t decimals)
{
    return FormatReal(development, 8, decimals) + " " + FormatReal(maintenance, 7, decimals);
}

bool WriteBlock(TTextWriter& w, const TColumns& columns)
{
    if (!w.NewPage()) return false;
    const TCalcModel& model = *CurrentEstimate->Model;
    const std::string cur = CurrencySymbol();
    auto line = [&](const std::string& label, const std::function<std::string(TComponentNode*)>& column) {
        return BlockLine(w, label, columns, column);
    };
    bool ok =
        line(" Component", [](TComponentNode* c) { return "   " + RightAligned(FieldWord(c->Name, kNameLength), 13); }) &&
        line(" Comp. ID ", [](TComponentNode* c) {
            const std::string id = GetComponentId(c);
            return std::string(11, ' ') + RightAligned(FieldWord(id.c_str(), static_cast<int>(id.size())), 5);
        }) &&
        line(" Level    ", [](TComponentNode* c) { return std::string(13, ' ') + FormatInteger(c->Level, 3); }) &&
        line(" Parent   ", [](TComponentNode* c) {
            const TComponentNode* parent = c->Links.Parent;
            return "   " + (parent ? RightAligned(FieldWord(parent->Name, kNameLength), 13) : std::string(13, ' '));
        }) &&
        line(" Increment", [](TComponentNode* c) { return std::string(8, ' ') + Increments(c); }) &&
        w.Line(ComponentReportRule) &&
        line(" DSI      ", [](TComponentNode* c) {
            return std::string(c->Links.FirstSubcomponent ? "+" : " ") + FormatInteger(GetComponentDsi(c), 9) + "      ";
        }) &&
        w.Line(ComponentReportSpacer);
    for (int i = 0; ok && i < kComponentReportDriverCount; ++i) {
        const int k = ComponentReportDriverOrder[i];
        ok = line(" " + Padded(model.DriverNames[k], 4) + "     ", [k](TComponentNode* c) { return CostDriverCell(c, k); });
    }
    static constexpr int kModificationOrder[3] = {1, 0, 2};  // DM, CM, IM
    for (int j = 0; ok && j < 3; ++j) {
        const int index = kModificationOrder[j];
        ok = line(std::string(" ") + AdaptationLabels[index] + "       ", [index](TComponentNode* c) {
            return InheritMark(c->Modification.Inherit[index]) + FormatInteger(GetModificationPercent(c, index), 9) +
                   "%     ";
        });
    }
    ok = ok &&
         line(" ADSI     ", [](TComponentNode* c) { return FormatInteger(c->Adaptation.Adsi, 10) + "      "; }) &&
         line(" NDSI     ", [](TComponentNode* c) { return FormatInteger(c->Adaptation.Ndsi, 10) + "      "; }) &&
         line(" CPI      ",
              [](TComponentNode* c) { return InheritMark(c->Cpi.Inherit) + FormatInteger(GetCpi(c), 9) + "      "; }) &&
         line(" PACT     ",
              [](TComponentNode* c) { return InheritMark(c->Pact.Inherit) + FormatInteger(GetPact(c), 9) + "%     "; });
    for (int p = 0; ok && p < kPhaseCount; ++p) {
        ok = line(std::string(" ") + PhaseCostKeywords[p] + "   ", [p](TComponentNode* c) {
            return InheritMark(c->PhaseCosts.Inherit[p]) + FormatInteger(GetPhaseCostPerMonth(c, p), 9) + "      ";
        });
    }
    ok = ok && w.Line(ComponentReportRule) &&
         line("          ", [](TComponentNode*) { return std::string("PD to IT   Maint"); }) &&
         w.Line(ComponentReportRule) &&
         line(" EAF      ",
              [](TComponentNode* c) {
                  return TwoFigures(Ratio(ComponentEffort(c, 1, 4), ComponentNominalEffort(c)),
                                    Ratio(ComponentEffort(c, 5, 5), ComponentNominalMaintenanceEffort(c)), 2);
              }) &&
         line(" Nom. SM  ",
              [](TComponentNode* c) {
                  return TwoFigures(ComponentNominalEffort(c), ComponentNominalMaintenanceEffort(c), 1);
              }) &&
         w.Line(ComponentReportSpacer) &&
         line(" Actual SM",
              [](TComponentNode* c) { return TwoFigures(ComponentEffort(c, 1, 4), ComponentEffort(c, 5, 5), 1); }) &&
         line(" Cost (K" + cur + ")",
              [](TComponentNode* c) {
                  return TwoFigures(static_cast<float>(ComponentCost(c, 1, 4) / 1000.0),
                                    static_cast<float>(ComponentCost(c, 5, 5) / 1000.0), 1);
              }) &&
         line(" DSI/SM   ",
              [](TComponentNode* c) {
                  return FormatReal(SafeRatio(c->Dsi, ComponentEffort(c, 1, 4)), 8, 1) + std::string(8, ' ');
              }) &&
         line(" " + cur + "/DSI    ",
              [](TComponentNode* c) {
                  const float perDsi =
                      c->Dsi == 0 ? 0.0f : static_cast<float>(ComponentCost(c, 1, 4) / static_cast<double>(c->Dsi));
                  return FormatReal(perDsi, 8, 2) + std::string(8, ' ');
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
    TColumns columns{};
    int filled = 0;
    ListComponents();
    // The block's own queries may rebuild the lists, so walk a copy.
    std::vector<TComponentNode*> order;
    for (TComponentNode** p = ComponentOrder.Tree; *p; ++p) order.push_back(*p);
    for (TComponentNode* c : order) {
        columns[static_cast<std::size_t>(filled++)] = c;
        if (filled == kColumns) {
            if (!WriteBlock(w, columns)) return;
            columns = {};
            filled = 0;
        }
    }
    if (filled > 0 && !WriteBlock(w, columns)) return;
    w.Finish();
}
