// Placeholder: empty size, reuse and maintenance commands until their real file lands.
// Whoever builds this group deletes this file in the same commit as
// its real file, so that no handler is defined twice.
#include "command/handlers.h"

void DsiCommand() {}
void NdsiCommand() {}
void AdsiCommand() {}
void PactCommand() {}
void AmcfCommand() {}
void BrakCommand() {}
void AssessmentCommand() {}
void SwUnderstandCommand() {}
void UnfamiliarCommand() {}
void MnUnderstandCommand() {}
void MnUnfamiliarCommand() {}
void IncrementCommand() {}
void CpiCommand() {}
void AdaptationCommand(uint8_t) {}
