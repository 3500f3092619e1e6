// The Estimate Comparison page: which estimates it sets side by side, its
// rows and its figures. Columns end at 286, 421 and 557; the summary labels
// start at 32.
#include "page_fixture.h"

#include "core/keyword_codes.h"
#include "core/store.h"
#include "core/text.h"
#include "reports/compare_page.h"

namespace {

class ComparePageTest : public PageFixture {
protected:
    // Estimate1 of two increments (with pact, so maintenance counts), an
    // Ada process model estimate, and a COCOMO II estimate of no size.
    void BuildThree()
    {
        BuildTwoIncrements();
        RunAll({"mncost 5500", "pact 10", "estcreate Ada", "dbselect apm_88", "mode embedded", "rqcost 5000",
                "pdcost 5000", "ddcost 5000", "ctcost 5000", "itcost 5000", "subcomponent Tasks", "dsi 20000",
                "estcreate Blank", "dbselect cocomo_ii.97", "estselect Estimate1"});
    }
    static TEstimate* Named(const char* name)
    {
        for (TEstimate* e = EstimateList; e; e = e->Next)
            if (FixedToStr(e->Name) == name) return e;
        return nullptr;
    }
};

TEST_F(ComparePageTest, OneEstimateOneColumn)
{
    BuildOneComponent();
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, kwESTCOMPARE, 4);
    EXPECT_EQ(d.lastPage, 1);
    ExpectStartsAt(canvas, "Estimate Name", 15, 11);
    ExpectEndsAt(canvas, "Estimate1", 286, 11);
    ExpectEndsAt(canvas, " 1", 286, 11 + 7 * 15);           // increments
    ExpectStartsAt(canvas, "Estimate Summary (RQ to IT)", 15, 11 + 9 * 15);
    ExpectStartsAt(canvas, "Total Size", 32, 11 + 10 * 15);
    ExpectEndsAt(canvas, FormatIntegerCommas(10000, 9), 286, 11 + 10 * 15);
    ExpectStartsAt(canvas, "Unit Cost ($/Line)        ", 32, 11 + 15 * 15);
    ExpectStartsAt(canvas, "Requirements", 15, 11 + 17 * 15);
    // Blocks of six rows, the last one empty.
    ExpectStartsAt(canvas, "Integration & Testing", 15, 11 + 41 * 15);
    ExpectStartsAt(canvas, "Maintenance", 15, 11 + 47 * 15);
    ExpectStartsAt(canvas, "Average Staffing", 32, 11 + 50 * 15);
    // One increment: phase durations and staffing are numbers.
    EXPECT_EQ(canvas.FindText("--"), nullptr);
    EXPECT_EQ(canvas.TextsAt(11).size(), 2u);
    EXPECT_TRUE(canvas.HasOutline(0, 0, 571, 11 + 50 * 15 + 21));
    EXPECT_EQ(d.usedHeight, 11 + 50 * 15 + 22);
}

TEST_F(ComparePageTest, ThreeColumnsOfThreeModelFamilies)
{
    BuildThree();
    TRecordingCanvas canvas;
    Draw(canvas, kwESTCOMPARE);
    EXPECT_EQ(canvas.TextsAt(11), (std::vector<std::string>{"Estimate Name", "Estimate1", "Ada", "Blank"}));
    ExpectEndsAt(canvas, "Ada", 421, 11);
    ExpectEndsAt(canvas, "Blank", 557, 11);
    const auto mode = canvas.TextsAt(41);
    ASSERT_EQ(mode.size(), 4u);
    EXPECT_NE(mode[3].find("n/a"), std::string::npos);
    ExpectEndsAt(canvas, "APM_88", 421, 71);
    // Two increments: "--" for each phase's duration and staffing in column 1 only.
    EXPECT_EQ(canvas.CountText("--"), 10);
    ExpectEndsAt(canvas, "--", 286, 11 + 20 * 15);
    // No size: productivity 0.0, unit cost 0.00.
    ExpectEndsAt(canvas, FormatRealCommas(0, 12, 1), 557, 11 + 14 * 15);
    ExpectEndsAt(canvas, FormatRealCommas(0, 12, 2), 557, 11 + 15 * 15);
}

TEST_F(ComparePageTest, PicksTheCurrentThenFreshOthersInListOrder)
{
    BuildThree();
    RunAll({"estcreate Fourth", "dbselect cocomo_85", "dsi 500", "estselect Estimate1"});
    TEstimate *e1, *e2, *e3;
    int16_t n = 0;
    PickComparedEstimates(e1, e2, e3, n);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(e1, Named("Estimate1"));
    EXPECT_EQ(e2, Named("Ada"));
    EXPECT_EQ(e3, Named("Blank"));

    // A stale estimate is left out; the next fresh one takes its place.
    Named("Ada")->ResultsStale = 1;
    PickComparedEstimates(e1, e2, e3, n);
    EXPECT_EQ(e2, Named("Blank"));
    EXPECT_EQ(e3, Named("Fourth"));
    RunAll({"estselect Fourth"});
    Named("Blank")->ResultsStale = 1;
    PickComparedEstimates(e1, e2, e3, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(e1, Named("Fourth"));
    EXPECT_EQ(e2, Named("Estimate1"));
    EXPECT_EQ(e3, nullptr);
}

TEST_F(ComparePageTest, FigureFromAFileName)
{
    BuildOneComponent();
    RunAll({"save keep.est"});
    TRecordingCanvas canvas;
    Draw(canvas, kwESTCOMPARE);
    ExpectEndsAt(canvas, "keep.est", 286, 11 + 3 * 15);
}

TEST_F(ComparePageTest, SameFiguresAsTheTextReport)
{
    BuildThree();
    ExpectFiguresOfTheText(kwESTCOMPARE, "print estcompare ( Estimate1 Ada Blank )");
}

}  // namespace
