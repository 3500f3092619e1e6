// The component window: the current component of the current estimate, its
// name, ID, increment and place in the tree, its 44 cost-driver rows, its
// size, adaptation, function points, maintenance, costs and description.
// One instance, made hidden by the estimate window and shown at its first
// activation; closing it only hides it. Its fields and buttons send command
// lines; the cost-driver spin buttons and the maintenance-style radios are
// the direct edits of the command room (command/direct_edits.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/console_side.h"
#include "ui/controls/form_look.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class TMyEdit;
class TMySpinButton;
class TSpeedButton;
class TTwoBitSpeedButton;

// Places of the cost-driver grid, set at start-up: row tops by grid row
// 1..10 and column lefts by group 1..3 (index 0 unused).
extern int16_t CostDriverRowTop[11];
extern int16_t CostDriverColumnLeft[4];
void InitCostDriverGrid();

class TComponentForm : public TQuorixForm {
    Q_OBJECT
public:
    explicit TComponentForm(QWidget* owner = nullptr);
    ~TComponentForm() override;

    // 666 until the estimate window first shows the window.
    int Tag = 0;

    // Page names of the notebook, in order ("&&" shows as "&" on its tab).
    static const char* const PageNames[7];
    // Shows the notebook page (as a click on its tab does).
    void SetPage(int index);

    // ---- Fill-in (nothing here sends a command) ----
    void FillInComponent();
    void FillInComponentName();
    void FillInComponentID();
    void FillInComponentLevel();
    void FillInParentName();
    void FillInParentID();
    void FillInComponentComment();
    void FillInCostDriver(int k);
    void FillInCostDriverRating(int k);
    void LayOutCostDrivers();
    void FillInPhaseCost(int p);
    void FillInMaintenance();
    void FillInPACT();
    void FillInAMCF();
    void FillInBreakage();
    void FillInCPI();
    void FillInModifiedPercents(int j);
    void FillInADSI();
    void FillInNDSI();
    void FillInAA();
    void FillInSU();
    void FillInSUMN();
    void FillInUNFM();
    void FillInMNUNFM();
    void FillInSize();
    void FillInIncrement();
    void FillInFunctionPoints();
    void FillInUnadjustedFP();
    void FillInTotalFP();
    void FillInDSIperFP();
    void FillInNavigationButtons();

    // ---- Handlers ----
    void SpeedButtonUpClick();
    void SpeedButtonDownClick();
    void SpeedButtonPrevClick();
    void SpeedButtonNextClick();
    void SpeedButtonMakeCompClick();
    void SpeedButtonMakeSubCompClick();
    void SpeedButtonDeleteCompClick();
    void ComponentListSpeedButtonClick();
    void IncrementButtonUpClick();
    void IncrementButtonDownClick();
    void CDButtonClick(int slot);
    void SpinButtonUpClick(int slot);
    void SpinButtonDownClick(int slot);
    void COCOMO81_MNClick();
    void COCOMOII_MNClick();
    // The worksheets of the Adaptation, Function Points, Maint. and Costs
    // pages: each commits the field being edited first.
    void AAButtonClick();
    void SUButtonClick();
    void UNFMButtonClick();
    void FPAdjustClick();
    void DSIperFPButtonClick();
    void SUMNButtonClick();
    void MNUNFMButtonClick();
    void UseWorksheetClick();
    void CWNotebookPageChanged();

    // ---- Controls ----
    QFrame* Panel1;
    TSpeedButton *SpeedButtonMakeComp, *SpeedButtonMakeSubComp, *SpeedButtonDeleteComp, *SpeedButtonUp,
        *SpeedButtonDown, *SpeedButtonPrev, *SpeedButtonNext, *ComponentListSpeedButton;
    TMyEdit *CName, *CID;
    QLabel *CIncrement, *PName, *PID, *CLevel;
    TMySpinButton* IncrementButton;
    QFrame* ComponentFormPanel;
    QStackedWidget* CWNotebook;
    QTabBar* TabSet1;

    // Cost Drivers.
    TTwoBitSpeedButton* CostDriverButtons[44];
    QLabel* CostDriverSettings[44];
    TMySpinButton* CostDriverSpinButtons[44];
    QFrame* Bevel2;
    QLabel* CWEDSI;

    // Size & Breakage.
    TMyEdit *CEDSI, *BRAK;
    QCheckBox* InheritBRAK;
    QLabel *CSource, *SBEDSI, *SizeBefore, *SUBCEDSI, *AdaptationEDSI_B, *FPEDSI_B;

