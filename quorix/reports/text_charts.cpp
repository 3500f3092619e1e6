/*
 * Draws three charts as fixed-width text: effort or cost per slice of time as bars, and the phases
 * of each increment as runs of letters. The project's length in whole months picks a scale in
 * MonthAxisFor, and the column width of that scale turns each column into a span of time to sum or
 * sample. The profiles find their largest column first, because ValueAxisFor needs it to scale the
 * ten rows. A writer returns as soon as a page or line call it tests gives false.
 */
#include "reports/text_charts.h"

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/results.h"
#include "reports/increment_reports.h"
#include "reports/report_output.h"
#include "reports/text_reports.h"
#include "reports/writer_frame.h"

// MonthAxisFor fills in just one of the two scales. Four characters a month give 0.25; three
// months a character give 3.
double TMonthAxis::ColumnMonths() const
{
    return charsPerMonth > 0 ? 1.0 / charsPerMonth : monthsPerChar;
}

std::string TMonthAxis::TickLine() const
{
    std::string line = "         |";
    for (int k = 1; k <= length; ++k) line += k % labelStep == 0 ? '+' : '-';
    return line;
}

std::string TMonthAxis::LabelLine() const
{
    std::string line = " ";
    for (int k = labelStep; k <= length; k += labelStep) {
        // A label takes labelStep characters, the number being the last three, so each ends at a
        // multiple of labelStep. The smallest step is 3, which leaves no blanks.
        if (labelStep > 3) line += std::string(static_cast<std::size_t>(labelStep - 3), ' ');
        line += FormatInteger(charsPerMonth > 0 ? k / charsPerMonth : k * monthsPerChar, 3);
    }
    return line;
}

// The scale gets coarser as m grows so that the chart fits 68 columns: 17 months take 4 characters
// each (68), 22 take 3 (66), 136 months go two to a character (68). The division 60 / m is exact
// for 2 to 6.
TMonthAxis MonthAxisFor(int m)
{
    TMonthAxis a;
    auto chars = [&](int perMonth, int step, int length) {
        a.charsPerMonth = perMonth;
        a.labelStep = step;
        a.length = length;
    };
    auto months = [&](int perChar, int step) {
        a.monthsPerChar = perChar;
        a.labelStep = step;
        a.length = m / perChar;
    };
    if (m <= 1)
        chars(40, 40, 40);
    else if (m <= 6)
        chars(60 / m, 60 / m, 60);
    else if (m <= 8)
        chars(8, 8, 8 * m);
    else if (m <= 11)
        chars(6, 6, 6 * m);
    else if (m <= 17)
        chars(4, 4, 4 * m);
    else if (m <= 22)
        chars(3, 3, 3 * m);
    else if (m <= 34)
        chars(2, 10, 2 * m);
    else if (m <= 68)
        chars(1, 5, m);
    else if (m <= 136)
        months(2, 10);
    else if (m <= 204)
        months(3, 10);
    else
        months(4, 8);
    // Only the last branch can pass the limit: 300 months would give 75 columns. The array of
    // column values is sized by this cap.
    a.length = std::min(a.length, kChartColumns);
    return a;
}

double TValueAxis::Label(int r) const
{
    // The integer division is exact on labelled rows: with 5 rows a unit, rows 5 and 10 read 1 and
    // 2.
    return rowValue > 0 ? r * rowValue : static_cast<double>(r / unitsPerRow);
}

TValueAxis ValueAxisFor(float x)
{
    TValueAxis a;
    const double v = x;
    if (v <= 2) {
        a.unitsPerRow = 5;
    } else if (v <= 5) {
        a.unitsPerRow = 2;
        a.labelStep = 2;
    } else if (v <= 100) {
        // Adding 1 after truncating keeps the top above the maximum: 37 gives rows of 4 and a top
        // of 40. The larger ranges work alike: 120 gives rows of 15 and a top of 150.
        a.rowValue = std::trunc(v / 10) + 1;
    } else if (v <= 500) {
        a.rowValue = (std::trunc(v / 50) + 1) * 5;
    } else if (v <= 1000) {
        a.rowValue = (std::trunc(v / 100) + 1) * 10;
    } else if (v <= 5000) {
        a.rowValue = (std::trunc(v / 500) + 1) * 50;
    } else {
        a.rowValue = (std::trunc(v / 1000) + 1) * 100;
    }
    a.top = a.unitsPerRow > 0 ? 10 / a.unitsPerRow : 10 * a.rowValue;
    return a;
}

