// The estimate window: creation and start-up, layout outside the notebook
// pages, menus, tool buttons, file dialogs, activation and the window side.
#include "ui/estimate_window.h"
#include "ui/report_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "command/dispatcher.h"
#include "command/handlers.h"
#include "command/startup.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/calculate.h"
#include "platform/debug_window.h"
#include "platform/exception_guard.h"
#include "platform/file_dialogs.h"
#include "platform/help_viewer.h"
#include "platform/message_boxes.h"
#include "platform/posted_messages.h"
#include "platform/speed_button.h"
#include "platform/system_colors.h"
#include "ui/about_box.h"
#include "ui/controls/command_link.h"
#include "ui/component_list.h"
#include "ui/controls/edit_control.h"
#include "ui/estimate_list.h"
#include "ui/form_parts.h"
#include "ui/phasing_page.h"
#include "ui/qt_text.h"
#include "ui/splash_window.h"
#include "ui/totals_panel.h"
#include "ui/window_list.h"

// Builds the main window, starts the engine, and turns menus, tool buttons and file dialogs into
// text commands; the command layer reaches back to the window through TQuorixWindowSide. The
// constructor lays out the controls first and calls FormCreate after that, because the window side
// installed there fills and reads those controls. Activation and deactivation are passed on as
// posted messages and acted on in their own handlers. A field still being edited is committed
// before a command that depends on it is sent. A failed start isn't thrown out of the constructor
// but noted in startupFailed_.
TMainQuorixForm* MainQuorixForm = nullptr;
TMainQuorixForm* EW = nullptr;

// The order is shared by the tabs and the notebook pages: page i is named after entry i and the
// tabs are added in the same sequence, so a tab's index selects its page. If an entry moves, its
// help context and its Build call have to move with it.
const char* const TMainQuorixForm::PageNames[8] = {"Model",      "Equations", "Increment Phasing", "Increment Breakage",
                                                   "Labor Cost", "APM",       "MN APM",            "Description"};

namespace {

// The longest line that FileCommandLine lets through, keyword and separating blank included. With
// LOAD this leaves 78 - 4 - 1 = 73 characters for the file name.
constexpr int kCommandLineLength = 78;
const char* const kStartupFailedText = "Out of Windows Resources.  Close some programs, then run Quorix again.";

// The designed client area: the panels end with EPanel1 at 151 + 190.
constexpr int kClientWidth = 592;
// 341 pixels. The menu bar's height isn't part of it; the constructor adds that once the menus are
// built.
constexpr int kClientHeight = 151 + 190;

// ---- Tool-button pictures: two images side by side, up and disabled ----

enum class Glyph { New, Open, Save, Detail, Milestones, Staffing, AutoCalc };

// Draws one picture into a 16 by 16 cell to whose corner the caller has already moved the painter.
// Disabled pictures keep their shapes and change only the colours to greys. The variant is the
// cell's place in the strip and matters to AutoCalc alone, whose display is lit in cell 0.
void DrawGlyph(QPainter& p, Glyph g, bool enabled, int variant)
{
    const QColor ink = enabled ? QColor(0, 0, 0) : QColor(128, 128, 128);
    const QColor paper = enabled ? QColor(255, 255, 255) : QColor(192, 192, 192);
    const QColor accent = enabled ? QColor(0, 0, 160) : QColor(128, 128, 128);
    // At this size smoothing would blur the one-pixel lines into grey.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(ink);
    switch (g) {
    case Glyph::New: {
        QPolygon page({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 15), QPoint(3, 15)});
        p.setBrush(paper);
        p.drawPolygon(page);
        p.drawLine(10, 1, 10, 4);
        p.drawLine(10, 4, 13, 4);
        break;
    }
    case Glyph::Open: {
        p.setBrush(enabled ? QColor(255, 255, 128) : paper);
        p.drawPolygon(QPolygon({QPoint(1, 4), QPoint(5, 4), QPoint(6, 5), QPoint(12, 5), QPoint(12, 14), QPoint(1, 14)}));
        p.setBrush(enabled ? QColor(192, 160, 0) : paper);
        p.drawPolygon(QPolygon({QPoint(1, 14), QPoint(4, 8), QPoint(15, 8), QPoint(12, 14)}));
        break;
    }
    case Glyph::Save: {
        p.setBrush(accent);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(paper);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(enabled ? QColor(192, 192, 192) : paper);
        p.drawRect(4, 9, 7, 5);
        break;
    }
    case Glyph::Detail: {
        p.setBrush(paper);
        p.drawRect(2, 1, 11, 14);
        p.setPen(accent);
        // Five lines of text at y 4, 6, 8, 10 and 12; the last ends at x 8 instead of 11, like the
        // end of a paragraph.
        for (int y = 4; y <= 12; y += 2) p.drawLine(4, y, y == 12 ? 8 : 11, y);
        break;
    }
    case Glyph::Milestones: {
        p.drawLine(1, 14, 15, 14);
        p.drawLine(1, 1, 1, 14);
        p.setBrush(enabled ? QColor(192, 0, 0) : paper);
        const int xs[3] = {4, 8, 12};
        const int ys[3] = {10, 7, 3};
        // Each diamond reaches 2 pixels to every side of its centre, so the first one, at (4, 10),
        // spans x 2 to 6 and y 8 to 12.
        for (int i = 0; i < 3; ++i)
            p.drawPolygon(QPolygon({QPoint(xs[i], ys[i] - 2), QPoint(xs[i] + 2, ys[i]), QPoint(xs[i], ys[i] + 2),
                                    QPoint(xs[i] - 2, ys[i])}));
        break;
    }
    case Glyph::Staffing: {
        p.drawLine(1, 14, 15, 14);
        p.drawLine(1, 1, 1, 14);
        p.setBrush(enabled ? QColor(0, 128, 0) : paper);
        const int hs[5] = {3, 7, 10, 8, 4};
        for (int i = 0; i < 5; ++i) p.drawRect(3 + i * 2 + i / 2 * 0, 14 - hs[i], 2, hs[i]);
        break;
    }
    case Glyph::AutoCalc: {
        // A small calculator; its display lit while auto re-calculation is on.
        p.setBrush(enabled ? QColor(160, 160, 160) : paper);
        p.drawRect(2, 1, 12, 14);
        const bool lit = enabled && variant == 0;
        p.setBrush(lit ? QColor(0, 200, 0) : (enabled ? QColor(64, 64, 64) : paper));
        p.drawRect(4, 3, 8, 3);
        p.setBrush(paper);
        // Nine keys at x 4, 7 and 10 and y 8, 10 and 12. The outline adds a pixel each way, so a
        // rectangle of width 1 and height 0 covers two pixels by one.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) p.drawRect(4 + c * 3, 8 + r * 2, 1, 0);
        break;
    }
    }
}

