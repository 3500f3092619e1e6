// The component window's notebook pages (Cost Drivers, Size & Breakage,
// Adaptation, Function Points, Maint., Costs, Descr.) and the fill-in
// routines that set them, and the header, from the current component.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include "command/direct_edits.h"
#include "core/fixed_texts.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/equations.h"
#include "engine/inherit.h"
#include "engine/sizing.h"
#include "platform/exception_guard.h"
#include "ui/worksheets/aa_worksheet.h"
#include "ui/controls/bevel_speed_button.h"
#include "ui/controls/command_link.h"
#include "ui/component_window.h"
#include "ui/worksheets/dsi_per_fp_worksheet.h"
#include "ui/controls/edit_control.h"
#include "ui/form_parts.h"
#include "ui/worksheets/mnsu_worksheet.h"
#include "ui/worksheets/mnunfm_worksheet.h"
#include "ui/qt_text.h"
#include "ui/controls/spin_button.h"
#include "ui/worksheets/su_worksheet.h"
#include "ui/worksheets/unfm_worksheet.h"

namespace {

// The one colour for shown values: MakeValue and the cost-driver settings both take it, so figures
// that can't be typed over look alike on all pages.
const QColor kBlue(0, 0, 255);

// A value shown in the fields' type, right-aligned.
QLabel* MakeValue(QWidget* parent, const char* name, int x, int y, int w = 90)
{
    // Made with no text. The caller keeps the returned pointer in a member, and a fill-in routine
    // writes the value there once a component is current.
    QLabel* label = MakeLabel(parent, name, "", x, y, w, 18);
    label->setFont(EditFont());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetLabelColor(label, kBlue);
    return label;
}

// A title standing left of its field, ending 6 pixels before it.
QLabel* MakeTitle(QWidget* parent, const char* name, const QString& text, int x, int y, int fieldLeft)
{
    // The width is what remains up to the gap: with x 12 and a field at 250 it is 232, so the
    // right-aligned text ends at 244. The 3 pixels added to y bring the text level with that of
    // the 22-pixel field beside it.
    QLabel* label = MakeLabel(parent, name, text, x, y + 3, fieldLeft - 6 - x);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The check-box rule: a fill-in changes a box only when it differs, and
// never through its click.
void SetCheck(QCheckBox* box, bool on)
{
    if (box->isChecked() == on) return;
    // The blocker gives the box its former signal state back when it leaves scope, so the user's
    // next click is heard again.
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

void SetText(TMyEdit* edit, const std::string& text)
{
    // The cursor goes back to the front after the text is set, so a text wider than the field is
    // seen from its beginning and not from its end.
    edit->SetText(text);
    edit->setCursorPosition(0);
}

void SetText(QLabel* label, const std::string& text)
{
    // Same name as the overload for edit fields, so a fill-in routine reads alike whether the
    // value stands in a label or in a field; only the text conversion differs.
    label->setText(Q(text));
}

// Sets both directions at once, so the chain can't point down without pointing back up. A field
// holds one neighbour on each side: a second call with the same upper field would replace its
// lower one.
void Link(TMyEdit* above, TMyEdit* below)
{
    above->QuorixBelow = below;
    below->QuorixAbove = above;
}

}  // namespace

// ---- Pages ---------------------------------------------------------------------------------------

void TComponentForm::BuildCostDriverPage(QWidget* page)
{
    // Headings over the columns of the grid (lefts 14, 174, 334) and over its lower band.
    const char* const heads[3] = {"Personnel", "Platform", "Product"};
    for (int g = 0; g < 3; ++g) MakeLabel(page, (std::string("GroupHead") + std::to_string(g + 1)).c_str(), heads[g], 14 + g * 160, 0);
    Bevel2 = new QFrame(page);
    Bevel2->setObjectName("Bevel2");
    Bevel2->setFrameShape(QFrame::HLine);
    Bevel2->setFrameShadow(QFrame::Sunken);
    Bevel2->setGeometry(8, 147, 474, 2);
    MakeLabel(page, "ProjectHead", "Project", 14, 151);
    MakeLabel(page, "UserHead", "User Defined", 334, 151);
    MakeLabel(page, "CWEDSITitle", "Size:", 174, 151);
    // Left-aligned, so that its eight places stand right beside the title.
    CWEDSI = MakeValue(page, "CWEDSI", 206, 150, 100);
    CWEDSI->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CWEDSI->setToolTip("The size of this component, with its subcomponents, in DSI");
}

// Makes one label, button and spin button for each slot, hidden and without a position;
// LayOutCostDrivers later places and shows those the model uses. The member arrays have 44 places,
// so kDriverSlotCount must not exceed that.
void TComponentForm::MakeCostDriverRows(QWidget* page)
{
    // Counts the slots whose three controls all exist, which is how far the catch block may go
    // through the arrays.
    int made = 0;
    try {
        for (int k = 0; k < kDriverSlotCount; ++k) {
            auto* label = new QLabel(page);
            label->setObjectName(Q("CostDriverSetting" + std::to_string(k)));
            label->setAlignment(Qt::AlignCenter);
            label->resize(60, 14);
            QFont regular = page->font();
            // The page's own font may be bold; the settings are shown in its regular weight.
            regular.setBold(false);
            label->setFont(regular);
            SetLabelColor(label, kBlue);
            CostDriverSettings[k] = label;

            auto* button = new TTwoBitSpeedButton(page);
            button->setObjectName(Q("CostDriverButton" + std::to_string(k)));
            button->resize(56, 20);
            button->setProperty("Tag", k);
            // The slot number is captured by value because the handler runs long after the loop
            // variable is gone.
            button->OnClick = [this, k](QObject*) { Guarded([&] { CDButtonClick(k); }); };
            CostDriverButtons[k] = button;

            auto* spin = new TMySpinButton(page);
            spin->setObjectName(Q("CostDriverSpinButton" + std::to_string(k)));
            spin->resize(19, 19);
            spin->setProperty("Tag", k);
            spin->OnUpClick = [this, k](QObject*) { Guarded([&] { SpinButtonUpClick(k); }); };
            spin->OnDownClick = [this, k](QObject*) { Guarded([&] { SpinButtonDownClick(k); }); };
            CostDriverSpinButtons[k] = spin;
            // Raised only after the third control is stored. If making the spin button of slot 5
            // throws, made is still 5 and the catch block deletes slots 0 to 4; the label and
            // button of slot 5 are children of the page and go with it.
            made = k + 1;
            for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(button), static_cast<QWidget*>(spin)})
                w->hide();
        }
    } catch (...) {
        // What was made goes again; the estimate window's start-up then fails.
        for (int k = 0; k < made; ++k) {
            // Deleting a child widget also takes it out of its parent's list, so the page does not
            // delete it a second time.
            delete CostDriverSettings[k];
            delete CostDriverButtons[k];
            delete CostDriverSpinButtons[k];
        }
        throw;
    }
}

