// The component window: creation, the tool buttons and the header, the
// notebook and its tabs, activation, closing, the handlers of buttons and
// spin buttons, and the window's side of the seam.
#include "ui/component_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

#include <memory>

#include "command/direct_edits.h"
#include "core/fixed_texts.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/calculate.h"
#include "platform/exception_guard.h"
#include "platform/help_viewer.h"
#include "platform/posted_messages.h"
#include "platform/speed_button.h"
#include "ui/controls/bevel_speed_button.h"
#include "ui/controls/command_link.h"
#include "ui/component_list.h"
#include "ui/worksheets/aa_worksheet.h"
#include "ui/cost_driver_editor.h"
#include "ui/worksheets/dsi_per_fp_worksheet.h"
#include "ui/worksheets/fp_adjust_worksheet.h"
#include "ui/worksheets/labor_distribution_worksheet.h"
#include "ui/worksheets/mnsu_worksheet.h"
#include "ui/worksheets/mnunfm_worksheet.h"
#include "ui/worksheets/su_worksheet.h"
#include "ui/worksheets/unfm_worksheet.h"
#include "ui/controls/edit_control.h"
#include "ui/estimate_window.h"
#include "ui/form_parts.h"
#include "ui/qt_text.h"
#include "ui/controls/spin_button.h"

// Builds the component window, turns its clicks into command lines, and passes the fill-in calls
// of TComponentWindowSide on to it. Most handlers read the current component and send text through
// SendCommand, and do not write to the component themselves; where a field may be in the middle of
// an edit, it is committed first. ComponentForm is set by the constructor and cleared by the
// destructor, and the forwarding functions do nothing while it is null. Activation work is posted
// as messages, which come back through WindowMessage.
TComponentForm* ComponentForm = nullptr;

// Both arrays count from 1 and element 0 stays 0. They hold only zeros until InitCostDriverGrid
// has run, so it must come before any use of the places.
int16_t CostDriverRowTop[11] = {};
int16_t CostDriverColumnLeft[4] = {};

void InitCostDriverGrid()
{
    // 44 between rows 6 and 7, where the lower band's headings stand; 22 elsewhere.
    const int16_t rows[10] = {16, 38, 60, 82, 104, 126, 170, 192, 214, 236};
    // Moves the zero-based table up by one: rows[0] = 16 becomes CostDriverRowTop[1], and rows[9]
    // = 236 becomes CostDriverRowTop[10].
    for (int r = 0; r < 10; ++r) CostDriverRowTop[r + 1] = rows[r];
    CostDriverColumnLeft[1] = 14;
    CostDriverColumnLeft[2] = 174;
    CostDriverColumnLeft[3] = 334;
}

const char* const TComponentForm::PageNames[7] = {"Cost Drivers", "Size && Breakage", "Adaptation", "Function Points",
                                                  "Maint.",       "Costs",            "Descr."};

