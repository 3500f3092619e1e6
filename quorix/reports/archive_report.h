// The text Archive report (declared with the other writers in
// text_reports.h): every input of the current estimate as boxed worksheets,
// the estimate's two pages and then one page for each component. The figures
// below are read here once for it and for the drawn Archive pages, so that
// both show the same.
#pragma once

#include <string>

struct TComponentNode;

// A component's results as the Archive shows them: development over the
// phases product design to integration and test, maintenance the annual
// maintenance phase; the EAFs are 0 when their nominal effort is 0.
struct TArchiveResults {
    float eaf = 0, maintenanceEaf = 0;
    float nominal = 0, nominalMaintenance = 0;
    float effort = 0, maintenance = 0;
    float costK = 0, maintenanceCostK = 0;  // in thousands
    float linesPerPm = 0;
    float costPerLine = 0;  // 0 for a component of size 0
};
TArchiveResults ArchiveComponentResults(TComponentNode* c);

// An APM or MNAPM value, 4 wide with 2 decimals, between "<" and ">" when it
// comes from the conformance worksheet, else between blanks.
std::string ArchiveApmText(bool fromWorksheet, float value);
// Degree of influence i (0..13) as stored.
float DegreeOfInfluence(const TComponentNode* c, int i);
// The size comes from adaptation or function points (a leaf only).
bool SizeFromWorksheet(const TComponentNode* c);
// The model's name of the component's language when its lines per function
// point come from it, else empty.
std::string ComponentLanguageName(const TComponentNode* c);