void TComponentForm::BuildSizePage(QWidget* page)
{
    // Left edge shared by the page's fields and values; the titles end just before it.
    const int field = 250;
    MakeTitle(page, "CSourceTitle", "Size comes from:", 12, 12, field);
    CSource = MakeValue(page, "CSource", field, 14, 160);
    CSource->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MakeTitle(page, "CEDSITitle", "New code (SLOC):", 12, 40, field);
    // The command word is DSI, while the object and the member are called CEDSI. The arguments
    // after the name are command, format and length, in the order the Row table of the Adaptation
    // page names them.
    CEDSI = MakeInputField(page, "CEDSI", "DSI", "I", 8);
    CEDSI->setGeometry(field, 40, 90, 22);
    CEDSI->setToolTip("Lines of new code of this component");
    MakeTitle(page, "AdaptationTitle", "Size from Adaptation (EDSI):", 12, 70, field);
    // The labels ending in _B repeat a value of another page. FillInSize writes this one together
    // with AdaptationEDSI; FPEDSI_B below is written by FillInFunctionPoints together with FPEDSI.
    AdaptationEDSI_B = MakeValue(page, "AdaptationEDSI_B", field, 72);
    MakeTitle(page, "FPTitle", "Size from Function Points (EDSI):", 12, 94, field);
    FPEDSI_B = MakeValue(page, "FPEDSI_B", field, 96);
    MakeTitle(page, "SUBCEDSITitle", "Sum of Subcomponents (EDSI):", 12, 118, field);
    SUBCEDSI = MakeValue(page, "SUBCEDSI", field, 120);
    MakeTitle(page, "SizeBeforeTitle", "Size before Breakage:", 12, 142, field);
    SizeBefore = MakeValue(page, "SizeBefore", field, 144);
    MakeTitle(page, "BRAKTitle", "Breakage (%):", 12, 168, field);
    BRAK = MakeInputField(page, "BRAK", "BRAK", "I", 3);
    // Moved right by 50 and 40 wide, the field ends at 340, level with the 90-pixel values that
    // start at 250, so the percentage lines up with the sizes.
    BRAK->setGeometry(field + 50, 168, 40, 22);
    BRAK->setToolTip("The share of the code that will be thrown away and written again");
    InheritBRAK = MakeCheck(page, "InheritBRAK", "Inherit", [this] { InheritBRAKClick(); });
    InheritBRAK->setGeometry(field + 104, 170, 80, 18);
    auto* line = new QFrame(page);
    line->setObjectName("SizeLine");
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(field, 198, 90, 2);
    MakeTitle(page, "SBEDSITitle", "Total Size (EDSI):", 12, 204, field);
    SBEDSI = MakeValue(page, "SBEDSI", field, 206);
}