namespace {

// The designed client area: the panel ends at 77 + 284.
constexpr int kClientWidth = 490;
constexpr int kPanelTop = 77;
constexpr int kPanelHeight = 284;

// ---- Tool-button pictures: two images side by side, up and disabled ----

enum class Glyph { MakeComp, MakeSubComp, Delete, Up, Down, Prev, Next, List };

// Draws inside a 16 by 16 square at the painter's origin and leaves the pen and brush changed, so
// the caller has to save and restore the painter around it.
void DrawGlyph(QPainter& p, Glyph g, bool enabled)
{
    const QColor ink = enabled ? QColor(0, 0, 0) : QColor(128, 128, 128);
    const QColor box = enabled ? QColor(255, 255, 192) : QColor(192, 192, 192);
    const QColor arrow = enabled ? QColor(0, 0, 160) : QColor(128, 128, 128);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(ink);
    // With a one-pixel pen, drawRect covers one pixel more than its width and height. So node(1,
    // 5) fills x 1 to 7 and y 5 to 9, and the line from 7 to 9 in MakeComp just joins the two
    // boxes.
    auto node = [&](int x, int y) {
        p.setBrush(box);
        p.drawRect(x, y, 6, 4);
    };
    auto arrowHead = [&](QPolygon shape) {
        // Without a pen the arrow is filled and gets no outline; the ink pen is put back
        // afterwards for whatever is drawn next.
        p.setPen(Qt::NoPen);
        p.setBrush(arrow);
        p.drawPolygon(shape);
        p.setPen(ink);
    };
    switch (g) {
    case Glyph::MakeComp:  // a sibling beside a box
        node(1, 5);
        node(9, 5);
        p.drawLine(7, 7, 9, 7);
        break;
    case Glyph::MakeSubComp:  // a box below and right of its parent
        node(1, 1);
        node(8, 10);
        p.drawLine(4, 5, 4, 12);
        p.drawLine(4, 12, 8, 12);
        break;
    case Glyph::Delete:
        p.setPen(QPen(enabled ? QColor(192, 0, 0) : QColor(128, 128, 128), 2));
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
        break;
    case Glyph::Up: arrowHead(QPolygon({QPoint(8, 2), QPoint(14, 9), QPoint(10, 9), QPoint(10, 14), QPoint(6, 14),
                                        QPoint(6, 9), QPoint(2, 9)})); break;
    case Glyph::Down: arrowHead(QPolygon({QPoint(8, 14), QPoint(14, 7), QPoint(10, 7), QPoint(10, 2), QPoint(6, 2),
                                          QPoint(6, 7), QPoint(2, 7)})); break;
    case Glyph::Prev: arrowHead(QPolygon({QPoint(2, 8), QPoint(9, 2), QPoint(9, 6), QPoint(14, 6), QPoint(14, 10),
                                          QPoint(9, 10), QPoint(9, 14)})); break;
    case Glyph::Next: arrowHead(QPolygon({QPoint(14, 8), QPoint(7, 2), QPoint(7, 6), QPoint(2, 6), QPoint(2, 10),
                                          QPoint(7, 10), QPoint(7, 14)})); break;
    case Glyph::List:
        p.setBrush(enabled ? QColor(255, 255, 255) : QColor(192, 192, 192));
        p.drawRect(2, 1, 11, 14);
        // Draws three lines, at y = 4, 7 and 10; the next step, 13, fails the test.
        for (int y = 4; y <= 12; y += 3) p.drawLine(4, y, 11, y);
        break;
    }
}

// Returns a strip of 32 by 16 pixels with the enabled picture on the left and the disabled one on
// the right. BuildToolButtons has to tell the button that there are two, with SetNumGlyphs(2).
QPixmap MakeGlyph(Glyph g)
{
    const int size = 16;
    QPixmap strip(size * 2, size);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < 2; ++i) {
        // Restoring after each picture undoes the shift, pen and brush, so the second one starts
        // from the same state as the first.
        p.save();
        p.translate(i * size, 0);
        DrawGlyph(p, g, i == 0);
        p.restore();
    }
    return strip;
}

}  // namespace

// ---- Creation ---------------------------------------------------------------------------

TComponentForm::TComponentForm(QWidget* owner) : TQuorixForm(owner)
{
    // Set first, so that from here on calls to TComponentWindowSide are passed to this window.
    ComponentForm = this;
    setObjectName("ComponentForm");
    setFont(HouseFont());
    PrintScale = TPrintScale::FitToPage;
    KeyPreview = true;

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, kClientWidth, 29);
    BuildToolButtons();
    BuildHeader(this);

    ComponentFormPanel = new QFrame(this);
    ComponentFormPanel->setObjectName("ComponentFormPanel");
    ComponentFormPanel->setGeometry(0, kPanelTop, kClientWidth, kPanelHeight);
    CWNotebook = new QStackedWidget(ComponentFormPanel);
    CWNotebook->setObjectName("CWNotebook");
    CWNotebook->setGeometry(0, 0, kClientWidth, 262);
    TabSet1 = MakeTabSet(ComponentFormPanel, "TabSet1", QRect(0, 262, kClientWidth, 21));
    // One page is added for each name, in the order of PageNames. The widget indexes in the Build
    // calls below, the tabs added in FormCreate and the index given to SetPage all depend on that
    // order, so a page that is moved or inserted must be changed in all of them.
    for (const char* name : PageNames) {
        auto* page = new QWidget;
        page->setObjectName(name);
        CWNotebook->addWidget(page);
    }
    BuildCostDriverPage(CWNotebook->widget(0));
    BuildSizePage(CWNotebook->widget(1));
    BuildAdaptationPage(CWNotebook->widget(2));
    BuildFunctionPointPage(CWNotebook->widget(3));
    BuildMaintenancePage(CWNotebook->widget(4));
    BuildCostsPage(CWNotebook->widget(5));
    BuildDescriptionPage(CWNotebook->widget(6));

    // FormCreate takes the size set here, 490 by 361, as the largest the window may have, so the
    // resize must come before it.
    resize(kClientWidth, kPanelTop + kPanelHeight);
    FormCreate();
}

