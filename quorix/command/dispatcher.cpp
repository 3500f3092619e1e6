// CommandStuffer, the dispatch of command codes to their handlers, and the
// interpreter's own commands QUIT, HELP, SET and PROFILE.
#include "command/dispatcher.h"

#include "command/handlers.h"
#include "command/keywords.h"
#include "command/startup.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "core/window_side.h"
#include "engine/calculate.h"

namespace {

// Set by CommandFileReplay: the next call may run although a command is running.
bool replayAllowed = false;

// Restores the re-entry state however CommandStuffer is left.
class StufferGuard {
public:
    // Both old values are saved before either is changed. Withdrawing the replay permission means
    // that a call arriving from inside this command is dropped, even if the command itself came
    // from a replay.
    StufferGuard() : wasBusy_(CommandStufferBusy), savedReplay_(replayAllowed)
    {
        CommandStufferBusy = true;
        replayAllowed = false;
    }
    ~StufferGuard()
    {
        // Puts back the saved value rather than false: after a replayed command the outer READ may
        // still be running and must stay marked as busy.
        CommandStufferBusy = wasBusy_;
        replayAllowed = savedReplay_;
    }
    // A copy would restore the state a second time, at the wrong moment.
    StufferGuard(const StufferGuard&) = delete;
    StufferGuard& operator=(const StufferGuard&) = delete;

private:
    bool wasBusy_;
    // The permission in force at entry; restoring it lets the replay loop call in again for its
    // next line.
    bool savedReplay_;
};

// The cost drivers' codes but SCED's, which CostDriverCommand handles.
bool IsCostDriverCode(uint8_t code)
{
    switch (code) {
    case kwACAP: case kwAEXP: case kwCPLX: case kwDATA: case kwLEXP: case kwMODP:
    case kwPCAP: case kwRELY: case kwRUSE: case kwSECU: case kwSTOR: case kwTIME:
    case kwTOOL: case kwTURN: case kwVEXP: case kwVIRT: case kwVMVH: case kwVMVT:
    case kwCD00: case kwCD01: case kwCD02: case kwCD03: case kwCD04: case kwCD05:
    case kwCD06: case kwCD07: case kwCD08: case kwCD09:
    case kwCD90: case kwCD91: case kwCD92: case kwCD93: case kwCD94: case kwCD95:
    case kwUSR1: case kwUSR2: case kwUSR3: case kwUSR4: case kwUSR5: case kwUSR6:
    case kwUSR7: case kwUSR8: case kwUSR9:
        return true;
    default:
        return false;
    }
}

// Sends a code to its handler. The handlers take their words from the shared tokens, so only those
// that serve several codes are passed the code.
void RunHandler(uint8_t code)
{
    // Driver codes share one handler and are sorted out first, which keeps them out of the switch
    // below.
    if (IsCostDriverCode(code)) {
        CostDriverCommand(code);
        return;
    }
    switch (code) {
    case kwHELP: HelpTopicCommand(); break;
    case kwQUIT: QuitCommand(); break;
    case kwSET: SetCommand(); break;
    case kwPROFILE: ProfileCommand(); break;

    case kwESTCREATE: EstCreateCommand(); break;
    case kwESTCOPY: EstCopyCommand(); break;
    case kwESTDELETE: EstDeleteCommand(); break;
    case kwESTID: EstIdCommand(); break;
    case kwESTNAME: EstNameCommand(); break;
    case kwESTSELECT: EstSelectCommand(); break;
    case kwESTCOMMENT: EstCommentCommand(); break;
    case kwDBLOAD: DbLoadCommand(); break;
    case kwDBSELECT: DbSelectCommand(); break;
    case kwDBDELETE: DbDeleteCommand(); break;

    case kwCOMPONENT: ComponentCommand(); break;
    case kwSUBCOMPONENT: SubcomponentCommand(); break;
    case kwGOTO: GotoCommand(); break;
    case kwCOPY: CopyCommand(); break;
    case kwDELETE: DeleteCommand(); break;
    case kwMOVE: MoveCommand(); break;
    case kwRENAME: RenameCommand(); break;
    case kwID: IdCommand(); break;
    case kwCOMMENT: CommentCommand(); break;

    case kwSCED: ScedCommand(); break;
    case kwMODE: ModeCommand(); break;
    case kwCALCMODEL: CalcModelCommand(); break;
    // One handler serves all six phases, so it needs the code to tell them apart.
    case kwRQCOST: case kwPDCOST: case kwDDCOST: case kwCTCOST: case kwITCOST: case kwMNCOST:
        PhaseCostCommand(code);
        break;
    case kwPREC: PrecCommand(); break;
    case kwFLEX: FlexCommand(); break;
    case kwRESL: ReslCommand(); break;
    case kwTEAM: TeamCommand(); break;
    case kwPMAT: PmatCommand(); break;

    case kwDSI: DsiCommand(); break;
    case kwNDSI: NdsiCommand(); break;
    case kwADSI: AdsiCommand(); break;
    case kwPACT: PactCommand(); break;
    case kwAMCF: AmcfCommand(); break;
    case kwBRAK: BrakCommand(); break;
    case kwASSESSMENT: AssessmentCommand(); break;
    case kwSWUNDERSTAND: SwUnderstandCommand(); break;
    case kwUNFAMILIAR: UnfamiliarCommand(); break;
    case kwMNUNDERSTAND: MnUnderstandCommand(); break;
    case kwMNUNFAMILIAR: MnUnfamiliarCommand(); break;
    case kwINCREMENT: IncrementCommand(); break;
    case kwCPI: CpiCommand(); break;
    case kwCM: case kwDM: case kwIM: AdaptationCommand(code); break;

    case kwAPM: ApmCommand(); break;
    case kwMNAPM: MnApmCommand(); break;
    case kwWSAPM: WsApmCommand(); break;
    case kwWSNAME: WsNameCommand(); break;
    case kwWSCOST: WsCostCommand(); break;
    case kwWSLANGUAGE: WsLanguageCommand(); break;
    case kwWSDSIPFP: WsDsiPfpCommand(); break;
    case kwWSFP: WsFpCommand(); break;
    case kwWSPCAF: WsPcafCommand(); break;
    case kwWSCA: WsCaCommand(); break;
    case kwWSDISTRIB: WsDistribCommand(); break;
    case kwWSMILESTONE: WsMilestoneCommand(); break;
    case kwWSDELAY: WsDelayCommand(); break;
    case kwWSSTARTPOINT: WsStartPointCommand(); break;
    case kwWSBREAKAGE: WsBreakageCommand(); break;

    case kwLOAD: LoadCommand(); break;
    case kwSAVE: SaveCommand(); break;

    case kwWRITE: WriteCommandFile(); break;
    case kwREAD: ReadCommand(); break;

    case kwDISPLAY: DisplayCommand(); break;
    case kwPRINT: PrintCommand(); break;
    case kwREDRAW: RedrawCommand(); break;
    case kwACTIVITY: ActivityCommand(); break;
    case kwCLEF: ClefCommand(); break;
    case kwARCHIVE: ArchiveCommand(); break;
    case kwESTCOMPARE: EstCompareCommand(); break;
    case kwCOST: CostCommand(); break;
    case kwNAMES: NamesCommand(); break;
    case kwSCHEDULE: ScheduleCommand(); break;
    case kwSTAFF: StaffCommand(); break;
    case kwSTRUCTURE: StructureCommand(); break;
    case kwSIZING: SizingCommand(); break;
    // Both words reach the same handler without the code, so they behave alike.
    case kwDETAILS: case kwESTIMATE: DetailCommand(); break;
    case kwINCDETAILS: IncDetailsCommand(); break;
    case kwINCSUMMARY: IncSummaryCommand(); break;
    case kwCBREAKAGE: CBreakageCommand(); break;
    case kwEBREAKAGE: EBreakageCommand(); break;
    case kwMILESTONES: MilestonesCommand(); break;
    case kwGCOST: GCostCommand(); break;
    case kwGSTAFF: GStaffCommand(); break;
    case kwGMILESTONES: GMilestonesCommand(); break;

    default:
        break;  // words of other classes have no handler
    }
}

}  // namespace

