// The seam between the core and the windows.
//
// The command layer reaches the windows only through TWindowSide. The window
// layer installs its implementation at start-up (InstallWindowSide); tests
// and the headless driver install TRecordingWindowSide, which records what
// was shown and answers questions as told.
//
// Everything that changes data stays in the core: the automatic
// re-calculation switch (AutoCalcOn, AutoCalcOff, AutoCalcIsOn), RecalcPending
// and the decision in UpdateTotals (with the calculation) to calculate. The
// windows only paint.
//
// Every method has a default that does nothing (questions answer OK, the
// estimate window allows new estimates, resources read as plenty), and calls
// Note() with its name, so a side overrides only what it shows. Fill-in calls
// read CurrentEstimate and its current component, either of which may be
// nil (after the last one was deleted); an implementation then shows nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct TEstimate;
struct TComponentNode;

class TWindowSide {
public:
    virtual ~TWindowSide() = default;

    // Every call lands here too, with the routine's name and its argument
    // (if any) in parentheses, e.g. "FillInCostDriver(9)".
    virtual void Note(const std::string& call) { (void)call; }

    // ---- Message boxes (texts as built by the error channel) ----
    virtual void ShowErrorBox(const std::string& text);          // caption "Error", OK
    virtual bool ShowConfirmBox(const std::string& text);        // caption "Confirm", OK/Cancel; true for OK
    virtual void ShowInformationBox(const std::string& text);    // confirmation type, OK only
    // The application's exception handler: an exception left a command.
    virtual void ShowExceptionBox(const std::string& message);

    // ---- Command console ----
    virtual bool ConsoleExists();
    // Deletes the first item of both lists, appends the line and its result
    // ("OK" or the error number in 3 characters), empties the edit line.
    virtual void ListCommandResult(const std::string& line, const std::string& result);

    // ---- Debug output window ----
    virtual void DebugOutput(const std::string& line);

    // ---- Totals panel and automatic re-calculation (painting only) ----
    // Auto re-calculation switched on: release the button.
    virtual void ShowAutoCalcOn();
    // Switched off: press the button, grey the totals panel and the current
    // estimate's report windows (but Estimate Names).
    virtual void ShowAutoCalcOff();
    // Steps 2 to 5 of UpdateTotals after the core decided: the button's hint,
    // greying, and when refill is true the panel and report windows filled
    // from CurrentEstimate's results; Estimate Names windows always redrawn.
    virtual void PaintTotals(bool refill);

    // ---- Low-resources warning ----
    virtual int FreeSystemResourcesPercent();  // 0..100
    virtual void ShowResourceWarningDialog();  // modal; may clear ResourceWarningOn

    // ---- Estimate window ----
    virtual void ShowEstimateName(const char* name);     // 12-character field
    virtual void CloseEstimateReports(TEstimate* estimate);
    virtual bool NewEstimateAllowed(TEstimate* estimate);
    virtual void SetNoActiveControl();                   // after a command-file replay
    virtual void SavePhasing();
    virtual void DrawPhasing();

    // Estimate window fill-in.
    virtual void FillInEstimate();
    virtual void FillInEstimateName();
    virtual void FillInEstimateID();
    virtual void FillInEstimateComment();
    virtual void FillInDevelopmentMode();
    virtual void FillInCalcMode();
    virtual void FillInModelList();
    virtual void ShowModelInfo(const std::string& modelName);
    virtual void FillInPREC();
    virtual void FillInFLEX();
    virtual void FillInRESL();
    virtual void FillInTEAM();
    virtual void FillInPMAT();
    virtual void FillInAPMSigma();
    virtual void FillInAPMRating(int i);
    virtual void FillInAPMControls();
    virtual void FillInEquationCoefficients();

