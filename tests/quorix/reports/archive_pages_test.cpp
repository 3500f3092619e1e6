// The Archive pages on the recording canvas, drawn with headers (LeftMargin
// 15, LineGap 4, LineHeight 15, RightEdge 572, so P 6 and the columns
// x(f) = 15 + Trunc(f x 542)). The header ends at 114 on the estimate
// pages (99 for COCOMO II, whose estimate box has no mode line) and at 156
// on the component pages.
#include "page_fixture.h"
#include "report_scripts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/keyword_codes.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/calculate.h"
#include "engine/results.h"
#include "engine/sizing.h"
#include "reports/archive_pages.h"
#include "reports/report_pages.h"

namespace {

// Draws an Archive page by its number on a recording canvas and finds what was drawn by position.
// For a text operation x1 is the left edge, x2 the width and y1 the top; for a line x1, y1 and x2,
// y2 are its two ends.
class ArchivePageTest : public PageFixture {
protected:
    static fs::path DataDir() { return fs::path(QX_TEST_DATA) / "reports2"; }

    // The Archive page, with headers.
    TDrawn Draw(TRecordingCanvas& canvas, int16_t page) { return PageFixture::Draw(canvas, kwARCHIVE, page, true); }

    // Checks right-aligned text: x is the right edge, left edge plus width. The expected text
    // carries its padding blanks, since figures are formatted to a fixed width. A failed ASSERT
    // leaves just this helper, and the calling test goes on.
    static void ExpectEndsAt(const TRecordingCanvas& canvas, const std::string& text, int x, int y)
    {
        const TCanvasOp* op = canvas.FindTextAt(text, y);
        ASSERT_NE(op, nullptr) << "\"" << text << "\" not drawn at y " << y;
        EXPECT_EQ(op->x1 + op->x2, x) << text;
    }
    static void ExpectStartsAt(const TRecordingCanvas& canvas, const std::string& text, int x, int y)
    {
        const TCanvasOp* op = canvas.FindTextAt(text, y);
        ASSERT_NE(op, nullptr) << "\"" << text << "\" not drawn at y " << y;
        EXPECT_EQ(op->x1, x) << text;
    }
    // The texts at y that start from x1 to before x2: one column of the page.
    static std::vector<std::string> TextsIn(const TRecordingCanvas& canvas, int y, int x1, int x2)
    {
        // A text belongs to the column where it starts, with x1 included and x2 excluded, even if
        // it runs further right. The result is in drawing order, so the expected lists follow the
        // order in which the page draws its cells.
        std::vector<std::string> out;
        for (const TCanvasOp& op : canvas.ops)
            if (op.kind == TCanvasOp::Text && op.y1 == y && op.x1 >= x1 && op.x1 < x2) out.push_back(op.text);
        return out;
    }
    // The text drawn starting at x on the line at y ("" when there is none).
    static std::string TextFrom(const TRecordingCanvas& canvas, int x, int y)
    {
        // The position must match exactly, and the first match in drawing order wins. An empty
        // result may also mean that an empty text was drawn.
        for (const TCanvasOp& op : canvas.ops)
            if (op.kind == TCanvasOp::Text && op.x1 == x && op.y1 == y) return op.text;
        return "";
    }
};

// ---- Pages and their components ----

TEST_F(ArchivePageTest, TwoPagesForEachComponentAfterThreeOfTheEstimate)
{
    // Three components give 3 + 2 x 3 = 9 pages. Component k, counted from 0, has its cost drivers
    // on page 4 + 2k and its sizing on page 5 + 2k. Asking for page 12 draws the last page and
    // prints 9 as its number.
    RunAll({"dbselect cocomo_85", "subcomponent First", "dsi 1000", "comp Second", "dsi 2000", "goto .u"});
    // Kept to show that drawing another component's page leaves the user's current component where
    // it was.
    TComponentNode* const current = CurrentEstimate->Current;
    // page, the component named in its header (none on the estimate pages), what the body begins with
    const struct {
        int16_t page;
        const char* component;
        const char* body;
    } cases[] = {
        {1, nullptr, "File:"},          {2, nullptr, "Increment Phasing & Increment Breakage Worksheets"},
        {3, nullptr, "Labor Cost Worksheet"}, {4, "Component1  ", "Cost Driver"},
        {5, "Component1  ", "Sizing Summary"}, {6, "First       ", "Cost Driver"},
        {7, "First       ", "Sizing Summary"}, {8, "Second      ", "Cost Driver"},
        {9, "Second      ", "Sizing Summary"}, {12, "Second      ", "Sizing Summary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        TRecordingCanvas canvas;
        const TDrawn d = Draw(canvas, c.page);
        EXPECT_EQ(d.lastPage, 9);
        EXPECT_NE(canvas.FindText(c.body), nullptr);
        EXPECT_NE(canvas.FindText("Page: " + FormatInteger(std::min<int16_t>(c.page, 9), 4)), nullptr);
        if (c.component) {
            EXPECT_NE(canvas.FindTextAt("Component Name:", 120), nullptr);
            ExpectStartsAt(canvas, c.component, 137, 120);
        } else {
            EXPECT_EQ(canvas.FindText("Component Name:"), nullptr);
        }
        EXPECT_EQ(CurrentEstimate->Current, current);
    }
    EXPECT_EQ(CurrentEstimate->Current, current);
    // Fills ComponentOrder, which the page lookup is compared with. Page 5 belongs to component (5
    // - 4) / 2 = 0 and page 6 to component 1, while the estimate pages have none.
    ListComponents();
    EXPECT_EQ(ArchivePageComponent(3), nullptr);
    EXPECT_EQ(ArchivePageComponent(5), ComponentOrder.Tree[0]);
    EXPECT_EQ(ArchivePageComponent(6), ComponentOrder.Tree[1]);
}

TEST_F(ArchivePageTest, OneComponentHasFivePages)
{
    // 3 + 2 = 5 pages, so a request for page 7 falls back to the sizing summary on page 5.
    RunAll({"dbselect cocomo_ii.97", "dsi 1000"});
    TRecordingCanvas canvas;
    EXPECT_EQ(Draw(canvas, 7).lastPage, 5);
    EXPECT_NE(canvas.FindText("Sizing Summary"), nullptr);
}

// ---- Page 1: model, equations, scale factors, APM ----

TEST_F(ArchivePageTest, ModelPageOfAnEstimateOfEachFamily)
{
    // The tops are 114 + 3 x 4 = 126 and, for COCOMO II, 99 + 12 = 111. An APM value in angle
    // brackets comes from the rating worksheet, while one between blanks does not. Items that do
    // not apply to the estimate's model show "n/a" rather than an empty cell.
    const struct {
        const char* script;
        int top;  // the header's bottom + 3 LG
        const char* precedentedness;
        const char* processMaturity;
        const char* apm;
        const char* mnapm;
        bool ratingTexts;  // the development items show their ratings
    } cases[] = {
        {"compdata.cmd", 126, "n/a", "n/a", "n/a", "n/a", false},
        {"ada.cmd", 126, "n/a", "n/a", "<0.10>", " 0.12 ", true},
        {"cocomo2.cmd", 111, "Largely Unprecedented", "SEI CMM Level 3", "n/a", "n/a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The estimate is global state, so without a reset the next script would run on top of the
        // previous one.
        ResetProgramState();
        RunScript(DataDir() / c.script);
        TRecordingCanvas canvas;
        const TDrawn d = Draw(canvas, 1);
        const int t = c.top;

        // The model box: a never saved estimate shows blanks after "File:".
        ExpectStartsAt(canvas, "File:", 20, t + 6);
        EXPECT_EQ(StripTrailingBlanks(TextFrom(canvas, 123, t + 6)), "");
        ExpectStartsAt(canvas, "Built in.", 123, t + 36);
        ExpectStartsAt(canvas, "Hours per Person-Month:", 20, t + 66);
        EXPECT_TRUE(canvas.HasOutline(15, t, 557, t + 87));

        // Equations: the exponent raised after the equation's text.
        ExpectStartsAt(canvas, "COCOMO Estimating Equations", 15 + (542 - 27 * 7) / 2, t + 132);
        EXPECT_TRUE(canvas.HasLine(15, t + 153, 557, t + 153));
        for (const auto& [name, row] : {std::pair{"Effort", 174}, {"Schedule", 216}, {"Maintenance Effort", 258}}) {
            SCOPED_TRACE(name);
            ExpectStartsAt(canvas, name, 20, t + row);
            const std::string text = TextFrom(canvas, 145, t + row);
            ASSERT_TRUE(text.starts_with("=  ")) << text;
            // The exponent must be the only text one line, 15, above its equation. It starts where
            // the equation ends, so a 20 character equation puts it at 145 + 140 = 285.
            const std::vector<std::string> above = canvas.TextsAt(t + row - 15);
            ASSERT_EQ(above.size(), 1u);
            ExpectStartsAt(canvas, above[0], 145 + 7 * static_cast<int>(text.size()), t + row - 15);
        }
        EXPECT_TRUE(canvas.HasOutline(15, t + 126, 557, t + 279));

        // Scale factors and APM values.
        ExpectStartsAt(canvas, "Precedentedness:", 20, t + 351);
        // The value column starts at x(0.55) = 15 + Trunc(298.1) = 313.
        EXPECT_EQ(TextFrom(canvas, 313, t + 351), c.precedentedness);
        EXPECT_EQ(TextFrom(canvas, 313, t + 411), c.processMaturity);
        ExpectStartsAt(canvas, "APM (Sigma):", 20, t + 504);
        EXPECT_EQ(TextFrom(canvas, 313, t + 504), c.apm);
        EXPECT_EQ(TextFrom(canvas, 313, t + 519), c.mnapm);
        ExpectStartsAt(canvas, "Experience with Ada Process Model:", 30, t + 564);
        // TextFrom gives "" for a missing text, which also differs from "n/a". The next check
        // therefore makes sure that something was drawn at all.
        EXPECT_EQ(TextFrom(canvas, 313, t + 564) != "n/a", c.ratingTexts);
        EXPECT_FALSE(TextFrom(canvas, 313, t + 564).empty());
        // The maintenance items follow the MNAPM flag, which every script leaves off.
        EXPECT_EQ(TextFrom(canvas, 313, t + 654), "n/a");
        EXPECT_TRUE(canvas.HasOutline(15, t + 471, 557, t + 675));
        EXPECT_TRUE(canvas.HasOutline(0, t - 11, 571, t + 690));
        // The height used is one more than the bottom line of the outer frame, so that line itself
        // counts as part of the page.
        EXPECT_EQ(d.usedHeight, t + 691);
    }
}

TEST_F(ArchivePageTest, ApmFramedByBlanksWithoutTheWorksheet)
{
    RunAll({"dbselect apm_88", "apm 0.25", "dsi 1000"});
    TRecordingCanvas canvas;
    Draw(canvas, 1);
    // 630 is the top of 126 plus the APM row at 504. The four development ratings begin at 126 +
    // 564 = 690 and stay "n/a", because the value was entered directly and not rated.
    EXPECT_EQ(TextFrom(canvas, 313, 630), " 0.25 ");
    for (int y : {690, 705, 720, 735}) EXPECT_EQ(TextFrom(canvas, 313, y), "n/a") << y;
}

// ---- Page 2: increment phasing and breakage ----

TEST_F(ArchivePageTest, PhasingPageOfOneIncrementListsTwentyAndNoBreakage)
{
    // Delays are set for the first and the last increment, so both ends of the table are checked
    // although the estimate uses a single increment.
    RunAll({"dbselect cocomo_85", "dsi 1000", "wsstartpoint 2", "wsdelay 1 0 1.5", "wsdelay 20 4 2.5"});
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, 2);

    ExpectStartsAt(canvas, "Starting point for each increment:  PDW", 15 + (542 - 39 * 7) / 2, 155);
    // Column headings are right-aligned with their figures. The last column ends at 551, the box
    // edge 557 less the padding of 6.
    ExpectEndsAt(canvas, "Ada COCOMO", 188, 182);
    ExpectEndsAt(canvas, "in previous", 280, 197);
    ExpectEndsAt(canvas, "IT", 551, 212);
    // Increment 1 has neither breakage nor a milestone, hence the dashes, whereas increment 2
    // shows a percentage even when it is 0.
    EXPECT_EQ(canvas.TextsAt(239),
              (std::vector<std::string>{" 1", "--", "--", "   1.5", "   0.0", "   0.0", "   0.0", "   0.0"}));
    EXPECT_EQ(canvas.TextsAt(254)[1], "     0%");
    // Rows are 15 apart, so increment 20 stands at 239 + 19 x 15 = 524. In the lower table the
    // same step leads from 656 to 941.
    ExpectEndsAt(canvas, "   2.5", 551, 524);
    EXPECT_EQ(canvas.TextsAt(524)[0], "20");
    EXPECT_TRUE(canvas.HasOutline(15, 122, 557, 545));
    EXPECT_TRUE(canvas.HasLine(101, 176, 101, 545));
    EXPECT_TRUE(canvas.HasLine(502, 176, 502, 545));

    ExpectEndsAt(canvas, "IT Effort", 551, 629);
    // The first increment has two figures and the later ones four, so their rows differ in length.
    EXPECT_EQ(canvas.TextsAt(656), (std::vector<std::string>{"1", "0.0", "0.0"}));
    EXPECT_EQ(canvas.TextsAt(671), (std::vector<std::string>{" 2", " 0.0", " 0.0", " 0.0", " 0.0"}));
    EXPECT_EQ(canvas.TextsAt(941)[0], "20");
    EXPECT_TRUE(canvas.HasOutline(15, 554, 557, 962));
    EXPECT_TRUE(canvas.HasLine(101, 623, 101, 962));
    EXPECT_EQ(d.usedHeight, 967);
}

TEST_F(ArchivePageTest, BreakageRowsOfTheIncrementsInUse)
{
    // Three components of equal size fall into increments 1, 2 and 3, and breakage is set for
    // increment 2 alone. Milestone 4 appears as "CDR".
    RunAll({"dbselect cocomo_85", "subcomponent A", "dsi 5000", "comp B", "dsi 5000", "increment 2",
            "comp C", "dsi 5000", "increment 3", "wsbreakage 2 20", "wsmilestone 2 4"});
    TRecordingCanvas canvas;
    Draw(canvas, 2);
    EXPECT_EQ(canvas.TextsAt(254)[1], "    20%");
    EXPECT_EQ(canvas.TextsAt(254)[2], "CDR");
    // Increment 1 carries the RQ and PD effort of the later increments.
    const std::vector<std::string> first = canvas.TextsAt(656);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1], FormatRealCommas(CurrentEstimate->EffortByPhase[0][0], 7, 1));
    // Guards against a hollow match: two zeros would also agree in the comparison above.
    EXPECT_GT(CurrentEstimate->EffortByPhase[0][0], 0);
    // Increment 2 broke 20 %: its PD to IT breakage; increment 3 broke nothing.
    const std::vector<std::string> second = canvas.TextsAt(671);
    ASSERT_EQ(second.size(), 5u);
    // Item 0 is the increment's number, so phase p stands at index p.
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(second[p], FormatRealCommas(IncrementPhaseBreakageEffort(2, p), 7, 1));
    // Shows that breakage was really worked out, since the loop would pass as well if both sides
    // were zero.
    EXPECT_NE(second[4], "    0.0");
    EXPECT_EQ(canvas.TextsAt(686), (std::vector<std::string>{" 3", " 0.0", " 0.0", " 0.0", " 0.0"}));
}

