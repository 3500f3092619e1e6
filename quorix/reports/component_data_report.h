// The text Component Data report (declared with the other writers in
// text_reports.h): every component's inputs and main results, four
// components side by side on each page.
#pragma once

#include <cstdint>
#include <string>

struct TComponentNode;

inline constexpr int kComponentReportDriverCount = 22;
// The cost-driver slots in the order the report prints them.
extern int ComponentReportDriverOrder[kComponentReportDriverCount];
// The spacer and the rule lines of a block.
extern std::string ComponentReportSpacer;
extern std::string ComponentReportRule;

// Builds the driver order, the spacer and the rule (at start-up).
void InitComponentReportLayout();

// "*" for an inherited value, else " ".
std::string InheritMark(uint8_t inherit);
// The 16 characters that show cost-driver slot k of a component: inherit
// mark, development value (9), and the schedule stretch (SCED) or the
// maintenance value (6).
std::string CostDriverCell(TComponentNode* c, int k);
