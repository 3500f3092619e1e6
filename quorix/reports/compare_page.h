// The Estimate Comparison report drawn on a report page: up to three loaded
// estimates side by side. A page routine of the page contract
// (reports/report_pages.h).
#pragma once

#include <cstdint>

#include "reports/report_canvas.h"

struct TEstimate;

void DrawEstComparePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                        int16_t& lastPage, int16_t& usedHeight);

// e1 the current estimate; e2, e3 the first two others of EstimateList whose
// results are up to date (nil when missing); n the number picked.
void PickComparedEstimates(TEstimate*& e1, TEstimate*& e2, TEstimate*& e3, int16_t& n);
