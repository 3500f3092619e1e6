// The text Cost & Breakage, Effort & Breakage, Increment Detail and
// Increment Summary reports (declared with the other writers in
// text_reports.h) and the layout they share with the text charts.
#pragma once

#include <string>

// " ------------ ------- ..." (78 characters), the rule of the breakage reports.
extern std::string BreakageRuleText;
// The bar of the text charts: a frame letter that WriteBoxLine draws as "#".
extern char ChartBarCharacter;

// Builds BreakageRuleText and ChartBarCharacter (at start-up).
void InitBreakageReportLayout();