TComponentForm::~TComponentForm()
{
    // The test keeps the pointer to a newer window when an older one is destroyed after the newer
    // was created.
    if (ComponentForm == this) ComponentForm = nullptr;
}

// Gives null when there is no estimate, when the estimate has no model, and when it has no current
// component, so callers need to test only this one result.
TComponentNode* TComponentForm::Current()
{
    return CurrentEstimate && CurrentEstimate->Model ? CurrentEstimate->Current : nullptr;
}

QCheckBox* TComponentForm::MakeCheck(QWidget* parent, const std::string& name, const std::string& caption,
                                     std::function<void()> click)
{
    auto* box = new QCheckBox(Q(caption), parent);
    box->setObjectName(Q(name));
    // Qt does not emit clicked for setChecked, so setting the mark from code sends no command;
    // only a click does.
    box->setChecked(true);
    box->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    // The box sends its command first, then gives the focus back to the window.
    connect(box, &QCheckBox::clicked, this, GuardedSlot([this, click](bool) {
                click();
                CommitActiveInput(this);
            }));
    return box;
}

QPushButton* TComponentForm::MakeButton(QWidget* parent, const char* name, const char* caption,
                                        void (TComponentForm::*click)())
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, GuardedSlot([this, click](bool) { (this->*click)(); }));
    return button;
}

void TComponentForm::BuildToolButtons()
{
    // The table ties each button to the member that will hold it, its picture and its handler. The
    // jumps in left from 49 to 100 and from 172 to 223 set three groups apart.
    struct ButtonDef {
        TSpeedButton** field;
        const char* name;
        int left;
        const char* hint;
        Glyph glyph;
        void (TComponentForm::*handler)();
    };
    const ButtonDef defs[] = {
        {&SpeedButtonMakeComp, "SpeedButtonMakeComp", 1, "New Component", Glyph::MakeComp,
         &TComponentForm::SpeedButtonMakeCompClick},
        {&SpeedButtonMakeSubComp, "SpeedButtonMakeSubComp", 25, "New Subcomponent", Glyph::MakeSubComp,
         &TComponentForm::SpeedButtonMakeSubCompClick},
        {&SpeedButtonDeleteComp, "SpeedButtonDeleteComp", 49, "Delete Component", Glyph::Delete,
         &TComponentForm::SpeedButtonDeleteCompClick},
        {&SpeedButtonUp, "SpeedButtonUp", 100, "Go to Parent Component", Glyph::Up, &TComponentForm::SpeedButtonUpClick},
        {&SpeedButtonDown, "SpeedButtonDown", 124, "Go to Subcomponent", Glyph::Down,
         &TComponentForm::SpeedButtonDownClick},
        {&SpeedButtonPrev, "SpeedButtonPrev", 148, "Go to Previous Component", Glyph::Prev,
         &TComponentForm::SpeedButtonPrevClick},
        {&SpeedButtonNext, "SpeedButtonNext", 172, "Go to Next Component", Glyph::Next,
         &TComponentForm::SpeedButtonNextClick},
        {&ComponentListSpeedButton, "ComponentListSpeedButton", 223, "Display List of Components", Glyph::List,
         &TComponentForm::ComponentListSpeedButtonClick},
    };
    for (const ButtonDef& d : defs) {
        auto* b = new TSpeedButton(Panel1);
        b->setObjectName(d.name);
        // Buttons are 25 wide but stand 24 apart within a group, so neighbours overlap by one
        // pixel column: the first covers x 1 to 25 and the second begins at 25.
        b->setGeometry(d.left, 2, 25, 25);
        b->setToolTip(d.hint);
        b->SetGlyph(MakeGlyph(d.glyph));
        b->SetNumGlyphs(2);
        // Copied to a local so that the lambda holds the handler by value: defs is gone when this
        // function returns, while OnClick is called long after.
        auto handler = d.handler;
        b->OnClick = [this, handler](QObject*) { Guarded([&] { (this->*handler)(); }); };
        *d.field = b;
    }
}