void TComponentForm::BuildAdaptationPage(QWidget* page)
{
    const int field = 212;
    // One line of the table below. The edit and inherit entries are addresses of this window's
    // members, through which the loop stores the controls it makes.
    struct Row {
        TMyEdit** edit;
        const char* name;
        const char* command;
        const char* format;
        int length;
        const char* title;
        QCheckBox** inherit;
        const char* inheritName;
        const char* inheritCaption;
        void (TComponentForm::*click)();
    };
    // Rows in the order they stand on the page: DM, CM, IM, CPI. FillInModifiedPercents counts
    // differently, with CM as 0 and DM as 1, so an index into this table must not be passed to it.
    const Row rows[4] = {
        {&CWDM, "CWDM", "DM", "I", 3, "DM (% Design Modified):", &InheritDM, "InheritDM", "Inherit DM",
         &TComponentForm::InheritDMClick},
        {&CWCM, "CWCM", "CM", "I", 3, "CM (% Code Modified):", &InheritCM, "InheritCM", "Inherit CM",
         &TComponentForm::InheritCMClick},
        {&CWIM, "CWIM", "IM", "I", 3, "IM (% Integration Required):", &InheritIM, "InheritIM", "Inherit IM",
         &TComponentForm::InheritIMClick},
        {&CPI, "CPI", "CPI", "5", 1, "CPI (Conversion Planning, 0-5):", &InheritCPI, "InheritCPI", "Inherit CPI",
         &TComponentForm::InheritCPIClick},
    };
    for (int i = 0; i < 4; ++i) {
        // The reference is good only while this method runs, because the table is local. The check
        // box's lambda therefore copies the click member pointer out of the row instead of keeping
        // the row.
        const Row& r = rows[i];
        const int y = 10 + i * 28;
        MakeTitle(page, (std::string(r.name) + "Title").c_str(), r.title, 8, y, field);
        *r.edit = MakeInputField(page, r.name, r.command, r.format, r.length);
        (*r.edit)->setGeometry(field, y, r.length == 1 ? 24 : 40, 22);
        *r.inherit = MakeCheck(page, r.inheritName, r.inheritCaption, [this, click = r.click] { (this->*click)(); });
        (*r.inherit)->setGeometry(field + 48, y + 2, 90, 18);
    }
    MakeTitle(page, "ADSITitle", "Adapted DSI:", 8, 128, field);
    ADSI = MakeInputField(page, "ADSI", "ADSI", "I", 8);
    ADSI->setGeometry(field, 128, 90, 22);
    ADSI->setToolTip("Lines of existing code adapted for this component");
    MakeTitle(page, "NDSITitle", "New DSI:", 8, 156, field);
    NDSI = MakeInputField(page, "NDSI", "NDSI", "I", 8);
    NDSI->setGeometry(field, 156, 90, 22);
    NDSI->setToolTip("Lines of new code written besides the adapted code");
    // The chain runs down the page from CWDM to NDSI, each field linked to the next; a field put
    // in between needs both its links here. The first has nothing above it and the last nothing
    // below.
    Link(CWDM, CWCM);
    Link(CWCM, CWIM);
    Link(CWIM, CPI);
    Link(CPI, ADSI);
    Link(ADSI, NDSI);
    MakeTitle(page, "AdaptationEDSITitle", "Equivalent Size (EDSI):", 8, 198, field);
    AdaptationEDSI = MakeValue(page, "AdaptationEDSI", field, 200);

    const int right = 366;
    struct Sheet {
        QLabel** label;
        const char* labelName;
        const char* title;
        QPushButton** button;
        const char* buttonName;
        const char* caption;
        void (TComponentForm::*click)();
    };
    // The AA, SU and UNFM values are labels, not fields: they are changed through the worksheet
    // that the button under each one opens. The matching FillIn routine writes the label.
    const Sheet sheets[3] = {
        {&AALabel, "AALabel", "AA:", &AAButton, "AAButton", "Change AA...", &TComponentForm::AAButtonClick},
        {&SULabel, "SULabel", "SU:", &SUButton, "SUButton", "Change SU...", &TComponentForm::SUButtonClick},
        {&UNFMLabel, "UNFMLabel", "UNFM:", &UNFMButton, "UNFMButton", "Change UNFM...",
         &TComponentForm::UNFMButtonClick},
    };
    for (int i = 0; i < 3; ++i) {
        const Sheet& s = sheets[i];
        // Blocks start at 10, 72 and 134. A button begins 24 below its block and is 26 high, which
        // leaves 12 pixels before the next block.
        const int y = 10 + i * 62;
        MakeLabel(page, (std::string(s.labelName) + "Title").c_str(), s.title, right, y + 3);
        *s.label = MakeValue(page, s.labelName, right + 50, y + 2, 50);
        *s.button = MakeButton(page, s.buttonName, s.caption, s.click);
        (*s.button)->setGeometry(right, y + 24, 112, 26);
    }
}

void TComponentForm::BuildFunctionPointPage(QWidget* page)
{
    const int left = 172, step = 56;
    for (int c = 0; c < kComplexityCount; ++c) {
        // The heading is 56 wide and starts 8 pixels left of its 40-pixel field, so both are
        // centred on the same point, 20 pixels right of the field's left edge.
        QLabel* head = MakeLabel(page, (std::string("FPHead") + std::to_string(c)).c_str(), ComplexityNames[c],
                                 left + c * step - 8, 8, 56);
        head->setAlignment(Qt::AlignHCenter);
    }
    for (int t = 0; t < kFunctionTypeCount; ++t) {
        const int y = 28 + t * 28;
        MakeTitle(page, (std::string("FPType") + std::to_string(t)).c_str(), FunctionTypeNames[t], 4, y, left);
        for (int c = 0; c < kComplexityCount; ++c) {
            // Fields are stored column by column: type 3 with complexity 2 gives 13, which is
            // FPEdit14. FillInFunctionPoints undoes this with n % 5 and n / 5, so the 5 must be
            // the same in both places and FPEdits must hold all the products.
            const int n = c * 5 + t;  // FPEdit1..5 column 0, 6..10 column 1, 11..15 column 2
            // Two fields of the average column carry a trailing blank in their command.
            std::string command = "WSFP " + std::to_string(t) + " " + std::to_string(c);
            if (c == 1 && (t == 1 || t == 3)) command += " ";
            TMyEdit* edit = MakeInputField(page, ("FPEdit" + std::to_string(n + 1)).c_str(), command, "I", 3);
            edit->setGeometry(left + c * step, y, 40, 22);
            // The tens digit is the function type and the units digit the complexity, so type 3
            // with complexity 2 is tagged 32. This is a different number from the array index n.
            edit->setProperty("Tag", 10 * t + c);
            FPEdits[n] = edit;
            // Links run within a column only. Without the test on t, the first field would reach
            // for index -1, and the top of the second column (n = 5) would be joined to the bottom
            // of the first (n = 4).
            if (t > 0) Link(FPEdits[n - 1], edit);
        }
    }
    const int right = 356;
    struct Total {
        QLabel** label;
        const char* name;
        const char* title;
    };
    // The values stand under their titles here, not beside them, 17 pixels lower. All four are
    // filled from FillInFunctionPoints, directly or through the smaller routines it calls.
    const Total totals[4] = {{&UnadjustedFP, "UnadjustedFP", "Unadjusted FP:"},
                             {&TotalFP, "TotalFP", "Adjusted FP:"},
                             {&DSIperFP, "DSIperFP", "Lines per FP:"},
                             {&FPEDSI, "FPEDSI", "Equivalent Size (EDSI):"}};
    for (int i = 0; i < 4; ++i) {
        const int y = 8 + i * 40;
        MakeLabel(page, (std::string(totals[i].name) + "Title").c_str(), totals[i].title, right, y);
        *totals[i].label = MakeValue(page, totals[i].name, right, y + 17, 100);
    }
    FPAdjust = MakeButton(page, "FPAdjust", "Change FP Adjustment Factor", &TComponentForm::FPAdjustClick);
    FPAdjust->setGeometry(8, 174, 228, 26);
    DSIperFPButton =
        MakeButton(page, "DSIperFPButton", "Change Lines per Function Point", &TComponentForm::DSIperFPButtonClick);
    DSIperFPButton->setGeometry(248, 174, 232, 26);
}

