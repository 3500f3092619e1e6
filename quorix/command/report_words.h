// The word parsers of the report commands.
#pragma once

#include <cstdint>

struct TEstimate;

// Cursor-based word parsers over CommandTokens. Each reports its error and
// returns false on failure.
bool ParseEstimateName(int16_t& cursor, TEstimate*& estimate);
bool ParseEstimateNames(int16_t& cursor, TEstimate* list[3]);
bool ParseEstimateNameList(int16_t& cursor, TEstimate* list[3]);
// Destination and driver words from the cursor on, then OpenPrintOutput.
bool ParsePrintDestination(int16_t& cursor, uint8_t code);