void TComponentForm::BuildHeader(QWidget* client)
{
    MakeLabel(client, "Label1", "Component Name:", 4, 36);
    CName = MakeInputField(client, "CName", "RENAME", "N", 12);
    CName->setGeometry(112, 32, 104, 22);
    CName->setToolTip("Enter 12 character name");
    MakeLabel(client, "Label13", "ID:", 224, 36);
    CID = MakeInputField(client, "CID", "ID", "T", 4);
    CID->setGeometry(246, 32, 40, 22);
    CID->setToolTip("Enter 4 character ID");
    // Tab stops only while the window is active.
    CName->setFocusPolicy(Qt::ClickFocus);
    CID->setFocusPolicy(Qt::ClickFocus);
    MakeLabel(client, "Label15", "Increment:", 296, 36);
    CIncrement = MakeLabel(client, "CIncrement", "", 362, 36, 100);
    CIncrement->setFont(EditFont());
    SetLabelColor(CIncrement, QColor(0, 0, 255));
    IncrementButton = new TMySpinButton(client);
    IncrementButton->setObjectName("IncrementButton");
    IncrementButton->move(465, 34);
    IncrementButton->setToolTip("Move this component to a different increment");
    SetHelpContext(IncrementButton, 2004);
    IncrementButton->OnUpClick = [this](QObject*) { Guarded([&] { IncrementButtonUpClick(); }); };
    IncrementButton->OnDownClick = [this](QObject*) { Guarded([&] { IncrementButtonDownClick(); }); };

    MakeLabel(client, "Label11", "Parent is:", 4, 57);
    PName = MakeLabel(client, "PName", "", 112, 57, 104);
    MakeLabel(client, "Label14", "ID:", 224, 57);
    PID = MakeLabel(client, "PID", "", 246, 57, 40);
    MakeLabel(client, "Label16", "Level:", 296, 57);
    CLevel = MakeLabel(client, "CLevel", "", 362, 57, 60);
    for (QLabel* l : {PName, PID, CLevel}) l->setFont(EditFont());

    auto* line = new QFrame(client);
    line->setObjectName("Shape1");
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(0, 75, kClientWidth, 1);
}

void TComponentForm::FormCreate()
{
    // 1. The window never grows beyond its designed size; made smaller, it
    // scrolls.
    MaxTrackWidth = static_cast<int16_t>(width());
    MaxTrackHeight = static_cast<int16_t>(height());
    setMaximumSize(width(), height());
    SetScrollRanges();
    // 2. and 3. The cost-driver rows; their places come with the model.
    SetActiveControl(this, nullptr);
    MakeCostDriverRows(CWNotebook->widget(0));
    // 4. Tabs named after the pages.
    for (const char* name : PageNames) TabSet1->addTab(name);
    TabSet1->setCurrentIndex(0);
    CWNotebook->setCurrentIndex(0);
    // Connected last on purpose. QTabBar emits currentChanged when its first tab is added, and
    // with the signal already connected SetPage would run while the window is still being set up.
    connect(TabSet1, &QTabBar::currentChanged, this, GuardedSlot([this](int index) { SetPage(index); }));
    // 5.
    SetFormColors(this);
}

// ---- Events -------------------------------------------------------------------------------

bool TComponentForm::event(QEvent* e)
{
    // The focus policies change at once, but the work on the edited field is only posted, so that
    // it runs after Qt has finished with this event. The event goes on to the base class in every
    // case.
    if (e->type() == QEvent::WindowActivate) {
        Guarded([&] {
            TraceLine("CW ACTIVATE " + S(windowTitle()));
            CName->setFocusPolicy(Qt::StrongFocus);
            CID->setFocusPolicy(Qt::StrongFocus);
            PostWindowMessage(this, UM_CWACTIVATE, 0, nullptr);
        });
    } else if (e->type() == QEvent::WindowDeactivate) {
        Guarded([&] {
            TraceLine("CW DE-ACTIVATE -- PostMess(cw,deact)!!!!!!");
            CName->setFocusPolicy(Qt::ClickFocus);
            CID->setFocusPolicy(Qt::ClickFocus);
            PostWindowMessage(this, UM_CWDEACTIVATE, 0, nullptr);
        });
    }
    return TQuorixForm::event(e);
}

