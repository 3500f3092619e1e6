// Placeholder: empty component tree commands until their real file lands.
// Whoever builds this group deletes this file in the same commit as
// its real file, so that no handler is defined twice.
#include "command/handlers.h"

void ComponentCommand() {}
void SubcomponentCommand() {}
void GotoCommand() {}
void CopyCommand() {}
void DeleteCommand() {}
void MoveCommand() {}
void RenameCommand() {}
void IdCommand() {}
void CommentCommand() {}