void TComponentForm::BuildMaintenancePage(QWidget* page)
{
    const int field = 262;
    // Both radios have the page as parent, so Qt treats them as one exclusive group; another radio
    // button added straight to this page would join it.
    COCOMOII_MN = new QRadioButton("COCOMO II style Maintenance Calculations", page);
    COCOMOII_MN->setObjectName("COCOMOII_MN");
    COCOMOII_MN->setGeometry(8, 8, 400, 20);
    MakeTitle(page, "AMCFTitle", "AMCF (% Annual Change Factor):", 24, 32, field);
    AMCF = MakeInputField(page, "AMCF", "AMCF", "I", 3);
    AMCF->setGeometry(field, 32, 40, 22);
    InheritAMCF = MakeCheck(page, "InheritAMCF", "Inherit AMCF", [this] { InheritAMCFClick(); });
    InheritAMCF->setGeometry(field + 50, 34, 120, 18);
    MakeTitle(page, "SUMNTitle", "Maintenance SU:", 24, 60, field);
    SUMNLabel = MakeValue(page, "SUMNLabel", field, 62, 40);
    SUMNButton = MakeButton(page, "SUMNButton", "Change SU...", &TComponentForm::SUMNButtonClick);
    SUMNButton->setGeometry(field + 50, 58, 120, 26);
    MakeTitle(page, "MNUNFMTitle", "Maintenance UNFM:", 24, 90, field);
    MNUNFMLabel = MakeValue(page, "MNUNFMLabel", field, 92, 40);
    MNUNFMButton = MakeButton(page, "MNUNFMButton", "Change UNFM...", &TComponentForm::MNUNFMButtonClick);
    MNUNFMButton->setGeometry(field + 50, 88, 120, 26);

    COCOMO81_MN = new QRadioButton("COCOMO 81 MN Calculations", page);
    COCOMO81_MN->setObjectName("COCOMO81_MN");
    COCOMO81_MN->setGeometry(8, 124, 400, 20);
    MakeTitle(page, "PACTTitle", "PACT (% Annual Change Traffic):", 24, 148, field);
    PACT = MakeInputField(page, "PACT", "PACT", "I", 3);
    PACT->setGeometry(field, 148, 40, 22);
    InheritPACT = MakeCheck(page, "InheritPACT", "Inherit PACT", [this] { InheritPACTClick(); });
    InheritPACT->setGeometry(field + 50, 150, 120, 18);
    // The two fields belong to different styles, and FillInMaintenance leaves only one of them
    // enabled at a time, yet they are linked as neighbours.
    Link(AMCF, PACT);

    MakeTitle(page, "MaintainedDSITitle", "Size Maintained (DSI):", 24, 196, field);
    MaintainedDSI = MakeValue(page, "MaintainedDSI", field, 198);

    // A click on the style already chosen changes nothing.
    connect(COCOMO81_MN, &QRadioButton::clicked, this, GuardedSlot([this](bool) {
                // Style 0 is COCOMO 81 and style 1 is COCOMO II. The connection is to clicked,
                // which setChecked does not emit, unlike toggled; a fill-in that moves the mark
                // therefore does not come back here as a change by the user.
                if (CurrentEstimate && CurrentEstimate->MaintenanceStyle != 0) COCOMO81_MNClick();
            }));
    connect(COCOMOII_MN, &QRadioButton::clicked, this, GuardedSlot([this](bool) {
                if (CurrentEstimate && CurrentEstimate->MaintenanceStyle != 1) COCOMOII_MNClick();
            }));
}