void TComponentForm::WindowMessage(const TWindowMessageEvent& message)
{
    switch (message.Message()) {
    case UM_CWACTIVATE: UMCWActivate(); break;
    case UM_CWDEACTIVATE: UMCWDeactivate(); break;
    case UM_REFOCUS: UMRefocus(message.LParam()); break;
    default: TQuorixForm::WindowMessage(message); break;
    }
}

void TComponentForm::UMCWActivate()
{
    TraceLine("MY CW ACTIVATE!!!");
    // focusWidget names the child that holds the focus within this window, even when the window
    // itself is not active. Coming back to the window does not choose a new field, so
    // GetInputEnter is called here for the one that was kept.
    QWidget* active = focusWidget();
    if (auto* edit = qobject_cast<TMyEdit*>(active)) {
        TraceLine("   Will now GetInputEnter() on CW active control");
        GetInputEnter(edit);
    } else if (!active || active == this) {
        TraceLine("   ActiveControl is nil in CW activate");
    }
}

void TComponentForm::UMCWDeactivate()
{
    TraceLine("MY CW DEACTIVATE!!! -- calling GetInputExit(ActiveControl)...");
    // A box shown by a running command deactivates the window: the field whose
    // value that command carries has been sent already.
    if (CommandStufferBusy) return;
    // The exit step must come before the focus is cleared, because focusWidget would no longer
    // name the field afterwards. When the busy test above returns early, the field keeps the focus
    // and the next activation enters it again.
    if (auto* edit = qobject_cast<TMyEdit*>(focusWidget())) GetInputExit(edit);
    SetActiveControl(this, nullptr);
}

void TComponentForm::UMRefocus(QObject* object)
{
    RefocusPostedEdit(this, object, "CW UM_REFOCUS __COMP__ arrived -- will focus on it", true);
}

void TComponentForm::closeEvent(QCloseEvent* e)
{
    // Closing only hides the window; View | Create Component Window shows it again.
    Guarded([&] {
        if (MainQuorixForm) MainQuorixForm->CreateComponentWindow1->setEnabled(true);
        HelpEngine().Quit();
    });
    e->accept();
}

void TComponentForm::keyPressEvent(QKeyEvent* e)
{
    // F1 ends here and is not passed to the base class; every other key is.
    if (e->key() == Qt::Key_F1) {
        Guarded([&] { ShowFocusedHelp(this); });
        e->accept();
        return;
    }
    TQuorixForm::keyPressEvent(e);
}

// Keeps tab and page together, whether the call comes from the tab's signal or from code. With tab
// 0 showing, SetPage(3) from code only moves the tab; the signal calls SetPage(3) again, the
// indexes now agree, and that inner call shows the page. The outer call then returns, so the page
// is changed and filled once.
void TComponentForm::SetPage(int index)
{
    // QTabBar reports -1 when it has no current tab; that and any index past the last page are
    // ignored.
    if (index < 0 || index >= CWNotebook->count()) return;
    if (TabSet1->currentIndex() != index) {
        TabSet1->setCurrentIndex(index);  // comes back here through the tab's signal
        return;
    }
    // The field being edited is left first: hiding its page would otherwise
    // hand the focus to a field of the new page before that page is filled.
    SetActiveControl(this, nullptr);
    CWNotebook->setCurrentIndex(index);
    CWNotebookPageChanged();
}