// Draws the pictures side by side: 2 images make a strip of 32 by 16, 4 make 64 by 16. The count
// has to match the one given to SetNumGlyphs. Image 1 is the only disabled one, and what isn't
// painted stays transparent so that the button's face shows through.
QPixmap MakeGlyph(Glyph g, int images)
{
    const int size = 16;
    QPixmap strip(size * images, size);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < images; ++i) {
        // Without save and restore the translations would add up: the third cell would start at 16
        // + 32 = 48 instead of 32. The pen and brush left by one cell are dropped as well.
        p.save();
        p.translate(i * size, 0);
        // up, disabled, pressed, down
        DrawGlyph(p, g, i != 1, i);
        p.restore();
    }
    return strip;
}

// The auto re-calculation button: the totals panel reads and sets its state
// as the button's check, which only its own click (the speed button's group
// toggle) changes.
class TAutoCalcSpeedButton : public TSpeedButton {
public:
    using TSpeedButton::TSpeedButton;

protected:
    // Left empty because Qt would otherwise flip the check itself on a click. AutoCalcButtonClick
    // copies the down state into the check instead, so one click makes one change.
    void nextCheckState() override {}
};

}  // namespace

// ---- Rules of the shell ----------------------------------------------------------

std::string FirstFreeEstimateName()
{
    // Numbers are used again once they are free: with Estimate1 and Estimate3 loaded the result is
    // Estimate2. The loop needs no upper limit, since the loaded estimates are finite in number.
    for (int n = 1;; ++n) {
        const std::string name = "Estimate" + std::to_string(n);
        if (!FindEstimate(name)) return name;
    }
}

// Picks the name a save dialog opens with. With useFileName set, a file name the estimate already
// has comes first. Otherwise a name of up to 8 characters is used whole, a longer one that begins
// with "estimate" in any case is cut to "est" and its rest, and other long names give a wildcard
// so that the user types one. With .qes, Estimate12 becomes est12.qes and Payroll East becomes
// *.qes.
std::string ProposedFileName(const TEstimate& estimate, const std::string& extension, bool useFileName)
{
    // A first character that is blank counts as no file name, the same test that
    // SaveEstimate1Click makes.
    if (useFileName && !estimate.FileName.empty() && estimate.FileName[0] != ' ')
        return NativeFileName(StripTrailingBlanks(estimate.FileName));
    const std::string name = FixedToStr(estimate.Name);
    if (name.size() <= 8) return name + extension;
    std::string lower = name;
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char above 127 can have.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.compare(0, 8, "estimate") == 0) return "est" + name.substr(8) + extension;
    return "*" + extension;
}

// Keeps the last separator in the result: /work/a.qes gives /work/. The colon counts as a
// separator too, so C:a.qes gives C: and not an empty string. A bare file name has no directory
// and gives the empty string.
std::string FileDirectory(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// Puts a file name into a command line in its shortest form. On success line holds the command and
// message is empty; on failure it is the other way round. It neither shows nor sends anything,
// which lets SaveAs test a name before keeping it.
bool FileCommandLine(const std::string& command, const std::string& path, std::string& line, std::string& message)
{
    std::string name = path;
    const QString relative = QDir::current().relativeFilePath(Q(path));
    // The relative form is taken only when it is strictly shorter. From /work/a the file
    // /work/a/x.qes becomes x.qes, while a file in a distant folder can need so many ../ steps
    // that the full path stays.
    if (!relative.isEmpty() && static_cast<size_t>(relative.size()) < name.size()) name = S(relative);
    // Replaced one for one, so the length is unchanged, and the name stays a single word behind
    // the blank that follows the keyword.
    std::replace(name.begin(), name.end(), ' ', FileNameBlank);
    line = command + " " + name;
    if (line.size() <= static_cast<size_t>(kCommandLineLength)) {
        message.clear();
        return true;
    }
    const size_t room = kCommandLineLength - command.size() - 1;
    message = "The file name is too long: a command holds at most " + std::to_string(room) +
              " characters of it, even relative to the current folder.\n\n" + path +
              "\n\nChoose a file with a shorter name or path, or change to its folder first.";
    line.clear();
    return false;
}

// ---- The form ---------------------------------------------------------------------

TMainQuorixForm::TMainQuorixForm(QWidget* parent) : TQuorixForm(parent)
{
    // Set before anything is built, so that code called during construction can find the window.
    // EW follows later, in FormCreate.
    MainQuorixForm = this;
    setObjectName("MainQuorixForm");
    setWindowTitle("Quorix");
    setFont(HouseFont());
    PrintScale = TPrintScale::FitToPage;
    KeyPreview = true;

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    // A native menu bar can sit outside the window on some platforms, while the layout below
    // reserves room for it inside.
    MainMenu1->setNativeMenuBar(false);
    BuildMenus();
    // The menus have to be filled by now, because the size hint depends on the entries, and the
    // client area starts at this height.
    const int menuHeight = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, kClientWidth, menuHeight);

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    // The panels and dividing lines are placed inside this widget, so their coordinates count from
    // the lower edge of the menu bar and don't depend on its height.
    client->setGeometry(0, menuHeight, kClientWidth, kClientHeight);

    Panel1 = new QFrame(client);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 300, 29);
    auto* shape2 = new QFrame(client);
    shape2->setObjectName("Shape2");
    shape2->setFrameShape(QFrame::VLine);
    shape2->setGeometry(300, 0, 1, 29);
    Panel2 = new QFrame(client);
    Panel2->setObjectName("Panel2");
    Panel2->setGeometry(301, 0, 291, 29);
    Label2 = new QLabel("Estimate Name:", Panel2);
    Label2->setObjectName("Label2");
    Label2->setGeometry(6, 3, 96, 24);
    EName = MakeInputField(Panel2, "EName", "ESTNAME", "N", 12);
    EName->setGeometry(104, 3, 104, 24);
    EName->setToolTip("Enter 12 character name");
    SetHelpContext(EName, 20001);
    Label31 = new QLabel("ID:", Panel2);
    Label31->setObjectName("Label31");
    Label31->setGeometry(224, 3, 20, 24);
    EID = MakeInputField(Panel2, "EID", "ESTID", "T", 4);
    EID->setGeometry(246, 3, 40, 24);
    EID->setToolTip("Enter 4 character ID");
    SetHelpContext(EID, 20002);

    // One line closes the tool bar, whose panels are 29 pixels high; the other runs just above the
    // notebook panel, which starts at 151.
    for (int y : {29, 149}) {
        auto* line = new QFrame(client);
        line->setObjectName(y == 29 ? "Shape1" : "Shape3");
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(0, y, kClientWidth, 1);
    }

    AutoEstPanel = new TAutoEstPanel(client);
    AutoEstPanel->setObjectName("AutoEstPanel");
    AutoEstPanel->setGeometry(16, 42, 560, 94);

    EPanel1 = new QFrame(client);
    EPanel1->setObjectName("EPanel1");
    EPanel1->setGeometry(0, 151, 592, 190);
    EWNotebook = new QStackedWidget(EPanel1);
    EWNotebook->setObjectName("EWNotebook");
    EWNotebook->setGeometry(0, 0, 592, 169);
    TabSet1 = MakeTabSet(EPanel1, "TabSet1", QRect(0, 169, 592, 21));

    // Indexed by page. A 0 means that the page gets no help context of its own, as for Increment
    // Breakage and Description.
    const int pageContexts[8] = {21000, 22000, 23000, 0, 24000, 25000, 26000, 0};
    for (int i = 0; i < 8; ++i) {
        auto* page = new QWidget;
        page->setObjectName(PageNames[i]);
        if (pageContexts[i]) SetHelpContext(page, pageContexts[i]);
        EWNotebook->addWidget(page);
    }
    // The pages must already be in the notebook, since each builder is handed its page by index.
    // APM and MN APM share one builder and differ in the flag.
    BuildModelPage(EWNotebook->widget(0));
    BuildEquationsPage(EWNotebook->widget(1));
    BuildBreakagePage(EWNotebook->widget(3));
    BuildLaborCostPage(EWNotebook->widget(4));
    BuildApmPage(EWNotebook->widget(5), false);
    BuildApmPage(EWNotebook->widget(6), true);
    BuildDescriptionPage(EWNotebook->widget(7));
    PhasingPage = new TPhasingPage(this, EWNotebook->widget(2));

    BuildToolButtons();

    resize(kClientWidth, menuHeight + kClientHeight);
    CentreOnScreen(this);
    // Puts the window in front of the events of the whole application, so it waits until the
    // controls exist that the filter reads. The destructor has to take it off again.
    qApp->installEventFilter(this);

    FormCreate();
    creating_ = false;
}

