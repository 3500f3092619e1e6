/*
 * Writes the comparison as text, line by line, with one fixed-width column per estimate.
 * WriteEstimateComparisonReport first brings the results of all its estimates up to date, then
 * makes the original estimate current again and only then starts the first page, so a failed
 * calculation ends the report before a line is written. CompareLine builds a line from a label and
 * a function that gives each estimate's cell; a false result from it or from the writer ends the
 * report at once.
 */
#include "reports/compare_report.h"

#include <functional>
#include <vector>

#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/calculate.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "engine/results.h"
#include "reports/report_output.h"
#include "reports/text_reports.h"
#include "reports/writer_frame.h"

namespace {

// Labels and cells are measured together: a 28-character label and a 12-wide number end at column
// 40, and the values of the next two estimates end at 59 and 78. A changed label must keep its
// length, or its values move out of line.
constexpr int kColumnWidth = 19;

// One line: the label, then one 19-character column per estimate.
bool CompareLine(TTextWriter& w, const std::string& label, const std::vector<TEstimate*>& columns,
                 const std::function<std::string(TEstimate*)>& column)
{
    if (!w.GoOn()) return false;
    AddToReportLine(label);
    for (TEstimate* e : columns) AddToReportLine(Padded(column(e), kColumnWidth));
    return w.EndLine();
}

// The 12 characters of the number and 7 blanks make up the 19 of a column.
std::string RealColumn(float x, int16_t decimals) { return FormatReal(x, 12, decimals) + "       "; }

std::string NameColumn(const char* field, int length) { return RightAligned(FieldWord(field, length), 13) + "      "; }

// Only 5 wide: CompareLine pads it to the full column, and the ID labels are longer so that the
// value still ends where the others do.
std::string IdColumn(const std::string& id) { return RightAligned(FieldWord(id.c_str(), static_cast<int>(id.size())), 5); }

bool OneIncrement(const TEstimate* e) { return e->IncrementCount == 1; }

}  // namespace

float ComparedProductivity(TEstimate* e) { return SafeRatio(e->Root->Dsi, PhaseRangeEffortIn(e, 0, 4)); }

float ComparedUnitCost(TEstimate* e)
{
    const int32_t d = e->Root->Dsi;
    // A cost of 500,000 for 20,000 lines gives 25 per line; the division is done as double and
    // narrowed once.
    return d == 0 ? 0.0f : static_cast<float>(PhaseRangeCostIn(e, 0, 4) / static_cast<double>(d));
}

float ComparedPhaseStaffing(TEstimate* e, int p)
{
    const float months = PhaseMonthsIn(e, p);
    return months == 0 ? 0.0f : static_cast<float>(PhaseEffortIn(e, p) / static_cast<double>(months));
}