void TComponentForm::CWNotebookPageChanged()
{
    // The tests below compare with the page's object name, which is the PageNames text with its
    // doubled ampersand (Qt shows a pair as one & on the tab). A name changed there must be
    // changed here too, or the page matches no branch and gets no focus.
    const std::string page = S(CWNotebook->currentWidget()->objectName());
    TraceLine("CW page changed " + page);
    if (page == "Cost Drivers") {
        SetActiveControl(this, nullptr);
    } else if (page == "Size && Breakage") {
        SetActiveControl(this, CEDSI);
    } else if (page == "Adaptation") {
        SetActiveControl(this, CWDM);
    } else if (page == "Function Points") {
        SetActiveControl(this, FPEdits[0]);
    } else if (page == "Maint.") {
        // Filled before the focus moves, so that the field entered already shows its value. Which
        // field that is depends on the style: AMCF for style 1, PACT for any other and when there
        // is no estimate.
        FillInMaintenance();
        SetActiveControl(this, CurrentEstimate && CurrentEstimate->MaintenanceStyle == 1 ? AMCF : PACT);
    } else if (page == "Costs") {
        SetActiveControl(this, PhaseCostEdits[0]);
    } else if (page == "Descr.") {
        SetActiveControl(this, Comment);
    }
}

// ---- Tool buttons and the increment spin button ------------------------------------------------

void TComponentForm::SpeedButtonUpClick()
{
    // The link is tested before the field is committed, so a click that leads nowhere leaves the
    // edit alone. When there is a parent, the commit must come before the goto, or the typed value
    // would be sent after the current component had changed. The other three direction buttons
    // keep the same order.
    TComponentNode* c = Current();
    if (!c || !c->Links.Parent) return;
    CommitActiveInput(this);
    SendCommand("goto .u");
}

void TComponentForm::SpeedButtonDownClick()
{
    TComponentNode* c = Current();
    if (!c || !c->Links.FirstSubcomponent) return;
    CommitActiveInput(this);
    SendCommand("goto .d");
}

void TComponentForm::SpeedButtonPrevClick()
{
    TComponentNode* c = Current();
    if (!c || !c->Links.PreviousSibling) return;
    CommitActiveInput(this);
    SendCommand("goto .p");
}

void TComponentForm::SpeedButtonNextClick()
{
    TComponentNode* c = Current();
    if (!c || !c->Links.NextSibling) return;
    CommitActiveInput(this);
    SendCommand("goto .n");
}

void TComponentForm::SpeedButtonMakeCompClick()
{
    TComponentNode* c = Current();
    // The top component has no parent, so nothing can stand beside it and no command is sent.
    if (!c || !c->Links.Parent) return;
    CommitActiveInput(this);
    SendCommand("COMP " + NewComponentName());
}

void TComponentForm::SpeedButtonMakeSubCompClick()
{
    CommitActiveInput(this);
    // NewComponentName is asked after the commit, so a name still being typed has gone out before
    // a new one is made up.
    SendCommand("SUBCOMP " + NewComponentName());
}

void TComponentForm::SpeedButtonDeleteCompClick()
{
    // Here the commit comes before the component is read: a new name just typed into the name
    // field takes effect first, and DELETE then carries that name and not the old one.
    CommitActiveInput(this);
    if (TComponentNode* c = Current()) SendCommand("DELETE " + CharsToStr(c->Name, kNameLength));
}

void TComponentForm::ComponentListSpeedButtonClick()
{
    CommitActiveInput(this);
    // The main window owns the picker when there is one, otherwise this window does. The
    // cost-driver dialog and the worksheets choose their owner in the same way.
    RunComponentList(MainQuorixForm ? static_cast<QWidget*>(MainQuorixForm) : this);
}

void TComponentForm::IncrementButtonUpClick()
{
    CommitActiveInput(this);
    // Read after the commit, so the step starts from the increment as it stands then. A component
    // with subcomponents is left alone. From increment 3 the command asks for 4, and at
    // kMaxIncrement nothing is sent.
    TComponentNode* c = Current();
    if (!c || c->Links.FirstSubcomponent) return;
    if (c->Increment < kMaxIncrement) SendCommand("INCR " + FormatInteger(c->Increment + 1, 2));
}

void TComponentForm::IncrementButtonDownClick()
{
    CommitActiveInput(this);
    TComponentNode* c = Current();
    if (!c || c->Links.FirstSubcomponent) return;
    // Keeps 1 as the lowest increment a click can ask for: from 2 the command asks for 1, and from
    // 1 nothing is sent.
    if (c->Increment >= 2) SendCommand("INCR " + FormatInteger(c->Increment - 1, 2));
}

// ---- Cost-driver rows ------------------------------------------------------------------------