TEST_F(ArchivePageTest, BreakageWithoutDecimalsAboveTenThousandPersonMonths)
{
    RunAll({"dbselect cocomo_85", "mode embedded", "dsi 1000000"});
    TRecordingCanvas canvas;
    Draw(canvas, 2);
    // Makes sure the estimate is past the limit at which the decimals go. Below it the same cells
    // would read " 0.0", which is just as wide.
    ASSERT_GT(PhaseRangeEffort(0, 4), 10000);
    EXPECT_EQ(canvas.TextsAt(671), (std::vector<std::string>{" 2", "   0", "   0", "   0", "   0"}));
}

// ---- Page 3: labour cost table ----

TEST_F(ArchivePageTest, LaborPageMarksATableTakenFromTheModel)
{
    RunAll({"dbselect cocomo_85", "dsi 1000"});
    {
        // The star after the heading marks a table that still holds the model's names and costs.
        TRecordingCanvas canvas;
        const TDrawn d = Draw(canvas, 3);
        ExpectStartsAt(canvas, "Names of Labor Classes  *", 20, 174);
        ExpectStartsAt(canvas, "Cost / Person-Month", 231 + (326 - 19 * 7) / 2, 174);
        EXPECT_TRUE(canvas.HasOutline(15, 141, 557, 387));
        EXPECT_TRUE(canvas.HasLine(231, 168, 231, 387));
        EXPECT_EQ(d.usedHeight, 403);
    }
    // Entries of its own make the table belong to the estimate, so the heading loses its star.
    // Classes 0 and 11 are the first and last rows: 201 + 11 x 15 = 366.
    RunAll({"wsname 0 Boss", "wscost 0 0 12345", "wscost 11 0 7"});
    TRecordingCanvas canvas;
    Draw(canvas, 3);
    ExpectStartsAt(canvas, "Names of Labor Classes", 20, 174);
    ExpectStartsAt(canvas, "Boss", 20, 201);
    ExpectEndsAt(canvas, "12,345", 394, 201);
    ExpectEndsAt(canvas, "    7", 394, 366);
}

