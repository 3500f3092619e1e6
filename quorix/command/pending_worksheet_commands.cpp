// Placeholder: empty worksheet commands until their real file lands.
// Whoever builds this group deletes this file in the same commit as
// its real file, so that no handler is defined twice.
#include "command/handlers.h"

void ApmCommand() {}
void MnApmCommand() {}
void WsApmCommand() {}
void WsNameCommand() {}
void WsCostCommand() {}
void WsLanguageCommand() {}
void WsDsiPfpCommand() {}
void WsFpCommand() {}
void WsPcafCommand() {}
void WsCaCommand() {}
void WsDistribCommand() {}
void WsMilestoneCommand() {}
void WsDelayCommand() {}
void WsStartPointCommand() {}
void WsBreakageCommand() {}
