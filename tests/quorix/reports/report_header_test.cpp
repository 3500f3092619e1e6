// The page header and the page machinery on the recording canvas, whose
// fixed metrics give LeftMargin 15, LineGap 4 and LineHeight 15; on the
// 572-pixel screen page the columns are c1 137, c2 269, c3 360.
#include "recording_canvas.h"
#include "report_fixture.h"

#include <stdexcept>

#include "core/keyword_codes.h"
#include "core/store.h"
#include "reports/report_pages.h"

namespace {

// The width fixes every expected x in the tests below: with the margin of 15 on both sides, text
// runs from 15 to 557, a span of 542 pixels. The height shows up only as the lower edge of the
// body fill.
constexpr TRect kScreenPage{0, 0, 572, 1000};

class ReportHeaderTest : public ReportFixture {
protected:
    void SetUp() override
    {
        // The base set-up installs the fixed clock, so it has to run before the stamp; the other
        // way round the header would carry the real time and its text could not be compared.
        ReportFixture::SetUp();
        StampReportTime();
    }

    // Draws page 1 of the Size Report for the current estimate and hands back the result of
    // DrawReportHeader: the lower edge of the last box, or -1 when no headers are wanted.
    int16_t Header(TRecordingCanvas& canvas, bool headers, bool componentBox, bool printing = false,
                   TColor body = clWhite, TColor header = clWhite)
    {
        return DrawReportHeader(canvas, kScreenPage, body, header, CurrentEstimate, kwSIZING, 1, headers,
                                componentBox, printing);
    }
};

TEST_F(ReportHeaderTest, MetricsComeFromTheTwoFonts)
{
    TRecordingCanvas canvas;
    // The call is made for its side effect: it fills the global ReportMetrics, which the checks
    // then read.
    Header(canvas, true, false);
    EXPECT_EQ(ReportMetrics.RightEdge, 572);
    EXPECT_EQ(ReportMetrics.LeftMargin, 15);   // Round(1.25 x 12)
    EXPECT_EQ(ReportMetrics.LineGap, 4);       // (24 div 11) x 2
    EXPECT_EQ(ReportMetrics.LineHeight, 15);
}

TEST_F(ReportHeaderTest, TitleBoxAndThreeRowEstimateBoxOfACocomo81Model)
{
    RunAll({"dbselect cocomo_85", "estid E-01", "mode embedded"});
    TRecordingCanvas canvas;
    EXPECT_EQ(Header(canvas, true, false), 114);

    // Title centred between 15 and 557 in the title font, in blue on screen.
    const TCanvasOp* title = canvas.FindText("Estimate1 - Size Report");
    ASSERT_NE(title, nullptr);
    // The title has 23 characters of 12 pixels, 276 in all, which leaves 266 of the 542; half of
    // that, 133, puts it at x 148. The date line below has 23 characters too, but at 7 pixels
    // each, so it starts at 205.
    EXPECT_EQ(title->x1, 15 + (542 - 23 * 12) / 2);
    EXPECT_EQ(title->y1, 8);
    EXPECT_EQ(title->font, TReportFont::Title);
    EXPECT_EQ(title->fontColor, clBlue);

    EXPECT_EQ(canvas.TextsAt(36),
              (std::vector<std::string>{"Quorix", " 01/02/03      04:05:06", "Page:    1"}));
    EXPECT_EQ(canvas.FindText(" 01/02/03      04:05:06")->x1, 15 + (542 - 23 * 7) / 2);
    EXPECT_EQ(canvas.FindText("Page:    1")->x1, 557 - 10 * 7);
    EXPECT_EQ(canvas.FindText("Quorix")->fontColor, clBlack);
    EXPECT_TRUE(canvas.HasOutline(0, 0, 571, 57));

    EXPECT_EQ(canvas.TextsAt(63),
              (std::vector<std::string>{"Estimate Name:", "Estimate1   ", "Estimate ID:", "E-01"}));
    EXPECT_EQ(canvas.FindText("Estimate1   ")->x1, 137);
    EXPECT_EQ(canvas.FindText("Estimate ID:")->x1, 269);
    EXPECT_EQ(canvas.FindText("E-01")->x1, 360);
    const auto model = canvas.TextsAt(78);
    ASSERT_EQ(model.size(), 5u);
    EXPECT_EQ(model[1], "COCOMO_85   ");
    EXPECT_EQ(model[4].rfind("Process Model: ", 0), 0u);
    const TCanvasOp* process = canvas.FindText(model[4]);
    // For this text x2 holds a width, not a coordinate, so the sum is its right end: it must
    // finish exactly at the right margin, whatever the length of the process model's name.
    EXPECT_EQ(process->x1 + process->x2, 557);
    const auto mode = canvas.TextsAt(93);
    ASSERT_EQ(mode.size(), 4u);
    EXPECT_EQ(mode[0], "Development Mode:");
    EXPECT_EQ(mode[2], "Calculations:");
    EXPECT_TRUE(canvas.HasOutline(0, 58, 571, 114));

    // The body below the boxes in the body colour, two pixels under the box.
    const TCanvasOp& fill = canvas.ops.back();
    EXPECT_EQ(fill.kind, TCanvasOp::Fill);
    EXPECT_EQ(fill.y1, 117);
    EXPECT_EQ(fill.y2, 1000);
    EXPECT_EQ(fill.x2, 572);
}

TEST_F(ReportHeaderTest, CocomoIIEstimateBoxHasTwoRows)
{
    RunAll({"dbselect cocomo_II.97"});
    TRecordingCanvas canvas;
    // The development mode row is left out for this model, so the box ends one LineHeight higher
    // than with three rows: 114 - 15 = 99.
    EXPECT_EQ(Header(canvas, true, false), 99);
    EXPECT_EQ(canvas.FindText("Development Mode:"), nullptr);
    EXPECT_TRUE(canvas.HasOutline(0, 58, 571, 99));
}

TEST_F(ReportHeaderTest, ComponentBoxDescribesTheCurrentComponent)
{
    RunAll({"dbselect cocomo_85", "subcomponent Parser", "id P-1", "dsi 12345"});
    TRecordingCanvas canvas;
    // The component box starts one pixel under the three-row estimate box, at 115, and its two
    // rows at 120 and 135 bring the lower edge to 156. The new subcomponent is the current one,
    // which is why its values appear, at level 2 below the root.
    EXPECT_EQ(Header(canvas, true, true), 156);
    EXPECT_EQ(canvas.TextsAt(120),
              (std::vector<std::string>{"Component Name:", "Parser      ", "Component ID:", "P-1 "}));
    EXPECT_EQ(canvas.TextsAt(135), (std::vector<std::string>{"Component Size:", "12,345", "Level:", "2"}));
    EXPECT_TRUE(canvas.HasOutline(0, 115, 571, 156));
}

TEST_F(ReportHeaderTest, WithoutHeadersThePageIsFilledAndStartsAtTheTop)
{
    TRecordingCanvas canvas;
    // The component box is asked for as well, but without headers that request has no effect. The
    // single fill uses the body colour, and the metrics are still set because a page body needs
    // them either way.
    EXPECT_EQ(Header(canvas, false, true, false, clSilver, clWhite), -1);
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].kind, TCanvasOp::Fill);
    EXPECT_EQ(canvas.ops[0].brushColor, clSilver);
    EXPECT_EQ(canvas.ops[0].y2, 1000);
    EXPECT_EQ(ReportMetrics.LineHeight, 15);
}

