// The window page of a report that has only a text form (Milestone Chart,
// Component Data, Cost Profile and Staffing Profile): its text report's
// lines in the fixed-width face, one window page a printed page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reports/report_canvas.h"

// The lines of each printed page of the current estimate's text report of
// the code, without the five header lines of a page. Empty when the code
// has no such report or the results are stale (a page never calculates).
std::vector<std::vector<std::string>> CaptureTextReportPages(uint8_t code);

// Draws page min(page, last page) of the text report of the code below the
// page header.
void DrawTextReportPage(uint8_t code, int16_t page, bool headers, bool printing, TReportCanvas& canvas,
                        TRect rect, int16_t& lastPage, int16_t& usedHeight);

// Page routines of the four reports.
void DrawMilestoneChartPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                            int16_t& lastPage, int16_t& usedHeight);
void DrawComponentDataPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                           int16_t& lastPage, int16_t& usedHeight);
void DrawCostProfilePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                         int16_t& lastPage, int16_t& usedHeight);
void DrawStaffingProfilePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                             int16_t& lastPage, int16_t& usedHeight);
