// The text Cost & Breakage, Effort & Breakage, Increment Detail and
// Increment Summary reports (declared with the other writers in
// text_reports.h) and the layout they share with the text charts.
#pragma once

#include <cstdint>
#include <string>

struct TEstimate;
struct TComponentNode;

// " ------------ ------- ..." (78 characters), the rule of the breakage reports.
extern std::string BreakageRuleText;
// The bar of the text charts: a frame letter that WriteBoxLine draws as "#".
extern char ChartBarCharacter;

// Builds BreakageRuleText and ChartBarCharacter (at start-up).
void InitBreakageReportLayout();

// The phasing of increment i (1..n) of an estimate, as the increment
// reports show it.
const char* MilestoneName(const TEstimate& e, int i);  // i from 2: the milestone it starts from
const char* StartPointName(const TEstimate& e);
int BreakagePercent(const TEstimate& e, int i);        // i from 2
float StartOf(const TEstimate& e, int p, int i);
float MonthsOf(const TEstimate& e, int p, int i);
float DelayOf(const TEstimate& e, int p, int i);
float EndOfIt(const TEstimate& e, int i);              // the end of the increment's IT
// The number of increments, checked.
int16_t IncrementCountOf(const TEstimate& e);

// One row of a breakage report: the value of each phase 0..4 and their sum,
// in thousands for cost.
struct TBreakageRow {
    float phase[5] = {};
    float total = 0;
};

// Cost or effort of the current estimate, as the two breakage reports show them.
struct TBreakageFigures {
    bool cost;
    float Scale(double x) const { return static_cast<float>(cost ? x / 1000.0 : x); }
    TBreakageRow Initial() const;                         // phases 0 and 1
    TBreakageRow Component(const TComponentNode* c) const;
    TBreakageRow Breakage(int i) const;                   // phases 1..4
    TBreakageRow IncrementTotal(int i) const;
    TBreakageRow GrandTotal() const;
};