void TComponentForm::CDButtonClick(int slot)
{
    CommitActiveInput(this);
    std::unique_ptr<TCDEditDialog> dialog(
        new TCDEditDialog(MainQuorixForm ? static_cast<QWidget*>(MainQuorixForm) : this));
    // The constructor is not told which driver was clicked, so the slot must be set before
    // ShowModal runs the dialog.
    dialog->DriverSlot = static_cast<uint8_t>(slot);
    dialog->ShowModal();
}

void TComponentForm::SpinButtonUpClick(int slot)
{
    CommitActiveInput(this);
    // The second argument gives the direction, true for up. UpdateTotals has to follow, so that it
    // runs with the new rating in place.
    StepRating(slot, true);
    UpdateTotals();
}

void TComponentForm::SpinButtonDownClick(int slot)
{
    CommitActiveInput(this);
    StepRating(slot, false);
    UpdateTotals();
}

// ---- Check boxes, radios and worksheet buttons ---------------------------------------------------

void TComponentForm::SendInheritSwitch(const char* command, bool inheritedNow)
{
    // inheritedNow is the state before the click, taken from the component and not from the check
    // box. If the breakage is inherited now, the line sent is "BRAK 0", which gives the component
    // a value of its own; if not, it is "BRAK *", which makes it inherit.
    SendCommand(std::string(command) + (inheritedNow ? " 0" : " *"));
}

void TComponentForm::InheritBRAKClick()
{
    if (TComponentNode* c = Current()) SendInheritSwitch("BRAK", c->Breakage.Inherit != 0);
}

void TComponentForm::InheritDMClick()
{
    // The Inherit array of Modification holds CM at 0, DM at 1 and IM at 2, which is not the order
    // of these handlers.
    if (TComponentNode* c = Current()) SendInheritSwitch("DM", c->Modification.Inherit[1] != 0);
}

void TComponentForm::InheritCMClick()
{
    if (TComponentNode* c = Current()) SendInheritSwitch("CM", c->Modification.Inherit[0] != 0);
}

void TComponentForm::InheritIMClick()
{
    if (TComponentNode* c = Current()) SendInheritSwitch("IM", c->Modification.Inherit[2] != 0);
}

void TComponentForm::InheritCPIClick()
{
    if (TComponentNode* c = Current()) SendInheritSwitch("CPI", c->Cpi.Inherit != 0);
}

void TComponentForm::InheritAMCFClick()
{
    if (TComponentNode* c = Current()) SendInheritSwitch("AMCF", c->Amcf.Inherit != 0);
}

void TComponentForm::InheritPACTClick()
{
    if (TComponentNode* c = Current()) SendInheritSwitch("PACT", c->Pact.Inherit != 0);
}

void TComponentForm::InheritCostClick(int phase)
{
    // The phase number picks both the keyword and the flag, so the two arrays must list the phases
    // in the same order.
    if (TComponentNode* c = Current()) SendInheritSwitch(PhaseCostKeywords[phase], c->PhaseCosts.Inherit[phase] != 0);
}

void TComponentForm::CostWorksheetClick(int phase)
{
    TComponentNode* c = Current();
    if (!c) return;
    // Works as a switch. A cost that comes from the labor distribution is replaced by a plain 0;
    // any other gets a distribution of zeros. For phase 2 that line is "WSDISTRIB 2" followed by
    // one " 0" for each of the kLaborClassCount classes.
    if (c->PhaseCosts.FromDistribution[phase]) {
        SendCommand(std::string(PhaseCostKeywords[phase]) + " 0");
        return;
    }
    std::string line = "WSDISTRIB " + std::to_string(phase);
    for (int k = 0; k < kLaborClassCount; ++k) line += " 0";
    SendCommand(line);
}

void TComponentForm::COCOMO81_MNClick()
{
    SetMaintenanceStyle(0);
}

void TComponentForm::COCOMOII_MNClick()
{
    SetMaintenanceStyle(1);
}

// The common path of the worksheet buttons. The field being edited is committed first, so the
// worksheet opens on values that have already been sent. The number that run returns is not used.
void TComponentForm::OpenWorksheet(int (*run)(QWidget* owner))
{
    CommitActiveInput(this);
    run(MainQuorixForm ? static_cast<QWidget*>(MainQuorixForm) : this);
}