// Lists the commands that make no sense as a bare word. RunCommandCode answers such a word with
// help instead of running it, so a handler listed here can count on a second token. ID, ESTID,
// COMMENT and ESTCOMMENT are left out and do run without an argument.
bool NeedsArgument(uint8_t code)
{
    switch (code) {
    case kwACAP:
    case kwADSI:
    case kwAEXP:
    case kwAMCF:
    case kwAPM:
    case kwASSESSMENT:
    case kwBRAK:
    case kwCALCMODEL:
    case kwCD00:
    case kwCD01:
    case kwCD02:
    case kwCD03:
    case kwCD04:
    case kwCD05:
    case kwCD06:
    case kwCD07:
    case kwCD08:
    case kwCD09:
    case kwCD90:
    case kwCD91:
    case kwCD92:
    case kwCD93:
    case kwCD94:
    case kwCD95:
    case kwCM:
    case kwCOMPONENT:
    case kwCOPY:
    case kwCPI:
    case kwCPLX:
    case kwCTCOST:
    case kwDATA:
    case kwDBDELETE:
    case kwDBLOAD:
    case kwDBSELECT:
    case kwDDCOST:
    case kwDELETE:
    case kwDM:
    case kwDSI:
    case kwESTCOPY:
    case kwESTCREATE:
    case kwESTDELETE:
    case kwESTNAME:
    case kwESTSELECT:
    case kwFLEX:
    case kwGOTO:
    case kwIM:
    case kwINCREMENT:
    case kwITCOST:
    case kwLEXP:
    case kwLOAD:
    case kwMNAPM:
    case kwMNCOST:
    case kwMNUNDERSTAND:
    case kwMNUNFAMILIAR:
    case kwMODE:
    case kwMODP:
    case kwMOVE:
    case kwNDSI:
    case kwPACT:
    case kwPCAP:
    case kwPDCOST:
    case kwPMAT:
    case kwPREC:
    case kwPRINT:
    case kwREAD:
    case kwRELY:
    case kwRENAME:
    case kwRESL:
    case kwRQCOST:
    case kwRUSE:
    case kwSAVE:
    case kwSCED:
    case kwSECU:
    case kwSET:
    case kwSTOR:
    case kwSUBCOMPONENT:
    case kwSWUNDERSTAND:
    case kwTEAM:
    case kwTIME:
    case kwTOOL:
    case kwTURN:
    case kwUNFAMILIAR:
    case kwUSR1:
    case kwUSR2:
    case kwUSR3:
    case kwUSR4:
    case kwUSR5:
    case kwUSR6:
    case kwUSR7:
    case kwUSR8:
    case kwUSR9:
    case kwVEXP:
    case kwVIRT:
    case kwVMVH:
    case kwVMVT:
    case kwWRITE:
    case kwWSAPM:
    case kwWSBREAKAGE:
    case kwWSCA:
    case kwWSCOST:
    case kwWSDELAY:
    case kwWSDISTRIB:
    case kwWSDSIPFP:
    case kwWSFP:
    case kwWSLANGUAGE:
    case kwWSMILESTONE:
    case kwWSNAME:
    case kwWSPCAF:
    case kwWSSTARTPOINT:
        return true;
    default:
        return false;
    }
}

