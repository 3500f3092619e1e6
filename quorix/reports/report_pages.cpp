/*
 * Turns a report code into a drawn page and supplies the drawing helpers that page routines build
 * on. DrawReportPage finds the routine, makes the wanted estimate current, lists its components,
 * runs the routine and then restores the earlier state. A routine is expected to call
 * DrawReportHeader early, because that call measures the fonts into the global ReportMetrics,
 * which DrawPageFrame, DrawRule and MarginColumn read afterwards. Since the metrics,
 * CurrentEstimate and the component list are shared globals, one page has to be finished before
 * another is started.
 */
#include "reports/report_pages.h"

#include <array>

#include "core/checked.h"
#include "core/fixed_texts.h"
#include "core/keyword_codes.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/inherit.h"
#include "engine/sizing.h"
#include "reports/archive_pages.h"
#include "reports/catalogue.h"
#include "reports/compare_page.h"
#include "reports/detail_page.h"
#include "reports/graph_pages.h"
#include "reports/increment_pages.h"
#include "reports/report_output.h"
#include "reports/tabular_pages.h"
#include "reports/text_page.h"
#include "reports/writer_frame.h"

TReportMetrics ReportMetrics;
// DrawReportHeader prints these two texts as they stand, so pages drawn between two
// StampReportTime calls carry the same date and time.
std::string ReportPageDateText;
std::string ReportPageTimeText;

namespace {

// The drawn reports, by code: each family of pages adds its cases here. A
// report without one opens a window that shows no page.
ReportPageRoutine BuiltInPageRoutine(uint8_t code)
{
    switch (code) {
    case kwACTIVITY: return DrawActivityPage;
    case kwARCHIVE: return DrawArchivePage;
    case kwMILESTONES: return DrawMilestoneChartPage;
    case kwESTCOMPARE: return DrawEstComparePage;
    case kwCOMPONENT: return DrawComponentDataPage;
    case kwCOST: return DrawCostProfilePage;
    case kwCBREAKAGE: return DrawCBreakagePage;
    case kwEBREAKAGE: return DrawEBreakagePage;
    case kwGCOST: return DrawGCostPage;
    case kwGSTAFF: return DrawGStaffPage;
    case kwGMILESTONES: return DrawGMilestonesPage;
    case kwINCDETAILS: return DrawIncDetailsPage;
    case kwINCSUMMARY: return DrawIncSummaryPage;
    case kwDETAILS: return DrawDetailsPage;
    case kwSTAFF: return DrawStaffingProfilePage;
    case kwNAMES: return DrawNamesPage;
    case kwSCHEDULE: return DrawSchedulePage;
    case kwSIZING: return DrawSizingPage;
    case kwSTRUCTURE: return DrawStructurePage;
    default:
        return nullptr;
    }
}

// Indexed directly by code: 256 entries cover the whole range of uint8_t, so no bounds check is
// needed. A null entry means that the built-in routine applies.
std::array<ReportPageRoutine, 256> PageOverrides{};

// CurrentEstimate's component lists again, after the keeper put it back.
struct TRelistOnExit {
    ~TRelistOnExit()
    {
        // The restored estimate may be null or have no root, and then there is nothing to list.
        if (CurrentEstimate && CurrentEstimate->Root) ListComponents();
    }
};

}  // namespace

void StampReportTime()
{
    ReadReportClock(ReportPageDateText, ReportPageTimeText);
}

ReportPageRoutine FindReportPageRoutine(uint8_t code)
{
    return PageOverrides[code] ? PageOverrides[code] : BuiltInPageRoutine(code);
}

void RegisterReportPage(uint8_t code, ReportPageRoutine routine)
{
    PageOverrides[code] = routine;
}

void DrawReportPage(TEstimate* estimate, uint8_t code, int16_t page, bool headers, bool printing,
                    TReportCanvas& canvas, const TRect& rect, int16_t& lastPage, int16_t& usedHeight)
{
    // Both results are set before the early return, so a caller gets usable values even when
    // nothing is drawn.
    lastPage = 1;
    usedHeight = 0;
    const ReportPageRoutine routine = FindReportPageRoutine(code);
    if (!routine || !estimate || !estimate->Root) return;
    // Declared first, so it runs after the keeper has put everything back.
    TRelistOnExit relist;
    TCurrentEstimateKeeper keeper;
    // Keep has to run before the assignment below, while CurrentEstimate still holds the value to
    // be put back.
    keeper.Keep(estimate);
    CurrentEstimate = estimate;
    // ListComponents takes no argument and works from CurrentEstimate, so it must follow the
    // switch.
    ListComponents();
    routine(page, headers, printing, canvas, rect, lastPage, usedHeight);
}

void SetReportFont(TReportCanvas& canvas)
{
    canvas.SetFont(TReportFont::Body);
    canvas.SetFontColor(clBlack);
}

