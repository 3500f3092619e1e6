/*
 * Gives the program's windows their shared look and behaviour: fonts, system colours, sizing,
 * scrolling, printing, focus changes and the last-resort display of exceptions. An
 * application-wide event filter shows key presses to the owning TQuorixForm before the focused
 * control gets them, and one translation of Qt keys into characters serves both that filter and
 * the edit fields. SetFormColors walks a form's controls and recolours them by class, and
 * SysColorChange repeats the walk when the system colours change. Focus is moved through
 * SetActiveControl, because taking it from an edit field is what commits the field's text.
 */
#include "ui/controls/form_look.h"

#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "platform/exception_guard.h"
#include "platform/message_boxes.h"
#include "platform/posted_messages.h"
#include "platform/printer.h"
#include "platform/shape.h"
#include "platform/system_colors.h"
#include "ui/controls/bevel_speed_button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/command_link.h"
#include "ui/controls/edit_control.h"
#include "ui/controls/spin_button.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>

#include <algorithm>
#include <cmath>

QColor DefaultHintColor;

QFont HouseFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    f.setBold(true);
    return f;
}

QFont EditFont()
{
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

QColor FixedGray() { return QColor(128, 128, 128); }

// ---- Key preview ---------------------------------------------------------------

namespace {

// Shows each key press once, before the focused control, to the form it
// belongs to.
class TKeyPreview : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !receiver->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(receiver);
        QWidget* focus = QApplication::focusWidget();
        // Qt passes an ignored key press on to the parent widgets, and every delivery comes
        // through this filter. Accepting only the focus widget, or the window when nothing has the
        // focus, gives the form the key once.
        if (focus ? w != focus : !w->isWindow()) return false;  // only the first delivery
        auto* form = qobject_cast<TQuorixForm*>(w->window());
        if (!form || !form->KeyPreview) return false;
        char key = 0;
        if (!CharOfKeyEvent(*static_cast<QKeyEvent*>(event), key)) return false;
        const char before = key;
        Guarded([&] { form->FormKeyPress(key); });
        // Only a key set to 0 counts as used; another value written by the form is dropped.
        // Returning true stops the event before the field sees it, so the field does not record
        // the press and its release runs no KeyUp.
        if (key == 0 && before != 0) {
            event->accept();
            return true;
        }
        return false;
    }
};

void InstallKeyPreview()
{
    static TKeyPreview* preview = nullptr;
    if (preview || !QCoreApplication::instance()) return;
    // One filter serves all forms: a second one would call FormKeyPress twice for a key. The
    // application owns it through the parent link.
    preview = new TKeyPreview;
    preview->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(preview);
}

}  // namespace

TQuorixForm::TQuorixForm(QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags | Qt::Window)
{
    setFont(HouseFont());
    InstallKeyPreview();
}