TEST_F(ReportHeaderTest, PrintedHeaderIsLightGreyWithABlackTitle)
{
    RunAll({"goto .c"});
    TRecordingCanvas canvas(true);
    // The header colour passed in is clSilver, yet the first fill must be clLightGray: printing
    // replaces the caller's header colour, while the body colour is used as given.
    Header(canvas, true, false, true, clWhite, clSilver);
    EXPECT_EQ(canvas.ops.front().kind, TCanvasOp::Fill);
    EXPECT_EQ(canvas.ops.front().brushColor, clLightGray);
    EXPECT_EQ(canvas.FindText("Estimate1 - Size Report")->fontColor, clBlack);
    EXPECT_EQ(canvas.ops.back().brushColor, clWhite);
}

TEST_F(ReportHeaderTest, TextPlacement)
{
    TRecordingCanvas canvas;
    TextOutLeft(canvas, 10, 5, "abc");
    TextOutRight(canvas, 100, 5, "abc");
    TextOutCentered(canvas, 10, 40, 5, "abc");   // (30 - 21) div 2 = 4
    TextOutCentered(canvas, 10, 20, 5, "abcd");  // wider than the span: (10 - 28) div 2 = -9
    // Centring by the formula would give a negative offset here, as in the case before; an empty
    // span is treated apart and leaves the text at x1.
    TextOutCentered(canvas, 10, 10, 5, "abc");   // no span: at x1
    ASSERT_EQ(canvas.ops.size(), 5u);
    EXPECT_EQ(canvas.ops[0].x1, 10);
    EXPECT_EQ(canvas.ops[1].x1, 79);
    EXPECT_EQ(canvas.ops[2].x1, 14);
    EXPECT_EQ(canvas.ops[3].x1, 1);
    EXPECT_EQ(canvas.ops[4].x1, 10);
}

// ---- DrawReportPage ----

