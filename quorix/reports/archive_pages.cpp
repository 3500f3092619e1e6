/*
 * Draws one page of the archive report: three pages on the whole estimate, then a detail page and
 * a sizing page for each component. DrawArchivePage clamps the page number, makes the page's
 * component current, draws the header and picks the body. The bodies share a TArchiveLayout whose
 * y runs down the page; constructing a TArchiveBox moves y and the cutting limit, and Close
 * outlines the box down to the y reached. Boxes must therefore be built, filled and closed in
 * order, each taking its top from the y left by the one before.
 */
#include "reports/archive_pages.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/checked.h"
#include "core/fixed_texts.h"
#include "core/keyword_codes.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "engine/maintenance.h"
#include "engine/results.h"
#include "engine/sizing.h"
#include "reports/archive_report.h"
#include "reports/component_data_report.h"
#include "reports/report_pages.h"
#include "reports/text_reports.h"
#include "reports/writer_frame.h"

namespace {

// The page being drawn: the metrics, the running line position (each text
// line has its top there) and the boxes' pieces. A box's first line lies P
// below its top, a rule P below the line above it and 3 G above the line
// after it; a box closes P below the position after its last line.
struct TArchiveLayout {
    TReportCanvas& canvas;
    // L and R must stay declared before limit, because members are initialised in declaration
    // order and limit is computed from the members L and R. P is one and a half G in whole pixels,
    // so G = 4 gives 6 and G = 5 gives 7.
    int L, R, H, G, P;
    int y;
    // The right end of the box being drawn: texts written from the left are
    // cut there, so that a long name or comment stays inside its box.
    int limit;

    explicit TArchiveLayout(TReportCanvas& c, int top)
        : canvas(c),
          L(ReportMetrics.LeftMargin),
          R(ReportMetrics.RightEdge),
          H(ReportMetrics.LineHeight),
          G(ReportMetrics.LineGap),
          P(3 * ReportMetrics.LineGap / 2),
          y(top + 3 * ReportMetrics.LineGap),
          limit(R - L)
    {
    }

    // Turns a fraction of the usable width into a canvas x, so columns keep their proportions at
    // any page width. X(0) is L and X(1) is R - L; with L = 50 and R = 850, X(0.5) is 50 + 375 =
    // 425. The fraction is cut to a whole pixel, not rounded.
    int X(double f) const { return L + CheckedCast<int16_t>(static_cast<int>(f * (R - 2 * L))); }
    int Indent() const { return 2 * L; }

    // Shortens a text from its end, one char at a time, until it fits between x and the limit less
    // half a G. When x is already beyond that point the room is negative and the result is empty,
    // which also ends the loop. The limit is read at the time of the call, so it must be set
    // before the text is drawn.
    std::string Fit(int x, std::string_view text) const
    {
        std::string t(text);
        const int room = limit - G / 2 - x;
        while (!t.empty() && canvas.TextWidth(t) > room) t.pop_back();
        return t;
    }
    void LeftAt(int x, int yy, std::string_view text) const { TextOutLeft(canvas, x, yy, Fit(x, text)); }
    void Left(int x, std::string_view text) const { LeftAt(x, y, text); }
    // Right-aligned and centred texts bypass Fit and are drawn whole, whatever the limit; their
    // callers choose columns wide enough for them.
    void RightAt(int x, int yy, std::string_view text) const { TextOutRight(canvas, x, yy, text); }
    void Right(int x, std::string_view text) const { RightAt(x, y, text); }
    void CentredAt(int x1, int x2, int yy, std::string_view text) const { TextOutCentered(canvas, x1, x2, yy, text); }
    void Next() { y += H; }

    void HLine(int x1, int x2, int yy) const
    {
        canvas.MoveTo(x1, yy);
        canvas.LineTo(x2, yy);
    }
    void VLine(int x, int y1, int y2) const
    {
        canvas.MoveTo(x, y1);
        canvas.LineTo(x, y2);
    }
};

// A box from x1 to x2 with its top at t; its first line lies P below.
struct TArchiveBox {
    TArchiveLayout& a;
    int top, x1, x2;
    // Where the outline starts (the component detail page draws its boxes
    // one pixel below their tops).
    int outlineTop;

    // Construction already moves the layout: y goes to the first line and limit to the right side
    // of this box. A caller that still needs the old y, for a second box or a divider, has to save
    // it first. The outline offset shifts only the top edge of the outline, not the text.
    TArchiveBox(TArchiveLayout& layout, int t, int left, int right, int outlineOffset = 0)
        : a(layout), top(t), x1(left), x2(right), outlineTop(t + outlineOffset)
    {
        a.y = t + a.P;
        a.limit = right;
    }
    TArchiveBox(TArchiveLayout& layout, int t) : TArchiveBox(layout, t, layout.L, layout.R - layout.L) {}

