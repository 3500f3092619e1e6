// The report catalogue (words, codes, titles, text writers), the print
// destination that PRINT keeps for the whole run, and the word parsers of the
// report commands.
#pragma once

#include <cstdint>
#include <string>

struct TEstimate;

// Where "PRINT" writes: a printer port (0 "lpt1", 1 "lpt2", 2 "lpt3",
// 3 "com1", 4 "com2": the system print queue) or a file (5).
enum PrintDestinationKind : uint8_t { kDestinationFile = 5 };

struct TPrintDestination {
    uint8_t Kind = kDestinationFile;
    std::string FileName;     // at most 78 characters
    bool Chosen = false;      // an earlier PRINT accepted a destination
    bool AppendNext = false;  // the next report appends to the file
};
extern TPrintDestination PrintDestination;

// The estimates of an estimate comparison; an empty slot is nil.
extern TEstimate* ComparisonList[3];

// PrinterPageLength 50; PrintDestination a file (kind 5) with an empty name,
// not chosen, not appending; PrinterDriver 4 ("hp300"); PrinterControlStrings
// start empty, page break and end one form feed each.
void SetPrintingDefaults();

// The report's title; " " for a code without one.
std::string ReportTitle(uint8_t code);
// The word that a report window's "Save As Text" puts after "PRINT "; empty when none.
std::string ReportPrintWord(uint8_t code);
// The report has a text form that PRINT writes to an opened destination.
bool HasTextWriter(uint8_t code);

// The current estimate, then the other estimates in list order, in the three slots.
void DefaultComparisonList(TEstimate* list[3]);
// Opens ReportOutputFile on the destination for a report with a text form;
// nothing for the others.
bool OpenPrintOutput(uint8_t code);
// The Detail report of every component, in display order.
void PrintAllComponentDetails();

// The system print queue can take jobs ("lp" found on PATH).
bool PrintQueueAvailable();