// Undoes what the constructor hooked up outside the window. The event filter goes first, so that
// no event is filtered by a window being taken apart. The component window was created without a
// parent, so nothing else here would free it. The window side and the two global pointers are
// cleared only if they still refer to this window, which leaves those of another one alone.
TMainQuorixForm::~TMainQuorixForm()
{
    qApp->removeEventFilter(this);
    delete CW.data();
    if (WindowSide == side_.get()) InstallWindowSide(nullptr);
    if (EW == this) EW = nullptr;
    if (MainQuorixForm == this) MainQuorixForm = nullptr;
}

// Builds the menu bar with two local helpers, one for a pull-down and one for an entry with its
// handler method. The report entries come from a table instead, because they differ only in text,
// help number and command. The actions are kept in fields so that other methods can enable or
// check them.
void TMainQuorixForm::BuildMenus()
{
    auto menu = [&](const char* name, const char* caption, int context) {
        QMenu* m = MainMenu1->addMenu(caption);
        m->setObjectName(name);
        SetHelpContext(m, context);
        // F1 in an open menu takes the number of the highlighted entry, or the menu's own when
        // none is highlighted, so menus and entries both carry one.
        SetHelpContext(m->menuAction(), context);
        m->installEventFilter(this);
        // Opening a menu commits the field being edited before an entry can be chosen. Handlers
        // such as CopyEstimate1Click and SaveEstimateAs1Click rely on this and don't commit again
        // themselves.
        connect(m, &QMenu::aboutToShow, this, GuardedSlot([this] { MenuPulldownClick(); }));
        return m;
    };
    auto item = [&](QMenu* m, const char* name, const char* caption, int context, auto handler) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        SetHelpContext(a, context);
        connect(a, &QAction::triggered, this, GuardedSlot([this, handler](bool) { (this->*handler)(); }));
        return a;
    };

    File1 = menu("File1", "&File", 11000);
    NewEstimate1 = item(File1, "NewEstimate1", "&New Estimate", 11001, &TMainQuorixForm::NewEstimate1Click);
    OpenEstimate1 = item(File1, "OpenEstimate1", "&Open Estimate...", 11002, &TMainQuorixForm::OpenEstimate1Click);
    SaveEstimate1 = item(File1, "SaveEstimate1", "&Save Estimate", 11003, &TMainQuorixForm::SaveEstimate1Click);
    SaveEstimateAs1 =
        item(File1, "SaveEstimateAs1", "Save Estimate &As...", 11004, &TMainQuorixForm::SaveEstimateAs1Click);
    CopyEstimate1 = item(File1, "CopyEstimate1", "&Copy Estimate", 11005, &TMainQuorixForm::CopyEstimate1Click);
    CloseEstimate1 = item(File1, "CloseEstimate1", "C&lose Estimate", 11006, &TMainQuorixForm::CloseEstimate1Click);
    File1->addSeparator();
    LoadModel1 = item(File1, "LoadModel1", "&Load Model...", 11007, &TMainQuorixForm::LoadModel1Click);
    File1->addSeparator();
    Import1 = item(File1, "Import1", "&Import Commands", 11008, &TMainQuorixForm::Import1Click);
    SaveCommandsAs1 =
        item(File1, "SaveCommandsAs1", "Sav&e Commands As...", 11009, &TMainQuorixForm::SaveCommandsAs1Click);
    File1->addSeparator();
    Exit1 = item(File1, "Exit1", "E&xit", 11011, &TMainQuorixForm::Exit1Click);

    View1 = menu("View1", "&View", 12000);
    ComponentList1 = item(View1, "ComponentList1", "&Component List", 12001, &TMainQuorixForm::ComponentList1Click);
    EstimateList1 = item(View1, "EstimateList1", "&Estimate List", 12002, &TMainQuorixForm::EstimateList1Click);
    WindowList1 = item(View1, "WindowList1", "&Window List", 12003, &TMainQuorixForm::WindowList1Click);
    View1->addSeparator();
    CreateComponentWindow1 = item(View1, "CreateComponentWindow1", "Create Component Wi&ndow", 12004,
                                  &TMainQuorixForm::CreateComponentWindow1Click);
    // Starts disabled because the component window comes up by itself with the first activation;
    // the handler disables the entry again once it has shown the window.
    CreateComponentWindow1->setEnabled(false);
    View1->addSeparator();
    CloseReportforOtherEstimates1 = item(View1, "CloseReportforOtherEstimates1", "Close Reports for &Other Estimates",
                                         12005, &TMainQuorixForm::CloseReportforOtherEstimates1Click);
    CloseAllReports1 =
        item(View1, "CloseAllReports1", "Close All &Reports", 12006, &TMainQuorixForm::CloseAllReports1Click);

    Reports1 = menu("Reports1", "&Reports", 13000);
    struct ReportItem {
        const char* name;
        const char* caption;
        int context;
        const char* command;
        bool separatorAfter;
    };
    // In a caption a single & marks the access key and && shows as one &: "Cost && &Breakage
    // Report" reads Cost & Breakage Report, with B as its key.
    static const ReportItem reports[] = {
        {"DetailReport", "&Detail Report", 13001, "DETAIL", false},
        {"ScheduleReport", "&Schedule Report", 13002, "SCHEDULE", false},
        {"StructureReport", "S&tructure Report", 13003, "STRUCTURE", false},
        {"ActivityReport", "&Activity Report", 13004, "ACTIVITY", true},
        {"SizingReport", "Si&ze Report", 13019, "SIZING", false},
        {"ArchiveReport", "Archi&ve Report", 13005, "ARCHIVE", true},
        {"GraphMilestones", "Graph &Milestones", 13007, "GMILESTONE", false},
        {"GraphCostvsTime", "&Graph Cost vs. Time", 13008, "GCOST", false},
        {"GraphStaffingvsTime", "G&raph Staffing vs. Time", 13009, "GSTAFF", true},
        {"CostBreakageReport", "Cost && &Breakage Report", 13013, "CBR", false},
        {"EffortBreakageReport", "E&ffort && Breakage Report", 13014, "EBR", false},
        {"IncrementDetailReport", "&Increment Detail Report", 13015, "INCDETAIL", false},
        {"IncrementSummaryReport1", "I&ncrement Summary Report", 13016, "INCSUMMARY", true},
        {"EstimateComparisonReport", "&Estimate Comparison Report", 13017, "ESTCOMPARE", false},
        {"EstimateNamesReport1", "Estimate Names &Report", 13018, "NAMES", false},
    };
    for (const ReportItem& r : reports) {
        QAction* a = Reports1->addAction(r.caption);
        a->setObjectName(r.name);
        SetHelpContext(a, r.context);
        // The slot keeps a copy of this pointer. The text behind it is a literal, so it outlives
        // the menu.
        const char* command = r.command;
        connect(a, &QAction::triggered, this, GuardedSlot([this, command](bool) { ReportClick(command); }));
        if (r.separatorAfter) Reports1->addSeparator();
    }

    Help1 = menu("Help1", "&Help", 14000);
    Contents1 = item(Help1, "Contents1", "&Contents", 14001, &TMainQuorixForm::Contents1Click);
    TopicSearch1 = item(Help1, "TopicSearch1", "&Search for Help on...", 14002, &TMainQuorixForm::TopicSearch1Click);
    HowtoUseHelp1 = item(Help1, "HowtoUseHelp1", "How to &Use Help", 14003, &TMainQuorixForm::HowtoUseHelp1Click);
    ShowHints = item(Help1, "ShowHints", "&Show Hints", 14004, &TMainQuorixForm::ShowHintsClick);
    ShowHints->setCheckable(true);
    ShowHints->setChecked(true);
    Help1->addSeparator();
    About1 = item(Help1, "About1", "&About Quorix...", 14099, &TMainQuorixForm::About1Click);
}

