// The few edits that windows make to the current estimate without a command
// line of their own: stepping a cost-driver rating with its spin button and
// switching the maintenance style; and the name a new component is offered.
#pragma once

#include <cstdint>
#include <string>

struct TComponentNode;

// The rating one step up or down from the development setting of slot k
// (0..43) of component c, or -1 when no step can be taken there: the slot is
// set by an entered multiplier, its rating is undefined, it is at the end
// of the scale, or the neighbouring rating is not defined (a model
// multiplier of 0.001 or less counts as undefined).
int16_t SteppedRating(TComponentNode* c, int k, bool up);

// Steps the current component's slot k one rating: it stops inheriting and
// takes the rating as its own; the row is refilled and the estimate marked
// stale and modified. False when no step could be taken (nothing changes).
bool StepRating(int k, bool up);

// 0 COCOMO 81 (PACT), 1 COCOMO II (AMCF): set directly on the current
// estimate, which is marked stale and modified; the maintenance group is
// refilled, then "goto .c" recalculates as after any command.
void SetMaintenanceStyle(uint8_t style);

// The first of Component1, Component2, ... not used in the current
// estimate; the prefix shortens from 1000 and from 10000 so that the name
// never exceeds 12 characters.
std::string NewComponentName();