// Lists the commands for which a third token is an error. It is independent of NeedsArgument: ID
// is in this list only, so it takes one argument or none, while SET and SCED are only in the
// other, because "set auto off" has three tokens and SCED can take two numbers.
bool TakesOneArgument(uint8_t code)
{
    switch (code) {
    case kwADSI:
    case kwAMCF:
    case kwAPM:
    case kwASSESSMENT:
    case kwBRAK:
    case kwCALCMODEL:
    case kwCM:
    case kwCOMPONENT:
    case kwCOPY:
    case kwCPI:
    case kwCTCOST:
    case kwDBDELETE:
    case kwDBLOAD:
    case kwDBSELECT:
    case kwDDCOST:
    case kwDELETE:
    case kwDM:
    case kwDSI:
    case kwESTCOPY:
    case kwESTCREATE:
    case kwESTDELETE:
    case kwESTID:
    case kwESTNAME:
    case kwESTSELECT:
    case kwGOTO:
    case kwID:
    case kwIM:
    case kwINCREMENT:
    case kwITCOST:
    case kwLOAD:
    case kwMNAPM:
    case kwMNCOST:
    case kwMNUNDERSTAND:
    case kwMNUNFAMILIAR:
    case kwMODE:
    case kwMOVE:
    case kwNDSI:
    case kwPACT:
    case kwPDCOST:
    case kwREAD:
    case kwRENAME:
    case kwRQCOST:
    case kwSAVE:
    case kwSUBCOMPONENT:
    case kwSWUNDERSTAND:
    case kwUNFAMILIAR:
    case kwWRITE:
    case kwWSDSIPFP:
    case kwWSLANGUAGE:
    case kwWSPCAF:
        return true;
    default:
        return false;
    }
}

