// Placeholder: empty estimate and model commands until their real file lands.
// Whoever builds this group deletes this file in the same commit as
// its real file, so that no handler is defined twice.
#include "command/handlers.h"

void EstCreateCommand() {}
void EstCopyCommand() {}
void EstDeleteCommand() {}
void EstIdCommand() {}
void EstNameCommand() {}
void EstSelectCommand() {}
void EstCommentCommand() {}
void DbLoadCommand() {}
void DbSelectCommand() {}
void DbDeleteCommand() {}

#include "command/store.h"

// No model files can be read yet: the file is reported as not found.
void ReadCalcModelFile(const std::string&, TCalcModel*& model, int16_t& error)
{
    model = nullptr;
    error = 24;
}