void TQuorixForm::ApplyMaxTrackSize()
{
    // MaxTrackWidth and MaxTrackHeight include the frame, Qt's maximum size does not. With 640
    // recorded and 8 pixels of frame on each side, the client width is limited to 624; a zero in
    // either field lifts both limits.
    if (MaxTrackWidth > 0 && MaxTrackHeight > 0) {
        const int frameW = frameGeometry().width() - width();
        const int frameH = frameGeometry().height() - height();
        setMaximumSize(MaxTrackWidth - frameW, MaxTrackHeight - frameH);
    } else {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TQuorixForm::FormKeyPress(char& key)
{
    if (key == 16) {  // Ctrl+P
        PrintForm();
        key = 0;
    }
}

std::string PrintTitle(const std::string& caption)
{
    // The estimate is named too, where the caption does not name it already,
    // so that the printed windows of two estimates keep apart.
    if (!CurrentEstimate) return caption;
    const std::string name = FixedToStr(CurrentEstimate->Name);
    const std::string before = name + " - ", after = " - " + name;
    // For the suffix the size check must come first: with a shorter caption the subtraction would
    // wrap around and compare() would throw. The prefix test needs none, as it starts at 0.
    const bool named = caption.compare(0, before.size(), before) == 0 ||
                       (caption.size() >= after.size() &&
                        caption.compare(caption.size() - after.size(), after.size(), after) == 0);
    // With an estimate named E1, "Totals" becomes "Totals - E1", while "E1 - Totals" stays as it
    // is.
    return named || name.empty() ? caption : caption + after;
}

void TellPrintOutcome(TPrinter& printer, bool printed, const std::string& what)
{
    if (!printed) {
        if (!printer.Declined()) MessageBoxes().MessageDlg("The printer could not be opened.", TMsgDlgType::Error, mbOK);
        return;
    }
    const std::string pdf = printer.WrittenPdf();
    if (pdf.empty()) return;
    const std::string path = QFileInfo(QString::fromLocal8Bit(pdf.c_str())).absoluteFilePath().toStdString();
    MessageBoxes().MessageDlg("There is no printer: the " + what + " was written to " + path + ".",
                              TMsgDlgType::Information, mbOK);
}

void TQuorixForm::PrintForm()
{
    const QImage picture = grab().toImage();
    TPrinter& printer = Printer();
    const bool printed = PrintImage(printer, picture, 96, PrintScale == TPrintScale::FitToPage,
                                    PrintTitle(windowTitle().toStdString()));
    TellPrintOutcome(printer, printed, "window");
}

bool TQuorixForm::event(QEvent* event)
{
    // The range test keeps the dynamic_cast away from Qt's own, far more frequent events. User
    // events of another class fall through to QWidget.
    if (event->type() > QEvent::User && event->type() <= QEvent::MaxUser) {
        if (auto* message = dynamic_cast<TWindowMessageEvent*>(event)) {
            Guarded([&] { WindowMessage(*message); });
            return true;
        }
    }
    return QWidget::event(event);
}

void TQuorixForm::WindowMessage(const TWindowMessageEvent&) {}

// ---- Scroll ranges -------------------------------------------------------------------

namespace {

QMenuBar* MenuBarOf(QWidget* form) { return form->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly); }

int ScrollTop(QWidget* form)
{
    const QMenuBar* menu = MenuBarOf(form);
    // QRect::bottom() is the last row inside the rectangle: a menu 22 pixels high at y 0 ends at
    // 21, so the content starts at 22.
    return menu ? menu->geometry().bottom() + 1 : 0;
}

}  // namespace

void TQuorixForm::SetScrollRanges()
{
    // Later calls do nothing, so the controls must be placed and the form must have its full size
    // before the first one; that size becomes the scroll range.
    if (scrollBox_) return;
    QMenuBar* menu = MenuBarOf(this);
    const int top = ScrollTop(this);
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("ScrollRange"));
    area->resize(width(), std::max(0, height() - top));
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w == menu) continue;
        const QRect place = w->geometry().translated(0, -top);
        const bool hidden = w->isHidden();
        w->setParent(area);
        w->setGeometry(place);
        if (!hidden) w->show();
    }
    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName(QStringLiteral("ScrollBox"));
    scrollBox_->setFrameShape(QFrame::NoFrame);
    scrollBox_->setFocusPolicy(Qt::NoFocus);
    // The area keeps its full size when the form shrinks, which is what makes the scroll bars
    // appear.
    scrollBox_->setWidgetResizable(false);
    scrollBox_->setWidget(area);
    scrollBox_->setGeometry(0, top, width(), std::max(0, height() - top));
    scrollBox_->show();
    // A field that takes the focus by a key or a click of the program is
    // brought into view, as one reached by Tab is.
    connect(qApp, &QApplication::focusChanged, scrollBox_, [box = scrollBox_, area](QWidget*, QWidget* now) {
        // The signal reports focus changes of the whole application, so widgets outside this area
        // are passed over. The connection ends with the scroll box, which also owns the area.
        if (now && area->isAncestorOf(now)) box->ensureWidgetVisible(now, 0, 0);
    });
}

void TQuorixForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!scrollBox_) return;
    const int top = ScrollTop(this);
    if (QMenuBar* menu = MenuBarOf(this)) menu->resize(width(), menu->height());
    scrollBox_->setGeometry(0, top, width(), std::max(0, height() - top));
}

