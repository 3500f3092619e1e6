// The estimate window: the program's main form. Its creation runs the real
// start-up; it carries the menus, the tool buttons, the estimate's name and
// ID, the totals panel and the notebook of estimate-wide pages, and it is the
// windows' side of the seam to the command layer.
#pragma once

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

#include "core/window_side.h"
#include "ui/component_window.h"
#include "ui/controls/form_look.h"

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QWidget;
class TAutoEstPanel;
class TMyComboBox;
class TMyEdit;
class TMySpinButton;
class TPhasingPage;
class TSpeedButton;
class TTwoBitSpeedButton;
struct TEstimate;
struct TFileDialogRequest;

// ---- Rules of the shell, kept apart from the widgets so they can be tested ----

// "Estimate" + the first n from 1 that names no loaded estimate.
std::string FirstFreeEstimateName();
// The name proposed by Save Estimate As (useFileName) and Save Commands As:
// the estimate's file name when it has one and useFileName, else from its
// name: up to 8 characters the name, a longer "estimate..." "est" + the
// rest, any other longer name "*"; then the extension.
std::string ProposedFileName(const TEstimate& estimate, const std::string& extension, bool useFileName);
// The command line that carries a chosen file: the command word, a blank
// and the name, relative to the current directory when that is shorter, with
// every blank as FileNameBlank. False with a message to show when the line
// would be longer than a command line may be.
bool FileCommandLine(const std::string& command, const std::string& path, std::string& line,
                     std::string& message);
// Sends that line; false, after an error box with the message, when it did not fit.
bool SendFileCommandLine(const std::string& command, const std::string& path);
// The folder part of a chosen file (up to its last separator).
std::string FileDirectory(const std::string& path);

// Item index of a scale-factor combo (extra high first) to a rating and back.
int16_t ItemToScaleRating(int index);
int ScaleRatingToItem(int rating);

// The command of an APM spin step, empty when the value is at its bound.
std::string ApmSpinCommand(const std::string& command, float value, bool up);

// The commands that committing a grid cell sends (empty: nothing to send).
// Labour grid: row 1..12 is class row - 1; column 1 cost, 0 name.
std::string LaborCellCommand(int row, int column, const std::string& text);
// Breakage grid: row 1..19 is increment row + 1, only column 1.
std::string BreakageCellCommand(int row, int column, const std::string& text);
// A tidied number cell: its digits read as a number, in the width given.
std::string TidyNumberCell(const std::string& text, int width);

// ---- The form ----

class TMainQuorixForm : public TQuorixForm {
    Q_OBJECT
public:
    explicit TMainQuorixForm(QWidget* parent = nullptr);
    ~TMainQuorixForm() override;

    // The start-up ended the program (or was refused): the caller must not
    // run the message loop.
    bool StartupFailed() const { return startupFailed_; }

    // ---- Routines the command layer calls (through the window side) ----
    void ShowEstimateName(const char* name);
    void CloseEstimateReports(TEstimate* estimate);

    // Fill-in.
    void FillInEstimate();
    void FillInEstimateName();
    void FillInEstimateID();
    void FillInEstimateComment();
    void FillInDevelopmentMode();
    void FillInCalcMode();
    void FillInModelList();
    void ShowModelInfo(const std::string& modelName);
    void FillInPREC();
    void FillInFLEX();
    void FillInRESL();
    void FillInTEAM();
    void FillInPMAT();
    void FillInAPMSigma();
    void FillInAPMRating(int i);
    void FillInAPMControls();
    void FillInEquationCoefficients();
    void LoadLaborCostGrid();
    void LoadBreakageGrid();

    // ---- Menu and tool handlers ----
    void MenuPulldownClick();
    void NewEstimate1Click();
    void OpenEstimate1Click();
    void SaveEstimate1Click();
    void SaveEstimateAs1Click();
    void CopyEstimate1Click();
    void CloseEstimate1Click();
    void LoadModel1Click();
    void Import1Click();
    void SaveCommandsAs1Click();
    void Exit1Click();
    void ComponentList1Click();
    void EstimateList1Click();
    void WindowList1Click();
    void CreateComponentWindow1Click();
    void CloseReportforOtherEstimates1Click();
    void CloseAllReports1Click();
    void ReportClick(const char* command);
    void Contents1Click();
    void TopicSearch1Click();
    void HowtoUseHelp1Click();
    void ShowHintsClick();
    void About1Click();
    void AutoCalcButtonClick();
    void EWNotebookPageChanged();

