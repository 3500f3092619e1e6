// The drawn Archive report: three pages about the estimate (its model and
// equations, its increment phasing and breakage, its labour cost table),
// then two pages for each component in display order (a detail page and a
// sizing summary). A page routine of the page contract
// (reports/report_pages.h).
#pragma once

#include <cstdint>

#include "reports/report_canvas.h"

struct TComponentNode;

void DrawArchivePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                     int16_t& lastPage, int16_t& usedHeight);

// 2 n + 3 for the n components of ComponentOrder.
int16_t ArchivePageCount();
// The component of a page: nil for pages 1 to 3; pages 4 and 5 belong to the
// first component of ComponentOrder, 6 and 7 to the second, and so on.
TComponentNode* ArchivePageComponent(int16_t page);