    // The title is centred on the full page width, not between x1 and x2, so it suits only boxes
    // that span the page. Narrower boxes call CentredAt with their own sides.
    void Title(std::string_view text)
    {
        a.CentredAt(a.L, a.R - a.L, a.y, text);
        a.Next();
    }
    // A rule under the line above; returns its y.
    int Rule()
    {
        // Expects y to stand after a finished line, that is, after Next. With G = 4 and y = 100
        // the rule is drawn at 106 and the following text starts at 112. The returned y lets
        // callers start or end column dividers exactly on the rule.
        const int at = a.y + a.P;
        a.HLine(x1, x2, at);
        a.y += 3 * a.G;
        return at;
    }
    // The outline, P below the position after the last line; returns the bottom.
    int Close() const
    {
        const int bottom = a.y + a.P;
        DrawOutline(a.canvas, x1, outlineTop, x2, bottom);
        return bottom;
    }
};

// EquationFamily decides which parts of page 1 carry values: the Ada factors need family 1, the
// scale factors family 2, and the box of the other family is still drawn, with "n/a" in its value
// column. The estimate must have a model, as the pointer is not tested.
bool IsAdaProcess() { return CurrentEstimate->Model->EquationFamily == 1; }
bool IsCocomoII() { return CurrentEstimate->Model->EquationFamily == 2; }

std::string Comment(const char* comment)
{
    return StripTrailingBlanks(CommentText(comment, kCommentLength));
}

std::string ModelFileText(const TCalcModel& m)
{
    // A leading colon marks a model that has no file of its own, so its name is replaced by a
    // phrase instead of being printed as a path.
    return m.FileName.starts_with(":") ? std::string("Built in.") : m.FileName;
}

std::string LaborName(int k) { return StripTrailingBlanks(GetLaborClassName(k)); }

// ---- Page 1: model, equations, scale factors, APM -----------------------------

void DrawModelBox(TArchiveLayout& a)
{
    const TEstimate& e = *CurrentEstimate;
    TArchiveBox box(a, a.y);
    const int label = a.X(0.01), value = a.X(0.2);
    a.Left(label, "File:");
    a.Left(value, e.FileName);
    a.Next();
    a.Left(label, "Description:");
    a.Left(value, Comment(e.Comment));
    a.Next();
    a.Left(label, "Model File:");
    a.Left(value, ModelFileText(*e.Model));
    a.Next();
    // The second Next leaves an empty line between the file details and the hours.
    a.Next();
    a.Left(label, "Hours per Person-Month:");
    a.Left(a.X(0.3), FormatInteger(e.Model->HoursPerPersonMonth, 3));
    a.Next();
    box.Close();
}

// Each equation takes two text lines under its own rule: the raised exponent on the upper one, and
// the name, equation and meaning on the lower one.
void DrawEstimatingEquations(TArchiveLayout& a)
{
    TArchiveBox box(a, a.y + 3 * a.H);
    box.Title("COCOMO Estimating Equations");
    struct TEquation {
        const char* name;
        float coefficient;
        const char* tail;
        float exponent;
        const char* meaning;
    };
    const TEquation equations[] = {
        {"Effort", GetEffortCoefficient(), "  *  EAF  *  (KSLOC)", GetEffortExponent(), "=  Effort in Person-Months"},
        {"Schedule", GetScheduleCoefficient(), "  *  (Effort)", GetScheduleExponent(), "=  Duration in Months"},
        {"Maintenance Effort", GetMaintenanceCoefficient(), "  *  EAF  *  (KSLOC)", GetMaintenanceExponent(),
         "=  Effort (per year) in Person-Months"},
    };
    const int xText = a.X(0.24);
    for (const TEquation& q : equations) {
        box.Rule();
        // The whole base text is built before anything is drawn because its width fixes where the
        // exponent starts. Leading blanks are stripped from both numbers; left in, they would open
        // a gap inside the equation and push the exponent away from its bracket.
        const std::string text = "=  " + StripLeadingBlanks(FormatReal(q.coefficient, 7, 3)) + q.tail;
        // The exponent stands raised after the equation.
        a.Left(xText + a.canvas.TextWidth(text), StripLeadingBlanks(FormatReal(q.exponent, 7, 3)));
        a.Next();
        a.Left(a.X(0.01), q.name);
        a.Left(xText, text);
        a.Left(a.X(0.6), q.meaning);
        a.Next();
    }
    box.Close();
}

void DrawScaleFactors(TArchiveLayout& a)
{
    static const char* const kLabels[kScaleFactorCount] = {"Precedentedness:", "Development Flexibility:",
                                                           "Architecture / Risk Resolution:", "Team Cohesion:",
                                                           "Process Maturity:"};
    static const char* const kRatings[kScaleFactorCount][6] = {
        {"Thoroughly Unprecedented", "Largely Unprecedented", "Somewhat Unprecedented", "Generally Familiar",
         "Largely Familiar", "Thoroughly Familiar"},
        {"Rigorous", "Occasional Relaxation", "Some Relaxation", "General Conformity", "Some Conformity",
         "General Goals"},
        {"Little (20%)", "Some (40%)", "Often (60%)", "Generally (75%)", "Mostly (90%)", "Full (100%)"},
        {"Very Difficult Interactions", "Some Difficult Interactions", "Basically Cooperative", "Largely Cooperative",
         "Highly Cooperative", "Seamless Interactions"},
        {"SEI CMM Level 1 (lower half)", "SEI CMM Level 1 (upper half)", "SEI CMM Level 2", "SEI CMM Level 3",
         "SEI CMM Level 4", "SEI CMM Level 5"},
    };
    TArchiveBox box(a, a.y + 3 * a.H);
    box.Title("COCOMO II Scale Factors");
    box.Rule();
    // All factors are listed under any model, but the rating text depends on the family. Ratings
    // count from 1 while the table counts from 0, so rating 3 of the first factor prints "Somewhat
    // Unprecedented". A rating outside 1 to 6 leaves the value blank and never indexes the table.
    for (int f = 0; f < kScaleFactorCount; ++f) {
        a.Left(a.X(0.01), kLabels[f]);
        const int rating = CurrentEstimate->ScaleFactors[f];
        if (!IsCocomoII())
            a.Left(a.X(0.55), "n/a");
        else if (rating >= 1 && rating <= 6)
            a.Left(a.X(0.55), kRatings[f][rating - 1]);
        a.Next();
    }
    box.Close();
}

void DrawAPMFactors(TArchiveLayout& a)
{
    const TApmSettings& s = CurrentEstimate->ApmSettings;
    const bool ada = IsAdaProcess();
    const int value = a.X(0.55);
    // The text is dropped for models outside the Ada family, so callers may pass an empty one
    // there. It is a view, used only during the call, which makes it fine to pass a temporary
    // string.
    auto item = [&](int x, const char* label, std::string_view text) {
        a.Left(x, label);
        a.Left(value, ada ? text : std::string_view("n/a"));
        a.Next();
    };
    // A rating is looked up only if the figure it belongs to was taken from the worksheet; one
    // entered directly has no ratings to show. Ratings 0 to 3 go with the APM flag, 4 and 5 with
    // the MNAPM flag, so each call has to pass the flag that matches its index.
    auto worksheetItem = [&](int k, const char* label, bool fromWorksheet) {
        const std::string rating =
            fromWorksheet ? StripTrailingBlanks(ApmRatingName(k, s.ApmRatings[k])) : std::string("n/a");
        item(a.Indent(), label, rating);
    };

    TArchiveBox box(a, a.y + 3 * a.H);
    box.Title("Ada Process Model Factors");
    box.Rule();
    // The conditional keeps GetApm from being called for other models; item would print "n/a" for
    // them anyway.
    item(a.X(0.01), "APM (Sigma):", ada ? ArchiveApmText(s.ApmFromWorksheet, GetApm()) : "");
    item(a.X(0.01), "MNAPM (Sigma):", ada ? ArchiveApmText(s.MnapmFromWorksheet, GetMaintenanceApm()) : "");
    a.Next();
    a.Left(a.X(0.01), "Ada Process Model Conformance Worksheet");
    a.Next();
    worksheetItem(0, "Experience with Ada Process Model:", s.ApmFromWorksheet);
    worksheetItem(1, "Design Thoroughness at PDR:", s.ApmFromWorksheet);
    worksheetItem(2, "Risks Eliminated at PDR:", s.ApmFromWorksheet);
    worksheetItem(3, "Requirements Volatility:", s.ApmFromWorksheet);
    a.Next();
    worksheetItem(4, "MPP in Development & Maintenance:", s.MnapmFromWorksheet);
    worksheetItem(5, "Maintenance APM Conformance:", s.MnapmFromWorksheet);
    box.Close();
}

// The order of the calls is the order on the page, since each box after the first places itself
// three lines below the y left by the previous one.
void DrawArchiveModelPage(TArchiveLayout& a)
{
    DrawModelBox(a);
    DrawEstimatingEquations(a);
    DrawScaleFactors(a);
    DrawAPMFactors(a);
}

// ---- Page 2: increment phasing and breakage -----------------------------------

void DrawIncrementPhasing(TArchiveLayout& a)
{
    const TEstimate& e = *CurrentEstimate;
    // The top is lifted by G, which gives back a little of the 3 G the layout leaves under the
    // header.
    TArchiveBox box(a, a.y - a.G);
    box.Title("Increment Phasing & Increment Breakage Worksheets");
    box.Rule();
    a.CentredAt(a.L, a.R - a.L, a.y,
                std::string("Starting point for each increment:  ") +
                    StartPointNames[CheckRange(static_cast<int>(e.StartPoint), 0, 3)]);
    a.Next();
    // The dividers start at this rule, not at the top of the box, so that they do not cut through
    // the title and the centred starting point.
    const int dividersFrom = box.Rule();
    // Right edges of the columns. The dividers drawn at the end stand 0.01 further right, for
    // example 0.16 after the column ending at 0.15, and the last column needs none. Moving a
    // column means moving its divider too.
    const double columns[8] = {0.15, 0.32, 0.49, 0.59, 0.69, 0.79, 0.89, 0.99};
    static const char* const kHeadings[3][8] = {
        {"", "Ada COCOMO", "Milestone", "Delay", "Delay", "Delay", "Delay", "Delay"},
        {"", "style", "in previous", "before", "before", "before", "before", "before"},
        {"Increment", "Breakage", "Increment", "RQ", "PD", "DD", "CT", "IT"},
    };
    for (const auto& line : kHeadings) {
        for (int k = 0; k < 8; ++k)
            if (*line[k]) a.Right(a.X(columns[k]), line[k]);
        a.Next();
    }
    box.Rule();
    // Every possible increment gets a row, whatever number the estimate uses, so the table has a
    // fixed height.
    for (int i = 1; i <= kMaxIncrement; ++i) {
        a.Right(a.X(0.15), FormatInteger(i, 2));
        if (i == 1) {
            a.Right(a.X(0.32), "--");
            a.Right(a.X(0.49), "--");
        } else {
            // Breakage and milestone describe how an increment relates to the one before it. Their
            // arrays therefore begin with increment 2, and row 5 reads element 3, while the first
            // increment shows dashes. Delays exist for the first increment too and are indexed by
            // i - 1.
            a.Right(a.X(0.32), FormatInteger(e.Phasing.Breakage[i - 2], 6) + "%");
            a.Right(a.X(0.49), MilestoneNames[CheckRange(static_cast<int>(e.Phasing.Milestones[i - 2]), 0, 6)]);
        }
        // The delay columns follow the three leading ones, so phase p stands in column 3 + p; five
        // phases fill the table's eight columns.
        for (int p = 0; p < kDevelopmentPhaseCount; ++p)
            a.Right(a.X(columns[3 + p]), FormatReal(e.Phasing.Delays[p][i - 1], 6, 1));
        a.Next();
    }
    // The outline has to be closed first because the dividers run down to the bottom it returns.
    const int bottom = box.Close();
    for (double f : {0.16, 0.33, 0.5, 0.6, 0.7, 0.8, 0.9}) a.VLine(a.X(f), dividersFrom, bottom);
}

void DrawBreakageEffort(TArchiveLayout& a, int decimals)
{
    const TEstimate& e = *CurrentEstimate;
    TArchiveBox box(a, a.y + a.H);
    box.Title("Breakage Effort -- not Associated with Individual Components");
    box.Rule();
    a.Left(a.X(0.01), "Increment 1 may contain RQ and PD effort for components developed in later increments.");
    a.Next();
    a.Left(a.X(0.01), "Increments 2-20 may contain effort caused by Ada COCOMO style breakage (not BRAK).");
    a.Next();
    const int dividersFrom = box.Rule();
    const double columns[6] = {0.15, 0.31, 0.48, 0.65, 0.82, 0.99};
    static const char* const kHeadings[6] = {"Increment", "RQ Effort", "PD Effort", "DD Effort", "CT Effort",
                                             "IT Effort"};
    for (int k = 0; k < 6; ++k) a.Right(a.X(columns[k]), kHeadings[k]);
    a.Next();
    box.Rule();

    const int16_t d = static_cast<int16_t>(decimals);
    a.Right(a.X(0.15), "1");
    // With a single increment there are no later components whose early effort could fall here, so
    // both cells are zero. Otherwise the first two phases of the first increment are read straight
    // from the effort table.
    if (e.IncrementCount >= 2) {
        a.Right(a.X(0.31), FormatRealCommas(e.EffortByPhase[0][0], 7, d));
        a.Right(a.X(0.48), FormatRealCommas(e.EffortByPhase[1][0], 7, d));
    } else {
        a.Right(a.X(0.31), "0.0");
        a.Right(a.X(0.48), "0.0");
    }
    a.Next();
    for (int i = 2; i <= kMaxIncrement; ++i) {
        a.Right(a.X(0.15), FormatInteger(i, 2));
        // Rows beyond the estimate's increments, and increments without breakage, print zero
        // without asking the engine. Increment 2 uses Breakage[0], as in the phasing table.
        const bool broken = i <= e.IncrementCount && e.Phasing.Breakage[i - 2] > 0;
        // Starts at phase 1, so the RQ cell stays blank from increment 2 on. Column 0 holds the
        // increment number, which puts phase 1 in column 2, under "PD Effort".
        for (int p = 1; p < kDevelopmentPhaseCount; ++p)
            a.Right(a.X(columns[p + 1]), broken ? FormatRealCommas(IncrementPhaseBreakageEffort(i, p), 7, d)
                                                : FormatReal(0, 4, d));
        a.Next();
    }
    const int bottom = box.Close();
    for (double f : {0.16, 0.32, 0.49, 0.66, 0.83}) a.VLine(a.X(f), dividersFrom, bottom);
    // Nothing follows this box, so y is pulled up to bring the page frame close to it. With G = 4,
    // H = 16 and y = 500 the outline ends at 506; y becomes 488, and DrawArchivePage passes 488 +
    // 6 + 16 = 510 to the frame, just G below the outline.
    a.y = a.y - a.H + a.G;
}

// ---- Page 3: labour cost table -------------------------------------------------

void DrawLaborCostWorksheet(TArchiveLayout& a)
{
    TArchiveBox box(a, a.y + a.H);
    box.Title("Labor Cost Worksheet");
    const int dividerFrom = box.Rule();
    a.Left(a.X(0.01), CurrentEstimate->ApmSettings.LaborTablesFromModel ? "Names of Labor Classes  *"
                                                                        : "Names of Labor Classes");
    a.CentredAt(a.X(0.4), a.R - a.L, a.y, "Cost / Person-Month");
    a.Next();
    box.Rule();
    for (int k = 1; k <= kLaborClassCount; ++k) {
        // Cuts long class names before the divider at 0.4. The heading above was drawn with the
        // limit of the full box, and the narrower one lasts until another box is constructed.
        a.limit = a.X(0.4);
        a.Left(a.X(0.01), LaborName(k));
        a.Right(a.X(0.7), FormatIntegerCommas(GetLaborClassCost(k), 5));
        a.Next();
    }
    // Close runs as an argument here: it draws the outline and hands its bottom to the divider.
    a.VLine(a.X(0.4), dividerFrom, box.Close());
}

// ---- Component detail page ------------------------------------------------------

void DrawCostDriverRow(TArchiveLayout& a, TComponentNode* c, int slot)
{
    const TDriverSettings& s = c->DriverSettings;
    a.Left(a.X(0.02), CurrentEstimate->Model->DriverNames[slot] + ":");
    if (s.DevelopmentInherit[slot]) a.Left(a.X(0.17), "*");
    const TDriverShown dev = DevelopmentDriverShown(c, slot);
    a.Right(a.X(0.3), dev.kind == TDriverShown::Rating       ? RatingText(dev.rating, true)
                      : dev.kind == TDriverShown::Multiplier ? FormatReal(dev.multiplier, 5, 2)
                                                             : std::string("undefined"));
    // The schedule driver shows its stretch text in the maintenance column in place of a
    // maintenance value, and no maintenance star.
    if (slot == kSlotSCED) {
        a.Right(a.X(0.4), ScedStretchText());
        return;
    }
    const TDriverShown maintenance = MaintenanceDriverShown(c, slot);
    // Tested before the star is drawn, so that a hidden value leaves its cell wholly empty.
    if (maintenance.kind == TDriverShown::Hidden) return;
    if (s.MaintenanceInherit[slot]) a.Left(a.X(0.34), "*");
    a.Right(a.X(0.4), maintenance.kind == TDriverShown::Rating       ? RatingText(maintenance.rating, false)
                      : maintenance.kind == TDriverShown::Multiplier ? FormatReal(maintenance.multiplier, 4, 2)
                                                                     : std::string("(undefined)"));
}

// The star marks an inherited cost, and the angle brackets enclose one that is taken from the
// labour distribution. The marks have their own x positions, so amounts line up whether or not
// they appear. The row's y is passed in and left unchanged.
void DrawPhaseCostRow(TArchiveLayout& a, int y, TComponentNode* c, int phase)
{
    const bool derived = c->PhaseCosts.FromDistribution[phase] != 0;
    if (c->PhaseCosts.Inherit[phase]) a.RightAt(a.X(0.84), y, "*");
    if (derived) a.RightAt(a.X(0.85), y, "<");
    a.RightAt(a.X(0.87), y, CurrentEstimate->Model->Currency);
    a.RightAt(a.X(0.94), y, FormatReal(static_cast<float>(GetPhaseCostPerMonth(c, phase)), 5, 0));
    if (derived) a.RightAt(a.X(0.96), y, ">");
}

// The right column of the detail page: results, cost and labour boxes, from
// the top of the cost-driver box down; ArchiveLineY stays with the left one.
void DrawDetailRightColumn(TArchiveLayout& a, TComponentNode* c, int top)
{
    // The left column's y is kept and put back at the end, because the height of the page is
    // measured from it.
    const int leftY = a.y;
    const int x1 = a.X(0.44), x2 = a.R - a.L;
    const std::string currency = CurrentEstimate->Model->Currency;
    const TArchiveResults r = ArchiveComponentResults(c);

    // Results.
    {
        TArchiveBox box(a, top, x1, x2, 1);
        const int dev = a.X(0.8), mn = a.X(0.98);
        a.Left(a.X(0.46), "Results");
        a.Right(dev, "PD+DD+CD+IT");
        a.Right(mn, "Maintenance");
        a.Next();
        box.Rule();
        // An empty maintenance text leaves that cell blank; the two per-line figures use this, as
        // they are given for development only.
        auto row = [&](const std::string& label, const std::string& development, const std::string& maintenance) {
            a.Left(a.X(0.46), label);
            a.Right(dev, development);
            if (!maintenance.empty()) a.Right(mn, maintenance);
            a.Next();
        };
        row("EAF", FormatReal(r.eaf, 8, 3), FormatReal(r.maintenanceEaf, 8, 3));
        row("Nominal PM", FormatRealCommas(r.nominal, 10, 1), FormatRealCommas(r.nominalMaintenance, 10, 1));
        box.Rule();
        row("Actual PM", FormatRealCommas(r.effort, 10, 1), FormatRealCommas(r.maintenance, 10, 1));
        row("Cost (K" + currency + ")", FormatRealCommas(r.costK, 11, 1), FormatRealCommas(r.maintenanceCostK, 11, 1));
        row("Lines / PM", FormatRealCommas(r.linesPerPm, 8, 1), "");
        row(currency + " / Line", FormatRealCommas(r.costPerLine, 8, 2), "");
        const int bottom = box.Close();
        // The dividers begin at top + 1 because the outline of this box is drawn one pixel below
        // its top. They would stick out above it otherwise.
        a.VLine(a.X(0.64), top + 1, bottom);
        a.VLine(a.X(0.82), top + 1, bottom);
    }

    // Cost per person-month by phase.
    {
        static const char* const kPhases[kPhaseCount] = {"Requirements",     "Product Design",     "Detailed Design",
                                                         "Code & Unit Test", "Integration & Test", "Maintenance"};
        // Saved before the box is built, since the constructor moves y, and needed again for the
        // top of the divider.
        const int t3 = a.y + 2 * a.H;
        TArchiveBox box(a, t3, x1, x2, 1);
        a.Left(a.X(0.46), "Phase");
        a.CentredAt(a.X(0.72), x2, a.y, "Cost / Person-Month");
        a.Next();
        box.Rule();
        for (int p = 0; p < kPhaseCount; ++p) {
            a.Left(a.X(0.46), kPhases[p]);
            DrawPhaseCostRow(a, a.y, c, p);
            a.Next();
        }
        a.VLine(a.X(0.72), t3 + 1, box.Close());
    }

    // Labour distribution.
    {
        TArchiveBox box(a, a.y + 2 * a.H, x1, x2, 1);
        a.CentredAt(x1, x2, a.y, "Labor Distribution Worksheet");
        a.Next();
        box.Rule();
        const double columns[kPhaseCount] = {0.73, 0.78, 0.83, 0.88, 0.93, 0.98};
        a.Left(a.X(0.46), "Labor Class");
        for (int p = 0; p < kPhaseCount; ++p) a.Right(a.X(columns[p]), PhaseAbbreviations[p]);
        a.Next();
        box.Rule();
        for (int k = 1; k <= kLaborClassCount; ++k) {
            // The name ends before the first percentage.
            a.limit = a.X(columns[0]) - a.canvas.TextWidth("100");
            a.Left(a.X(0.46), LaborName(k));
            for (int p = 0; p < kPhaseCount; ++p)
                a.Right(a.X(columns[p]), FormatInteger(c->PhaseCosts.Percent[k - 1][p], 3));
            a.Next();
        }
        box.Close();
    }
    a.y = leftY;
    // The labour rows narrowed the limit, so it is widened to the page again along with the
    // restored y.
    a.limit = a.R - a.L;
}

void DrawComponentDetailPage(TArchiveLayout& a, TComponentNode* c)
{
    // Identity.
    {
        TArchiveBox box(a, a.y, a.L, a.R - a.L, 1);
        const int label = a.X(0.01), value = a.X(0.15);
        a.Left(label, "Parent:");
        // A component without a parent keeps the line, with its value left empty, so the lines
        // below do not shift.
        if (c->Links.Parent) a.Left(value, CharsToStr(c->Links.Parent->Name, kNameLength));
        a.Next();
        a.Left(label, "Description:");
        a.Left(value, Comment(c->Comment));
        a.Next();
        const int16_t first = GetFirstIncrement(c), last = GetLastIncrement(c);
        std::string increments = StripLeadingBlanks(FormatInteger(first, 2));
        // A component developed within one increment prints a single number, such as "3"; one that
        // spans several prints a range, such as "2 to 5".
        if (last != first) increments += " to " + StripLeadingBlanks(FormatInteger(last, 2));
        a.Left(label, "Increment");
        a.Left(value, increments);
        a.Next();
        box.Close();
    }

    // Cost drivers, on the left; the other boxes stand at their right.
    const int t2 = a.y + a.P + a.H;
    const int heading = a.y + 3 * a.G + a.H;
    TArchiveBox box(a, t2, a.L, a.X(0.42), 1);
    a.y = heading;
    a.Left(a.X(0.02), "Cost Driver");
    a.Right(a.X(0.3), "Development");
    a.Right(a.X(0.4), "Maint.");
    a.Next();
    box.Rule();
    for (int slot = 0; slot < kDriverSlotCount; ++slot) {
        DrawCostDriverRow(a, c, slot);
        a.Next();
    }
    box.Close();
    // Comes after the left box is complete, since it saves y on entry and restores it. The shared
    // top t2 makes the first boxes of both columns start level.
    DrawDetailRightColumn(a, c, t2);
}

// ---- Sizing summary page --------------------------------------------------------

std::string SizeText(int32_t size) { return StripLeadingBlanks(FormatIntegerCommas(size, 8)); }

// The text of a reuse setting code; "*" for an inherited one. Only the
// maintenance forms can be the same as development (code 1).
std::string SettingText(uint8_t code, const char* const (&texts)[9], bool maintenance = false)
{
    if (code == kReuseSameAsDev) return maintenance ? "Same as Development Mode" : "";
    return code < 9 && texts[code] ? texts[code] : "";
}

// The tables are indexed by the stored setting code, so the null entries must keep their places.
// Closing a gap would shift the descriptions after it to other codes.
const char* const kAssessmentTexts[9] = {"*",
                                         nullptr,
                                         nullptr,
                                         "No Assessment or Assimilation Required",
                                         "Basic module Search and Documentation",
                                         "Some module Test & Evaluation, Documentation",
                                         "Considerable module Test, Evaluation, Documentation",
                                         "Extensive module Test & Evaluation, Documentation",
                                         nullptr};
// Used for adaptation and maintenance alike; code 6, for instance, prints "Reasonable structure,
// moderately good comments."
const char* const kUnderstandingTexts[9] = {"*",
                                            nullptr,
                                            nullptr,
                                            nullptr,
                                            "Strong Modularity, high cohesion, information hiding.",
                                            "High cohesion, low coupling, well commented.",
                                            "Reasonable structure, moderately good comments.",
                                            "Low cohesion, high coupling, some useful comments.",
                                            "Very low cohesion, spaghetti code, obscure code."};
const char* const kUnfamiliarityTexts[9] = {"*",
                                            nullptr,
                                            nullptr,
                                            "Completely familiar",
                                            "Mostly familiar",
                                            "Somewhat familiar",
                                            "Considerably familiar",
                                            "Mostly unfamiliar",
                                            "Completely unfamiliar"};

// A line of a reuse setting: its value ending at x(0.38), "%" after a
// percentage, and the text of its setting code.
void ReuseLine(TArchiveLayout& a, const char* label, const std::string& value, bool percent,
               const std::string& setting)
{
    a.Left(a.X(0.01), label);
    a.Right(a.X(0.38), value);
    if (percent) a.Left(a.X(0.39), "%");
    // The setting is cut at the right side of the box if it is too long, and an empty one leaves
    // the rest of the line blank.
    a.Left(a.X(0.42), setting);
    a.Next();
}

// The next box starts G + H below the position after the previous one.
int NextBoxTop(const TArchiveLayout& a) { return a.y + a.G + a.H; }

// The box has two columns drawn one after the other: the left one first, then y goes back to the
// first line for the right one. Both are six lines long when the sizing method is found in the
// table, and the box is closed from the end of the left column.
void DrawSizingBox(TArchiveLayout& a, TComponentNode* c)
{
    const std::string method = SizingMethodName(c);
    const bool parent = method == "Subc";
    // The short method name tells whether the size comes from subcomponents, while adaptation and
    // function points are recognised by their own flags. The lines below use these three tests to
    // put "n/a" beside sources that do not apply.
    const bool adapted = c->Adaptation.InUse != 0;
    const bool counted = c->FunctionPoints.InUse != 0;
    TArchiveBox box(a, a.y - a.G);
    box.Title("Sizing Summary");
    box.Rule();
    const int first = a.y;

    const int label = a.X(0.01), value = a.X(0.31);
    auto left = [&](const char* text, const std::string& v) {
        a.Left(label, text);
        a.Left(value, v);
        a.Next();
    };
    static const char* const kMethods[][2] = {
        {"Subc", "Subcomponents"}, {"FPs", "Function Points"}, {"Adapt", "Adaptation"}, {"SLOC", "SLOC"}};
    for (const auto& m : kMethods)
        if (method == m[0]) left("Sizing Method:", m[1]);
    a.Next();
    // The SLOC line has a figure only if none of the other three sources applies. A component
    // sized by subcomponents takes its figure from GetComponentDsi, the others from
    // ComputeComponentDsi.
    left("Size from SLOC:", parent || adapted || counted ? "n/a" : SizeText(ComputeComponentDsi(c)));
    left("Size from Adaptation:", adapted ? SizeText(ComputeComponentDsi(c)) : "n/a");
    left("Size from Function Points:", counted ? SizeText(ComputeComponentDsi(c)) : "n/a");
    left("Size from Subcomponents:", parent ? SizeText(GetComponentDsi(c)) : "n/a");
    const int after = a.y;

    a.y = first;
    const int rl = a.X(0.5), rv = a.X(0.99);
    a.Left(rl, "Size before Breakage:");
    a.Right(rv, parent ? std::string("n/a") : FormatIntegerCommas(ComputeComponentDsi(c), 8));
    a.Next();
    // The note may be absent but its line is always passed over, which keeps the breakage line at
    // the same height for every component.
    if (parent) a.Left(rl, "Breakage is applied at subcomponent level");
    a.Next();
    a.Next();
    a.Left(rl, "Breakage (BRAK):");
    if (c->Breakage.Inherit) a.Left(a.X(0.92), "*");
    a.Right(rv, FormatInteger(GetBreakagePercent(c), 3));
    a.Next();
    a.Next();
    a.Left(rl, "Size used in estimating equations:");
    a.Right(rv, FormatIntegerCommas(GetComponentDsi(c), 8));
    // Goes back to the end of the left column; the last line on the right was not followed by
    // Next.
    a.y = after;
    box.Close();
}

void DrawAdaptationBox(TArchiveLayout& a, TComponentNode* c)
{
    TArchiveBox box(a, NextBoxTop(a));
    box.Title("Adaptation");
    box.Rule();
    const int first = a.y;
    const int label = a.X(0.01);
    struct TPercent {
        const char* label;
        bool inherited;
        int value;
    };
    // The modification arrays hold code at 0, design at 1 and integration at 2, while the page
    // lists design first. The inherit flag and the value of a row must use the same index.
    const TPercent percents[4] = {
        {"Percent Design Modified:", c->Modification.Inherit[1] != 0, GetModificationPercent(c, 1)},
        {"Percent Code Modified:", c->Modification.Inherit[0] != 0, GetModificationPercent(c, 0)},
        {"Percent Integration Required:", c->Modification.Inherit[2] != 0, GetModificationPercent(c, 2)},
        {"Conversion Planning Increment:", c->Cpi.Inherit != 0, GetCpi(c)},
    };
    for (const TPercent& p : percents) {
        a.Left(label, p.label);
        if (p.inherited) a.Left(a.X(0.39), "*");
        a.Right(a.X(0.45), StripLeadingBlanks(FormatInteger(p.value, 3)));
        a.Left(a.X(0.46), "%");
        a.Next();
    }
    a.Next();
    ReuseLine(a, "Assessment & Assimilation:", FormatInteger(GetAssessmentIncrement(c), 2), true,
              SettingText(c->AssessmentSetting.Code, kAssessmentTexts));
    ReuseLine(a, "Software Understanding:", FormatInteger(GetSoftwareUnderstanding(c), 2), true,
              SettingText(c->UnderstandingSetting.Code, kUnderstandingTexts));
    ReuseLine(a, "Unfamiliarity with Software:", FormatReal(GetUnfamiliarity(c), 4, 2), false,
              SettingText(c->UnfamiliaritySetting.Code, kUnfamiliarityTexts));
    const int after = a.y;

    // The two line counts go beside the first two percentages. Being shorter than the left column,
    // they have no effect on the height of the box.
    a.y = first;
    a.Left(a.X(0.5), "Lines Being Adapted:");
    a.Right(a.X(0.99), FormatIntegerCommas(c->Adaptation.Adsi, 8));
    a.Next();
    a.Left(a.X(0.5), "Newly Created Lines:");
    a.Right(a.X(0.99), FormatIntegerCommas(c->Adaptation.Ndsi, 8));
    a.y = after;
    box.Close();
}

// Holds three parts divided by rules: the counts by type and complexity, the totals with their
// adjustment, and the degrees of influence. The column dividers belong to the first part only, so
// they run from rule to rule and not to the bottom.
void DrawFunctionPointBox(TArchiveLayout& a, TComponentNode* c)
{
    TArchiveBox box(a, NextBoxTop(a));
    box.Title("Function Points");
    const int dividersFrom = box.Rule();
    const double columns[kComplexityCount] = {0.55, 0.77, 0.99};
    for (int x = 0; x < kComplexityCount; ++x) a.Right(a.X(columns[x]), ComplexityNames[x]);
    a.Next();
    for (int t = 0; t < kFunctionTypeCount; ++t) {
        a.Left(a.X(0.01), FunctionTypeNames[t]);
        for (int x = 0; x < kComplexityCount; ++x)
            a.Right(a.X(columns[x]), FormatInteger(c->FunctionPoints.Counts[t][x], 3));
        a.Next();
    }
    const int dividersTo = box.Rule();
    for (double f : {0.36, 0.58, 0.8}) a.VLine(a.X(f), dividersFrom, dividersTo);

    const int label = a.X(0.01), value = a.X(0.45), mark = a.X(0.47), note = a.X(0.55);
    const float unadjusted = static_cast<float>(GetUnadjustedFunctionPoints(c));
    const float factor = GetComplexityAdjustmentFactor(c);
    a.Left(label, "UnAdjusted Function Points:");
    a.Right(value, FormatRealCommas(unadjusted, 6, 0));
    a.Next();
    a.Left(label, "Complexity Adjustment Factor:");
    a.Right(value, FormatReal(factor, 4, 2));
    // The star ends just right of the value, at 0.47 against 0.45, and so does not disturb the
    // alignment of the numbers.
    if (c->Complexity.Inherit) a.Right(mark, "*");
    if (c->Complexity.FromFactors) a.Left(note, "From Processing Complexity Factors");
    a.Next();
    a.Left(label, "Adjusted Function Points:");
    // The product is taken in double and narrowed once for printing, without decimals: 120 points
    // with a factor of 1.05 print as 126.
    a.Right(value, FormatRealCommas(static_cast<float>(unadjusted * static_cast<double>(factor)), 6, 0));
    a.Next();
    a.Left(label, "Lines per Function Point:");
    a.Right(value, FormatInteger(GetDsiPerFunctionPoint(c), 3));
    if (c->DsiPerFp.Inherit) a.Right(mark, "*");
    const std::string language = ComponentLanguageName(c);
    // The language is optional, and without a name the whole note is left out, label included.
    if (!language.empty()) a.Left(note, "Language: " + StripTrailingBlanks(language));
    a.Next();
    box.Rule();

    struct TFactorPair {
        const char* left;
        int l;
        const char* right;
        int r;
    };
    // Factors by their stored place (0..13).
    static constexpr TFactorPair kPairs[7] = {
        {"Data Communications", 0, "Online Update", 5},     {"Distributed Function", 1, "Complex Processing", 6},
        {"Performance", 2, "Code Reusability", 7},          {"Heavily Used Config", 3, "Installation Ease", 8},
        {"High Transaction Rate", 4, "Operational Ease", 9}, {"Online Data Entry", 10, "Multiple Sites", 12},
        {"End User Efficiency", 11, "Facilitate Change", 13},
    };
    // The pairs follow the layout of the page, not the stored order: places 10 and 11 are on the
    // left, 12 and 13 on the right. Each of the fourteen places occurs once, and a label moved to
    // another row has to take its number along.
    for (const TFactorPair& p : kPairs) {
        a.Left(label, p.left);
        a.Right(value, FormatReal(DegreeOfInfluence(c, p.l), 4, 2));
        a.Left(a.X(0.5), p.right);
        a.Right(a.X(0.99), FormatReal(DegreeOfInfluence(c, p.r), 4, 2));
        a.Next();
    }
    box.Close();
}

void DrawMaintenanceBox(TArchiveLayout& a, TComponentNode* c)
{
    // The style selects both the maintained size and the note beside it; a value other than 0 or 1
    // prints no note.
    const uint8_t style = CurrentEstimate->MaintenanceStyle;
    TArchiveBox box(a, NextBoxTop(a));
    box.Title("Maintenance");
    box.Rule();
    const int label = a.X(0.01);
    a.Left(label, "Size of Component being Maintained:");
    a.Right(a.X(0.54), SizeText(GetSizeMaintained(c, style)));
    if (style == 1)
        a.Left(a.X(0.58), "COCOMO II style Calculations.");
    else if (style == 0)
        a.Left(a.X(0.58), "COCOMO 81 style Calculations.");
    a.Next();
    a.Next();
    ReuseLine(a, "Software Understanding:", FormatInteger(GetMaintenanceUnderstanding(c), 2), true,
              SettingText(c->MaintenanceUnderstandingSetting.Code, kUnderstandingTexts, true));
    ReuseLine(a, "Unfamiliarity with Software:", FormatReal(GetMaintenanceUnfamiliarity(c), 4, 2), false,
              SettingText(c->MaintenanceUnfamiliaritySetting.Code, kUnfamiliarityTexts, true));
    // This factor has no descriptive settings, so the setting column carries just the star of an
    // inherited value.
    ReuseLine(a, "Annual Maint. Change Factor:", FormatInteger(GetAmcf(c), 3), true, c->Amcf.Inherit ? "*" : "");
    a.Next();
    a.Left(label, "Percentage Annual Change Traffic (PACT):");
    a.Right(a.X(0.54), FormatInteger(GetPact(c), 3));
    a.Left(a.X(0.55), "%");
    if (c->Pact.Inherit) a.Left(a.X(0.58), "*");
    a.Next();
    box.Close();
}

void DrawSizingSummaryPage(TArchiveLayout& a, TComponentNode* c)
{
    DrawSizingBox(a, c);
    DrawAdaptationBox(a, c);
    DrawFunctionPointBox(a, c);
    DrawMaintenanceBox(a, c);
    // Draws the page frame nearer to the last box. The bottom passed to it is then H - 2 G below
    // the outline, which is 8 pixels with G = 4 and H = 16.
    a.y -= 2 * a.G;
}

}  // namespace