    // Settings kept in the form's dialogs and menu.
    std::string OpenFileDialogDir, OpenModelDialogDir, SaveDialog1Dir, OpenImportDialogDir,
        SaveCommandsDialogDir;
    void SetShowHints(bool on);
    bool ShowHintsChecked() const;

    // ---- Controls outside the notebook ----
    QFrame* Panel1;
    QFrame* Panel2;
    QLabel* Label2;
    TMyEdit* EName;
    QLabel* Label31;
    TMyEdit* EID;
    TAutoEstPanel* AutoEstPanel;
    QFrame* EPanel1;
    QStackedWidget* EWNotebook;
    QTabBar* TabSet1;
    TSpeedButton* SpeedButton1;
    TSpeedButton* OpenSpeedButton;
    TSpeedButton* SaveSpeedButton;
    TSpeedButton* SpeedButton6;
    TSpeedButton* SpeedButton7;
    TSpeedButton* SpeedButton8;
    TSpeedButton* AutoCalcButton;

    // Menu items by their names.
    QMenu *File1, *View1, *Reports1, *Help1;
    QAction *NewEstimate1, *OpenEstimate1, *SaveEstimate1, *SaveEstimateAs1, *CopyEstimate1,
        *CloseEstimate1, *LoadModel1, *Import1, *SaveCommandsAs1, *Exit1;
    QAction *ComponentList1, *EstimateList1, *WindowList1, *CreateComponentWindow1,
        *CloseReportforOtherEstimates1, *CloseAllReports1;
    QAction *Contents1, *TopicSearch1, *HowtoUseHelp1, *ShowHints, *About1;

    // ---- Model page ----
    QLabel *Label3, *Label42, *CurrentEModel, *Label40, *CurrentDBID, *CalcModeTitleLabel;
    TMyComboBox* ModelComboBox;
    QLabel* DevModeLabel;
    QFrame* DevModeBevel;
    TMyComboBox* ModeComboBox;
    QLabel* CalcModeLabel;
    QFrame* CalcModeBevel;
    TMyComboBox* CalcModeComboBox;
    QFrame* ScaleFactorsPanel;
    TMyComboBox *PRECComboBox, *FLEXComboBox, *RESLComboBox, *TEAMComboBox, *PMATComboBox;
    QFrame* DBInfoPanel;
    QLabel *DBID, *EModel, *DBFilename, *DBComment;

    // ---- Equations page ----
    QLabel *EffortMultiplier, *EffortExponent, *ScheduleMultiplier, *ScheduleExponent,
        *MaintenanceMultiplier, *MaintenanceExponent, *HSM;

    // ---- APM and MN APM pages ----
    QRadioButton *APMRadioButton, *WSAPMRadioButton, *MNAPMRadioButton, *MNWSAPMRadioButton;
    QLabel *APMLabel, *MNAPMLabel;
    TMySpinButton *APMSpinButton, *MNAPMSpinButton;
    TMyComboBox* ApmCombos[6];  // APMComboBox1..4, MNAPMComboBox1..2

    // ---- Breakage and Labor Cost pages ----
    QTableWidget* BreakageStringGrid;
    QTableWidget* LaborCostStringGrid;
    TTwoBitSpeedButton* TwoBitSpeedButton1;

    // ---- Description page ----
    TMyEdit* EComment;

    // ---- Increment Phasing page ----
    TPhasingPage* PhasingPage = nullptr;

    // Remembered cell of the grids (shared by both).
    int GridCurrentRow = 0;
    int GridCurrentCol = 0;

    QMenuBar* MainMenu1;

    // Page names of the notebook, in order.
    static const char* const PageNames[8];

    void FormKeyPress(char& key) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WindowMessage(const TWindowMessageEvent& message) override;

private:
    void FormCreate();
    void BuildMenus();
    void BuildToolButtons();
    void BuildModelPage(QWidget* page);
    void BuildEquationsPage(QWidget* page);
    void BuildBreakagePage(QWidget* page);
    void BuildLaborCostPage(QWidget* page);
    void BuildApmPage(QWidget* page, bool maintenance);
    void BuildDescriptionPage(QWidget* page);
    TMyComboBox* MakeCombo(QWidget* parent, const char* name, const char* command, const QStringList& items,
                           int helpContext, const char* hint);

