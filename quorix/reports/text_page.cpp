/*
 * Shows a text report in a window by running its own writer with the output redirected, keeping
 * the lines page by page and drawing one page of them. The whole report is captured for each page
 * drawn, since the number of pages is needed to set lastPage and to limit the page asked for. The
 * capture works through global output state, which TPageCapture changes on construction and puts
 * back on destruction. The four page routines at the end differ only in the code they pass.
 */
#include "reports/text_page.h"

#include <algorithm>

#include "core/checked.h"
#include "core/keyword_codes.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "reports/report_output.h"
#include "reports/report_pages.h"
#include "reports/text_reports.h"

namespace {

// The five lines WriteReportHeader puts at the top of every page.
constexpr std::size_t kHeaderLines = 5;

// Collects the pages; puts back everything the capture changed, however
// the writer ends.
class TPageCapture : public TReportLineSink {
public:
    // The old state is saved in the initialiser list, before the body changes it. The unfinished
    // line is kept as a string of its own because ClearReportLine empties the buffer.
    TPageCapture()
        : outputOn_(ReportOutputOn),
          sink_(ReportLineSink),
          line_(ReportLine.View()),
          column_(ReportColumn),
          date_(ReportDateText),
          time_(ReportTimeText)
    {
        ReportOutputOn = true;
        ReportLineSink = this;
        ClearReportLine();
        ReportColumn = 1;
    }
    ~TPageCapture() override
    {
        ReportOutputOn = outputOn_;
        ReportLineSink = sink_;
        ClearReportLine();
        ReportColumn = 1;
        AddToReportLine(line_);
        // The column goes back after the text has been added again, so its saved value stands
        // whatever the adding did to it.
        ReportColumn = column_;
        ReportDateText = date_;
        ReportTimeText = time_;
    }
    // A copy would put the old state back a second time, and ReportLineSink points to this very
    // object.
    TPageCapture(const TPageCapture&) = delete;
    TPageCapture& operator=(const TPageCapture&) = delete;

    void PageStart() override
    {
        pages.emplace_back();
        headerLeft_ = kHeaderLines;
    }
    void Line(std::string_view text) override
    {
        // A line that arrives before any page start opens a page itself and counts as the first of
        // its five header lines.
        if (pages.empty()) PageStart();
        if (headerLeft_ > 0) {
            --headerLeft_;
            return;
        }
        pages.back().push_back(StripTrailingBlanks(text));
    }

    std::vector<std::vector<std::string>> pages;

private:
    bool outputOn_;
    TReportLineSink* sink_;
    std::string line_;
    int16_t column_;
    std::string date_, time_;
    std::size_t headerLeft_ = 0;
};

bool RunTextWriter(uint8_t code)
{
    switch (code) {
    case kwMILESTONES: WriteMilestoneChart(); return true;
    case kwCOMPONENT: WriteComponentDataReport(); return true;
    case kwCOST: WriteCostProfileGraph(); return true;
    case kwSTAFF: WriteStaffingProfileGraph(); return true;
    default: return false;
    }
}

}  // namespace

std::vector<std::vector<std::string>> CaptureTextReportPages(uint8_t code)
{
    // Tested before the capture exists, so the output state is not touched when there is nothing
    // to show.
    if (!CurrentEstimate || CurrentEstimate->ResultsStale) return {};
    TPageCapture capture;
    if (!RunTextWriter(code)) return {};
    // A member is not moved on return by itself; without std::move every line would be copied.
    return std::move(capture.pages);
}

void DrawTextReportPage(uint8_t code, int16_t page, bool headers, bool printing, TReportCanvas& canvas,
                        TRect rect, int16_t& lastPage, int16_t& usedHeight)
{
    const std::vector<std::vector<std::string>> pages = CaptureTextReportPages(code);
    // An empty report still counts as one page, which also keeps the bounds of the clamp in order.
    lastPage = CheckedCast<int16_t>(std::max<std::size_t>(pages.size(), 1));
    page = std::clamp<int16_t>(page, 1, lastPage);
    const int hb = DrawReportHeader(canvas, rect, clWhite, clWhite, CurrentEstimate, code, page, headers, false,
                                    printing);
    const int lm = ReportMetrics.LeftMargin, lg = ReportMetrics.LineGap;
    // The font is set before the height is measured, so the line spacing fits the face the lines
    // are drawn in.
    canvas.SetFont(TReportFont::Fixed);
    canvas.SetFontColor(clBlack);
    const int lh = canvas.TextHeight("Sample Text");
    int y = hb + 3 * lg;
    // Starting one line above the text lets a page without lines use the same formula for the
    // bottom of the frame.
    int lastLine = y - lh;
    if (!pages.empty())
        for (const std::string& line : pages[static_cast<std::size_t>(page - 1)]) {
            // An empty line draws nothing but still takes its height.
            if (!line.empty()) TextOutLeft(canvas, lm, y, line);
            lastLine = y;
            y += lh;
        }
    SetReportFont(canvas);
    usedHeight = DrawPageFrame(canvas, hb + 1, lastLine + 3 * lg / 2 + lh);
}

void DrawMilestoneChartPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                            int16_t& lastPage, int16_t& usedHeight)
{
    DrawTextReportPage(kwMILESTONES, page, headers, printing, canvas, rect, lastPage, usedHeight);
}

void DrawComponentDataPage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                           int16_t& lastPage, int16_t& usedHeight)
{
    DrawTextReportPage(kwCOMPONENT, page, headers, printing, canvas, rect, lastPage, usedHeight);
}

void DrawCostProfilePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                         int16_t& lastPage, int16_t& usedHeight)
{
    DrawTextReportPage(kwCOST, page, headers, printing, canvas, rect, lastPage, usedHeight);
}

void DrawStaffingProfilePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect,
                             int16_t& lastPage, int16_t& usedHeight)
{
    DrawTextReportPage(kwSTAFF, page, headers, printing, canvas, rect, lastPage, usedHeight);
}
