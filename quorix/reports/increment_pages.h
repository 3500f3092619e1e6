// The increment reports drawn on report pages: Cost & Breakage and Effort &
// Breakage (one page per increment, its leaf components), Increment Summary
// (one row per increment) and Increment Detail (one page per increment, its
// phases). Page routines of the page contract (reports/report_pages.h).
#pragma once

#include <cstdint>

#include "reports/report_canvas.h"

void DrawCBreakagePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                       int16_t& lastPage, int16_t& usedHeight);
void DrawEBreakagePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                       int16_t& lastPage, int16_t& usedHeight);
void DrawIncSummaryPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                        int16_t& lastPage, int16_t& usedHeight);
void DrawIncDetailsPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                        int16_t& lastPage, int16_t& usedHeight);