// ---- Component detail page ----

TEST_F(ArchivePageTest, DetailPageOfTheTopComponent)
{
    // Page 4 is the top component, which has subcomponents but no parent, so the parent cell has a
    // label and nothing beside it.
    RunScript(DataDir() / "compdata.cmd");
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, 4);
    // Identity: no parent; the leaves reach from increment 1 to 3.
    EXPECT_EQ(canvas.TextsAt(174), std::vector<std::string>{"Parent:"});
    EXPECT_EQ(TextFrom(canvas, 96, 189), "");
    ExpectStartsAt(canvas, "1 to 3", 96, 204);
    EXPECT_TRUE(canvas.HasOutline(15, 169, 557, 225));

    // All 44 driver slots, 15 apart from 273.
    ExpectStartsAt(canvas, "Cost Driver", 25, 246);
    ExpectEndsAt(canvas, "Maint.", 231, 246);
    // Slots that the model does not show are listed too, so the number of rows is fixed. The last
    // one stands at 273 + 43 x 15 = 918 and the box closes at 939.
    for (int slot = 0; slot < kDriverSlotCount; ++slot)
        EXPECT_EQ(TextFrom(canvas, 25, 273 + 15 * slot), CurrentEstimate->Model->DriverNames[slot] + ":") << slot;
    // ACAP high, maintenance alike: nothing after it.
    EXPECT_EQ(TextsIn(canvas, 273, 0, 242), (std::vector<std::string>{"ACAP:", "    high"}));
    // Development ratings end at x(0.30) = 177 and maintenance ratings at x(0.40) = 231.
    ExpectEndsAt(canvas, "    high", 177, 273);
    ExpectEndsAt(canvas, "   85%", 231, 273 + 15 * 9);  // SCED low
    // CD00, which the model does not show (inherited from it).
    EXPECT_EQ(TextsIn(canvas, 273 + 15 * 19, 0, 242), (std::vector<std::string>{"CD00:", "*", "undefined"}));
    // An inherited value has a star to its left and keeps its own right edge, so marked and
    // unmarked ratings line up.
    ExpectEndsAt(canvas, "undefined", 177, 273 + 15 * 19);
    EXPECT_TRUE(canvas.HasOutline(15, 241, 242, 939));

    // The right column.
    ExpectEndsAt(canvas, "PD+DD+CD+IT", 448, 246);
    EXPECT_TRUE(canvas.HasOutline(253, 241, 557, 381));
    EXPECT_TRUE(canvas.HasLine(361, 241, 361, 381));
    ExpectStartsAt(canvas, "Cost (K$)", 264, 330);
    ExpectEndsAt(canvas, " 4000", 524, 438);  // rqcost
    ExpectEndsAt(canvas, "$", 486, 438);
    EXPECT_TRUE(canvas.HasOutline(253, 406, 557, 534));
    // Centred in the right-hand box, 557 - 253 = 304 wide: 28 characters take 196, which leaves 54
    // on either side and puts the title at 307.
    ExpectStartsAt(canvas, "Labor Distribution Worksheet", 253 + (304 - 28 * 7) / 2, 564);
    ExpectEndsAt(canvas, "MN", 546, 591);
    EXPECT_TRUE(canvas.HasOutline(253, 559, 557, 804));
    EXPECT_EQ(d.usedHeight, 955);
}

