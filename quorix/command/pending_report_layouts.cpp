// Placeholder: the start-up layouts and printing defaults of the reports,
// empty until the reports land. Whoever builds them deletes this file in the
// same commit as their real file, so that nothing is defined twice.
#include "command/startup.h"

void InitReportTexts() {}
void InitBreakageReportLayout() {}
void InitComponentReportLayout() {}
void SetPrintingDefaults() {}
