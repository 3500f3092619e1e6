/*
 * Draws up to three loaded estimates as columns of a single page. PickComparedEstimates chooses
 * them, and DrawEstComparePage then works down the page: its row helper writes a label and asks a
 * small function for each picked estimate's figure, while a shared y moves down one line per row.
 * No recalculation is requested here, so other estimates with stale results are passed over, and
 * the current one must come with its results, component tree and model ready.
 */
#include "reports/compare_page.h"

#include <functional>
#include <string>
#include <vector>

#include "core/checked.h"
#include "core/keyword_codes.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/inherit.h"
#include "engine/results.h"
#include "reports/compare_report.h"
#include "reports/report_pages.h"

namespace {

std::string Real(double x, int16_t decimals = 1)
{
    return FormatRealCommas(static_cast<float>(x), 12, decimals);
}

// The file name without its folder and trailing blanks; empty when the
// estimate was never saved or loaded.
std::string ShownFileName(const TEstimate* e)
{
    if (e->FileName.empty() || e->FileName[0] == ' ') return {};
    const std::string name = StripTrailingBlanks(e->FileName);
    // Both kinds of separator are accepted, so "plans/alpha.est" and "plans\alpha.est" both show
    // as "alpha.est".
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void PickComparedEstimates(TEstimate*& e1, TEstimate*& e2, TEstimate*& e3, int16_t& n)
{
    e1 = CurrentEstimate;
    e2 = nullptr;
    e3 = nullptr;
    n = e1 ? 1 : 0;
    for (TEstimate* e = EstimateList; e && n < 3; e = e->Next) {
        // The rows read Root and Model without a test, so an estimate lacking one is passed over.
        // With B current in the list A, B, C, D and A stale, C goes to e2, D to e3, and n ends at
        // 3.
        if (e == e1 || e->ResultsStale || !e->Root || !e->Model) continue;
        (n == 1 ? e2 : e3) = e;
        ++n;
    }
}

void DrawEstComparePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                        int16_t& lastPage, int16_t& usedHeight)
{
    (void)page;
    lastPage = 1;
    const int hb = DrawReportHeader(canvas, rect, clWhite, clWhite, CurrentEstimate, kwESTCOMPARE, 1, headers, false,
                                    printing);
    const int lm = ReportMetrics.LeftMargin, re = ReportMetrics.RightEdge, lg = ReportMetrics.LineGap,
              lh = ReportMetrics.LineHeight;
    const int column[3] = {MarginColumn(0.5), MarginColumn(0.75), re - lm};
    const int lx = lm + CheckedRound<int>(0.03 * re);

    TEstimate* picked[3] = {};
    int16_t n = 0;
    PickComparedEstimates(picked[0], picked[1], picked[2], n);
    const TCalcModel* model = CurrentEstimate->Model;
    const std::string currency = model ? model->Currency : std::string();

    int y = hb + 3 * lg;
    // Kept apart from y, which is already a line further on after a row and moves again for a
    // blank one; the frame is placed from the last row really written.
    int lastRow = y;
    // A row: the label at x, then one value per picked estimate.
    auto row = [&](int x, const std::string& label, const std::function<std::string(TEstimate*)>& value) {
        TextOutLeft(canvas, x, y, label);
        // Section headings pass nullptr, which makes an empty function that tests false, so only
        // their label is drawn.
        if (value)
            for (int k = 0; k < n; ++k) TextOutRight(canvas, column[k], y, value(picked[k]));
        lastRow = y;
        y += lh;
    };
    auto skip = [&] { y += lh; };
    auto family = [](const TEstimate* e) { return static_cast<int16_t>(e->Model->EquationFamily); };
    auto oneIncrement = [](const TEstimate* e) { return e->IncrementCount == 1; };

    row(lm, "Estimate Name", [](TEstimate* e) { return StripTrailingBlanks(std::string_view(e->Name, kNameLength)); });
    row(lm, "Estimate ID", [](TEstimate* e) { return StripTrailingBlanks(GetEstimateId(e)); });
    row(lm, "Development Mode", [&](TEstimate* e) { return ModeNameRight(e->DevelopmentMode, family(e) == 2); });
    row(lm, "Filename", ShownFileName);
    row(lm, "Database Name",
        [](TEstimate* e) { return StripTrailingBlanks(std::string_view(e->Model->Name, kModelNameLength)); });
    row(lm, "Database ID", [](TEstimate* e) { return std::string(e->Model->ID, kModelIdLength); });
    row(lm, "Process Model", [&](TEstimate* e) { return ModelTypeShort(family(e)); });
    row(lm, "Increments", [](TEstimate* e) { return FormatInteger(e->IncrementCount, 2); });
    skip();
    row(lm, "Estimate Summary (RQ to IT)", nullptr);
    row(lx, "Total Size", [](TEstimate* e) { return FormatIntegerCommas(e->Root->Dsi, 9); });
    // Phases 0 to 4 are requirements to integration and test; index 5, used at the end, is
    // maintenance.
    row(lx, "Total Cost RQ to IT (K" + currency + ")",
        [](TEstimate* e) { return Real(PhaseRangeCostIn(e, 0, 4) / 1000.0); });
    row(lx, "Total Effort RQ to IT", [](TEstimate* e) { return Real(PhaseRangeEffortIn(e, 0, 4)); });
    row(lx, "Total Duration (Months)", [](TEstimate* e) { return FormatRealCommas(e->ProjectMonths, 8, 1); });
    row(lx, "Productivity (Lines/PM)", [](TEstimate* e) { return Real(ComparedProductivity(e)); });
    row(lx, "Unit Cost (" + currency + "/Line)        ", [](TEstimate* e) { return Real(ComparedUnitCost(e), 2); });
    skip();
    static const char* const kPhaseNames[5] = {"Requirements", "Product Design", "Detailed Design",
                                               "Code & Unit Test", "Integration & Testing"};
    for (int p = 0; p < 5; ++p) {
        row(lm, kPhaseNames[p], nullptr);
        row(lx, "Cost (K" + currency + ")", [p](TEstimate* e) { return Real(PhaseCostIn(e, p) / 1000.0); });
        row(lx, "Effort (Person-Months)", [p](TEstimate* e) { return Real(PhaseEffortIn(e, p)); });
        // A phase's duration is shown only for a single increment; otherwise "--" fills the
        // column. The helper is captured by reference, which suffices because row calls the
        // function before it returns.
        row(lx, "Duration (Months)", [&, p](TEstimate* e) {
            return oneIncrement(e) ? Real(PhaseMonthsIn(e, p)) : std::string("--");
        });
        row(lx, "Average Staffing", [&, p](TEstimate* e) {
            return oneIncrement(e) ? Real(ComparedPhaseStaffing(e, p)) : std::string("--");
        });
        skip();
    }
    row(lm, "Maintenance", nullptr);
    row(lx, "Annual Cost (K" + currency + ")", [](TEstimate* e) { return Real(PhaseCostIn(e, 5) / 1000.0); });
    row(lx, "Person-Months per Year", [](TEstimate* e) { return Real(PhaseEffortIn(e, 5)); });
    // The maintenance effort is for a year, so 30 person-months over 12 months show as 2.5 people.
    row(lx, "Average Staffing", [](TEstimate* e) { return Real(PhaseEffortIn(e, 5) / 12.0); });

    // The division is of whole numbers: a line gap of 5 gives 7 below the last row, plus one line
    // height.
    usedHeight = DrawPageFrame(canvas, hb + 1, lastRow + 3 * lg / 2 + lh);
}