TEST_F(ArchivePageTest, DetailPageMarksAndEmptyCells)
{
    // With two pages a component from page 4 on, page 6 is the second component, page 8 the third
    // and page 12 the fifth.
    RunScript(DataDir() / "compdata.cmd");
    // Parent: its own AEXP with a maintenance rating, inherited phase costs.
    {
        TRecordingCanvas canvas;
        Draw(canvas, 6);
        ExpectStartsAt(canvas, "Component1  ", 96, 174);
        // The maintenance rating is drawn in brackets because it differs from the development one.
        // There is no star, since the component sets both itself.
        EXPECT_EQ(TextsIn(canvas, 288, 0, 242), (std::vector<std::string>{"AEXP:", "     low", "(hi)"}));
        EXPECT_EQ(TextFrom(canvas, 470 - 7, 438), "*");  // ends at x(0.84)
    }
    // Leaf1 inherits both: marks at x(0.17) and x(0.34).
    {
        TRecordingCanvas canvas;
        Draw(canvas, 8);
        // Development and maintenance ratings carry a star of their own, so inheritance shows for
        // the two separately.
        EXPECT_EQ(TextsIn(canvas, 288, 0, 242), (std::vector<std::string>{"AEXP:", "*", "     low", "*", "(hi)"}));
        EXPECT_EQ(TextFrom(canvas, 107, 288), "*");
        EXPECT_EQ(TextFrom(canvas, 199, 288), "*");
    }
    // Empty, of size 0: zero nominal effort gives EAF 0.000, and 0.00 a line.
    TRecordingCanvas canvas;
    // With no size there is nothing to divide by, so these cells must show plain zeros.
    Draw(canvas, 12);
    ExpectEndsAt(canvas, "   0.000", 448, 273);
    ExpectEndsAt(canvas, "    0.00", 448, 360);
    ExpectStartsAt(canvas, "$ / Line", 264, 360);
}