void TComponentForm::BuildCostsPage(QWidget* page)
{
    // Listed by phase number, 0 to 5, the index that PhaseAbbreviations, PhaseCostKeywords and the
    // four control arrays share. Changing the order here alone would put a title beside another
    // phase's cost.
    const char* const titles[6] = {"Requirements:",    "Product Design:",     "Detailed Design:",
                                   "Code & Unit Test:", "Integration & Test:", "Maintenance:"};
    MakeLabel(page, "CostsHead", "Cost per Person-Month", 120, 4);
    for (int p = 0; p < 6; ++p) {
        const int y = 24 + p * 30;
        const std::string n = PhaseAbbreviations[p];
        MakeTitle(page, (n + "Title").c_str(), titles[p], 4, y, 136);
        // Left empty because the currency sign comes from the estimate's model; FillInPhaseCost
        // sets it. The 14 pixels from 136 to 150 lie between the title, which ends at 130, and the
        // field at 152.
        CurrencyLabels[p] = MakeLabel(page, (n + "Currency").c_str(), "", 136, y + 3, 14);
        // The keyword serves twice, as the field's object name and as the command it sends.
        PhaseCostEdits[p] = MakeInputField(page, PhaseCostKeywords[p], PhaseCostKeywords[p], "I", 5);
        PhaseCostEdits[p]->setGeometry(152, y, 60, 22);
        if (p > 0) Link(PhaseCostEdits[p - 1], PhaseCostEdits[p]);
        // This box and the Worksheet box are not independent: FillInPhaseCost shows the worksheet
        // tick only while the cost is not inherited.
        InheritCosts[p] = MakeCheck(page, "Inherit" + n + "COST", "Inherit " + n, [this, p] { InheritCostClick(p); });
        InheritCosts[p]->setGeometry(228, y + 2, 100, 18);
        CostWorksheets[p] = MakeCheck(page, n + "COSTWorksheet", "Worksheet", [this, p] { CostWorksheetClick(p); });
        CostWorksheets[p]->setGeometry(336, y + 2, 100, 18);
    }
    UseWorksheet = new TTwoBitSpeedButton(page);
    UseWorksheet->setObjectName("UseWorksheet");
    UseWorksheet->setText("Edit Labor Distribution Worksheet...");
    UseWorksheet->setGeometry(8, 210, 280, 30);
    UseWorksheet->setToolTip("Distribute each phase's work among the labour classes of the Labor Cost page");
    UseWorksheet->OnClick = [this](QObject*) { Guarded([&] { UseWorksheetClick(); }); };
}

void TComponentForm::BuildDescriptionPage(QWidget* page)
{
    MakeFrame(page, "DescriptionFrame", 12, 60, 466, 80);
    MakeLabel(page, "Label12", "Enter a brief description of the component:", 24, 76);
    Comment = MakeInputField(page, "Comment", "COMMENT", "T", 70);
    // Set after MakeInputField has returned, so this font replaces whatever the field was given
    // there.
    Comment->setFont(HouseFont());
    Comment->setGeometry(24, 100, 442, 22);
    Comment->setToolTip("Each component can have a 70 character description.");
}

// ---- Fill-in -----------------------------------------------------------------------------------

void TComponentForm::FillInComponent()
{
    // With no current component the window keeps what it last showed. The same test opens the
    // smaller routines, since each can also be called on its own after a single value has changed.
    TComponentNode* c = Current();
    if (!c) return;
    setWindowTitle(Q(FixedToStr(CurrentEstimate->Name) + " - " + FixedToStr(c->Name)));
    if (DebugOutputOn)
        TraceLine("FillInComponent(): CW is now displaying component " + CharsToStr(c->Name, kNameLength));
    // Slots the model does not show are skipped inside FillInCostDriver, so the loop can run over
    // all of them.
    for (int k = 0; k < kDriverSlotCount; ++k) FillInCostDriver(k);
    FillInComponentName();
    FillInComponentID();
    FillInComponentLevel();
    FillInParentName();
    FillInParentID();
    FillInComponentComment();
    for (int p = 0; p < kPhaseCount; ++p) FillInPhaseCost(p);
    // Also covers PACT, AMCF and the maintenance SU and UNFM, which is why they have no calls of
    // their own in this list.
    FillInMaintenance();
    FillInBreakage();
    FillInAA();
    FillInSU();
    FillInUNFM();
    for (int j = 0; j < 3; ++j) FillInModifiedPercents(j);
    FillInCPI();
    FillInADSI();
    FillInNDSI();
    FillInSize();
    FillInIncrement();
    // Runs FillInSize again, which in turn ends with FillInIncrement, because the function-point
    // figures and the size are shown together on several pages.
    FillInFunctionPoints();
    FillInNavigationButtons();
}

void TComponentForm::FillInComponentName()
{
    TComponentNode* c = Current();
    if (!c) return;
    SetText(CName, CharsToStr(c->Name, kNameLength));
    // The caption carries the component's name too, so a rename that calls only this routine must
    // renew it as well.
    setWindowTitle(Q(FixedToStr(CurrentEstimate->Name) + " - " + FixedToStr(c->Name)));
}

void TComponentForm::FillInComponentID()
{
    // The ID is stripped of its trailing blanks because it goes into an edit field, where the
    // padding would stand behind the cursor; the parent's ID goes into a label and keeps them.
    if (TComponentNode* c = Current()) SetText(CID, StripTrailingBlanks(GetComponentId(c)));
}

void TComponentForm::FillInComponentLevel()
{
    if (TComponentNode* c = Current()) SetText(CLevel, FormatInteger(c->Level, 4));
}

void TComponentForm::FillInParentName()
{
    TComponentNode* c = Current();
    if (!c) return;
    // The top component has no parent. Its name and ID are then written as blanks of full length,
    // which clears those of the component shown before.
    const TComponentNode* parent = c->Links.Parent;
    SetText(PName, parent ? CharsToStr(parent->Name, kNameLength) : std::string(kNameLength, ' '));
}