// For these codes RunCommandCode sets RecalcPending, and it does so whether or not the handler
// reported an error.
bool RefillsWindows(uint8_t code)
{
    switch (code) {
    case kwCOMMENT:
    case kwCOMPONENT:
    case kwCOPY:
    case kwDBLOAD:
    case kwESTCOMMENT:
    case kwESTCOPY:
    case kwESTDELETE:
    case kwESTID:
    case kwESTNAME:
    case kwESTSELECT:
    case kwGOTO:
    case kwID:
    case kwLOAD:
    case kwMOVE:
    case kwRENAME:
    case kwSUBCOMPONENT:
        return true;
    default:
        return false;
    }
}

// Names the commands after which RunCommandCode leaves out RefreshScreenHook. A new command
// missing from this list gets the refresh call.
bool SkipsScreenRefresh(uint8_t code)
{
    switch (code) {
    case kwHELP:
    case kwREDRAW:
    case kwDISPLAY:
    case kwACTIVITY:
    case kwARCHIVE:
    case kwMILESTONES:
    case kwCLEF:
    case kwESTCOMPARE:
    case kwCOST:
    case kwCBREAKAGE:
    case kwEBREAKAGE:
    case kwGCOST:
    case kwGSTAFF:
    case kwGMILESTONES:
    case kwINCDETAILS:
    case kwINCSUMMARY:
    case kwNAMES:
    case kwDETAILS:
    case kwESTIMATE:
    case kwSCHEDULE:
    case kwSIZING:
    case kwSTAFF:
    case kwSTRUCTURE:
        return true;
    default:
        return false;
    }
}

int16_t HelpContextOf(uint8_t)
{
    // Every code gives the same context, so a bare command word and a HELP topic both lead to
    // context 1.
    return 1;
}

CommandFileReplay::CommandFileReplay() : saved_(replayAllowed)
{
    // The permission is global, so CommandStuffer sees it without being passed anything. Its own
    // guard takes it away while a command runs and gives it back afterwards.
    replayAllowed = true;
}

CommandFileReplay::~CommandFileReplay()
{
    // Goes back to the saved value and not to false, so that a scope nested in another does not
    // cancel the outer one.
    replayAllowed = saved_;
}