TEST_F(ArchivePageTest, ModpOfAnAdaProcessEstimateHasNoMaintenanceCell)
{
    RunScript(DataDir() / "ada.cmd");
    TRecordingCanvas canvas;
    Draw(canvas, 6);  // Tasks, MODP very high
    // MODP is slot 5, at 273 + 75 = 348. Two texts mean the label and the development rating, with
    // neither a maintenance rating nor a star.
    const std::vector<std::string> modp = TextsIn(canvas, 273 + 15 * 5, 0, 242);
    ASSERT_EQ(modp.size(), 2u);
    EXPECT_EQ(modp[0], "MODP:");
}

// ---- Sizing summary page ----

TEST_F(ArchivePageTest, SizingSummaryOfAComponentWithSubcomponents)
{
    RunScript(DataDir() / "compdata.cmd");
    TRecordingCanvas canvas;
    const TDrawn d = Draw(canvas, 5);
    // A component with subcomponents has no size entry of its own. Its method reads
    // "Subcomponents" and the entry cells "n/a", while the total is still shown.
    ExpectStartsAt(canvas, "Subcomponents", 183, 197);
    for (int y : {227, 242, 257}) ExpectStartsAt(canvas, "n/a", 183, y);
    ExpectEndsAt(canvas, "n/a", 551, 197);
    EXPECT_TRUE(TextFrom(canvas, 286, 212).starts_with("Breakage is applied at subcomponent"));
    // The expected total comes from the engine, so the check holds the page to the calculated size
    // and not to a copied number.
    ExpectEndsAt(canvas, FormatIntegerCommas(GetComponentDsi(CurrentEstimate->Root), 8), 551, 272);
    EXPECT_TRUE(canvas.HasOutline(15, 164, 557, 293));
    // Adaptation, function points and maintenance boxes below.
    EXPECT_TRUE(canvas.HasOutline(15, 306, 557, 465));
    EXPECT_TRUE(canvas.HasOutline(15, 478, 557, 796));
    EXPECT_TRUE(canvas.HasLine(210, 505, 210, 607));
    EXPECT_TRUE(canvas.HasOutline(15, 809, 557, 953));
    ExpectStartsAt(canvas, "COCOMO 81 style Calculations.", 329, 842);
    EXPECT_EQ(d.usedHeight, 961);
}