void TComponentForm::FillInParentID()
{
    TComponentNode* c = Current();
    if (!c) return;
    const TComponentNode* parent = c->Links.Parent;
    SetText(PID, parent ? GetComponentId(parent) : std::string(kIdLength, ' '));
}

void TComponentForm::FillInComponentComment()
{
    TComponentNode* c = Current();
    if (!c) return;
    // Emptied before the text is fetched: should GetComponentComment throw, the field is blank and
    // does not show the previous component's description under the new name.
    SetText(Comment, std::string());
    // A plain character array filled to a fixed length; it is converted by its length and not read
    // as a zero-terminated string.
    char buffer[kCommentLength];
    GetComponentComment(c, buffer);
    SetText(Comment, StripTrailingBlanks(CharsToStr(buffer, kCommentLength)));
}

void TComponentForm::FillInCostDriver(int k)
{
    // The range is tested before k is used as an index, and Current() returning a component also
    // means that the estimate and its model exist, so Model can be followed in the next step.
    if (k < 0 || k >= kDriverSlotCount || !Current()) return;
    if (CurrentEstimate->Model->DriverShown[k]) FillInCostDriverRating(k);
}

void TComponentForm::FillInCostDriverRating(int k)
{
    TComponentNode* c = Current();
    if (!c || k < 0 || k >= kDriverSlotCount) return;
    // ResolveCostDriver hands its results back through these variables. A driver given as a rating
    // is shown in words, one given as a number with two decimals, so 1.1 reads 1.10. Either way a
    // multiplier below kUndefinedMultiplier reads "Undefined", even when a rating is set.
    bool same = false, givenAsRating = false;
    uint8_t rating = 0;
    float multiplier = 0;
    ResolveCostDriver(c, k, true, same, givenAsRating, rating, multiplier);
    std::string text;
    if (givenAsRating)
        text = GetComponentMultiplier(c, k, true, 1) < kUndefinedMultiplier ? "Undefined"
                                                                              : RatingTextLong(rating, true, "Undefined");
    else
        text = multiplier < kUndefinedMultiplier ? "Undefined" : FormatReal(multiplier, 8, 2);
    CostDriverSettings[k]->setText(Q(StripLeadingBlanks(text)));
    // The schedule constraint belongs to the whole estimate: only its top component sets it.
    const bool settable = k != kSlotSCED || c->Level == 1;
    // Only the button follows settable alone. The halves of the spin button need a possible step
    // as well: a result below 0 from SteppedRating means there is none in that direction, as at
    // the end of the scale.
    CostDriverButtons[k]->setEnabled(settable);
    // A half is enabled only where the spin button's step would be taken.
    CostDriverSpinButtons[k]->EnableHalves(settable && SteppedRating(c, k, true) >= 0,
                                           settable && SteppedRating(c, k, false) >= 0);
}

void TComponentForm::LayOutCostDrivers()
{
    // Needs a model but no component, since it deals only with places, names and tips. The
    // settings themselves come from FillInCostDriver, which passes over hidden slots, so a slot
    // that has just become visible needs a fill-in too.
    const TCalcModel* m = CurrentEstimate ? CurrentEstimate->Model : nullptr;
    if (!m) return;
    for (int k = 0; k < kDriverSlotCount; ++k) {
        TTwoBitSpeedButton* button = CostDriverButtons[k];
        QLabel* label = CostDriverSettings[k];
        TMySpinButton* spin = CostDriverSpinButtons[k];
        // Both numbers index the grid arrays, whose place 0 is unused; the test on them must come
        // before the arrays are read.
        const int row = m->DriverRow[k], group = m->DriverGroup[k];
        // A model file may place a slot off the grid: such a row is not shown.
        const bool placed = row >= 1 && row <= 10 && group >= 1 && group <= 3;
        if (!m->DriverShown[k] || !placed) {
            for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(label), static_cast<QWidget*>(spin)}) {
                // The tip is cleared along with hiding, so no text of an earlier model stays on
                // the control.
                w->setToolTip(QString());
                w->hide();
            }
            continue;
        }
        // Within a row the button takes 56 pixels, the 60-pixel label starts at 57, and the spin
        // button at 122 ends at 141, inside the 160 pixels between columns. The label is 14 high
        // and the button 20, hence the 3 pixels down.
        const int left = CostDriverColumnLeft[group], top = CostDriverRowTop[row];
        button->move(left, top);
        label->move(left + 57, top + 3);
        spin->move(left + 122, top);
        // At most four characters, to fit the narrow button with its dots; a shorter or empty name
        // is taken as it is.
        const std::string name = m->DriverNames[k].substr(0, 4);
        button->setText(Q(name + "..."));
        button->setToolTip(Q(m->DriverDescriptions[k]));
        label->setToolTip(Q("This is the setting for the " + name + " cost driver"));
        spin->setToolTip(Q("Use this spin button or the \"" + name + "...\" button to change the rating"));
        for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(label), static_cast<QWidget*>(spin)})
            w->show();
    }
}

void TComponentForm::FillInPhaseCost(int p)
{
    TComponentNode* c = Current();
    if (!c || p < 0 || p >= kPhaseCount) return;
    SetText(CurrencyLabels[p], CurrentEstimate->Model->Currency);
    // Shown without decimals, in the five places the field accepts.
    SetText(PhaseCostEdits[p], FormatReal(static_cast<float>(GetPhaseCostPerMonth(c, p)), 5, 0));
    SetCheck(InheritCosts[p], c->PhaseCosts.Inherit[p] != 0);
    // Inheritance wins: with both flags set, Inherit is ticked and Worksheet is not, although the
    // component keeps its FromDistribution flag.
    SetCheck(CostWorksheets[p], !c->PhaseCosts.Inherit[p] && c->PhaseCosts.FromDistribution[p]);
}

