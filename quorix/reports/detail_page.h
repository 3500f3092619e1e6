// The Detail report drawn on a report page: one page per component, with
// effort, cost, duration and staffing by phase. A page routine of the page
// contract (reports/report_pages.h).
#pragma once

#include <cstdint>

#include "reports/report_canvas.h"

struct TComponentNode;

void DrawDetailsPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                     int16_t& lastPage, int16_t& usedHeight);

// The component of a page (1..) of ComponentOrder, the last one for a page
// beyond the list; count, the number of components.
void GetDetailsPageComponent(int16_t page, TComponentNode*& component, int16_t& count);

// The note box of the top component's page of an estimate of several
// increments: a line at lineX from top to bottom, the text from (x, y).
void DrawIncrementNote(TReportCanvas& canvas, int x, int y, int lineX, int top, int bottom);

// The three indents of a phase line (code, "--", name), as the Detail and
// Increment Detail pages draw them.
void DrawPhaseLabel(TReportCanvas& canvas, int y, const char* code, const char* name);