// ---- Focus ---------------------------------------------------------------------------

void SetActiveControl(QWidget* form, QWidget* control)
{
    if (!form) return;
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    // This is the form's own record of its focus child, which it keeps while the window is
    // inactive; QApplication::focusWidget() would not name it then.
    QWidget* focused = form->focusWidget();
    if (focused == form) return;
    // In an inactive window the focus cannot leave a field that does not
    // hold it: end its edit here.
    if (auto* edit = qobject_cast<TMyEdit*>(focused); edit && edit->IsEditing() && !edit->hasFocus()) {
        QPointer<QWidget> keep(focused);
        GetInputExit(edit);
        if (!keep) return;
    }
    // The form itself holds the focus: with none, activating the window
    // would hand it to the first field in tab order and begin an edit there.
    QPointer<QWidget> keepForm(form), keepFocused(focused);
    // In an active window this takes the focus from the field, and its focusOutEvent runs the exit
    // that sends a changed text.
    form->setFocus(Qt::OtherFocusReason);
    // A form that cannot take it (disabled): the field loses it all the same.
    if (keepForm && keepFocused && form->focusWidget() == keepFocused) keepFocused->clearFocus();
}

void CommitActiveInput(QWidget* form)
{
    // The second call returns at once when the form holds the focus; it matters when a command run
    // by the first has put the focus into a field again.
    SetActiveControl(form, nullptr);
    SetActiveControl(form, nullptr);
}

bool CharOfKeyEvent(const QKeyEvent& event, char& key)
{
    const int k = event.key();
    const auto mods = event.modifiers();
    if (k == Qt::Key_Backspace) return key = 8, true;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return key = EnterChar, true;
    if (k == Qt::Key_Escape) return key = EscChar, true;
    // Letters with Ctrl become the codes 1 to 26: Ctrl+P is 80 - 65 + 1 = 16, the code
    // FormKeyPress tests. Ctrl with Alt is left out because AltGr characters can arrive that way
    // and are read from text() below.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return key = static_cast<char>(k - Qt::Key_A + 1), true;
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const char16_t c = text.at(0).unicode();
    if (c < 32 || c == 127) return false;
    // A character beyond Latin-1 passes no format.
    key = c < 256 ? static_cast<char>(c) : static_cast<char>(0xFF);
    return true;
}

uint16_t VirtualKeyOf(const QKeyEvent& event)
{
    const int k = event.key();
    // The arrow values must agree with VK_UP and VK_DOWN, which GetInputKeyDown compares them
    // with.
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: break;
    }
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return static_cast<uint16_t>(k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<uint16_t>(112 + (k - Qt::Key_F1));
    // Keys such as the point and the minus get 255 rather than 0, because keyPressEvent and
    // keyReleaseEvent skip their callbacks for 0, and the text would then go without its snapshot
    // and format test.
    return k == 0 || k == Qt::Key_unknown ? 0 : 255;  // some other key
}

// ---- Colours -------------------------------------------------------------------------

