// The three graphs drawn on a report page: staffing and cost against time
// as stacked bars of 68 time slots, and the milestones of each increment as
// one bar per phase. Page routines of the page contract
// (reports/report_pages.h).
#pragma once

#include <cstdint>

#include "reports/report_canvas.h"

void DrawGCostPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                   int16_t& lastPage, int16_t& usedHeight);
void DrawGStaffPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                    int16_t& lastPage, int16_t& usedHeight);
void DrawGMilestonesPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                         int16_t& lastPage, int16_t& usedHeight);

inline constexpr int kGraphSlots = 68;

// Step of the month axis of CurrentEstimate in months; 0 for no ticks.
int16_t MonthTickStep();
// Step of the value axis whose largest value is v; 0 for no ticks.
int16_t ValueTickStep(float v);

// The note a graph writes on a page too narrow for its slots.
inline constexpr const char* kGraphTooNarrowNote = "The page is too narrow for this graph.";