void TComponentForm::FillInMaintenance()
{
    TComponentNode* c = Current();
    if (!c) return;
    FillInPACT();
    FillInAMCF();
    FillInSUMN();
    FillInMNUNFM();
    const bool cocomoII = CurrentEstimate->MaintenanceStyle == 1;
    // The style is a property of the estimate, so the mark is the same whichever component is
    // shown.
    SelectRadio({COCOMOII_MN, COCOMO81_MN}, cocomoII ? COCOMOII_MN : COCOMO81_MN);
    // Each style's inputs are open only while it is in force: PACT for COCOMO 81; AMCF and the SU
    // and UNFM buttons for COCOMO II. The values stay visible in both cases.
    for (QWidget* w : {static_cast<QWidget*>(PACT), static_cast<QWidget*>(InheritPACT)}) w->setEnabled(!cocomoII);
    for (QWidget* w : {static_cast<QWidget*>(AMCF), static_cast<QWidget*>(InheritAMCF),
                       static_cast<QWidget*>(SUMNButton), static_cast<QWidget*>(MNUNFMButton)})
        w->setEnabled(cocomoII);
    // Since the style applies to the whole estimate, it can be changed only at the top component;
    // below it the radios show the choice but are disabled.
    const bool top = c->Links.Parent == nullptr;
    COCOMOII_MN->setEnabled(top);
    COCOMO81_MN->setEnabled(top);
}

void TComponentForm::FillInPACT()
{
    TComponentNode* c = Current();
    if (!c) return;
    // The number comes through GetPact, while the tick is the component's own flag. AMCF,
    // breakage, CPI and the modification percentages follow the same pattern.
    SetText(PACT, FormatInteger(GetPact(c), 3));
    SetCheck(InheritPACT, c->Pact.Inherit != 0);
}

void TComponentForm::FillInAMCF()
{
    TComponentNode* c = Current();
    if (!c) return;
    SetText(AMCF, FormatInteger(GetAmcf(c), 3));
    SetCheck(InheritAMCF, c->Amcf.Inherit != 0);
}

void TComponentForm::FillInBreakage()
{
    TComponentNode* c = Current();
    if (!c) return;
    SetText(BRAK, FormatInteger(GetBreakagePercent(c), 3));
    SetCheck(InheritBRAK, c->Breakage.Inherit != 0);
}

void TComponentForm::FillInCPI()
{
    TComponentNode* c = Current();
    if (!c) return;
    SetText(CPI, FormatInteger(GetCpi(c), 1));
    SetCheck(InheritCPI, c->Cpi.Inherit != 0);
}

void TComponentForm::FillInModifiedPercents(int j)
{
    TComponentNode* c = Current();
    if (!c || j < 0 || j > 2) return;
    // Index 0 is CM, 1 is DM and 2 is IM, the order in which Modification.Inherit is read below.
    // The two arrays must keep the same order, or a tick would land beside another percentage.
    TMyEdit* const fields[3] = {CWCM, CWDM, CWIM};
    QCheckBox* const boxes[3] = {InheritCM, InheritDM, InheritIM};
    SetText(fields[j], FormatInteger(GetModificationPercent(c, j), 3));
    SetCheck(boxes[j], c->Modification.Inherit[j] != 0);
}

void TComponentForm::FillInADSI()
{
    if (TComponentNode* c = Current()) SetText(ADSI, FormatInteger(c->Adaptation.Adsi, 8));
}

void TComponentForm::FillInNDSI()
{
    if (TComponentNode* c = Current()) SetText(NDSI, FormatInteger(c->Adaptation.Ndsi, 8));
}

void TComponentForm::FillInAA()
{
    if (TComponentNode* c = Current()) SetText(AALabel, FormatInteger(GetAssessmentIncrement(c), 2));
    // The worksheet exists only at times, hence the test. When it does, it is told to show the
    // setting anew, so it and the label agree after a change from elsewhere. SU, UNFM, the two
    // maintenance values and the lines per function point do likewise.
    if (AAAdaptForm) AAAdaptForm->ShowSetting();
}

void TComponentForm::FillInSU()
{
    if (TComponentNode* c = Current()) SetText(SULabel, FormatInteger(GetSoftwareUnderstanding(c), 2));
    if (SUAdaptForm) SUAdaptForm->ShowSetting();
}

void TComponentForm::FillInSUMN()
{
    if (TComponentNode* c = Current()) SetText(SUMNLabel, FormatInteger(GetMaintenanceUnderstanding(c), 2));
    if (MNSUAdaptForm) MNSUAdaptForm->ShowSetting();
}

void TComponentForm::FillInUNFM()
{
    if (TComponentNode* c = Current()) SetText(UNFMLabel, FormatReal(GetUnfamiliarity(c), 4, 2));
    if (UNFMAdaptForm) UNFMAdaptForm->ShowSetting();
}

void TComponentForm::FillInMNUNFM()
{
    if (TComponentNode* c = Current()) SetText(MNUNFMLabel, FormatReal(GetMaintenanceUnfamiliarity(c), 4, 2));
    if (MNUNFMAdaptForm) MNUNFMAdaptForm->ShowSetting();
}

