// Geometry of the increment phasing picture: bars, cells, arrows and what a
// click at a point hits, for the first, second and last increment under
// every start point. The expected pixels are worked out from the layout
// rules by hand: milestone positions 0, 30, 50, 60, 90, 120, 150 in a
// five-phase bar, 30-pixel cells, the PDW start 20 pixels into PD.
#include <gtest/gtest.h>

#include <string>

#include "core/checked.h"
#include "core/store.h"
#include "ui/phasing_geometry.h"

namespace {

TEstimate Phased(uint8_t start, uint8_t milestone)
{
    TEstimate e;
    e.StartPoint = start;
    for (uint8_t& m : e.Phasing.Milestones) m = milestone;
    return e;
}

TEST(PhasingGeometry, RowsAreThirtyFivePixelsApartAndFitThePicture)
{
    EXPECT_EQ(IncrementRowTop(1), 2);
    EXPECT_EQ(IncrementRowBottom(1), 32);
    EXPECT_EQ(IncrementRowTop(2), 37);
    EXPECT_EQ(IncrementRowBottom(2), 67);
    EXPECT_EQ(IncrementRowTop(20), 667);
    EXPECT_EQ(IncrementRowBottom(20), 697);
    EXPECT_LT(IncrementRowBottom(20), kPhasingPictureHeight);
}

TEST(PhasingGeometry, BarsOfTheFirstSecondAndLastIncrementUnderEveryStartPoint)
{
    struct Case {
        uint8_t start, milestone;
        int first[2];      // FirstShownPhase of increment 1 and of 2..20
        int startMilestone; // of increments 2..20
        int offset[2];     // NextIncrementOffset of increment 1 and of 2..19
        int left[3];       // IncrementLeft of increments 1, 2, 20
        int right[3];
        int connector;     // StartPointX of increment 2
    };
    const Case cases[] = {
        // SDR: every bar shows five phases and starts below its milestone.
        {0, 0, {0, 0}, 0, {0, 0}, {20, 20, 20}, {170, 170, 170}, 20},
        {0, 4, {0, 0}, 4, {90, 90}, {20, 110, 1730}, {170, 260, 1880}, 110},
        {0, 6, {0, 0}, 6, {150, 150}, {20, 170, 2870}, {170, 320, 3020}, 170},
        // SSR: bars 2..20 leave RQ out; a milestone before the start point
        // counts as the start point.
        {1, 1, {0, 1}, 1, {30, 0}, {20, 50, 50}, {170, 170, 170}, 50},
        {1, 0, {0, 1}, 1, {30, 0}, {20, 50, 50}, {170, 170, 170}, 50},
        {1, 5, {0, 1}, 5, {120, 90}, {20, 140, 1760}, {170, 260, 1880}, 140},
        // PDW: the start lies 20 pixels into PD, below the previous PDW.
        {2, 2, {0, 1}, 2, {30, 0}, {20, 50, 50}, {170, 170, 170}, 70},
        {2, 5, {0, 1}, 5, {100, 70}, {20, 120, 1380}, {170, 240, 1500}, 140},
        // PDR: bars 2..20 show DD, CT and IT only.
        {3, 3, {0, 2}, 3, {60, 0}, {20, 80, 80}, {170, 170, 170}, 80},
        {3, 6, {0, 2}, 6, {150, 90}, {20, 170, 1790}, {170, 260, 1880}, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + " milestone " + std::to_string(c.milestone));
        const TEstimate e = Phased(c.start, c.milestone);
        EXPECT_EQ(FirstShownPhase(e, 1), c.first[0]);
        EXPECT_EQ(FirstShownPhase(e, 2), c.first[1]);
        EXPECT_EQ(FirstShownPhase(e, 20), c.first[1]);
        EXPECT_EQ(StartMilestone(e, 1), 0);
        EXPECT_EQ(StartMilestone(e, 2), c.startMilestone);
        EXPECT_EQ(StartMilestone(e, 20), c.startMilestone);
        EXPECT_EQ(NextIncrementOffset(e, 1), c.offset[0]);
        EXPECT_EQ(NextIncrementOffset(e, 2), c.offset[1]);
        EXPECT_EQ(NextIncrementOffset(e, 19), c.offset[1]);
        const int increments[3] = {1, 2, 20};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(IncrementLeft(e, increments[k]), c.left[k]) << "increment " << increments[k];
            EXPECT_EQ(IncrementRight(e, increments[k]), c.right[k]) << "increment " << increments[k];
        }
        EXPECT_EQ(StartPointX(e, 2), c.connector);
        // The last right arrow still lies inside the picture.
        EXPECT_LT(RightArrow(e, 20)[1].x, kPhasingPictureWidth);
    }
}

