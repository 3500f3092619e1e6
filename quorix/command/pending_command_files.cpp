// Placeholder: empty command file commands until their real file lands.
// Whoever builds this group deletes this file in the same commit as
// its real file, so that no handler is defined twice.
#include "command/handlers.h"

void WriteCommandFile() {}
void ReadCommand() {}
void PlayCommandFile() {}