// Runs one command line from start to end: it makes sure an estimate exists, stores and splits the
// text, finds the keyword, runs its handler and then brings the totals up to date. The outcome is
// left in LastError, where -1 means that no error was reported.
void CommandStuffer(const std::string& received)
{
    // A second command while one runs (say, a focus change under a message
    // box) is dropped; only the command-file replay may call in.
    if (CommandStufferBusy && !replayAllowed) return;
    StufferGuard guard;

    // At most 255 characters are taken. The copy also keeps the text for the result list below,
    // whatever the command does to the shared command text.
    const std::string line = received.substr(0, 255);
    // Handlers and the code below dereference CurrentEstimate. False means that shutdown was
    // requested, so nothing more may be done here.
    if (!EnsureCurrentEstimate()) return;
    // Errors left by the previous command must be gone before this one runs, because the result
    // list and the replay loop both judge the command by LastError.
    ResetLastError();
    StoreCommandText(line);
    if (DebugOutputOn) WindowSide->DebugOutput("CommandStuffer(" + line + ")");
    if (CommandLength > 0) {
        const bool valid = TokenizeCommand(CommandText, CommandLength);
        // A line without words is neither an error nor listed; it goes straight on to the closing
        // steps.
        if (TokenCount > 0) {
            if (valid) {
                int16_t cursor = 1;
                int16_t code = 0;
                int16_t follower = 0;
                // Matching starts at word 1. A positive count is a match and runs the command, a
                // negative one gives error 1, and zero gives error 2, the same error as a line
                // that could not be split.
                const int16_t count = MatchKeywordPhrase(cursor, CommandClass, code, follower);
                if (count > 0)
                    RunCommandCode(static_cast<uint8_t>(code));
                else if (count < 0)
                    ReportError(1);
                else
                    ReportError(2);
            } else {
                ReportError(2);
            }
            // Comes after the command because it shows the outcome: OK, or the error number if
            // something was reported.
            if (WindowSide->ConsoleExists())
                WindowSide->ListCommandResult(line, LastError == -1 ? std::string("OK") : FormatInteger(LastError, 3));
        }
    }
    // The command may have removed the estimate or left one without a root, so both are checked
    // again before they are used.
    if (!EnsureCurrentEstimate()) return;
    if (CurrentEstimate->Model && CurrentEstimate->Model->EquationFamily == 2) {
        // Forced after each command, so neither MODE nor CALCMODEL can leave another setting on a
        // family 2 model. It comes before UpdateTotals, which then sees the forced values.
        CurrentEstimate->DevelopmentMode = 1;
        CurrentEstimate->CalcMode = 0;
    }
    UpdateTotals();
    if (DebugOutputOn) WindowSide->DebugOutput("LastError is " + std::to_string(LastError));
    ShowResourceWarning();
}

// Checks the number of words, runs the handler and applies the follow-up steps. TokenCount
// includes the command word itself, so 1 means no argument and 2 means one.
void RunCommandCode(uint8_t code)
{
    if (TokenCount == 1 && NeedsArgument(code)) {
        // Leaves before the refresh and recalculation steps, since nothing was run.
        ShowHelpContext(HelpContextOf(code));
        return;
    }
    // "goto a b" has three tokens and gives error 12 without reaching its handler. The steps after
    // the handler still run, so GOTO sets RecalcPending in this case as well.
    if (TokenCount > 2 && TakesOneArgument(code)) {
        ReportError(12);
    } else if (code <= MaxKeywordCode) {
        RunHandler(code);
    }
    if (!SkipsScreenRefresh(code)) RefreshScreenHook(25);
    if (RefillsWindows(code)) RecalcPending = true;
}

// ---- QUIT, HELP, SET, PROFILE ----

void QuitCommand()
{
    // Ends a running replay before the question is asked. The rest of the command file is
    // therefore dropped even if the user then decides not to quit.
    if (CommandFileActive) {
        CommandFileActive = false;
        CloseCommandFile();
    }
    bool modified = false;
    // Stops at the first modified estimate; one is enough to need the question.
    for (TEstimate* e = EstimateList; e && !modified; e = e->Next) modified = e->Modified != 0;
    // AskQuestion is reached only when something is modified. A negative answer leaves the program
    // running.
    if (modified && !AskQuestion(8)) return;
    ShutDownProgram(0);
}

