/*
 * Computes where the bars, cells and arrows of the increment phasing picture lie, and turns a
 * click back into the part it hit. Rows follow from the increment number alone; a bar's left end
 * is the running sum of the offsets before it, so a change to one milestone can shift that bar and
 * those below it. The hit test takes its edges from the same functions as the drawing, so the two
 * stay in step.
 */
#include "ui/phasing_geometry.h"

#include <algorithm>

#include "core/checked.h"
#include "core/store.h"
#include "core/text.h"

namespace {

constexpr int kRowHeight = 35;
constexpr int kBarHeight = 30;
constexpr int kFirstLeft = 20;
// The PDW start point lies this far into the PD cell.
constexpr int kPdwInset = 20;

// Where milestones 0..6 (SDR .. FQT) lie in a bar that shows all five phases.
// A milestone beyond FQT (only a damaged file could hold one) stands at FQT.
int MilestonePosition(int milestone)
{
    // Milestone 2 lies inside a cell, 20 pixels past the edge at 30, which is kPdwInset; the
    // others stand on cell edges.
    static constexpr int positions[7] = {0, 30, 50, 60, 90, 120, 150};
    return positions[std::clamp(milestone, 0, 6)];
}

int Increment(int i) { return CheckRange(i, 1, kMaxIncrement); }

// How far y lies from the nearer of the bar's top and bottom.
int DistanceFromEnds(int top, int y) { return std::min(y - top, top + kBarHeight - y); }

}  // namespace

int16_t IncrementRowTop(int i) { return static_cast<int16_t>((Increment(i) - 1) * kRowHeight + 2); }

int16_t IncrementRowBottom(int i) { return static_cast<int16_t>(IncrementRowTop(i) + kBarHeight); }

int16_t FirstShownPhase(const TEstimate& e, int i)
{
    if (Increment(i) == 1) return 0;
    switch (e.StartPoint) {
    case 1:
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

int16_t StartMilestone(const TEstimate& e, int i)
{
    if (Increment(i) == 1) return 0;
    // Taking the later of the two keeps the offset from going negative when the start point lies
    // past the stored milestone.
    return std::max<int16_t>(e.StartPoint, e.Phasing.Milestones[i - 2]);
}

int16_t NextIncrementOffset(const TEstimate& e, int i)
{
    CheckRange(i, 1, kMaxIncrement - 1);
    // With start point 2 and milestone 4 for increment 3, the offset from bar 2 is 90 - 20 - 30 =
    // 40. From bar 1 the last step drops out, as bar 1 shows all five phases.
    int offset = MilestonePosition(StartMilestone(e, i + 1));
    if (e.StartPoint == 2) offset -= kPdwInset;
    // Bars 2..20 leave out the phases before their start point.
    if (i >= 2) {
        if (e.StartPoint == 1 || e.StartPoint == 2)
            offset -= 30;
        else if (e.StartPoint == 3)
            offset -= 60;
    }
    return static_cast<int16_t>(offset);
}

int16_t IncrementLeft(const TEstimate& e, int i)
{
    int left = kFirstLeft;
    for (int k = 1; k < Increment(i); ++k) left += NextIncrementOffset(e, k);
    return static_cast<int16_t>(left);
}

int16_t IncrementRight(const TEstimate& e, int i)
{
    const int shown = kPhasingPhaseCount - FirstShownPhase(e, i);
    return static_cast<int16_t>(IncrementLeft(e, i) + shown * kPhaseCellWidth);
}

int16_t StartPointX(const TEstimate& e, int i)
{
    const int left = IncrementLeft(e, i);
    return static_cast<int16_t>(e.StartPoint == 2 ? left + kPdwInset : left);
}

bool LeftArrowShown(const TEstimate& e, int i) { return Increment(i) > 1 && IncrementLeft(e, i) > kFirstLeft; }

TPhasingTriangle LeftArrow(const TEstimate& e, int i)
{
    const int left = IncrementLeft(e, i), top = IncrementRowTop(i);
    return {{{left, top}, {left - 10, top + 15}, {left, top + kBarHeight}}};
}

TPhasingTriangle RightArrow(const TEstimate& e, int i)
{
    const int right = IncrementRight(e, i), top = IncrementRowTop(i);
    return {{{right, top}, {right + 11, top + 15}, {right, top + kBarHeight}}};
}

TPhasingHit PhasingHitAt(const TEstimate& e, int x, int y)
{
    TPhasingHit hit;
    int i = 1;
    while (i <= kMaxIncrement && !(IncrementRowTop(i) < y && y < IncrementRowBottom(i))) ++i;
    if (i > kMaxIncrement) return hit;
    hit.increment = i;
    const int left = IncrementLeft(e, i), right = IncrementRight(e, i), top = IncrementRowTop(i);
    if (left < x && x < right) {
        hit.kind = TPhasingHit::Cell;
        // With start point 3, x = left + 35 in a later bar gives 35 / 30 + 2 = phase 3.
        const int phase = (x - left) / kPhaseCellWidth + FirstShownPhase(e, i);
        hit.phase = phase >= 1 && phase <= 4 ? phase : 0;
        return hit;
    }
    if (i == 1) return hit;
    // The grey inside of each arrow: 10 (left) or 11 (right) pixels wide at
    // mid-height, narrowing to the bar's corners.
    const int d = DistanceFromEnds(top, y);
    // Cross-multiplied to stay in whole numbers: at mid-height d is 15, so 9 pixels left of the
    // bar is a hit (135 < 150) and 10, the tip, is not.
    if (x < left && LeftArrowShown(e, i) && 15 * (left - x) < 10 * d) hit.kind = TPhasingHit::LeftArrowHit;
    if (x > right && 15 * (x - right) < 11 * d) hit.kind = TPhasingHit::RightArrowHit;
    return hit;
}

TPhasingPoint DelayFieldPlace(const TEstimate& e, int increment, int phase)
{
    // A phase before the first shown one would fall left of the bar; DrawPhasing raises the
    // selected phase beforehand.
    return {IncrementLeft(e, increment) + (phase - FirstShownPhase(e, increment)) * kPhaseCellWidth,
            IncrementRowTop(increment)};
}

std::string DelayCommandWord(int increment, int phase)
{
    return "WSDELAY " + FormatInteger(increment, 2) + FormatInteger(phase, 2);
}

std::string DelayFormat(const TEstimate& e, int increment, int phase)
{
    return phase == FirstShownPhase(e, increment) ? "PX.X" : "XX.X";
}
