// The windows of the reports that have only a text form (MILESTONES,
// COMPONENT, COST, STAFF) show that text in the fixed-width face (6 by 12
// on the recording canvas), one window page a printed page.
#include "page_fixture.h"

#include "core/keyword_codes.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "reports/report_output.h"
#include "reports/text_page.h"

namespace {

// These tests compare a window with the printed text of the same report. FixedLines turns the
// recorded drawing back into lines, and Trimmed brings the printed page to the same form.
class TextPageTest : public PageFixture {
protected:
    // The lines drawn in the fixed face, by their rows from the first at y.
    static std::vector<std::string> FixedLines(const TRecordingCanvas& canvas, int y)
    {
        // The place in the result comes from y, not from the order of drawing, so a blank line
        // that was never drawn stays as an empty string. y must be that of the first text row: 126
        // under the header, 11 without it.
        std::vector<std::string> lines;
        for (const TCanvasOp& op : canvas.ops) {
            // The header and the frame are drawn on the same canvas; the face separates the
            // report's lines from them.
            if (op.kind != TCanvasOp::Text || op.font != TReportFont::Fixed) continue;
            EXPECT_EQ(op.x1, 15) << op.text;
            EXPECT_EQ((op.y1 - y) % 12, 0) << op.text;
            const std::size_t row = static_cast<std::size_t>((op.y1 - y) / 12);
            if (lines.size() <= row) lines.resize(row + 1);
            lines[row] = op.text;
        }
        return lines;
    }
    static std::vector<std::string> Trimmed(std::vector<std::string> lines)
    {
        // Blanks at the end of a line and empty lines at the end of a page leave nothing to see in
        // a window, so the printed text drops them before the comparison.
        for (std::string& l : lines) l = StripTrailingBlanks(l);
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
};

// The code selects the window and the command prints the same report to a file.
struct TTextCase {
    uint8_t code;
    const char* print;
};

class TextPages : public TextPageTest, public ::testing::WithParamInterface<TTextCase> {};

TEST_P(TextPages, ShowTheLinesOfTheTextReport)
{
    BuildTwoIncrements();
    ASSERT_EQ(Run(std::string(GetParam().print) + " text.rep"), -1);
    const auto text = ReportPages(Read(dir / "text.rep"));
    ASSERT_EQ(text.size(), 1u);
    ReportOutputOn = false;  // as a report window's command leaves it
    TRecordingCanvas canvas;
    // Page 2 of a one-page report is asked for, so the cut to the last page is tested as well.
    const TDrawn d = Draw(canvas, GetParam().code, 2, true);
    EXPECT_EQ(d.lastPage, 1);
    // Below the header's estimate box (114), from 3 LG lower.
    const std::vector<std::string> drawn = FixedLines(canvas, 126);
    EXPECT_EQ(drawn, Trimmed(text[0]));
    // Two empty lists would also be equal; this makes sure there was a report to compare.
    EXPECT_GE(drawn.size(), 5u);
    // The frame closes one line of 12 and 6 pixels below the last line. With 20 lines the last is
    // at 354, the frame ends at 372 and the used height is 373.
    EXPECT_TRUE(canvas.HasOutline(0, 115, 571, 126 + static_cast<int>(drawn.size() - 1) * 12 + 6 + 12));
    EXPECT_EQ(d.usedHeight, 126 + static_cast<int>(drawn.size() - 1) * 12 + 19);
    // Drawing runs the text report with its lines diverted, so both the output switch and the sink
    // have to be back as they were, or later lines would go astray.
    EXPECT_FALSE(ReportOutputOn);
    EXPECT_EQ(ReportLineSink, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Reports, TextPages,
                         ::testing::Values(TTextCase{kwSTAFF, "print staff"}, TTextCase{kwCOST, "print cost"},
                                           TTextCase{kwMILESTONES, "print milestones"},
                                           TTextCase{kwCOMPONENT, "print clef"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(TextPageTest, PagedAsPrinted)
{
    RunAll({"dbselect cocomo_85", "mode organic"});
    // Nine subcomponents and the top make the report long enough for a second page, which the
    // assertion below confirms.
    for (int i = 1; i <= 9; ++i) RunAll({(i == 1 ? "subcomponent C" : "comp C") + std::to_string(i), "dsi 1000"});
    ASSERT_EQ(Run("print clef data.rep"), -1);
    const auto text = ReportPages(Read(dir / "data.rep"));
    ASSERT_GE(text.size(), 2u);
    for (std::size_t page = 1; page <= text.size() + 1; ++page) {
        SCOPED_TRACE(page);
        TRecordingCanvas canvas;
        const TDrawn d = Draw(canvas, kwCOMPONENT, static_cast<int16_t>(page), true);
        EXPECT_EQ(static_cast<std::size_t>(d.lastPage), text.size());
        // A page beyond the last shows the last.
        EXPECT_EQ(FixedLines(canvas, 126), Trimmed(text[std::min(page, text.size()) - 1]));
        // The header has to show the page really drawn, so a request beyond the end prints the
        // last page's number.
        EXPECT_NE(canvas.FindText("Page: " + FormatInteger(static_cast<int16_t>(std::min(page, text.size())), 4)),
                  nullptr);
    }
}

TEST_F(TextPageTest, StaleResultsShowNoLinesAndCalculateNothing)
{
    BuildOneComponent();
    // Automatic calculation goes off before the size changes; in the other order the results would
    // be up to date again.
    RunAll({"set auto off", "dsi 20000"});
    ASSERT_TRUE(CurrentEstimate->ResultsStale);
    TRecordingCanvas canvas;
    int16_t last = 0, used = 0;
    DrawReportPage(CurrentEstimate, kwSTAFF, 1, true, false, canvas, kScreenPage, last, used);
    // Drawing must leave the estimate as it found it: still stale, with one page that has its
    // header but no lines.
    EXPECT_TRUE(CurrentEstimate->ResultsStale);
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(FixedLines(canvas, 126).empty());
    EXPECT_NE(canvas.FindText("Page:    1"), nullptr);
}

TEST_F(TextPageTest, APrintInProgressKeepsItsLineAndOutput)
{
    BuildOneComponent();
    // This sets up a print stopped in mid-line: "half a line" has 11 characters, so the next
    // column is 12. The window builds its text through the same line buffer and must put all three
    // back.
    ReportOutputOn = true;
    AddToReportLine("half a line");
    ReportColumn = 12;
    TRecordingCanvas canvas;
    int16_t last = 0, used = 0;
    DrawReportPage(CurrentEstimate, kwMILESTONES, 1, false, false, canvas, kScreenPage, last, used);
    EXPECT_TRUE(ReportOutputOn);
    EXPECT_EQ(ReportLine.View(), "half a line");
    EXPECT_EQ(ReportColumn, 12);
    // Lines were really drawn; otherwise the unchanged state above would prove nothing.
    EXPECT_FALSE(FixedLines(canvas, 11).empty());
    // These are globals shared with the other tests, so they go back to an empty line at column 1
    // with output off.
    ReportOutputOn = false;
    ClearReportLine();
    ReportColumn = 1;
}

}  // namespace