TEST(PhasingGeometry, EachIncrementStartsAgainstItsOwnPredecessor)
{
    TEstimate e = Phased(0, 0);
    e.Phasing.Milestones[0] = 6;  // increment 2 starts at the end of increment 1
    e.Phasing.Milestones[1] = 0;  // increment 3 together with increment 2
    e.Phasing.Milestones[2] = 3;  // increment 4 at increment 3's PDR
    EXPECT_EQ(IncrementLeft(e, 2), 170);
    EXPECT_EQ(IncrementLeft(e, 3), 170);
    EXPECT_EQ(IncrementLeft(e, 4), 230);
    EXPECT_EQ(IncrementLeft(e, 5), 230);
}

TEST(PhasingGeometry, ValuesOnlyADamagedFileCouldHoldStillPlaceEveryBar)
{
    TEstimate e = Phased(0, 9);  // a milestone beyond FQT stands at FQT
    EXPECT_EQ(NextIncrementOffset(e, 1), 150);
    e = Phased(7, 0);  // an unknown start point shows every phase
    EXPECT_EQ(FirstShownPhase(e, 2), 0);
    EXPECT_EQ(IncrementRight(e, 2) - IncrementLeft(e, 2), 150);
}

TEST(PhasingGeometry, IncrementsOutsideOneToTwentyAreRangeFaults)
{
    const TEstimate e = Phased(2, 5);
    EXPECT_THROW(IncrementLeft(e, 0), QuorixError);
    EXPECT_THROW(IncrementRight(e, 21), QuorixError);
    EXPECT_THROW(IncrementRowTop(21), QuorixError);
    EXPECT_THROW(NextIncrementOffset(e, 20), QuorixError);  // there is no increment 21
}

TEST(PhasingGeometry, ArrowsStandAtTheEndsOfBarsTwoToTwenty)
{
    const TEstimate e = Phased(2, 5);  // increment 2 spans 120..240 at top 37
    EXPECT_TRUE(LeftArrowShown(e, 2));
    EXPECT_EQ(LeftArrow(e, 2), (TPhasingTriangle{{{120, 37}, {110, 52}, {120, 67}}}));
    EXPECT_EQ(RightArrow(e, 2), (TPhasingTriangle{{{240, 37}, {251, 52}, {240, 67}}}));
    EXPECT_FALSE(LeftArrowShown(e, 1));
    // A bar at the left edge has no left arrow.
    EXPECT_FALSE(LeftArrowShown(Phased(0, 0), 2));
}