    bool FilterShellEvent(QObject* watched, QEvent* event);
    void UMEWActivate();
    void UMEWDeactivate();
    void UMRefocus(QObject* edit);

    // Model page handlers.
    void ComboBoxCB_OnDropDown(TMyComboBox* sender);
    void ComboBoxCB_OnClick(TMyComboBox* sender);
    void ComboBoxCB_OnCloseUp(TMyComboBox* sender);
    void IntComboBoxCB_OnCloseUp(TMyComboBox* sender);
    // APM handlers.
    void APMRadioButtonClick();
    void WSAPMRadioButtonClick();
    void MNAPMRadioButtonClick();
    void MNWSAPMRadioButtonClick();
    void ApmSpinClick(bool maintenance, bool up);
    // Grid handlers.
    void GridSelectCell(QTableWidget* grid, int row, int column);
    // The grid's current cell moved; a fixed cell never becomes current.
    void GridCurrentCellChanged(QTableWidget* grid, int row, int column, int previousRow, int previousColumn);
    // The current cell shows its editor, which takes the focus.
    void ShowGridEditor(QTableWidget* grid);
    void GridCommitRemembered(QTableWidget* grid, bool tidy);
    void GridKeyPress(QTableWidget* grid, QKeyEvent* event, bool& drop);
    void InheritLCWClick();

    // File dialogs: run one, true with the chosen name.
    bool RunDialog(TFileDialogRequest& request);
    // The open dialog, starting in `from`; the chosen file's folder goes to
    // `remember`. False when cancelled.
    bool AskFileToOpen(const char* title, const char* filter, const std::string& from, std::string& remember,
                       std::string& path);
    // Sends command + file (see FileCommandLine); false when it did not fit.
    bool SendFileCommand(const std::string& command, const std::string& path);
    void SaveAs(bool commands);
    void ReleaseReportForms(TEstimate* only, bool otherThanCurrent);
    // The estimate window shows another notebook page.
    void SetPage(int index);

    std::unique_ptr<TWindowSide> side_;
    bool startupFailed_ = false;
    bool creating_ = true;
    bool gridSnapping_ = false;
    QPointer<TComponentForm> CW;  // the component window; nil until it exists
};

// The form, set when its creation begins; EW once the start-up was allowed.
extern TMainQuorixForm* MainQuorixForm;
extern TMainQuorixForm* EW;

// The window side that the estimate window installs: message boxes, the
// console, the debug output, the totals panel and the fill-in routines of
// the windows.
class TQuorixWindowSide : public TComponentWindowSide {
public:
    void ShowErrorBox(const std::string& text) override;
    bool ShowConfirmBox(const std::string& text) override;
    void ShowInformationBox(const std::string& text) override;
    void ShowExceptionBox(const std::string& message) override;
    void ShowEstimateName(const char* name) override;
    void CloseEstimateReports(TEstimate* estimate) override;
    void SetNoActiveControl() override;
    void FillInEstimate() override;
    void FillInEstimateName() override;
    void FillInEstimateID() override;
    void FillInEstimateComment() override;
    void FillInDevelopmentMode() override;
    void FillInCalcMode() override;
    void FillInModelList() override;
    void ShowModelInfo(const std::string& modelName) override;
    void FillInPREC() override;
    void FillInFLEX() override;
    void FillInRESL() override;
    void FillInTEAM() override;
    void FillInPMAT() override;
    void FillInAPMSigma() override;
    void FillInAPMRating(int i) override;
    void FillInAPMControls() override;
    void FillInEquationCoefficients() override;
    void FillInLaborCostGrid() override;
    void FillInBreakageGrid() override;
    void SavePhasing() override;
    void DrawPhasing() override;
    void SetModelDialogDirectory(const std::string& directory) override;
    std::string ModelDialogDirectory() override;
    void SetEstimateDialogDirectory(const std::string& directory) override;
    std::string EstimateDialogDirectory() override;
    void SetShowHints(bool on) override;
    bool ShowHints() override;
    void QuitHelp() override;
    void PostQuit() override;

protected:
    TAutoEstPanel* TotalsPanel() override;
    QAbstractButton* AutoCalcButton() override;
    QWidget* WarningOwner() override;
};