void WriteEstimateComparisonReport(TEstimate* first, TEstimate* second, TEstimate* third)
{
    // Columns are taken from the left without gaps: a null second estimate drops the third as
    // well, and a null first one writes nothing.
    std::vector<TEstimate*> columns;
    if (first) {
        columns.push_back(first);
        if (second) {
            columns.push_back(second);
            if (third) columns.push_back(third);
        }
    }
    if (columns.empty()) return;

    // Each compared estimate is made current for its calculation; the keeper
    // puts the current estimate and every current component back.
    TCurrentEstimateKeeper keeper;
    // Remembered apart from the keeper because this estimate must be current again before the
    // keeper goes out of scope.
    TEstimate* const kept = CurrentEstimate;
    for (TEstimate* e : columns) {
        keeper.Keep(e);
        if (!e->Root || !e->Model) return;
        CurrentEstimate = e;
        // CalculateEstimate is given no estimate and works on the current one, hence the
        // assignment above; results that are up to date are left alone.
        if (e->ResultsStale) {
            bool failed = false;
            CalculateEstimate(failed);
            if (failed) return;
        }
    }
    // CurrencySymbol and ListComponents are given no estimate either, so the original one must be
    // current again before they run.
    CurrentEstimate = kept;
    if (!CurrentEstimate || !CurrentEstimate->Model) return;
    ListComponents();

    if (ReportOutputOn) ShowStatus(ReportStatusText);
    StampReportDateTime();
    ClearReportLine();
    TTextWriter w(33);
    if (!w.NewPage()) return;
    // One symbol, taken once, labels all the columns; the figures are not converted.
    const std::string cur = CurrencySymbol();

    auto family = [](const TEstimate* e) { return static_cast<int16_t>(e->Model->EquationFamily); };
    auto dsi = [](const TEstimate* e) { return e->Root->Dsi; };
    // The chain stops at the first line that fails, and the lines after it are not evaluated. In
    // the size line the asterisk for an estimate with a zero-size leaf replaces one of the 7
    // trailing blanks, so the mark does not shift the next column.
    const bool ok =
        CompareLine(w, " Estimate Name             ", columns, [](TEstimate* e) { return NameColumn(e->Name, kNameLength); }) &&
        CompareLine(w, " Estimate ID                       ", columns, [](TEstimate* e) { return IdColumn(GetEstimateId(e)); }) &&
        CompareLine(w, " Development Mode           ", columns,
                    [&](TEstimate* e) { return ModeNameRight(e->DevelopmentMode, family(e) == 2) + "       "; }) &&
        CompareLine(w, " Filename            ", columns,
                    [](TEstimate* e) { return RightAligned(WordTail(e->FileName, 18), kColumnWidth); }) &&
        CompareLine(w, " Database Name             ", columns,
                    [](TEstimate* e) { return NameColumn(e->Model->Name, kModelNameLength); }) &&
        CompareLine(w, " Database ID                       ", columns,
                    [](TEstimate* e) { return IdColumn(std::string(e->Model->ID, kModelIdLength)); }) &&
        CompareLine(w, " Database Type       ", columns,
                    [&](TEstimate* e) { return "          " + Padded(ModelTypeShort(family(e)), 9); }) &&
        CompareLine(w, " Increments                           ", columns,
                    [](TEstimate* e) { return FormatInteger(e->IncrementCount, 2); }) &&
        w.Line("") && w.Line(" Estimate Summary (RQ to IT)") &&
        CompareLine(w, "   Total DSI                ", columns,
                    [&](TEstimate* e) { return FormatInteger(dsi(e), 12) + (HasZeroSizeLeaf(e) ? "*      " : "       "); }) &&
        CompareLine(w, "   Total Cost RQ to IT (K" + cur + ") ", columns,
                    [](TEstimate* e) { return RealColumn(static_cast<float>(PhaseRangeCostIn(e, 0, 4) / 1000.0), 1); }) &&
        CompareLine(w, "   Total Effort RQ to IT    ", columns,
                    [](TEstimate* e) { return RealColumn(PhaseRangeEffortIn(e, 0, 4), 1); }) &&
        CompareLine(w, "   Total Duration (Months)  ", columns, [](TEstimate* e) { return RealColumn(e->ProjectMonths, 1); }) &&
        CompareLine(w, "   Productivity (DSI/SM)    ", columns,
                    [](TEstimate* e) { return RealColumn(ComparedProductivity(e), 1); }) &&
        CompareLine(w, "   Unit Cost (" + cur + "/DSI)        ", columns,
                    [](TEstimate* e) { return RealColumn(ComparedUnitCost(e), 2); });
    // Leaving here skips Finish, which is called only after the last line was written.
    if (!ok) return;

    static const char* const kPhaseNames[5] = {" Requirements", " Product Design", " Detailed Design", " Code & Unit Test",
                                               " Integration & Testing"};
    for (int p = 0; p <= 4; ++p) {
        const bool phaseOk =
            w.Line("") && w.Line(kPhaseNames[p]) &&
            CompareLine(w, "   Cost (K" + cur + ")                ", columns,
                        [p](TEstimate* e) { return RealColumn(static_cast<float>(PhaseCostIn(e, p) / 1000.0), 1); }) &&
            CompareLine(w, "   Staff-Months             ", columns,
                        [p](TEstimate* e) { return RealColumn(PhaseEffortIn(e, p), 1); }) &&
            CompareLine(w, "   Duration                 ", columns, [p](TEstimate* e) {
                // The dash is the twelfth of 19 characters, where a number's last digit would
                // stand.
                return OneIncrement(e) ? RealColumn(PhaseMonthsIn(e, p), 1) : std::string("           -       ");
            }) &&
            CompareLine(w, "   Average Staffing         ", columns, [p](TEstimate* e) {
                return OneIncrement(e) ? RealColumn(ComparedPhaseStaffing(e, p), 1) : std::string("           -       ");
            });
        if (!phaseOk) return;
    }
    // These figures are shown whatever the number of increments, unlike the duration and staffing
    // of the phases above.
    const bool maintenanceOk =
        w.Line("") && w.Line(" Maintenance") &&
        CompareLine(w, "   Annual Cost (K" + cur + ")         ", columns,
                    [](TEstimate* e) { return RealColumn(static_cast<float>(PhaseCostIn(e, 5) / 1000.0), 1); }) &&
        CompareLine(w, "   Staff-Months per Year    ", columns, [](TEstimate* e) { return RealColumn(PhaseEffortIn(e, 5), 1); }) &&
        CompareLine(w, "   Average Staffing         ", columns,
                    [](TEstimate* e) { return RealColumn(static_cast<float>(PhaseEffortIn(e, 5) / 12.0), 1); });
    if (!maintenanceOk) return;
    w.Finish();
}