TEST(PhasingGeometry, AClickHitsACellAnArrowOrNothing)
{
    using K = TPhasingHit::Kind;
    struct Case {
        const char* what;
        TEstimate e;
        int x, y;
        K kind;
        int increment, phase;
    };
    const TEstimate pdw = Phased(2, 5);  // increment 1 at 20..170, 2 at 120..240, 3 at 190..310
    const Case cases[] = {
        {"increment 1, left + 125 is IT", pdw, 145, 17, K::Cell, 1, 4},
        {"increment 1, first pixel inside is RQ", pdw, 21, 17, K::Cell, 1, 0},
        {"increment 1, a cell line belongs to the cell on its right", pdw, 50, 17, K::Cell, 1, 1},
        {"increment 1, left border", pdw, 20, 17, K::Nothing, 1, 0},
        {"increment 1, right border", pdw, 170, 17, K::Nothing, 1, 0},
        {"increment 1 has no arrows", pdw, 175, 17, K::Nothing, 1, 0},
        {"increment 2 starts with PD", pdw, 121, 52, K::Cell, 2, 1},
        {"increment 2, last pixel is IT", pdw, 239, 52, K::Cell, 2, 4},
        {"increment 20", pdw, 1381, 690, K::Cell, 20, 1},
        {"top line of a row", pdw, 60, 2, K::Nothing, 0, 0},
        {"bottom line of a row", pdw, 60, 32, K::Nothing, 0, 0},
        {"between two rows", pdw, 130, 34, K::Nothing, 0, 0},
        {"below the last row", pdw, 1381, 700, K::Nothing, 0, 0},
        {"left arrow, middle", pdw, 115, 52, K::LeftArrowHit, 2, 0},
        {"left arrow, next to the bar", pdw, 119, 52, K::LeftArrowHit, 2, 0},
        {"left arrow, its tip", pdw, 110, 52, K::Nothing, 2, 0},
        {"left arrow, near its corner", pdw, 119, 39, K::LeftArrowHit, 2, 0},
        {"beside the left arrow's corner", pdw, 118, 39, K::Nothing, 2, 0},
        {"right arrow, middle", pdw, 245, 52, K::RightArrowHit, 2, 0},
        {"right arrow, last grey pixel", pdw, 250, 52, K::RightArrowHit, 2, 0},
        {"right arrow, its tip", pdw, 251, 52, K::Nothing, 2, 0},
        {"right arrow, first row under its corner", pdw, 241, 38, K::Nothing, 2, 0},
        {"right arrow, second row under its corner", pdw, 241, 39, K::RightArrowHit, 2, 0},
        {"right arrow of increment 20", pdw, 1505, 682, K::RightArrowHit, 20, 0},
        {"where no left arrow is drawn", Phased(0, 0), 15, 52, K::Nothing, 2, 0},
        {"PDR bars start with DD", Phased(3, 3), 81, 52, K::Cell, 2, 2},
        {"SDR bars start with RQ", Phased(0, 0), 21, 52, K::Cell, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TPhasingHit hit = PhasingHitAt(c.e, c.x, c.y);
        EXPECT_EQ(hit.kind, c.kind);
        if (c.kind != K::Nothing) {
            EXPECT_EQ(hit.increment, c.increment);
        }
        if (c.kind == K::Cell) {
            EXPECT_EQ(hit.phase, c.phase);
        }
    }
}

TEST(PhasingGeometry, TheDelayFieldCoversItsCellAndCarriesItsCommand)
{
    const TEstimate pdw = Phased(2, 2);
    EXPECT_EQ(DelayFieldPlace(pdw, 1, 0), (TPhasingPoint{20, 2}));
    EXPECT_EQ(DelayFieldPlace(pdw, 1, 4), (TPhasingPoint{140, 2}));
    EXPECT_EQ(DelayFieldPlace(pdw, 2, 3), (TPhasingPoint{110, 37}));
    // Each number right-aligned in two characters.
    EXPECT_EQ(DelayCommandWord(5, 2), "WSDELAY  5 2");
    EXPECT_EQ(DelayCommandWord(20, 4), "WSDELAY 20 4");
    // Only the first phase a bar shows may start early.
    EXPECT_EQ(DelayFormat(pdw, 1, 0), "PX.X");
    EXPECT_EQ(DelayFormat(pdw, 1, 1), "XX.X");
    EXPECT_EQ(DelayFormat(pdw, 2, 1), "PX.X");
    EXPECT_EQ(DelayFormat(pdw, 2, 2), "XX.X");
    EXPECT_EQ(DelayFormat(Phased(3, 3), 2, 2), "PX.X");
    EXPECT_EQ(DelayFormat(Phased(0, 0), 2, 0), "PX.X");
    EXPECT_EQ(DelayFormat(Phased(0, 0), 2, 1), "XX.X");
}

}  // namespace