    // Component window fill-in.
    virtual void FillInComponent();
    virtual void FillInComponentName();
    virtual void FillInComponentID();
    virtual void FillInComponentLevel();
    virtual void FillInParentName();
    virtual void FillInParentID();
    virtual void FillInComponentComment();
    virtual void FillInCostDriver(int k);
    virtual void FillInCostDriverRating(int k);
    virtual void LayOutCostDrivers();
    virtual void FillInPhaseCost(int p);
    virtual void FillInMaintenance();
    virtual void FillInPACT();
    virtual void FillInAMCF();
    virtual void FillInBreakage();
    virtual void FillInCPI();
    virtual void FillInModifiedPercents(int j);
    virtual void FillInADSI();
    virtual void FillInNDSI();
    virtual void FillInAA();
    virtual void FillInSU();
    virtual void FillInSUMN();
    virtual void FillInUNFM();
    virtual void FillInMNUNFM();
    virtual void FillInSize();
    virtual void FillInIncrement();
    virtual void FillInFunctionPoints();
    virtual void FillInUnadjustedFP();
    virtual void FillInTotalFP();
    virtual void FillInDSIperFP();
    virtual void FillInFPAdjust();
    virtual void FillInNavigationButtons();
    virtual void FillInLaborCostGrid();
    virtual void FillInBreakageGrid();
    // Open function-point worksheets.
    virtual void FillInFPAdjustForm();
    virtual void FillInDSIperFPForm();

    // ---- Report windows ----
    // Opens a report window of CurrentEstimate for the report code.
    virtual void ShowReport(uint8_t code);

    // ---- Start-up ----
    // Lays out the component window's cost-driver grid.
    virtual void InitCostDriverGrid();

    // ---- Settings kept by the estimate window ----
    // Initial directory of the model dialog (OpenModelDialog).
    virtual void SetModelDialogDirectory(const std::string& directory);
    virtual std::string ModelDialogDirectory();
    // Initial directory of OpenFileDialog; setting it sets SaveDialog1,
    // OpenImportDialog and SaveCommandsDialog too.
    virtual void SetEstimateDialogDirectory(const std::string& directory);
    virtual std::string EstimateDialogDirectory();
    // The check of the ShowHints menu item (on as the form defines it);
    // setting it switches the application's hints to match.
    virtual void SetShowHints(bool on);
    virtual bool ShowHints();

    // ---- End of the program ----
    // Tells the help viewer that the program's help is no longer needed.
    virtual void QuitHelp();
    // Posts the quit message (after the settings were saved).
    virtual void PostQuit();

private:
    // What the defaults above keep.
    std::string modelDialogDirectory_;
    std::string estimateDialogDirectory_;
    bool showHints_ = true;
};

// The installed side; never nullptr (a silent one until another is installed).
extern TWindowSide* WindowSide;
// Installs the side (nullptr: the silent one again). The caller keeps ownership.
void InstallWindowSide(TWindowSide* side);

// One box shown through the seam.
struct TShownBox {
    enum Kind { Error, Question, Information, Exception } kind;
    std::string text;
};

// Records every call and every box; answers questions from a queue (OK when
// the queue is empty). The console lists keep ten items each, as the real one.
class TRecordingWindowSide : public TWindowSide {
public:
    TRecordingWindowSide();

    void Note(const std::string& call) override;
    void ShowErrorBox(const std::string& text) override;
    bool ShowConfirmBox(const std::string& text) override;
    void ShowInformationBox(const std::string& text) override;
    void ShowExceptionBox(const std::string& message) override;
    bool ConsoleExists() override;
    void ListCommandResult(const std::string& line, const std::string& result) override;
    void DebugOutput(const std::string& line) override;
    int FreeSystemResourcesPercent() override;
    void ShowResourceWarningDialog() override;
    bool NewEstimateAllowed(TEstimate* estimate) override;
    void PostQuit() override;

    // What was shown, in order.
    std::vector<TShownBox> boxes;
    // Every call by name, in order (see Note).
    std::vector<std::string> calls;
    std::vector<std::string> debugLines;
    std::deque<std::string> commandList;   // ten items
    std::deque<std::string> errorList;     // ten items
    bool quitPosted = false;
    int resourceWarningsShown = 0;

    // Set by the test.
    std::deque<bool> answers;      // next answers to questions; empty: OK
    bool consoleExists = true;
    int freeResourcesPercent = 100;
    bool allowNewEstimates = true;

    // Forgets what was recorded (the settings above stay).
    void Clear();
    // True when a call of this name (with its argument, if given) was recorded.
    bool Called(const std::string& call) const;
};

// ---- Core side of the totals panel and the resource warning -------------------

// Automatic re-calculation on: AutoCalcIsOn, RecalcPending := true, the
// button released.
void AutoCalcOn();
// Off: AutoCalcIsOn := false, the button pressed, the panel and the current
// estimate's report windows greyed.
void AutoCalcOff();
// The last step of CommandStuffer.
void ShowResourceWarning();