namespace {

int PointSize(const QFont& f)
{
    // pointSize() is -1 for a font set in pixels. At 96 pixels to 72 points, 12 pixels give 9 and
    // 13 give 9.75, rounded to 10.
    if (f.pointSize() > 0) return f.pointSize();
    return static_cast<int>(std::lround(f.pixelSize() * 72.0 / 96.0));
}

std::string FontText(const QWidget* w)
{
    return w->font().family().toStdString() + " " + std::to_string(PointSize(w->font()));
}

void TraceFont(const QWidget* w, const char* family, int size)
{
    if (!DebugOutputOn) return;
    if (w->font().family() == QLatin1String(family) && PointSize(w->font()) == size) return;
    TraceLine(FontText(w) + " " + w->objectName().toStdString());
}

void SetColors(QWidget* w, QPalette::ColorRole backRole, const QColor* back, QPalette::ColorRole textRole,
               const QColor* text)
{
    QPalette p = w->palette();
    if (back) p.setColor(backRole, *back);
    if (text) {
        // The Disabled group is left alone, so a disabled control keeps its own text colour. The
        // background goes to all three groups.
        p.setColor(QPalette::Active, textRole, *text);
        p.setColor(QPalette::Inactive, textRole, *text);
    }
    w->setPalette(p);
}

bool OnInfoPanel(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (p->objectName() == QLatin1String("DBInfoPanel")) return true;
    return false;
}

// Colours one control by the first row of its class; false when it is a
// control whose inner parts are not the form's.
bool ColorControl(QWidget* w)
{
    const TSystemColors& sys = SystemColors();
    const QColor window = sys.Window();
    const QColor windowText = sys.WindowText();
    const QColor buttonText = sys.ButtonText();
    // The order of the tests matters: a TMyEdit is a QLineEdit too and would get the wrong font
    // check from the next test, and the broad QAbstractButton test near the end must come after
    // the button classes it includes.
    if (auto* edit = qobject_cast<TMyEdit*>(w)) {
        TraceFont(w, "Courier New", 10);
        if (edit->objectName() != QLatin1String("DELAYMyEdit"))
            SetColors(w, QPalette::Base, &window, QPalette::Text, &windowText);
        return false;
    }
    if (qobject_cast<QLineEdit*>(w)) {
        TraceFont(w, "Arial", 9);
        SetColors(w, QPalette::Base, &window, QPalette::Text, &windowText);
        return false;
    }
    if (auto* combo = qobject_cast<TMyComboBox*>(w)) {
        TraceFont(w, "Arial", 9);
        SetColors(w, QPalette::Window, &window, QPalette::Text, nullptr);
        SetColors(combo->ComboBox, QPalette::Base, &window, QPalette::Text, nullptr);
        ShowComboEnabled(combo);
        return false;
    }
    if (qobject_cast<QTableView*>(w) || qobject_cast<QListView*>(w)) {
        TraceFont(w, "Arial", 9);
        SetColors(w, QPalette::Base, &window, QPalette::Text, &windowText);
        return false;
    }
    if (qobject_cast<QPushButton*>(w)) {
        TraceFont(w, "Arial", 9);
        SetColors(w, QPalette::Button, nullptr, QPalette::ButtonText, &buttonText);
        return false;
    }
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
        TraceFont(w, "Arial", 9);
        SetColors(w, QPalette::Window, nullptr, QPalette::WindowText, &windowText);
        return false;
    }
    if (qobject_cast<TTwoBitSpeedButton*>(w)) {
        TraceFont(w, "Arial", 9);
        SetColors(w, QPalette::Button, nullptr, QPalette::ButtonText, &buttonText);
        return false;
    }
    if (qobject_cast<QGroupBox*>(w)) {
        TraceFont(w, "Arial", 9);
        SetColors(w, QPalette::Window, nullptr, QPalette::WindowText, &windowText);
        return true;  // holds controls of the form
    }
    if (qobject_cast<QLabel*>(w)) {
        TraceFont(w, "Arial", 9);
        const QColor now = w->palette().color(QPalette::Active, QPalette::WindowText);
        // Labels in pure blue or pure red, and those inside DBInfoPanel, keep their colour; rgb()
        // leaves the alpha value out of the comparison.
        const bool keep = now.rgb() == QColor(0, 0, 255).rgb() || now.rgb() == QColor(255, 0, 0).rgb() || OnInfoPanel(w);
        if (!keep) SetColors(w, QPalette::Window, nullptr, QPalette::WindowText, &windowText);
        return false;
    }
    if (auto* shape = qobject_cast<TShape*>(w)) {
        shape->SetPenColor(windowText);
        return false;
    }
    // Other classes keep their designed colours; only plain containers
    // (panels, pages, scroll boxes) hold controls of the form.
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
        qobject_cast<QAbstractButton*>(w) || qobject_cast<TMySpinButton*>(w))
        return false;
    return true;
}

void ColorChildren(QWidget* parent)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        if (ColorControl(w)) ColorChildren(w);
    }
}

}  // namespace

