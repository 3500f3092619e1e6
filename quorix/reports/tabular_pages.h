// The reports drawn as tables: Size, Schedule, Component Structure,
// Activity and Estimate Names. Page routines of the page contract
// (reports/report_pages.h).
#pragma once

#include <cstdint>

#include "reports/report_canvas.h"

struct TEstimate;

void DrawSizingPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                    int16_t& lastPage, int16_t& usedHeight);
void DrawSchedulePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                      int16_t& lastPage, int16_t& usedHeight);
void DrawStructurePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                       int16_t& lastPage, int16_t& usedHeight);
void DrawActivityPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                      int16_t& lastPage, int16_t& usedHeight);
void DrawNamesPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                   int16_t& lastPage, int16_t& usedHeight);

// Pages of the Estimate Names report: four loaded estimates a page.
int16_t NamesPageCount();
// The estimates of a page (1..NamesPageCount), nil after the last.
void GetNamesPageEstimates(int16_t page, TEstimate* list[4]);