// Creates the buttons from a table. A null handler marks a report button, which takes the next
// entry of reportCommands, so the null rows and that array must stay in the same order and number:
// Detail, Milestones and Staffing take DETAIL, GMILESTONE and GSTAFF. The auto re-calculation
// button is made apart from them, as it keeps a state.
void TMainQuorixForm::BuildToolButtons()
{
    struct ButtonDef {
        TSpeedButton** field;
        const char* name;
        int left;
        const char* hint;
        Glyph glyph;
        void (TMainQuorixForm::*handler)();
    };
    const ButtonDef defs[] = {
        {&SpeedButton1, "SpeedButton1", 30, "New Estimate", Glyph::New, &TMainQuorixForm::NewEstimate1Click},
        {&OpenSpeedButton, "OpenSpeedButton", 54, "Open Estimate", Glyph::Open, &TMainQuorixForm::OpenEstimate1Click},
        {&SaveSpeedButton, "SaveSpeedButton", 78, "Save Estimate", Glyph::Save, &TMainQuorixForm::SaveEstimate1Click},
        {&SpeedButton6, "SpeedButton6", 128, "Detail Report", Glyph::Detail, nullptr},
        {&SpeedButton7, "SpeedButton7", 152, "Graph Milestones", Glyph::Milestones, nullptr},
        {&SpeedButton8, "SpeedButton8", 176, "Graph Staffing", Glyph::Staffing, nullptr},
    };
    const char* const reportCommands[3] = {"DETAIL", "GMILESTONE", "GSTAFF"};
    int report = 0;
    for (const ButtonDef& d : defs) {
        auto* b = new TSpeedButton(Panel1);
        b->setObjectName(d.name);
        b->setGeometry(d.left, 2, 25, 25);
        b->setToolTip(d.hint);
        b->SetGlyph(MakeGlyph(d.glyph, 2));
        b->SetNumGlyphs(2);
        if (d.handler) {
            // Copied out of the row, because the table is local and gone by the time of a click.
            auto handler = d.handler;
            b->OnClick = [this, handler](QObject*) { Guarded([&] { (this->*handler)(); }); };
        } else {
            const char* command = reportCommands[report++];
            b->OnClick = [this, command](QObject*) {
                Guarded([&] {
                    // A tool button opens no menu, so MenuPulldownClick hasn't run and the field
                    // has to be committed here before the report is asked for.
                    CommitActiveInput(this);
                    SendCommand(command);
                });
            };
        }
        *d.field = b;
    }

    AutoCalcButton = new TAutoCalcSpeedButton(Panel1);
    AutoCalcButton->setObjectName("AutoCalcButton");
    AutoCalcButton->setGeometry(226, 2, 25, 25);
    AutoCalcButton->setToolTip(AutoCalcOffHint);
    // Four images, for up, disabled, pressed and down. Only the first has its display lit, since
    // the button is up while auto re-calculation is on.
    AutoCalcButton->SetGlyph(MakeGlyph(Glyph::AutoCalc, 4));
    AutoCalcButton->SetNumGlyphs(4);
    // A group number with all buttons allowed up turns a single button into a switch: one click
    // leaves it down, the next lets it up.
    AutoCalcButton->SetGroupIndex(1);
    AutoCalcButton->SetAllowAllUp(true);
    // The totals panel reads and paints the state as the button's check; the
    // speed button's own pressed state follows it.
    AutoCalcButton->setCheckable(true);
    // A check set from other code moves the button this way too. It can't run in circles with
    // AutoCalcButtonClick, because toggled is sent only when the check really changes.
    connect(AutoCalcButton, &QAbstractButton::toggled, AutoCalcButton,
            [b = AutoCalcButton](bool down) { b->SetDown(down); });
    AutoCalcButton->OnClick = [this](QObject*) { Guarded([&] { AutoCalcButtonClick(); }); };
}