int16_t ArchivePageCount()
{
    int n = 0;
    // The list ends with a null entry, and the list pointer itself may be null, which counts as no
    // components. Four components give 2 * 4 + 3 = 11 pages; with none, the three general pages
    // remain.
    for (TComponentNode** p = ComponentOrder.Tree; p && *p; ++p) ++n;
    return CheckedCast<int16_t>(2 * n + 3);
}

TComponentNode* ArchivePageComponent(int16_t page)
{
    if (page < 4) return nullptr;
    // Whole-number division maps both pages of a component to one entry, counted from 1: pages 4
    // and 5 give 1, pages 6 and 7 give 2. The loop walks the list instead of indexing it, so a
    // page past the end gives null.
    const int entry = (page - 2) / 2;
    int k = 1;
    for (TComponentNode** p = ComponentOrder.Tree; p && *p; ++p, ++k)
        if (k == entry) return *p;
    return nullptr;
}

void DrawArchivePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                     int16_t& lastPage, int16_t& usedHeight)
{
    lastPage = ArchivePageCount();
    // The count is at least 3, so the range is valid even for an empty estimate. The clamp also
    // guarantees a component for each page above 3, since the last page, 2 n + 3, maps to entry n.
    // The template argument is needed because the literal 1 is an int.
    page = std::clamp<int16_t>(page, 1, lastPage);
    TEstimate& e = *CurrentEstimate;
    // DrawReportPage puts the current component back afterwards.
    TComponentNode* const c = ArchivePageComponent(page);
    // Set before the header is drawn, as the header is handed the estimate. On the first three
    // pages there is no component and the current one becomes null.
    e.Current = c;
    const int y0 = DrawReportHeader(canvas, rect, clWhite, clWhite, &e, kwARCHIVE, page, headers, page > 3, printing);
    TArchiveLayout a(canvas, y0);
    // Efforts above 10000 in total are printed without decimals. Only the breakage table of page 2
    // uses this.
    const int decimals = PhaseRangeEffort(0, 4) <= 10000 ? 1 : 0;

    if (page == 1) {
        DrawArchiveModelPage(a);
    } else if (page == 2) {
        DrawIncrementPhasing(a);
        DrawBreakageEffort(a, decimals);
    } else if (page == 3) {
        DrawLaborCostWorksheet(a);
    } else if (page % 2 == 0) {
        DrawComponentDetailPage(a, c);
    } else {
        DrawSizingSummaryPage(a, c);
    }
    // Relies on each body leaving y at the end of its last box, less any correction it made for
    // the frame.
    usedHeight = DrawPageFrame(canvas, y0 + 1, a.y + a.P + a.H);
}
