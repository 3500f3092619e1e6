// The text Staffing Profile Graph, Cost Profile Graph and Milestone Chart
// (declared with the other writers in text_reports.h): one character column
// per slice of the project's months.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kChartColumns = 68;

// The month axis of a project of m months (m = RoundUp of its duration).
struct TMonthAxis {
    int charsPerMonth = 0;   // 0 when several months share a character
    int monthsPerChar = 0;   // 0 when a month has one or more characters
    int labelStep = 0;       // characters between two labels
    int length = 0;          // L, at most 68
    double ColumnMonths() const;  // w, the months of one column
    // "         |" and L characters, "+" under every label.
    std::string TickLine() const;
    // " " and the month labels, each ending under its "+" when put after 9 characters.
    std::string LabelLine() const;
};
TMonthAxis MonthAxisFor(int m);

// The value axis of a profile graph whose largest column value is x.
struct TValueAxis {
    int unitsPerRow = 0;   // A, for small maxima
    double rowValue = 0;   // V, 0 for small maxima
    int labelStep = 5;     // B
    double top = 0;        // T, the value of the tenth row
    // The label of row r (1..10); empty when the row has none.
    bool HasLabel(int r) const { return r % labelStep == 0; }
    double Label(int r) const;
};
TValueAxis ValueAxisFor(float x);