// Runs the start-up in an order that matters: the window side is installed before the engine
// starts, and a command file plays last. Two flags keep the outcomes apart: failed is an exception
// and leads to the common message box, while ended means that InitEngine returned false and no
// second message is shown. In both cases the remaining steps for the window's look are still
// carried out.
void TMainQuorixForm::FormCreate()
{
    side_ = std::make_unique<TQuorixWindowSide>();
    InstallWindowSide(side_.get());

    // 1. Exceptions that leave an event go to the application's handler.
    InstallAppException();
    // Only this window exists yet; the list is set again, with both windows, once the component
    // window has been created.
    SetExceptionSignWindows({QPointer<QWidget>(this)});
    // 2. Hint colour.
    DefaultHintColor = ApplicationHintColor();
    ApplyHintColorRule();
    // 3. Debug output.
    DebugOutputWindow().SetMaxLines(200);
    DebugOutputOn = false;
    // 4. The window never grows beyond its designed size; made smaller, it
    // scrolls below the menu.
    MaxTrackWidth = static_cast<int16_t>(width());
    MaxTrackHeight = static_cast<int16_t>(height());
    setMaximumSize(width(), height());
    SetScrollRanges();
    // 5. Tabs named after the pages.
    for (const char* name : PageNames) TabSet1->addTab(name);
    TabSet1->setCurrentIndex(0);
    EWNotebook->setCurrentIndex(TabSet1->currentIndex());
    // Connected only after the tabs are in and the first is chosen. Adding the first tab to an
    // empty bar changes the current index, which would already call SetPage.
    connect(TabSet1, &QTabBar::currentChanged, this, GuardedSlot([this](int index) { SetPage(index); }));

    // 6. and 7.
    EW = nullptr;
    if (!StartupAllowed()) startupFailed_ = true;
    EW = this;

    // 8. The component window, hidden until the first activation. It is a
    // window of its own, not kept above this one.
    bool failed = false;
    bool ended = false;
    try {
        CW = new TComponentForm;
        SetExceptionSignWindows({QPointer<QWidget>(this), QPointer<QWidget>(CW.data())});
    } catch (...) {
        failed = true;
    }
    // 9.
    if (!failed) {
        try {
            // The mark for a window not shown yet. UMEWActivate looks for it, shows the window and
            // sets the tag to 0, so this happens once.
            CW->Tag = 666;
            if (SplashForm) SplashForm->activateWindow();
            if (!InitEngine()) {
                ended = true;  // the program has been ended with its own message
            } else {
                // The warning is off for this one command only. If the command throws, the handler
                // below switches it on again.
                ResourceWarningOn = false;
                CommandStuffer("goto .c");
                ResourceWarningOn = true;
            }
        } catch (...) {
            // A component window whose engine didn't start must not come up at the first
            // activation, so it is freed at once.
            delete CW.data();
            failed = true;
            ResourceWarningOn = true;
        }
    }
    // 10.
    if (failed) {
        MessageBoxes().MessageDlg(kStartupFailedText, TMsgDlgType::Error, mbOK);
        startupFailed_ = true;
    }
    // A quit requested during start-up counts as a failed start too, even when InitEngine returned
    // true and nothing was thrown.
    if (ended || QuitRequested) startupFailed_ = true;
    // 11.
    SetFormColors(this);
    // No field is active when the window first shows.
    SetActiveControl(this, nullptr);
    // 12. A command file named on the command line plays before the window shows.
    if (!failed && !ended && CommandFileActive) Guarded([] { PlayCommandFile(); });
}

// ---- Routines the command layer calls -------------------------------------------------

void TMainQuorixForm::ShowEstimateName(const char* name)
{
    setWindowTitle(Q("Quorix - " + FixedToStr(name)));
}

void TMainQuorixForm::CloseEstimateReports(TEstimate* estimate)
{
    ReleaseReportForms(estimate, false);
}

// The arguments choose the reports: an estimate with false means those of that estimate, null with
// true those of the estimates other than the current one, and null with false all of them. The
// leading :: in the call is needed, as without it the method would call itself without end.
void TMainQuorixForm::ReleaseReportForms(TEstimate* only, bool otherThanCurrent)
{
    ::ReleaseReportForms(only, otherThanCurrent);
}

// ---- Events ----------------------------------------------------------------------------