TEST_F(ArchivePageTest, SizingSummaryOfAdaptedAndCountedComponents)
{
    RunScript(DataDir() / "compdata.cmd");
    {
        SCOPED_TRACE("Leaf1, function points by language");
        TRecordingCanvas canvas;
        // Page 9 is the sizing page of component (9 - 5) / 2 = 2, and page 11 below that of
        // component 3.
        Draw(canvas, 9);
        ExpectStartsAt(canvas, "Function Points", 183, 197);
        ExpectEndsAt(canvas, " 10", 313, 526);  // External Input, simple
        ExpectEndsAt(canvas, "  3", 551, 586);  // External Inquiry, complex
        EXPECT_TRUE(TextFrom(canvas, 313, 658).starts_with("Language: "));
        ExpectStartsAt(canvas, "*", 329, 932);  // PACT inherited
    }
    SCOPED_TRACE("Leaf2, adapted");
    TRecordingCanvas canvas;
    Draw(canvas, 11);
    ExpectStartsAt(canvas, "Adaptation", 183, 197);
    ExpectEndsAt(canvas, "20", 258, 339);  // DM
    ExpectStartsAt(canvas, "%", 264, 339);
    ExpectEndsAt(canvas, "30", 258, 354);  // CM
    ExpectEndsAt(canvas, "40", 258, 369);  // IM
    ExpectEndsAt(canvas, "    6,000", 551, 339);
    ExpectEndsAt(canvas, "    2,000", 551, 354);
}