TEstimate* SeenEstimate = nullptr;
// The signature of a page routine has no room for a context, so what the routine saw is left in
// these globals for the test to read after the drawing.
int SeenListed = 0;
int16_t SeenPage = 0;

// Counts the components up to the null that ends ComponentOrder.Tree. The results 3 and 77 are
// arbitrary marks that must reach the caller through the references.
void RecordingRoutine(int16_t page, bool, bool, TReportCanvas&, TRect, int16_t& lastPage, int16_t& usedHeight)
{
    SeenEstimate = CurrentEstimate;
    SeenListed = 0;
    while (ComponentOrder.Tree[SeenListed]) ++SeenListed;
    SeenPage = page;
    // A routine may move the current component, as the archive pages do.
    CurrentEstimate->Current = CurrentEstimate->Root;
    lastPage = 3;
    usedHeight = 77;
}

void ThrowingRoutine(int16_t, bool, bool, TReportCanvas&, TRect, int16_t&, int16_t&)
{
    // The current component is moved before the throw, so a restore done only on a normal return
    // would leave the root selected and be noticed.
    CurrentEstimate->Current = CurrentEstimate->Root;
    throw std::runtime_error("page fault");
}

class DrawReportPageTest : public ReportHeaderTest {
protected:
    void SetUp() override
    {
        ReportHeaderTest::SetUp();
        // Estimate1 gets three components and Other, which ends up current, gets two. The
        // different counts show whose list is in ComponentOrder, and neither estimate has its root
        // current, so a move to the root can be seen.
        RunAll({"subcomponent A", "subcomponent A1", "estcreate Other", "subcomponent B"});
        shown = FindEstimate("Estimate1");
        other = CurrentEstimate;
    }
    void TearDown() override
    {
        // Registration outlives the test object, so the routine is taken out again before the
        // estimates it works on are cleared.
        RegisterReportPage(kTestCode, nullptr);
        ReportHeaderTest::TearDown();
    }
    static constexpr uint8_t kTestCode = kwSIZING;
    TEstimate* shown = nullptr;
    TEstimate* other = nullptr;
};

TEST_F(DrawReportPageTest, TheRoutineSeesItsEstimateAndEverythingIsPutBack)
{
    RegisterReportPage(kTestCode, RecordingRoutine);
    TComponentNode* shownCurrent = shown->Current;
    TComponentNode* otherCurrent = other->Current;
    TRecordingCanvas canvas;
    int16_t last = 0, used = 0;
    // The estimate drawn is not the current one. DrawReportPage has to switch CurrentEstimate and
    // list the components of Estimate1 for the routine, then go back: three entries during the
    // call, and afterwards the root and B of Other with a null in slot 2.
    DrawReportPage(shown, kTestCode, 2, true, false, canvas, kScreenPage, last, used);
    EXPECT_EQ(SeenEstimate, shown);
    EXPECT_EQ(SeenListed, 3);
    EXPECT_EQ(SeenPage, 2);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(used, 77);
    EXPECT_EQ(CurrentEstimate, other);
    EXPECT_EQ(shown->Current, shownCurrent);
    EXPECT_EQ(other->Current, otherCurrent);
    EXPECT_EQ(ComponentOrder.Tree[0], other->Root);
    EXPECT_EQ(ComponentOrder.Tree[2], nullptr);
}

TEST_F(DrawReportPageTest, AThrowingRoutineStillPutsEverythingBack)
{
    RegisterReportPage(kTestCode, ThrowingRoutine);
    TComponentNode* shownCurrent = shown->Current;
    TRecordingCanvas canvas;
    int16_t last = 0, used = 0;
    // The exception must still reach the caller; the restoring happens while it passes through.
    EXPECT_THROW(DrawReportPage(shown, kTestCode, 1, true, false, canvas, kScreenPage, last, used),
                 std::runtime_error);
    EXPECT_EQ(CurrentEstimate, other);
    EXPECT_EQ(shown->Current, shownCurrent);
    EXPECT_EQ(ComponentOrder.Tree[0], other->Root);
    EXPECT_EQ(ComponentOrder.Tree[1], other->Root->Links.FirstSubcomponent);
}

TEST_F(DrawReportPageTest, ACodeWithoutARoutineDrawsNothing)
{
    TRecordingCanvas canvas;
    // Both start at 9 so that the 1 and 0 expected below prove they are set even when no routine
    // runs.
    int16_t last = 9, used = 9;
    DrawReportPage(shown, kwCLEF, 1, true, false, canvas, kScreenPage, last, used);
    EXPECT_TRUE(canvas.ops.empty());
    EXPECT_EQ(last, 1);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(CurrentEstimate, other);
}

}  // namespace