bool TMainQuorixForm::event(QEvent* e)
{
    // Only a message is posted here and the work is left to UMEWActivate. Showing another window
    // or moving the focus in the middle of an activation could upset the one in progress.
    if (e->type() == QEvent::WindowActivate) {
        Guarded([&] {
            TraceLine("EW ACTIVATE");
            PostWindowMessage(this, UM_EWACTIVATE, 0, nullptr);
        });
    } else if (e->type() == QEvent::ApplicationPaletteChange) {
        // The system colours changed: every window takes them again.
        Guarded([&] { SysColorChange(this); });
    } else if (e->type() == QEvent::WindowDeactivate) {
        Guarded([&] {
            TraceLine("Main Form DE-Activate...PostMess,ew,deact)");
            PostWindowMessage(this, UM_EWDEACTIVATE, 0, nullptr);
        });
    }
    return TQuorixForm::event(e);
}

void TMainQuorixForm::WindowMessage(const TWindowMessageEvent& message)
{
    switch (message.Message()) {
    case UM_EWACTIVATE: UMEWActivate(); break;
    case UM_EWDEACTIVATE: UMEWDeactivate(); break;
    case UM_REFOCUS: UMRefocus(message.LParam()); break;
    default: TQuorixForm::WindowMessage(message); break;
    }
}

// Does the work of an activation when its posted message arrives. The first time it shows the
// component window, 100 pixels to the right of and below this one. After that, and on later
// activations, it starts the input of the edit field that has the focus; other focused controls
// are left alone.
void TMainQuorixForm::UMEWActivate()
{
    TraceLine("MY EW ACTIVATE!!!");
    if (CW && CW->Tag == 666) {
        TraceLine("   Will now make CW visible");
        CW->move(pos() + QPoint(100, 100));
        // It shows beside this window, which stays the active one.
        CW->setAttribute(Qt::WA_ShowWithoutActivating, true);
        CW->show();
        CW->setAttribute(Qt::WA_ShowWithoutActivating, false);
        CW->Tag = 0;
        // A window manager may activate a new window in spite of the attribute, so the activation
        // is taken back if it went elsewhere.
        if (QApplication::activeWindow() != this) activateWindow();
    }
    QWidget* active = focusWidget();
    if (auto* edit = qobject_cast<TMyEdit*>(active)) {
        TraceLine("   Will now GetInputEnter() on Main Form active control");
        GetInputEnter(edit);
    } else if (!active || active == this) {
        TraceLine("   ActiveControl is nil in Main Form activate");
    }
}

// Commits what is being edited when the window loses the activation, then leaves no control
// active. The order matters, since the focused widget tells which commit is needed: a grid
// remembers its own cell, while an edit field goes through GetInputExit.
void TMainQuorixForm::UMEWDeactivate()
{
    TraceLine("MY EW DEACTIVATE!!!");
    // A box shown by a running command deactivates the window: the field whose
    // value that command carries has been sent already.
    if (CommandStufferBusy) return;
    QWidget* active = focusWidget();
    if (auto* grid = qobject_cast<QTableWidget*>(active)) {
        GridCommitRemembered(grid, false);
    } else if (active && qobject_cast<QTableWidget*>(active->parentWidget() ? active->parentWidget()->parentWidget()
                                                                             : nullptr)) {
        // A cell's editor is a child of the grid's viewport, which is a child of the grid, hence
        // the two steps up. The condition allows for a widget whose parent is missing.
        GridCommitRemembered(qobject_cast<QTableWidget*>(active->parentWidget()->parentWidget()), false);
    } else if (auto* edit = qobject_cast<TMyEdit*>(active)) {
        GetInputExit(edit);
    }
    SetActiveControl(this, nullptr);
}

void TMainQuorixForm::UMRefocus(QObject* object)
{
    RefocusPostedEdit(this, object, "UM_REFOCUS arrived -- will focus on it!", false);
}

void TMainQuorixForm::closeEvent(QCloseEvent* e)
{
    // The window never closes by itself: QUIT ends the program when it may.
    e->ignore();
    // The close box thus takes the same way as Exit in the File menu, and the program ends through
    // PostQuit when the command allows it.
    Guarded([&] { SendCommand("QUIT"); });
}

void TMainQuorixForm::FormKeyPress(char& key)
{
    TQuorixForm::FormKeyPress(key);
}

void TMainQuorixForm::keyPressEvent(QKeyEvent* e)
{
    // Gets the key when the focused control hasn't used it. With a menu open, F1 is answered in
    // FilterShellEvent instead.
    if (e->key() == Qt::Key_F1) {
        Guarded([&] { ShowFocusedHelp(this); });
        e->accept();
        return;
    }
    TQuorixForm::keyPressEvent(e);
}

// Looks at events before their targets do; returning true swallows the event. That happens to tool
// tips while hints are off and to F1 in an open menu, and other events go on to the base class.
// ShowHints is tested for null because the menus get this filter while BuildMenus is still at
// work, before that entry exists.
bool TMainQuorixForm::FilterShellEvent(QObject* watched, QEvent* e)
{
    // Hints show only while Show Hints is checked.
    if (e->type() == QEvent::ToolTip && ShowHints && !ShowHints->isChecked()) return true;
    if (e->type() == QEvent::KeyPress) {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            QAction* a = menu->activeAction();
            const QVariant context = a ? a->property("HelpContext") : menu->property("HelpContext");
            // A missing property reads as an invalid QVariant and turns into 0.
            Guarded([&] { HelpEngine().ShowContext(context.toInt()); });
            return true;
        }
    }
    return TQuorixForm::eventFilter(watched, e);
}

// ---- Menu and tool handlers ------------------------------------------------------------

void TMainQuorixForm::MenuPulldownClick()
{
    CommitActiveInput(this);
}

void TMainQuorixForm::NewEstimate1Click()
{
    // The New button in the tool bar calls this method too, without a menu that would have
    // committed the field.
    CommitActiveInput(this);
    SendCommand("ESTCREATE " + FirstFreeEstimateName());
}

void TMainQuorixForm::CopyEstimate1Click()
{
    SendCommand("ESTCOPY " + FirstFreeEstimateName());
}

void TMainQuorixForm::CloseEstimate1Click()
{
    // Does nothing without a current estimate. The name is read up to its fixed length,
    // kNameLength.
    if (CurrentEstimate) SendCommand("ESTDELETE " + CharsToStr(CurrentEstimate->Name, kNameLength));
}