void TComponentForm::FillInSize()
{
    TComponentNode* c = Current();
    if (!c) return;
    // GetComponentDsi gives the figure shown as the total size, and ComputeComponentDsi the one
    // shown before breakage. The total appears on three labels on different pages, except that
    // MaintainedDSI has its own calculation, which depends on the style.
    const std::string total = FormatIntegerCommas(GetComponentDsi(c), 8);
    SetText(CWEDSI, total);
    SetText(SBEDSI, total);
    SetText(MaintainedDSI, FormatIntegerCommas(GetSizeMaintained(c, CurrentEstimate->MaintenanceStyle), 8));
    const bool hasSubcomponents = c->Links.FirstSubcomponent != nullptr;
    const bool adapted = c->Adaptation.InUse != 0;
    const bool functionPoints = c->FunctionPoints.InUse != 0;
    if (adapted) {
        const std::string size = FormatIntegerCommas(ComputeComponentDsi(c), 8);
        SetText(AdaptationEDSI, size);
        SetText(AdaptationEDSI_B, size);
    } else {
        SetText(AdaptationEDSI, "     n/a ");
        SetText(AdaptationEDSI_B, "n/a");
    }
    // A component with subcomponents takes its size from them, so the total stands as their sum
    // and there is no own size before breakage. Without subcomponents it is the other way round.
    if (hasSubcomponents) {
        SetText(SizeBefore, "n/a");
        SetText(SUBCEDSI, total);
    } else {
        SetText(SizeBefore, FormatIntegerCommas(ComputeComponentDsi(c), 8));
        SetText(SUBCEDSI, " n/a");
    }
    // The field for new code shows a number only when the size really comes from typed lines; with
    // any other source it reads n/a.
    if (hasSubcomponents || adapted || functionPoints)
        SetText(CEDSI, "     n/a");
    else
        SetText(CEDSI, FormatInteger(ComputeComponentDsi(c), 8));
    // The first source that applies is named: subcomponents, then function points, then
    // adaptation. A component without subcomponents that has both function points and adaptation
    // in use therefore reads "Function Points".
    SetText(CSource, hasSubcomponents ? "Subcomponents"
                     : functionPoints ? "Function Points"
                     : adapted        ? "Adaptation"
                                      : "SLOC");
    FillInIncrement();
}

void TComponentForm::FillInIncrement()
{
    TComponentNode* c = Current();
    if (!c) return;
    // A single increment is shown as one number, a span as two: first 2 and last 4 give "2 to 4",
    // apart from padding.
    const int16_t first = GetFirstIncrement(c), last = GetLastIncrement(c);
    SetText(CIncrement,
            first == last ? FormatInteger(first, 8) : FormatInteger(first, 2) + " to " + FormatInteger(last, 2));
    // Only a component without subcomponents can be moved here. The upper half is off at
    // kMaxIncrement and the lower half at 1, so a leaf in increment 1 can only go up.
    const bool leaf = c->Links.FirstSubcomponent == nullptr;
    IncrementButton->EnableHalves(leaf && last != kMaxIncrement, leaf && first != 1);
}

void TComponentForm::FillInFunctionPoints()
{
    TComponentNode* c = Current();
    if (!c) return;
    // Turns the field number back into type and complexity: n = 13 gives Counts[3][2], the value
    // of FPEdit14.
    for (int n = 0; n < 15; ++n) SetText(FPEdits[n], FormatInteger(c->FunctionPoints.Counts[n % 5][n / 5], 3));
    FillInUnadjustedFP();
    // Goes through the window seam because this form has no FillInFPAdjust of its own; WindowSide
    // must be set before a component is filled in.
    WindowSide->FillInFPAdjust();
    FillInTotalFP();
    FillInDSIperFP();
    FillInSize();
    const std::string size =
        c->FunctionPoints.InUse ? FormatIntegerCommas(ComputeComponentDsi(c), 8) : std::string("n/a");
    SetText(FPEDSI, size);
    SetText(FPEDSI_B, size);
}

void TComponentForm::FillInUnadjustedFP()
{
    if (TComponentNode* c = Current())
        SetText(UnadjustedFP, FormatRealCommas(static_cast<float>(GetUnadjustedFunctionPoints(c)), 6, 0));
}

void TComponentForm::FillInTotalFP()
{
    TComponentNode* c = Current();
    if (!c) return;
    // Multiplied in double and narrowed to float only for formatting: 100 unadjusted points with a
    // factor of 1.07 are shown as 107.
    const double total = static_cast<double>(GetUnadjustedFunctionPoints(c)) * GetComplexityAdjustmentFactor(c);
    SetText(TotalFP, FormatRealCommas(static_cast<float>(total), 6, 0));
}

void TComponentForm::FillInDSIperFP()
{
    if (TComponentNode* c = Current()) SetText(DSIperFP, FormatInteger(GetDsiPerFunctionPoint(c), 3));
    if (DSIperFPForm) DSIperFPForm->ShowFactor();
}

void TComponentForm::FillInNavigationButtons()
{
    TComponentNode* c = Current();
    if (!c) return;
    // The top component has no parent, so neither moving up nor making a component beside it is
    // offered. The buttons for a new subcomponent and for deleting are not touched here.
    SpeedButtonMakeComp->setEnabled(c->Links.Parent != nullptr);
    SpeedButtonUp->setEnabled(c->Links.Parent != nullptr);
    SpeedButtonDown->setEnabled(c->Links.FirstSubcomponent != nullptr);
    SpeedButtonPrev->setEnabled(c->Links.PreviousSibling != nullptr);
    SpeedButtonNext->setEnabled(c->Links.NextSibling != nullptr);
}