void SetReportTitleFont(TReportCanvas& canvas)
{
    canvas.SetFont(TReportFont::Title);
    canvas.SetFontColor(canvas.Printing() ? clBlack : clBlue);
}

void TextOutLeft(TReportCanvas& canvas, int x, int y, std::string_view text)
{
    canvas.TextOut(x, y, text);
}

void TextOutRight(TReportCanvas& canvas, int x, int y, std::string_view text)
{
    // The width is measured in the font now selected, so the font must be set before the call.
    // With x = 500 and a text 80 wide, drawing starts at 420.
    canvas.TextOut(x - canvas.TextWidth(text), y, text);
}

void TextOutCentered(TReportCanvas& canvas, int x1, int x2, int y, std::string_view text)
{
    const int span = x2 - x1;
    // A text wider than the span sticks out on both sides: with a span of 100 and a width of 140
    // it starts 20 to the left of x1.
    canvas.TextOut(span > 0 ? x1 + (span - canvas.TextWidth(text)) / 2 : x1, y, text);
}

void DrawOutline(TReportCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y1);
    canvas.LineTo(x2, y2);
    canvas.LineTo(x1, y2);
    canvas.LineTo(x1, y1);
}

void EndBox(TReportCanvas& canvas)
{
    (void)canvas;
}

int16_t DrawPageFrame(TReportCanvas& canvas, int top, int bottom)
{
    // The right side is drawn at RightEdge - 1 to stay inside the page: a width of 800 puts it at
    // 799.
    DrawOutline(canvas, 0, top, ReportMetrics.RightEdge - 1, bottom);
    EndBox(canvas);
    return CheckedCast<int16_t>(bottom + 1);
}

void DrawRule(TReportCanvas& canvas, int y)
{
    canvas.MoveTo(0, y);
    canvas.LineTo(ReportMetrics.RightEdge - 1, y);
}

int16_t PageColumn(double f, int origin, int span)
{
    // The origin is added before rounding, unlike in MarginColumn, so the two can differ when a
    // value falls on a half.
    return CheckedRound<int16_t>(origin + f * span);
}

int16_t MarginColumn(double f)
{
    const int lm = ReportMetrics.LeftMargin;
    // With LeftMargin 20 and RightEdge 800 the width between the margins is 760, so f = 0.16 gives
    // 121.6, rounded to 122, and the column lies at 142.
    return CheckedCast<int16_t>(lm + CheckedRound<int>(f * (ReportMetrics.RightEdge - 2 * lm)));
}