bool TMainQuorixForm::RunDialog(TFileDialogRequest& request)
{
    return FileDialogs().Execute(request);
}

// Returns true with the chosen file in path and its folder in remember. A cancelled dialog changes
// neither, so the caller just stops. The arguments from and remember may be the same string, as
// Open Estimate passes them: from has been copied into the request before remember is written.
bool TMainQuorixForm::AskFileToOpen(const char* title, const char* filter, const std::string& from,
                                    std::string& remember, std::string& path)
{
    TFileDialogRequest r;
    r.kind = TFileDialogRequest::Open;
    r.title = title;
    r.filter = filter;
    r.initialDir = from;
    if (!RunDialog(r)) return false;
    remember = FileDirectory(r.fileName);
    path = r.fileName;
    return true;
}

bool TMainQuorixForm::SendFileCommand(const std::string& command, const std::string& path)
{
    return SendFileCommandLine(command, path);
}

// True means that the line was sent, not that the command succeeded. A name that doesn't fit is
// reported in a box and no command goes out.
bool SendFileCommandLine(const std::string& command, const std::string& path)
{
    std::string line, message;
    if (!FileCommandLine(command, path, line, message)) {
        MessageBoxes().MessageDlg(message, TMsgDlgType::Error, mbOK);
        return false;
    }
    SendCommand(line);
    return true;
}

void TMainQuorixForm::OpenEstimate1Click()
{
    CommitActiveInput(this);
    std::string path;
    if (!AskFileToOpen("Open Estimate", "Estimate files (*.qes);;All files (*)", OpenFileDialogDir, OpenFileDialogDir,
                       path))
        return;
    SendFileCommand("LOAD", path);
}

void TMainQuorixForm::SaveEstimate1Click()
{
    CommitActiveInput(this);
    if (!CurrentEstimate) return;
    const std::string& file = CurrentEstimate->FileName;
    // An estimate without a file name can't be saved directly, so Save turns into Save As here.
    if (file.empty() || file[0] == ' ') {
        SaveAs(false);
        return;
    }
    // The blanks at the end must go first, since FileCommandLine would turn them into
    // FileNameBlank characters and make them part of the name.
    SendFileCommand("SAVE", NativeFileName(StripTrailingBlanks(file)));
}

void TMainQuorixForm::SaveEstimateAs1Click()
{
    SaveAs(false);
}

void TMainQuorixForm::SaveCommandsAs1Click()
{
    SaveAs(true);
}

// Serves both save dialogs: with commands set it sends WRITE for a .cmd file and leaves the
// estimate's file name alone, otherwise it sends SAVE for a .qes file and keeps the new name.
// Without a current estimate, or after a cancelled dialog, nothing changes.
void TMainQuorixForm::SaveAs(bool commands)
{
    if (!CurrentEstimate) return;
    TFileDialogRequest r;
    r.kind = TFileDialogRequest::Save;
    if (commands) {
        r.title = "Save Commands As";
        r.filter = "Commands (*.cmd)";
        r.defaultExt = "cmd";
        r.initialDir = SaveCommandsDialogDir;
    } else {
        r.title = "Save Estimate As";
        r.filter = "Estimate files (*.qes);;All files (*)";
        r.defaultExt = "qes";
        r.initialDir = SaveDialog1Dir;
    }
    // The estimate's own file name is proposed only for SAVE. A commands file gets a name made
    // from the estimate's name, so that it isn't offered the estimate file itself.
    r.fileName = ProposedFileName(*CurrentEstimate, commands ? ".cmd" : ".qes", !commands);
    if (!RunDialog(r)) return;
    OpenFileDialogDir = FileDirectory(r.fileName);
    if (commands) {
        SendFileCommand("WRITE", r.fileName);
        return;
    }
    // The name is kept only when it fits a command line, so that a later Save
    // never sends a name that was refused.
    std::string line, message;
    if (!FileCommandLine("SAVE", r.fileName, line, message)) {
        MessageBoxes().MessageDlg(message, TMsgDlgType::Error, mbOK);
        return;
    }
    // Position 5 is the first character behind SAVE and its blank, so the name kept is made from
    // the very text that the command carries. It is already in place when the command runs.
    CurrentEstimate->FileName = FullFileName(line.substr(5));
    SendCommand(line);
}

void TMainQuorixForm::LoadModel1Click()
{
    std::string path;
    if (!AskFileToOpen("Load Model", "Model (*.mdl *.db)", OpenModelDialogDir, OpenModelDialogDir, path)) return;
    SendFileCommand("DBLOAD", path);
}

void TMainQuorixForm::Import1Click()
{
    std::string path;
    if (!AskFileToOpen("Import Commands", "Commands (*.cmd);;All files (*)", OpenImportDialogDir, OpenFileDialogDir,
                       path))
        return;
    // A name that is too long has been reported by now and no READ was sent, so there is nothing
    // to play.
    if (!SendFileCommand("READ", path)) return;
    PlayCommandFile();
}

void TMainQuorixForm::Exit1Click()
{
    SendCommand("QUIT");
}

void TMainQuorixForm::ComponentList1Click()
{
    RunComponentList(this);
}

void TMainQuorixForm::EstimateList1Click()
{
    RunEstimateList(this);
}

void TMainQuorixForm::WindowList1Click()
{
    RunWindowList(this);
}

void TMainQuorixForm::About1Click()
{
    RunAboutBox(this);
}

void TMainQuorixForm::CreateComponentWindow1Click()
{
    if (CW) {
        // Each call does a different part: show brings back a hidden window, raise puts it above
        // the others, and activateWindow gives it the keyboard.
        CW->show();
        CW->raise();
        CW->activateWindow();
    }
    CreateComponentWindow1->setEnabled(false);
}

void TMainQuorixForm::CloseReportforOtherEstimates1Click()
{
    ReleaseReportForms(nullptr, true);
}

void TMainQuorixForm::CloseAllReports1Click()
{
    ReleaseReportForms(nullptr, false);
}

void TMainQuorixForm::ReportClick(const char* command)
{
    CommitActiveInput(this);
    SendCommand(command);
}

void TMainQuorixForm::Contents1Click()
{
    HelpEngine().ShowContents();
}

void TMainQuorixForm::TopicSearch1Click()
{
    // The search with an empty key: every topic, to choose one.
    HelpEngine().ShowIndex();
}

