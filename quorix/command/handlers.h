// The command handlers that RunCommandCode dispatches to. Each reads its
// words from CommandTokens and TokenCount, reports at most one error and
// stops. Handlers that serve several keyword codes take the code.
#pragma once

#include <cstdint>

// Interpreter commands (dispatcher.cpp).
void HelpTopicCommand();    // HELP, ?
void QuitCommand();         // QUIT, EXIT
void SetCommand();
void ProfileCommand();      // does nothing

// Estimate and model commands.
void EstCreateCommand();
void EstCopyCommand();
void EstDeleteCommand();
void EstIdCommand();
void EstNameCommand();
void EstSelectCommand();
void EstCommentCommand();
void DbLoadCommand();       // DBLOAD, PARAMETER
void DbSelectCommand();
void DbDeleteCommand();

// Component tree commands.
void ComponentCommand();
void SubcomponentCommand();
void GotoCommand();
void CopyCommand();
void DeleteCommand();
void MoveCommand();
void RenameCommand();
void IdCommand();
void CommentCommand();

// Cost-driver, schedule and setting commands.
void CostDriverCommand(uint8_t code);   // the 43 cost-driver words
void ScedCommand();
void ModeCommand();
void CalcModelCommand();
void PhaseCostCommand(uint8_t code);    // RQCOST PDCOST DDCOST CTCOST/CUTCOST ITCOST MNCOST
void PrecCommand();
void FlexCommand();
void ReslCommand();
void TeamCommand();
void PmatCommand();

// Size, reuse and maintenance commands.
void DsiCommand();          // DSI, EDSI
void NdsiCommand();
void AdsiCommand();
void PactCommand();
void AmcfCommand();
void BrakCommand();
void AssessmentCommand();
void SwUnderstandCommand();
void UnfamiliarCommand();
void MnUnderstandCommand();
void MnUnfamiliarCommand();
void IncrementCommand();
void CpiCommand();
void AdaptationCommand(uint8_t code);   // CM, DM, IM

// Worksheet commands.
void ApmCommand();
void MnApmCommand();
void WsApmCommand();
void WsNameCommand();
void WsCostCommand();
void WsLanguageCommand();
void WsDsiPfpCommand();
void WsFpCommand();
void WsPcafCommand();
void WsCaCommand();
void WsDistribCommand();
void WsMilestoneCommand();
void WsDelayCommand();
void WsStartPointCommand();
void WsBreakageCommand();

// Estimate file.
void LoadCommand();         // LOAD, ESTLOAD
void SaveCommand();

// Command files.
void WriteCommandFile();    // WRITE
void ReadCommand();         // READ
// Replays the open command file (File Import and the start-up).
void PlayCommandFile();

// Report commands.
void DisplayCommand();
void PrintCommand();
void RedrawCommand();
void ActivityCommand();
void ClefCommand();
void ArchiveCommand();
void EstCompareCommand();
void CostCommand();
void NamesCommand();
void ScheduleCommand();
void StaffCommand();
void StructureCommand();    // STRUCTURE, SUMMARY, SHOW
void SizingCommand();
void DetailCommand();       // DETAILS, RESULTS, ESTIMATE
void IncDetailsCommand();
void IncSummaryCommand();
void CBreakageCommand();
void EBreakageCommand();
void MilestonesCommand();
void GCostCommand();
void GStaffCommand();
void GMilestonesCommand();