void HelpTopicCommand()
{
    // Exactly one topic word is expected. HELP alone and HELP with several words both show the
    // general context 68.
    if (TokenCount != 2) {
        ShowHelpContext(68);
        return;
    }
    int16_t cursor = 2;
    int16_t code = 0;
    int16_t follower = 0;
    // The topic is word 2, matched against its own keyword class. A negative count gives error 10
    // and zero gives error 11, in the same way as CommandStuffer separates errors 1 and 2.
    const int16_t count = MatchKeywordPhrase(cursor, HelpTopicClass, code, follower);
    if (count < 0)
        ReportError(10);
    else if (count == 0)
        ReportError(11);
    else
        ShowHelpContext(HelpContextOf(static_cast<uint8_t>(code)));
}

void SetCommand()
{
    int16_t cursor = 2;
    int16_t code = 0;
    int16_t follower = 0;
    // The switch name is checked before the number of words, so "set" with an unknown name gives
    // error 19 however many words follow. The code found here is not kept; the match for the value
    // overwrites it.
    if (MatchKeywordPhrase(cursor, SwitchNameClass, code, follower) <= 0) {
        ReportError(19);
        return;
    }
    // Checked before word 3 is used, so a missing value and a surplus word both give error 20.
    if (TokenCount != 3) {
        ReportError(20);
        return;
    }
    cursor = 3;
    if (MatchKeywordPhrase(cursor, SwitchValueClass, code, follower) <= 0) {
        ReportError(20);
        return;
    }
    // A value that matches but is not ON turns automatic calculation off. Turning it on also asks
    // for a recalculation, which takes in the changes made while it was off; turning it off asks
    // for none.
    if (code == kwON) {
        AutoCalcOn();
        RecalcPending = true;
    } else {
        AutoCalcOff();
    }
}

// PROFILE is accepted as a command and does nothing, so it ends without an error.
void ProfileCommand() {}

// ---- The estimate every command needs ----

bool EnsureCurrentEstimate()
{
    // An empty list gets a default estimate. If that fails, the program is shut down with code 2,
    // and callers must stop on false because CurrentEstimate may still be null.
    if (!EstimateList) {
        bool ok = false;
        CreateDefaultEstimate(ok);
        if (!ok) {
            ShutDownProgram(2);
            return false;
        }
        // Relies on CreateDefaultEstimate having set CurrentEstimate when it reports success.
        WindowSide->ShowEstimateName(CurrentEstimate->Name);
        WindowSide->FillInEstimate();
    }
    // The list always has a current estimate; keep it so if a caller forgot.
    if (!CurrentEstimate) CurrentEstimate = EstimateList;
    // Checked apart from the list, since an estimate can exist without a root. From here on
    // callers may use CurrentEstimate->Root without a null check.
    if (!CurrentEstimate->Root) {
        bool ok = false;
        NewRootComponent(ok);
        if (!ok) {
            ShutDownProgram(2);
            return false;
        }
        WindowSide->FillInComponent();
    }
    return true;
}

// ---- Call points without effect ----

int32_t RedrawRequests = 0;

void RefreshScreenHook(int16_t) {}
void AfterSettingsHook() {}
// Only counts the requests in RedrawRequests; nothing is drawn here.
void RequestRedraw() { ++RedrawRequests; }
void BeforeKeywordTableHook() {}
void AfterKeywordTableHook() {}
void AfterBufferAllocHook() {}
void BeforeMessageTablesHook() {}
void EngineStartHook() {}
// Answers false each time, so a calculation that asks is not interrupted through this call.
bool CalcBreakRequested() { return false; }