void TMainQuorixForm::HowtoUseHelp1Click()
{
    // Help on help: the help file's topic of how to use it.
    HelpEngine().ShowContext(14003);
}

void TMainQuorixForm::ShowHintsClick()
{
    // The action has toggled its check already.
    SetShowHints(ShowHints->isChecked());
}

void TMainQuorixForm::SetShowHints(bool on)
{
    // setChecked sends toggled but not triggered, so this doesn't call ShowHintsClick again.
    ShowHints->setChecked(on);
}

bool TMainQuorixForm::ShowHintsChecked() const
{
    return ShowHints->isChecked();
}

// Switches auto re-calculation after a click. The check is brought into line with the button
// first, as the totals panel reads it, and the field being edited is committed before the mode
// changes. The totals are then marked for re-calculation and updated in both directions.
void TMainQuorixForm::AutoCalcButtonClick()
{
    // The click has toggled the button: down is off.
    AutoCalcButton->setChecked(AutoCalcButton->Down());
    CommitActiveInput(this);
    if (AutoCalcButton->Down())
        AutoCalcOff();
    else
        AutoCalcOn();
    RecalcPending = true;
    UpdateTotals();
}

// ---- The window side -------------------------------------------------------------------

void TQuorixWindowSide::ShowErrorBox(const std::string& text)
{
    MessageBoxes().MessageDlg(text, TMsgDlgType::Error, mbOK);
}

bool TQuorixWindowSide::ShowConfirmBox(const std::string& text)
{
    // Only OK counts as a yes; any other answer gives false.
    return MessageBoxes().MessageDlg(text, TMsgDlgType::Confirmation, mbOK | mbCancel) == mbOK;
}

void TQuorixWindowSide::ShowInformationBox(const std::string& text)
{
    MessageBoxes().MessageDlg(text, TMsgDlgType::Confirmation, mbOK);
}

void TQuorixWindowSide::ShowExceptionBox(const std::string& message)
{
    AppException(message);
}

TAutoEstPanel* TQuorixWindowSide::TotalsPanel()
{
    // Null while there is no main window, so a caller has to test the result. The same holds for
    // AutoCalcButton and WarningOwner.
    return MainQuorixForm ? MainQuorixForm->AutoEstPanel : nullptr;
}

QAbstractButton* TQuorixWindowSide::AutoCalcButton()
{
    return MainQuorixForm ? MainQuorixForm->AutoCalcButton : nullptr;
}

QWidget* TQuorixWindowSide::WarningOwner()
{
    return MainQuorixForm;
}

void TQuorixWindowSide::ShowEstimateName(const char* name)
{
    if (MainQuorixForm) MainQuorixForm->ShowEstimateName(name);
}

void TQuorixWindowSide::CloseEstimateReports(TEstimate* estimate)
{
    if (MainQuorixForm) MainQuorixForm->CloseEstimateReports(estimate);
}

void TQuorixWindowSide::SetNoActiveControl()
{
    if (MainQuorixForm) SetActiveControl(MainQuorixForm, nullptr);
}

// Writes one forwarding method for each name listed below. It tests EW rather than MainQuorixForm,
// so these calls have no effect while the start-up check runs.
#define QX_FILL(routine)                            \
    void TQuorixWindowSide::routine()               \
    {                                               \
        if (EW) EW->routine();                      \
    }
QX_FILL(FillInEstimate)
QX_FILL(FillInEstimateName)
QX_FILL(FillInEstimateID)
QX_FILL(FillInEstimateComment)
QX_FILL(FillInDevelopmentMode)
QX_FILL(FillInCalcMode)
QX_FILL(FillInModelList)
QX_FILL(FillInPREC)
QX_FILL(FillInFLEX)
QX_FILL(FillInRESL)
QX_FILL(FillInTEAM)
QX_FILL(FillInPMAT)
QX_FILL(FillInAPMSigma)
QX_FILL(FillInAPMControls)
QX_FILL(FillInEquationCoefficients)
#undef QX_FILL

void TQuorixWindowSide::ShowModelInfo(const std::string& modelName)
{
    if (EW) EW->ShowModelInfo(modelName);
}

void TQuorixWindowSide::FillInAPMRating(int i)
{
    if (EW) EW->FillInAPMRating(i);
}

void TQuorixWindowSide::FillInLaborCostGrid()
{
    if (EW) EW->LoadLaborCostGrid();
    for (int p = 0; p < kPhaseCount; ++p) FillInPhaseCost(p);
}

void TQuorixWindowSide::FillInBreakageGrid()
{
    if (EW) EW->LoadBreakageGrid();
}

void TQuorixWindowSide::SetModelDialogDirectory(const std::string& directory)
{
    if (MainQuorixForm) MainQuorixForm->OpenModelDialogDir = directory;
}

std::string TQuorixWindowSide::ModelDialogDirectory()
{
    return MainQuorixForm ? MainQuorixForm->OpenModelDialogDir : std::string();
}

// One folder becomes the start of four dialogs: opening, saving, importing and saving commands.
// The model folder has its own setter and isn't touched. EstimateDialogDirectory gives back the
// folder of the open dialog, which can differ from the others after a file has been chosen.
void TQuorixWindowSide::SetEstimateDialogDirectory(const std::string& directory)
{
    if (!MainQuorixForm) return;
    MainQuorixForm->OpenFileDialogDir = directory;
    MainQuorixForm->SaveDialog1Dir = directory;
    MainQuorixForm->OpenImportDialogDir = directory;
    MainQuorixForm->SaveCommandsDialogDir = directory;
}

std::string TQuorixWindowSide::EstimateDialogDirectory()
{
    return MainQuorixForm ? MainQuorixForm->OpenFileDialogDir : std::string();
}

void TQuorixWindowSide::SetShowHints(bool on)
{
    if (MainQuorixForm) MainQuorixForm->SetShowHints(on);
}

bool TQuorixWindowSide::ShowHints()
{
    // Without a window hints count as on, which is also how the menu entry starts.
    return MainQuorixForm ? MainQuorixForm->ShowHintsChecked() : true;
}

void TQuorixWindowSide::QuitHelp()
{
    HelpEngine().Quit();
}

void TQuorixWindowSide::PostQuit()
{
    // Posted: the command that ended the program finishes first. Before the
    // message loop runs, the program's body sees QuitRequested instead.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(ProgramExitStatus()); });
}