void SetFormColors(QWidget* form)
{
    if (!form) return;
    if (DebugOutputOn)
        TraceLine("**** FORM " + form->windowTitle().toStdString() + " FONT: " + FontText(form));
    ColorChildren(form);
}

QColor GrayTextColor()
{
    const TSystemColors& sys = SystemColors();
    // Grey text in the very colour of the button face could not be seen, so a fixed grey stands
    // in.
    if (sys.GrayText().rgb() == sys.ButtonFace().rgb()) return FixedGray();
    return sys.GrayText();
}

void ShowComboEnabled(TMyComboBox* combo)
{
    if (!combo || !IsWindows3()) return;
    const QColor c = combo->CB_Enabled() ? SystemColors().WindowText() : SystemColors().GrayText();
    QPalette p = combo->ComboBox->palette();
    // setColor without a group writes all three groups, so the look follows CB_Enabled() and not
    // Qt's own enabled state of the inner box.
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    combo->ComboBox->setPalette(p);
}

void ApplyHintColorRule()
{
    // The default hint colour is used only with black window text; any other scheme, such as light
    // text on dark, gets the fixed grey.
    if (SystemColors().WindowText().rgb() == QColor(0, 0, 0).rgb())
        SetApplicationHintColor(DefaultHintColor);
    else
        SetApplicationHintColor(FixedGray());
}

void SysColorChange(QWidget* mainForm)
{
    ApplyHintColorRule();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TQuorixForm*>(w)) SetFormColors(w);
    if (!mainForm) return;
    for (auto* w : mainForm->findChildren<TQuorixForm*>())
        if (w->isWindow()) SetFormColors(w);
}

// ---- Window size ----------------------------------------------------------------------

void CentreOnScreen(QWidget* window)
{
    if (!window) return;
    QScreen* screen = window->screen() ? window->screen() : QApplication::primaryScreen();
    if (!screen) return;
    // For an available area 1920 pixels wide from x 0, center() is 959, so a window 640 wide goes
    // to x 639. The frame is not counted.
    window->move(screen->availableGeometry().center() - QPoint(window->width() / 2, window->height() / 2));
}

void FitClientHeight(QWidget* form, const QWidget* lowestControl, int margin)
{
    if (!form || !lowestControl) return;
    // y() counts from the control's parent, so the control must be a direct child of the form. At
    // y 300 with height 25 and margin 8 the form becomes 333 high.
    form->resize(form->width(), lowestControl->y() + lowestControl->height() + margin);
}

void RecordMaxTrackSize(TQuorixForm* form)
{
    const int frameW = form->frameGeometry().width() - form->width();
    const int frameH = form->frameGeometry().height() - form->height();
    // The limit of 32767 keeps the cast to int16_t from turning negative, which ApplyMaxTrackSize
    // would read as no limit. The form must have its largest permitted size by now.
    form->MaxTrackWidth = static_cast<int16_t>(std::min(form->width() + frameW, 32767));
    form->MaxTrackHeight = static_cast<int16_t>(std::min(form->height() + frameH, 32767));
    form->ApplyMaxTrackSize();
}

// ---- The application's exception handler ---------------------------------------------------

namespace {
std::vector<QPointer<QWidget>> signWindows;
}

void SetExceptionSignWindows(std::vector<QPointer<QWidget>> windows) { signWindows = std::move(windows); }

void AppException(const std::string& message)
{
    try {
        TraceLine("AppException(" + message + ")");
        MessageBoxes().MessageDlg(message, TMsgDlgType::Error, mbOK);
    } catch (...) {
        // Reached when the trace or the message box itself threw: no further box is tried, and the
        // colour of the windows that still exist is the only sign given.
        for (auto& w : signWindows) {
            if (!w) continue;
            QPalette p = w->palette();
            p.setColor(QPalette::Window, Qt::yellow);
            w->setPalette(p);
            w->setAutoFillBackground(true);
        }
    }
}

void InstallAppException() { InstallExceptionHandler(AppException); }
