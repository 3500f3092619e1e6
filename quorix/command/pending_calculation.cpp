// Placeholder: the calculation is not built yet, so an estimate stays stale
// and nothing is computed. The calculation's own file replaces this one;
// whoever lands it deletes this file in the same commit.
#include "command/dispatcher.h"

void CalculateEstimate(bool& failed)
{
    failed = false;
}
