// The machinery every drawn report page uses: the page contract and the
// routines by report code, DrawReportPage, the page header with the shared
// metrics, the two report fonts and the three ways of placing a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reports/report_canvas.h"

struct TEstimate;

// Set by DrawReportHeader for the page being drawn, read by the page routines.
struct TReportMetrics {
    int16_t LeftMargin = 0;
    int16_t LineGap = 0;
    int16_t RightEdge = 0;
    int16_t LineHeight = 0;
};
extern TReportMetrics ReportMetrics;

// Date (a blank and eight characters) and time ("hh:mm:ss") of the page
// headers; StampReportTime sets both before a window page is drawn and
// before a report is printed (from ReportClockOverride when a test set it).
extern std::string ReportPageDateText;
extern std::string ReportPageTimeText;
void StampReportTime();

// The page routine of a report: draws page min(page, last page) of
// CurrentEstimate's report, with ComponentOrder listed for it; sets the
// number of pages the report has now and the y just below the lowest thing
// drawn.
using ReportPageRoutine = void (*)(int16_t page, bool headers, bool printing, TReportCanvas& canvas,
                                   TRect rect, int16_t& lastPage, int16_t& usedHeight);

// The routine of a report code; nullptr when the report has no drawn page.
ReportPageRoutine FindReportPageRoutine(uint8_t code);
// Puts a routine in place of the code's own (nullptr: the code's own again).
// For tests that need a report of a given shape.
void RegisterReportPage(uint8_t code, ReportPageRoutine routine);

// Draws one page of the estimate's report on the canvas: the estimate is
// current and its components listed only for the call; CurrentEstimate,
// the estimate's current component and ComponentOrder are put back however
// the routine ends. A code without a page routine draws nothing and gives
// last page 1 and used height 0.
void DrawReportPage(TEstimate* estimate, uint8_t code, int16_t page, bool headers, bool printing,
                    TReportCanvas& canvas, const TRect& rect, int16_t& lastPage, int16_t& usedHeight);

// The page header: sets ReportMetrics, fills the page and, with headers,
// draws the title box, the estimate box and (componentBox) the box of
// CurrentEstimate's current component. Returns the y below which the body
// goes (-1 without headers).
int16_t DrawReportHeader(TReportCanvas& canvas, const TRect& rect, TColor bodyColor, TColor headerColor,
                         const TEstimate* estimate, uint8_t code, int16_t page, bool headers,
                         bool componentBox, bool printing);
// The outline of a box from (x1, y1) to (x2, y2), both corners on it, drawn
// top, right, bottom, left with the pen.
void DrawOutline(TReportCanvas& canvas, int x1, int y1, int x2, int y2);
// Called right after a page frame's outline is drawn; draws nothing.
void EndBox(TReportCanvas& canvas);
// A page's frame below its header: the outline from (0, top) to
// (RightEdge - 1, bottom), then EndBox. Returns the used height, bottom + 1.
int16_t DrawPageFrame(TReportCanvas& canvas, int top, int bottom);
// A rule across the page at y, from 0 to RightEdge - 1.
void DrawRule(TReportCanvas& canvas, int y);
// A column of a page: Round(origin + f x span), in 16 bits.
int16_t PageColumn(double f, int origin, int span);
// A column between the margins: LeftMargin + Round(f x W), W being
// RightEdge - 2 LeftMargin (so a half rounds on f x W alone).
int16_t MarginColumn(double f);

// The body font (black) and the title font (blue on screen, black printed).
void SetReportFont(TReportCanvas& canvas);
void SetReportTitleFont(TReportCanvas& canvas);

// Text with its left edge at x, its top at y.
void TextOutLeft(TReportCanvas& canvas, int x, int y, std::string_view text);
// Text ending at x.
void TextOutRight(TReportCanvas& canvas, int x, int y, std::string_view text);
// Text centred between x1 and x2 (starting at x1 when x2 <= x1).
void TextOutCentered(TReportCanvas& canvas, int x1, int x2, int y, std::string_view text);