TEST_F(ArchivePageTest, SettingCodeTexts)
{
    // A setting given as a letter, or as "=", has a describing text beside its value, while one
    // given as a number has none. The row with nullptr is compared with "", which is what TextFrom
    // returns when nothing was drawn.
    const struct {
        const char* command;
        int y;
        const char* text;  // nullptr: none beside the value
    } cases[] = {
        {"assessment b", 414, "Basic module Search and Documentation"},
        {"assessment 4", 414, nullptr},
        {"swunderstand c", 429, "High cohesion, low coupling, well commented."},
        {"unfamiliar a", 444, "Completely familiar"},
        {"mnunderstand =", 872, "Same as Development Mode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ResetProgramState();
        // The state is built anew for each command, so a setting from one row cannot show up in
        // the next. Reused is the second component, hence page 7.
        RunAll({"dbselect cocomo_85", "subcomponent Reused", "ndsi 100", "adsi 1000", c.command});
        TRecordingCanvas canvas;
        Draw(canvas, 7);
        const std::string text = TextFrom(canvas, 242, c.y);
        EXPECT_EQ(text, c.text ? c.text : "");
    }
}

// ---- The same figures as the text report ----

// The figure that follows the n-th label in the text, blanks and commas removed.
std::string TextFigure(const std::string& text, const std::string& label, int n, int skip, int width)
{
    // Finds occurrence n of the label, counted from 0, by searching on from one past the last hit.
    // It then passes over skip characters and takes width characters. A missing label gives "?",
    // which no figure equals, so the comparison fails visibly. The start must lie inside the text,
    // or substr throws.
    std::size_t at = 0;
    for (int k = 0; k <= n; ++k) {
        at = text.find(label, k ? at + 1 : 0);
        if (at == std::string::npos) return "?";
    }
    std::string figure = text.substr(at + label.size() + skip, width);
    std::erase(figure, ' ');
    std::erase(figure, ',');
    return figure;
}

std::string Bare(std::string figure)
{
    // Strips the page's figures in the same way as the report's, so "  12,345" and "12345" compare
    // equal whatever their column widths.
    std::erase(figure, ' ');
    std::erase(figure, ',');
    return figure;
}

TEST_F(ArchivePageTest, PagesShowTheFiguresOfTheTextReport)
{
    for (const char* script : {"compdata.cmd", "ada.cmd", "cocomo2.cmd"}) {
        SCOPED_TRACE(script);
        ResetProgramState();
        RunScript(DataDir() / script);
        ASSERT_EQ(Run("print archive figures.rep"), -1);
        const std::string text = Read(dir / "figures.rep");

        TRecordingCanvas model;
        Draw(model, 1);
        // Family 2 is COCOMO II here, whose header is one line of 15 shorter, as in the model page
        // test.
        const int t = CurrentEstimate->Model->EquationFamily == 2 ? 111 : 126;
        const std::string effort = TextFrom(model, 145, t + 174);
        // Cuts out the coefficient between the leading "=  " and the "  *" behind it. In "=  3.2
        // * ..." the star part is found at 6, so substr(3, 3) gives "3.2".
        EXPECT_EQ(Bare(effort.substr(3, effort.find("  *") - 3)), TextFigure(text, "Staff-Months = EAF *", 0, 0, 8));

        // Has to run after the script, because the component list is read directly from here on. A
        // null pointer ends the list, and the loop below counts up to it.
        ListComponents();
        int n = 0;
        for (TComponentNode** p = ComponentOrder.Tree; *p; ++p) ++n;
        // The component box of a COCOMO II estimate is one line higher.
        const int dy = CurrentEstimate->Model->EquationFamily == 2 ? -15 : 0;
        // The report and the page numbers follow the same component order, so occurrence k of a
        // label belongs to page 4 + 2k.
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE(k);
            TRecordingCanvas detail;
            Draw(detail, static_cast<int16_t>(4 + 2 * k));
            // Nominal, actual and cost, development and maintenance.
            for (const auto& [label, row] : {std::pair{std::string("Nom. SM  "), 288}, {"Actual SM", 315}}) {
                // Item 0 is the row's label, then come the development and the maintenance figure.
                // In the report the maintenance figure starts 4 + 8 + 3 = 15 characters behind the
                // label: a gap, the 8 wide development figure and another gap.
                const std::vector<std::string> figures = TextsIn(detail, row + dy, 253, 572);
                ASSERT_EQ(figures.size(), 3u);
                EXPECT_EQ(Bare(figures[1]), TextFigure(text, label, k, 4, 8)) << label;
                EXPECT_EQ(Bare(figures[2]), TextFigure(text, label, k, 4 + 8 + 3, 7)) << label;
            }
            const std::vector<std::string> cost = TextsIn(detail, 330 + dy, 253, 572);
            ASSERT_EQ(cost.size(), 3u);
            EXPECT_EQ(Bare(cost[1]), TextFigure(text, "Cost (K$)", k, 4, 8));
            // The size in the header.
            EXPECT_EQ(Bare(TextFrom(detail, 137, 135 + dy)), TextFigure(text, "  DSI:", k, 1, 7));
        }
    }
}

// ---- Layout: nothing crosses a box or leaves the page ----

struct TBoxRect {
    // x1, y1 is the upper left corner and x2, y2 the lower right one. Outlines accepts nothing
    // with a width or height of zero.
    int x1, y1, x2, y2;
};

// The outlines drawn: four lines round a rectangle, top, right, bottom, left.
std::vector<TBoxRect> Outlines(const TRecordingCanvas& canvas)
{
    std::vector<TBoxRect> out;
    const auto& ops = canvas.ops;
    // Looks at four operations in a row, so an outline is found only if nothing is drawn between
    // its sides. Adding 3 to i, rather than subtracting from the unsigned size, keeps the loop
    // from running when there are fewer than four.
    for (std::size_t i = 0; i + 3 < ops.size(); ++i) {
        const TCanvasOp &a = ops[i], &b = ops[i + 1], &c = ops[i + 2], &d = ops[i + 3];
        if (a.kind == TCanvasOp::Line && b.kind == TCanvasOp::Line && c.kind == TCanvasOp::Line &&
            d.kind == TCanvasOp::Line && a.y1 == a.y2 && b.x1 == a.x2 && b.x2 == a.x2 && c.y1 == b.y2 &&
            c.y2 == b.y2 && d.x1 == a.x1 && d.x2 == a.x1 && d.y2 == a.y1 && a.x1 < a.x2 && a.y1 < b.y2)
            out.push_back({a.x1, a.y1, a.x2, b.y2});
    }
    return out;
}