void TComponentForm::AAButtonClick() { OpenWorksheet(RunAAAdaptForm); }
void TComponentForm::SUButtonClick() { OpenWorksheet(RunSUAdaptForm); }
void TComponentForm::UNFMButtonClick() { OpenWorksheet(RunUNFMAdaptForm); }
void TComponentForm::FPAdjustClick() { OpenWorksheet(RunFPAdjustForm); }
void TComponentForm::DSIperFPButtonClick() { OpenWorksheet(RunDSIperFPForm); }
void TComponentForm::SUMNButtonClick() { OpenWorksheet(RunMNSUAdaptForm); }
void TComponentForm::MNUNFMButtonClick() { OpenWorksheet(RunMNUNFMAdaptForm); }
void TComponentForm::UseWorksheetClick() { OpenWorksheet(RunLaborDistributionForm); }

// ---- The window's side of the seam ----------------------------------------------------------------

#define QX_CW_FILL(routine)                              \
    void TComponentWindowSide::routine()                 \
    {                                                    \
        if (ComponentForm) ComponentForm->routine();     \
    }
// The same forwarding for routines that take one number, such as a cost driver or a phase.
#define QX_CW_FILL_N(routine)                            \
    void TComponentWindowSide::routine(int n)            \
    {                                                    \
        if (ComponentForm) ComponentForm->routine(n);    \
    }
// Each of these lines defines a member that calls the ComponentForm member of the same name, and
// does nothing when there is no window. A routine added here must therefore exist in
// TComponentForm with the same name and parameters, or the line does not compile.
QX_CW_FILL(FillInComponent)
QX_CW_FILL(FillInComponentName)
QX_CW_FILL(FillInComponentID)
QX_CW_FILL(FillInComponentLevel)
QX_CW_FILL(FillInParentName)
QX_CW_FILL(FillInParentID)
QX_CW_FILL(FillInComponentComment)
QX_CW_FILL_N(FillInCostDriver)
QX_CW_FILL_N(FillInCostDriverRating)
QX_CW_FILL(LayOutCostDrivers)
QX_CW_FILL_N(FillInPhaseCost)
QX_CW_FILL(FillInMaintenance)
QX_CW_FILL(FillInPACT)
QX_CW_FILL(FillInAMCF)
QX_CW_FILL(FillInBreakage)
QX_CW_FILL(FillInCPI)
QX_CW_FILL_N(FillInModifiedPercents)
QX_CW_FILL(FillInADSI)
QX_CW_FILL(FillInNDSI)
QX_CW_FILL(FillInAA)
QX_CW_FILL(FillInSU)
QX_CW_FILL(FillInSUMN)
QX_CW_FILL(FillInUNFM)
QX_CW_FILL(FillInMNUNFM)
QX_CW_FILL(FillInSize)
QX_CW_FILL(FillInIncrement)
QX_CW_FILL(FillInFunctionPoints)
QX_CW_FILL(FillInUnadjustedFP)
QX_CW_FILL(FillInTotalFP)
QX_CW_FILL(FillInDSIperFP)
QX_CW_FILL(FillInNavigationButtons)
#undef QX_CW_FILL
#undef QX_CW_FILL_N

void TComponentWindowSide::FillInFPAdjust()
{
    // Only an open Function Point Adjustment worksheet shows anything here.
    if (FPAdjustForm) FPAdjustForm->ShowFactor();
}

// The worksheet is brought up to date only while it is open, but the function points in the
// component window are refreshed either way.
void TComponentWindowSide::FillInFPAdjustForm()
{
    if (FPAdjustForm) FPAdjustForm->ShowDegrees();
    FillInFunctionPoints();
}

// Refreshes the DSI per function point and then the size in the component window, whether or not
// the worksheet is open; without a component window both calls do nothing.
void TComponentWindowSide::FillInDSIperFPForm()
{
    if (DSIperFPForm) DSIperFPForm->ShowLanguage();
    FillInDSIperFP();
    FillInSize();
}

// The leading :: in the body picks the free function at the top; without it the member would call
// itself without end.
void TComponentWindowSide::InitCostDriverGrid()
{
    ::InitCostDriverGrid();
}
