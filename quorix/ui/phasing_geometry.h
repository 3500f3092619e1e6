// Geometry of the increment phasing picture: where each increment's bar,
// cells and arrows lie, and what a click at a point of the picture hits.
// Pure functions of the estimate's start point and milestones, in picture
// pixels, so that the picture, the delay field and the clicks all agree
// and none of them depends on what the screen shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct TEstimate;

// The picture: 20 rows of 35 pixels, bars of up to five 30-pixel cells.
inline constexpr int kPhasingPictureWidth = 3035;
inline constexpr int kPhasingPictureHeight = 705;
inline constexpr int kPhaseCellWidth = 30;
inline constexpr int kPhasingPhaseCount = 5;  // RQ, PD, DD, CT, IT

// How far into its cell each phase's abbreviation is drawn.
inline constexpr int PhaseAbbreviationOffsets[kPhasingPhaseCount] = {8, 9, 9, 8, 11};

// Increment i is 1..20 (a range fault otherwise).
int16_t IncrementRowTop(int i);
int16_t IncrementRowBottom(int i);
// The first phase the bar shows: all five for increment 1, from the phase
// of the start point for the others.
int16_t FirstShownPhase(const TEstimate& e, int i);
// The milestone of the previous increment at which increment i starts.
int16_t StartMilestone(const TEstimate& e, int i);
// From the left end of bar i to that of bar i + 1 (i is 1..19).
int16_t NextIncrementOffset(const TEstimate& e, int i);
int16_t IncrementLeft(const TEstimate& e, int i);
int16_t IncrementRight(const TEstimate& e, int i);
// Where bar i's own start point lies, below the milestone it starts at.
int16_t StartPointX(const TEstimate& e, int i);

struct TPhasingPoint {
    int x;
    int y;
    bool operator==(const TPhasingPoint&) const = default;
};
using TPhasingTriangle = std::array<TPhasingPoint, 3>;

// The grey arrows of increments 2..20: the left one only when the bar does
// not start at the picture's left edge.
bool LeftArrowShown(const TEstimate& e, int i);
TPhasingTriangle LeftArrow(const TEstimate& e, int i);
TPhasingTriangle RightArrow(const TEstimate& e, int i);

// What a click at (x, y) hits: a phase cell of a bar, or an arrow's grey
// inside (its outline excluded), or nothing.
struct TPhasingHit {
    enum Kind { Nothing, Cell, LeftArrowHit, RightArrowHit } kind = Nothing;
    int increment = 0;
    int phase = 0;  // for a cell
};
TPhasingHit PhasingHitAt(const TEstimate& e, int x, int y);

// The delay field over the cell of (increment, phase): its top-left corner,
// its command word and its format (negative delays only in the first phase
// the bar shows).
TPhasingPoint DelayFieldPlace(const TEstimate& e, int increment, int phase);
std::string DelayCommandWord(int increment, int phase);
std::string DelayFormat(const TEstimate& e, int increment, int phase);