// Every text inside the page and clear of every line; boxes side by side or
// one inside the other, never across.
void ExpectTidy(const TRecordingCanvas& canvas, const TDrawn& d)
{
    EXPECT_LE(d.usedHeight, kScreenPage.Bottom);
    const std::vector<TBoxRect> boxes = Outlines(canvas);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const TBoxRect &p = boxes[i], &q = boxes[j];
            // The comparisons are strict, so two boxes that share an edge do not count as apart
            // and fail unless one lies within the other. For example 306 to 465 and 478 to 796 are
            // apart because 465 < 478.
            const bool apart = p.x2 < q.x1 || q.x2 < p.x1 || p.y2 < q.y1 || q.y2 < p.y1;
            const bool pInQ = p.x1 >= q.x1 && p.x2 <= q.x2 && p.y1 >= q.y1 && p.y2 <= q.y2;
            const bool qInP = q.x1 >= p.x1 && q.x2 <= p.x2 && q.y1 >= p.y1 && q.y2 <= p.y2;
            EXPECT_TRUE(apart || pInQ || qInP) << "boxes " << p.x1 << "," << p.y1 << " " << p.x2 << "," << p.y2
                                                << " and " << q.x1 << "," << q.y1 << " " << q.x2 << "," << q.y2;
        }
    for (const TCanvasOp& t : canvas.ops) {
        // Blank texts put nothing visible on the page, so they may lie across a line.
        if (t.kind != TCanvasOp::Text || t.text.find_first_not_of(' ') == std::string::npos) continue;
        const int x1 = t.x1, x2 = t.x1 + t.x2, y1 = t.y1,
                  y2 = t.y1 + (t.font == TReportFont::Body ? TRecordingCanvas::kBodyHeight
                                                           : TRecordingCanvas::kTitleHeight);
        EXPECT_TRUE(x1 >= 0 && x2 <= kScreenPage.Right && y1 >= 0 && y2 <= d.usedHeight)
            << "\"" << t.text << "\" at " << x1 << "," << y1;
        for (const TCanvasOp& l : canvas.ops) {
            if (l.kind != TCanvasOp::Line) continue;
            // The bottom and left sides of an outline run backwards, so the ends are put in order
            // before the comparison.
            const int lx1 = std::min(l.x1, l.x2), lx2 = std::max(l.x1, l.x2);
            const int ly1 = std::min(l.y1, l.y2), ly2 = std::max(l.y1, l.y2);
            // The text covers x1 up to but not including x2, and likewise downwards. A line right
            // at x2 or y2 therefore touches nothing, while one at x1 or y1 already crosses.
            const bool crosses = lx1 < x2 && lx2 >= x1 && ly1 < y2 && ly2 >= y1;
            EXPECT_FALSE(crosses) << "\"" << t.text << "\" at " << x1 << "," << y1 << " crosses the line " << l.x1
                                  << "," << l.y1 << " " << l.x2 << "," << l.y2;
        }
    }
}

TEST_F(ArchivePageTest, FullestEstimateStaysInsideItsBoxesOnEveryPage)
{
    // Fills the pages with long values: comments of wide letters, a size of seven digits, 20
    // increments, twelve labour classes with long names and five-digit costs.
    const std::string wide(70, 'W');
    std::vector<std::string> lines = {"dbselect cocomo_85", "estcomment " + wide.substr(0, 66), "rqcost 99999",
                                      "comment " + wide, "subcomponent LongestName1", "comment " + wide, "dsi 9999999",
                                      "increment 20"};
    for (int k = 0; k < 12; ++k) {
        lines.push_back("wsname " + std::to_string(k) + " " + std::string(17, 'W'));
        lines.push_back("wscost " + std::to_string(k) + " 0 99999");
    }
    // Starts at 2 because the first increment takes no breakage.
    for (int i = 2; i <= 20; ++i) {
        lines.push_back("wsbreakage " + std::to_string(i) + " 99");
        lines.push_back("wsdelay " + std::to_string(i) + " 4 99.9");
    }
    // An estimate that was never saved shows blanks after "File:", so saving under a long name
    // fills that line as well.
    lines.push_back("save " + std::string(40, 'w') + ".qes");
    RunAll(lines);
    TRecordingCanvas first;
    const int16_t last = Draw(first, 1).lastPage;
    // Two components give 3 + 2 x 2 = 7 pages. A smaller number would mean that the script had not
    // built the estimate meant here.
    ASSERT_EQ(last, 7);
    for (int16_t page = 1; page <= last; ++page) {
        SCOPED_TRACE(page);
        // A fresh canvas for each page, since the operations of two pages on one canvas would seem
        // to cross each other.
        TRecordingCanvas canvas;
        // Draw runs while the arguments are evaluated and the canvas is passed by reference, so
        // ExpectTidy sees the finished page.
        ExpectTidy(canvas, Draw(canvas, page));
    }
    // These add what the full estimate lacks: the Ada process values, the shorter COCOMO II
    // header, and components with inherited or empty cells.
    for (const char* script : {"compdata.cmd", "ada.cmd", "cocomo2.cmd"}) {
        SCOPED_TRACE(script);
        ResetProgramState();
        RunScript(DataDir() / script);
        TRecordingCanvas canvas;
        const int16_t pages = Draw(canvas, 1).lastPage;
        for (int16_t page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            TRecordingCanvas c;
            ExpectTidy(c, Draw(c, page));
        }
    }
}

}  // namespace