int16_t DrawReportHeader(TReportCanvas& canvas, const TRect& rect, TColor bodyColor, TColor headerColor,
                         const TEstimate* estimate, uint8_t code, int16_t page, bool headers,
                         bool componentBox, bool printing)
{
    TReportMetrics& m = ReportMetrics;
    // 1 to 3: the metrics.
    m.RightEdge = CheckedCast<int16_t>(rect.Right);
    // The margin and the line gap are measured in the title font, the line height in the body
    // font. Moving a measurement across a font change would shift the layout of the pages that use
    // it.
    SetReportTitleFont(canvas);
    m.LeftMargin = CheckedRound<int16_t>(1.25 * canvas.TextWidth("M"));
    // Dividing before multiplying keeps the gap even: a height of 20 gives 20 / 11 = 1, then 2. A
    // height below 11 gives 0.
    m.LineGap = CheckedCast<int16_t>(canvas.TextHeight("Sample Text") / 11 * 2);
    SetReportFont(canvas);
    m.LineHeight = CheckedCast<int16_t>(canvas.TextHeight("Sample Text"));
    canvas.SetBrushStyle(TBrushStyle::Solid);

    // 4.
    if (!headers) {
        canvas.SetBrushColor(bodyColor);
        canvas.FillRect(rect);
        // The metrics are already set here, so pages without headers can use them too. With -1
        // returned, a frame starting one below the header starts at 0.
        return -1;
    }

    // 5.
    if (printing) headerColor = clLightGray;
    canvas.SetBrushColor(headerColor);
    // The whole page gets the header colour first; step 9 then paints the body colour over the
    // lower part, which leaves the header band.
    canvas.FillRect(rect);
    canvas.SetPenColor(clBlack);
    canvas.SetFontColor(clBlack);
    const int16_t lm = m.LeftMargin, lg = m.LineGap, re = m.RightEdge, lh = m.LineHeight;
    const int16_t inner = CheckedSub(re, lm);
    const int16_t c1 = CheckedRound<int16_t>(0.24 * re);
    const int16_t c2 = CheckedRound<int16_t>(0.47 * re);
    const int16_t c3 = CheckedRound<int16_t>(0.63 * re);
    const int16_t threeHalfGaps = CheckedCast<int16_t>(CheckedMul(lg, int16_t{3}) / 2);
    // Here y is the top of a box's last text row. With LineGap 4, LineHeight 16 and y = 40 the box
    // ends at 62, and nextBox puts the following text at 68, one and a half gaps below that edge.
    auto boxBottom = [&](int16_t y) { return CheckedAdd(CheckedAdd(y, threeHalfGaps), lh); };
    auto nextBox = [&](int16_t y) {
        return CheckedAdd(CheckedAdd(y, CheckedMul(lg, int16_t{3})), lh);
    };

    // Without an estimate or a model the labels are still drawn and only their values are left
    // out.
    const TCalcModel* model = estimate ? estimate->Model : nullptr;
    const std::string estimateName = estimate ? FixedToStr(estimate->Name) : std::string();

    // 6. Title box.
    int16_t y = CheckedMul(lg, int16_t{2});
    SetReportTitleFont(canvas);
    TextOutCentered(canvas, lm, inner, y, estimateName + " - " + ReportTitle(code));
    // This height must be taken while the title font is still selected, so the step comes before
    // SetReportFont.
    y = CheckedAdd(CheckedAdd(y, lg), CheckedCast<int16_t>(canvas.TextHeight("Title")));
    SetReportFont(canvas);
    TextOutLeft(canvas, lm, y, GetProgramTitle());
    TextOutCentered(canvas, lm, inner, y, ReportPageDateText + "      " + ReportPageTimeText);
    // The number is printed as passed in, so a page routine must limit it to the last page before
    // calling.
    TextOutRight(canvas, inner, y, "Page: " + FormatInteger(page, 4));
    const int16_t b1 = boxBottom(y);
    DrawOutline(canvas, 0, 0, re - 1, b1);

    // 7. Estimate box.
    y = nextBox(y);
    TextOutLeft(canvas, lm, y, "Estimate Name:");
    if (estimate) TextOutLeft(canvas, c1, y, CharsToStr(estimate->Name, kNameLength));
    TextOutLeft(canvas, c2, y, "Estimate ID:");
    if (estimate) TextOutLeft(canvas, c3, y, GetEstimateId(estimate));
    y = CheckedAdd(y, lh);
    TextOutLeft(canvas, lm, y, "Model Name:");
    if (model) TextOutLeft(canvas, c1, y, CharsToStr(model->Name, kModelNameLength));
    TextOutLeft(canvas, c2, y, "Model ID:");
    if (model) {
        TextOutLeft(canvas, c3, y, CharsToStr(model->ID, kModelIdLength));
        TextOutRight(canvas, inner, y, "Process Model: " + ModelTypeShort(model->EquationFamily));
    }
    // Family 2 drops the mode and calculations row, which makes the box one line shorter. A
    // missing model does not count as family 2, so the row stays.
    const bool cocomoII = model && model->EquationFamily == 2;
    if (!cocomoII) {
        y = CheckedAdd(y, lh);
        TextOutLeft(canvas, lm, y, "Development Mode:");
        if (estimate) TextOutLeft(canvas, c1, y, ModeNameLeft(estimate->DevelopmentMode, cocomoII));
        TextOutLeft(canvas, c2, y, "Calculations:");
        if (estimate) TextOutLeft(canvas, c3, y, CalcModeName(estimate->CalcMode));
    }
    const int16_t b2 = boxBottom(y);
    // Starting at b1 + 1 keeps this outline from being drawn over the bottom line of the title
    // box.
    DrawOutline(canvas, 0, b1 + 1, re - 1, b2);
    int16_t yOut = b2;

    // 8. Component box: the current component of the report's estimate.
    TComponentNode* c = CurrentEstimate ? CurrentEstimate->Current : nullptr;
    // When the box is skipped, yOut stays at the bottom of the estimate box and the body moves up
    // accordingly.
    if (componentBox && c) {
        y = nextBox(y);
        TextOutLeft(canvas, lm, y, "Component Name:");
        TextOutLeft(canvas, c1, y, CharsToStr(c->Name, kNameLength));
        TextOutLeft(canvas, c2, y, "Component ID:");
        TextOutLeft(canvas, c3, y, GetComponentId(c));
        y = CheckedAdd(y, lh);
        TextOutLeft(canvas, lm, y, "Component Size:");
        TextOutLeft(canvas, c1, y, StripLeadingBlanks(FormatIntegerCommas(GetComponentDsi(c), 8)));
        TextOutLeft(canvas, c2, y, "Level:");
        TextOutLeft(canvas, c3, y, StripLeadingBlanks(FormatInteger(c->Level, 3)));
        const int16_t b3 = boxBottom(y);
        DrawOutline(canvas, 0, b2 + 1, re - 1, b3);
        yOut = b3;
    }

    // 9. The body.
    canvas.SetBrushColor(bodyColor);
    // Starting three below the last box leaves a narrow strip of the header colour between that
    // box and the body.
    canvas.FillRect(TRect{0, yOut + 3, re, rect.Bottom});
    return yOut;
}