    // Adaptation.
    TMyEdit *CWDM, *CWCM, *CWIM, *CPI, *ADSI, *NDSI;
    QCheckBox *InheritDM, *InheritCM, *InheritIM, *InheritCPI;
    QLabel *AALabel, *SULabel, *UNFMLabel, *AdaptationEDSI;
    QPushButton *AAButton, *SUButton, *UNFMButton;

    // Function Points: FPEdits[0..14] are FPEdit1..FPEdit15.
    TMyEdit* FPEdits[15];
    QLabel *UnadjustedFP, *TotalFP, *DSIperFP, *FPEDSI;
    QPushButton *FPAdjust, *DSIperFPButton;

    // Maint.
    QRadioButton *COCOMOII_MN, *COCOMO81_MN;
    TMyEdit *AMCF, *PACT;
    QCheckBox *InheritAMCF, *InheritPACT;
    QLabel *SUMNLabel, *MNUNFMLabel, *MaintainedDSI;
    QPushButton *SUMNButton, *MNUNFMButton;

    // Costs, by phase 0 RQ .. 5 MN: RQCOST.., RQCurrency.., InheritRQCOST.., RQCOSTWorksheet..
    TMyEdit* PhaseCostEdits[6];
    QLabel* CurrencyLabels[6];
    QCheckBox* InheritCosts[6];
    QCheckBox* CostWorksheets[6];
    TTwoBitSpeedButton* UseWorksheet;

    // Descr.
    TMyEdit* Comment;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void WindowMessage(const TWindowMessageEvent& message) override;

private:
    // The component shown: none without an estimate or its model.
    static TComponentNode* Current();
    void FormCreate();
    void BuildToolButtons();
    void BuildHeader(QWidget* client);
    void BuildCostDriverPage(QWidget* page);
    void BuildSizePage(QWidget* page);
    void BuildAdaptationPage(QWidget* page);
    void BuildFunctionPointPage(QWidget* page);
    void BuildMaintenancePage(QWidget* page);
    void BuildCostsPage(QWidget* page);
    void BuildDescriptionPage(QWidget* page);
    void MakeCostDriverRows(QWidget* page);
    // A check box whose click sends its command and gives the focus back.
    QCheckBox* MakeCheck(QWidget* parent, const std::string& name, const std::string& caption,
                         std::function<void()> click);
    QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption,
                            void (TComponentForm::*click)());

    // "X 0" when the parameter is inherited now, else "X *".
    void SendInheritSwitch(const char* command, bool inheritedNow);
    void InheritBRAKClick();
    void InheritDMClick();
    void InheritCMClick();
    void InheritIMClick();
    void InheritCPIClick();
    void InheritAMCFClick();
    void InheritPACTClick();
    void InheritCostClick(int phase);
    void CostWorksheetClick(int phase);
    // Runs a worksheet modally, owned by the estimate window.
    void OpenWorksheet(int (*run)(QWidget* owner));

    void UMCWActivate();
    void UMCWDeactivate();
    void UMRefocus(QObject* edit);
};

// The one component window; nil until the estimate window has made it.
extern TComponentForm* ComponentForm;

// The component window's side of the seam: its fill-in routines and the
// cost-driver grid. The estimate window's side derives from it.
class TComponentWindowSide : public TConsoleWindowSide {
public:
    void FillInComponent() override;
    void FillInComponentName() override;
    void FillInComponentID() override;
    void FillInComponentLevel() override;
    void FillInParentName() override;
    void FillInParentID() override;
    void FillInComponentComment() override;
    void FillInCostDriver(int k) override;
    void FillInCostDriverRating(int k) override;
    void LayOutCostDrivers() override;
    void FillInPhaseCost(int p) override;
    void FillInMaintenance() override;
    void FillInPACT() override;
    void FillInAMCF() override;
    void FillInBreakage() override;
    void FillInCPI() override;
    void FillInModifiedPercents(int j) override;
    void FillInADSI() override;
    void FillInNDSI() override;
    void FillInAA() override;
    void FillInSU() override;
    void FillInSUMN() override;
    void FillInUNFM() override;
    void FillInMNUNFM() override;
    void FillInSize() override;
    void FillInIncrement() override;
    void FillInFunctionPoints() override;
    void FillInUnadjustedFP() override;
    void FillInTotalFP() override;
    void FillInDSIperFP() override;
    void FillInFPAdjust() override;
    void FillInFPAdjustForm() override;
    void FillInDSIperFPForm() override;
    void FillInNavigationButtons() override;
    void InitCostDriverGrid() override;
};