namespace {

constexpr int kRows = 10;

// Common start of the three charts: the results up to date, the page header.
bool StartChart(TTextWriter& w)
{
    // No page is begun when the preparation fails.
    return PrepareTextReport() && w.NewPage();
}

// A staffing or cost profile: values[c] per column, ten rows of bars under
// a value axis, then the month axis.
void WriteProfileGraph(uint8_t code, bool cost)
{
    TCurrentEstimateKeeper keeper;
    TTextWriter w(code);
    if (!StartChart(w)) return;
    const TMonthAxis axis = MonthAxisFor(RoundUp(CurrentEstimate->ProjectMonths));
    if (!w.Line("")) return;

    const double width = axis.ColumnMonths();
    float values[kChartColumns + 1]{};
    float x = 0;
    for (int c = 1; c <= axis.length; ++c) {
        const float t = static_cast<float>((c - 1) * width);
        const float t2 = static_cast<float>(t + width);
        double sum = 0;
        for (int p = 0; p <= 4; ++p) sum += cost ? PhaseCostInWindow(t, t2, p) : PhaseEffortInWindow(t, t2, p);
        // Dividing by the width makes the sum a monthly rate: 3 staff-months in a quarter-month
        // column mean a staff of 12. Cost is also brought to thousands.
        const double divisor = cost ? width * 1000.0 : width;
        values[c] = static_cast<float>(divisor > 0 ? sum / divisor : sum);
        x = std::max(x, values[c]);
    }
    const TValueAxis valueAxis = ValueAxisFor(x);

    std::string labels[kRows + 1];
    std::string bars[kRows + 1];
    for (int r = 1; r <= kRows; ++r)
        labels[r] = valueAxis.HasLabel(r) ? " " + FormatReal(static_cast<float>(valueAxis.Label(r)), 7, 0) + " |"
                                          : std::string("         |");
    // Row 7 is a multiple of neither label step, 2 or 5, so the axis title replaces no value.
    labels[7] = cost ? Padded(" K" + CurrencySymbol() + "/Month|", 10) : std::string(" Staffing|");
    for (int c = 1; c <= axis.length; ++c) {
        // 37 under a top of 40 gives 9.25, so nine rows are filled. The top is never 0, even when
        // every column is.
        const double h = std::nearbyint(values[c] / valueAxis.top * 10);
        for (int r = 1; r <= kRows; ++r) bars[r] += r <= h ? ChartBarCharacter : ' ';
    }
    for (int r = kRows; r >= 1; --r) {
        if (!w.GoOn()) return;
        AddToReportLine(labels[r]);
        WriteBoxLine(bars[r]);
        if (!w.EndLine()) return;
    }
    if (!w.Line(axis.TickLine())) return;
    if (!w.Line("         " + axis.LabelLine())) return;
    if (!w.Line(std::string(34, ' ') + "Months")) return;
    w.Finish();
}

}  // namespace

void WriteStaffingProfileGraph() { WriteProfileGraph(118, false); }

void WriteCostProfileGraph() { WriteProfileGraph(36, true); }

void WriteMilestoneChart()
{
    static const char kLetters[5] = {'r', 'p', 'd', 'c', 'i'};
    TCurrentEstimateKeeper keeper;
    TTextWriter w(28);
    if (!StartChart(w)) return;
    const TEstimate& e = *CurrentEstimate;
    if (!w.Line(std::string(34, ' ') + "Months")) return;
    const TMonthAxis axis = MonthAxisFor(RoundUp(e.ProjectMonths));
    if (!w.Line("   Incr  " + axis.LabelLine()) || !w.Line(axis.TickLine())) return;
    const double width = axis.ColumnMonths();
    // A count of 0 still draws one row, and a large one stays within the increment limit.
    const int n = std::clamp(static_cast<int>(e.IncrementCount), 1, kMaxIncrement);
    for (int i = 1; i <= n; ++i) {
        std::string line = FormatInteger(i, 7) + "  |";
        for (int c = 1; c <= axis.length; ++c) {
            // The middle of the column is sampled, so a phase that covers no midpoint leaves no
            // letter. Where phases overlap, the earliest one wins.
            const float t = static_cast<float>((c - 0.5) * width);
            char letter = ' ';
            for (int p = 0; p <= 4 && letter == ' '; ++p) {
                const float start = e.StartByPhase[p][i - 1];
                if (start < t && t < start + e.MonthsByPhase[p][i]) letter = kLetters[p];
            }
            line += letter;
        }
        if (!w.Line(line)) return;
    }
    w.Finish();
}
