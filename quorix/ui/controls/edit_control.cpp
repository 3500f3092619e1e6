/*
 * Runs a formatted entry field on top of QLineEdit: the Qt event overrides turn focus, mouse and
 * key events into callbacks, and the shared routines bound to them carry one edit from entry to
 * exit. Entry sets Editing and stores the starting text, key down saves the text before a change,
 * key press filters characters, and key up puts the saved text back when the new one fails the
 * format. Exit compares the result with the starting text and sends a command only for a change. A
 * command can destroy the field, so code that follows a callback checks a QPointer first.
 */
#include "ui/controls/edit_control.h"

#include "command/keywords.h"
#include "core/text.h"
#include "platform/beep.h"
#include "platform/exception_guard.h"
#include "platform/posted_messages.h"
#include "ui/controls/command_link.h"
#include "ui/controls/form_look.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

const char Q = '"';

std::string NameOf(const QObject* o) { return o->objectName().toStdString(); }

// Formats whose blanks are removed while editing.
bool Deblanked(const std::string& f)
{
    // Text fields ("T") and unknown formats keep their blanks, so for them the bare entry text
    // equals the shown one.
    return f == "I" || f == "5" || f == "X.XX" || f == "XX.X" || f == "PX.X" || f == "N";
}

// What a key release puts in an emptied "T" field.
const std::string kEmptyTextFill = "    ";

std::string WithoutBlanks(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// The edit behind a Sender, or nullptr with the trace line of the routine.
TMyEdit* EditOf(QObject* sender, const char* what)
{
    if (!sender) {
        TraceLine(std::string(what) + " with nil Sender");
        return nullptr;
    }
    auto* edit = qobject_cast<TMyEdit*>(sender);
    if (!edit) TraceLine(std::string(what) + " with other then TMyEdit");
    return edit;
}

}  // namespace

// ---- The control ------------------------------------------------------------

TMyEdit::TMyEdit(QWidget* parent) : QLineEdit(parent)
{
    setFont(EditFont());
    // No text may bypass the format filter.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

std::string TMyEdit::Text() const { return text().toLatin1().toStdString(); }

void TMyEdit::SetText(const std::string& text)
{
    setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    // A field that is not being edited shows the start of a text longer
    // than itself, not the end where setting it leaves the caret.
    if (!Editing) setCursorPosition(0);
}

int TMyEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
int TMyEdit::SelLength() const { return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0; }

void TMyEdit::SetSelection(int start, int length)
{
    // The clamp also turns the -1 that GetInputEnter stores as the saved start into 0.
    start = std::clamp(start, 0, static_cast<int>(text().size()));
    if (length > 0)
        setSelection(start, length);
    else
        setCursorPosition(start);
}

void TMyEdit::focusInEvent(QFocusEvent* event)
{
    PressedKeys.clear();
    QLineEdit::focusInEvent(event);
    Guarded([&] {
        if (event->reason() == Qt::PopupFocusReason) return;  // a menu closed
        if (ExitRunning) {
            FocusBackDuringExit = true;  // a box of the exit's command closed
            return;
        }
        if (OnEnter) OnEnter(this);
    });
}

void TMyEdit::focusOutEvent(QFocusEvent* event)
{
    PressedKeys.clear();
    QLineEdit::focusOutEvent(event);
    Guarded([&] {
        if (event->reason() == Qt::PopupFocusReason) return;  // a menu opened; its item commits
        if (OnExit) OnExit(this);
    });
}

void TMyEdit::keyPressEvent(QKeyEvent* event)
{
    // Recorded before the callbacks run: if one of them moves the focus, focusOutEvent empties the
    // set and the later release is not taken for this field.
    PressedKeys.insert(event->key());
    Guarded([&] {
        QPointer<TMyEdit> self(this);
        if (event->matches(QKeySequence::Paste)) {
            event->accept();
            return;
        }
        // Alt with a letter is a menu's key, never a character of the field.
        const auto mods = event->modifiers();
        // AltGr arrives as Ctrl with Alt on Windows, so characters typed with it still go on to
        // the format check; Alt alone is ignored here and left to the parents.
        if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !event->text().isEmpty()) {
            event->ignore();
            return;
        }
        uint16_t vk = VirtualKeyOf(*event);
        if (vk != 0 && OnKeyDown) {
            // The callback gets vk by reference and vetoes the key by setting it to 0, which skips
            // both OnKeyPress and QLineEdit.
            OnKeyDown(this, vk);
            if (!self) return;
            if (vk == 0) {
                event->accept();
                return;
            }
        }
        char key = 0;
        if (CharOfKeyEvent(*event, key) && OnKeyPress) {
            OnKeyPress(this, key);
            if (!self) return;
            if (key == 0) {
                event->accept();
                return;
            }
        }
        QLineEdit::keyPressEvent(event);
    });
}

void TMyEdit::keyReleaseEvent(QKeyEvent* event)
{
    Guarded([&] {
        QPointer<TMyEdit> self(this);
        uint16_t vk = VirtualKeyOf(*event);
        // A held key repeats its key down only.
        const bool pressedHere = !event->isAutoRepeat() && PressedKeys.remove(event->key());
        // Auto-repeat releases leave the key in PressedKeys, because && stops before remove(); the
        // final release then finds it and runs KeyUp once.
        if (vk != 0 && pressedHere && OnKeyUp) OnKeyUp(this, vk);
        if (self) QLineEdit::keyReleaseEvent(event);
    });
}

void TMyEdit::mousePressEvent(QMouseEvent* event)
{
    Guarded([&] {
        if (event->button() == Qt::MiddleButton) return;  // would paste the selection
        QLineEdit::mousePressEvent(event);
    });
}

void TMyEdit::mouseReleaseEvent(QMouseEvent* event)
{
    Guarded([&] {
        if (event->button() == Qt::MiddleButton) return;
        QPointer<TMyEdit> self(this);
        QLineEdit::mouseReleaseEvent(event);
        if (self && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
            OnClick(this);
    });
}

void TMyEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    Guarded([&] {
        if (event->button() == Qt::MiddleButton) return;
        QLineEdit::mouseDoubleClickEvent(event);
    });
}

void TMyEdit::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

void BindInputRoutines(TMyEdit* edit)
{
    edit->OnEnter = GetInputEnter;
    edit->OnClick = GetInputClick;
    edit->OnExit = GetInputExit;
    edit->OnKeyDown = GetInputKeyDown;
    edit->OnKeyPress = GetInputKeyPress;
    edit->OnKeyUp = KeyUp;
}

// ---- Formats ------------------------------------------------------------------

bool FormatAllowsKey(const std::string& f, char key)
{
    // Unsigned, so that the 0xFF which CharOfKeyEvent gives for characters beyond Latin-1 compares
    // as 255 and falls outside the "T" range on every platform.
    const auto c = static_cast<unsigned char>(key);
    const bool digit = c >= '0' && c <= '9';
    const bool known = f == "I" || f == "5" || f == "X.XX" || f == "XX.X" || f == "PX.X" || f == "T" || f == "N";
    // An unknown format lets no key through, not even Backspace, while FormatAcceptsText lets any
    // text stand for it.
    if (!known) return false;
    if (c == 8) return true;
    if (f == "I") return digit;
    if (f == "5") return c >= '0' && c <= '5';
    if (f == "X.XX" || f == "XX.X") return digit || c == '.';
    if (f == "PX.X") return digit || c == '.' || c == '-';
    if (f == "T") return c >= 32 && c <= 126;
    // "N"
    return digit || c == '-' || c == '.' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool FormatAcceptsText(const std::string& f, const std::string& text, bool& knownFormat)
{
    knownFormat = true;
    // The upper bounds lie a little above 9.99 and 99.9 because the text is parsed into a float:
    // 99.9 becomes about 99.9000015, which a bound of exactly 99.9 would refuse. The number of
    // decimals is not tested here.
    double low = 0, high = 0;
    if (f == "X.XX")
        high = 9.9901;
    else if (f == "XX.X")
        high = 99.9001;
    else if (f == "PX.X")
        low = -9.9, high = 99.9001;
    else if (f == "N")
        return IsValidName(text);
    else if (f == "I" || f == "5" || f == "T")
        return true;
    else {
        knownFormat = false;
        return true;
    }
    // A lone point or minus is the start of a number still being typed; refusing it on key release
    // would make .5 or -3 impossible to enter key by key.
    if (text == ".") return true;
    if (f == "PX.X" && text == "-") return true;
    float value = 0;
    if (!ParseReal(text, value)) return false;
    return value >= low && value <= high;
}

// ---- The six shared routines ------------------------------------------------------

void GetInputEnter(QObject* sender)
{
    TMyEdit* e = EditOf(sender, "Enter");
    if (!e) return;
    // A repeated entry must not store the text again: the half-edited text would become the one
    // that Escape restores.
    if (e->Editing) {
        TraceLine("Enter while already editing " + NameOf(e) + "!  Will SelectAll.");
        e->selectAll();
        return;
    }
    const std::string text = e->Text();
    TraceLine("Enter " + NameOf(e) + " with text " + Q + text + Q);
    e->EntryText = text;
    if (Deblanked(e->QuorixFormat)) {
        TraceLine("Entered " + NameOf(e) + " Text about to be deblanked " + Q + text + Q);
        // With format "I" the text "  12" is shown as "12"; EntryText keeps the blanks, and an
        // unchanged exit puts them back.
        e->EntryTextNoBlanks = WithoutBlanks(text);
    } else {
        e->EntryTextNoBlanks = e->EntryText;
    }
    e->SelectAllOnClick = true;
    e->SetText(e->EntryTextNoBlanks);
    e->selectAll();
    e->LastGoodText = e->EntryTextNoBlanks;
    e->SavedSelStart = -1;
    e->SavedSelLength = 0;
    e->KeyDownPending = false;
    e->Cancelled = false;
    e->Editing = true;
}

void GetInputClick(QObject* sender)
{
    TMyEdit* e = EditOf(sender, "Click");
    if (!e) return;
    TraceLine("GetInputClick(CLICK)");
    if (e->Editing) {
        // The press of the first click has dropped the selection made on entry, so it is made
        // again once; later clicks just place the caret.
        if (e->SelectAllOnClick) e->selectAll();
        e->SelectAllOnClick = false;
        return;
    }
    QWidget* owner = e->window();
    // The focus leaves the field first, so that a later setFocus on it is a real change and
    // reaches focusInEvent; Qt sends no focus event to a widget that already has the focus.
    SetActiveControl(owner, nullptr);
    TraceLine("CLICK is posting a message...");
    PostWindowMessage(owner, UM_REFOCUS, 0, e);
}

void GetInputExit(QObject* sender)
{
    TMyEdit* e = EditOf(sender, "Exit");
    if (!e) return;
    // Enter and Escape call this routine directly and then move the focus away, which calls it
    // again through OnExit; Editing is false by then, so the command goes out once.
    if (!e->Editing) {
        TraceLine("Exit while NOT editing! " + NameOf(e));
        return;
    }
    if (e->ExitRunning) return;  // the focus left for a box of this very exit
    TraceLine("Exit from " + NameOf(e) + " with text " + Q + e->Text() + Q);

    QPointer<TMyEdit> self(e);
    e->ExitRunning = true;
    e->FocusBackDuringExit = false;
    // However the command ends, this edit is over: a later exit sends nothing.
    struct TEndOfEdit {
        QPointer<TMyEdit>& edit;
        ~TEndOfEdit()
        {
            if (!edit) return;
            edit->Editing = false;
            edit->ExitRunning = false;
        }
    } endOfEdit{self};

    const std::string& f = e->QuorixFormat;
    if (e->Cancelled || (f == "N" && e->Text().empty())) {
        e->SetText(e->EntryText);
    } else {
        if (f != "T" && e->Text().empty()) e->SetText("0");
        // The blanks a key release gave a field that was empty are not the
        // user's text: the field is unchanged.
        const bool onlyFill = f == "T" && e->EntryTextNoBlanks.empty() && e->Text() == kEmptyTextFill;
        if (e->Text() == e->EntryTextNoBlanks || onlyFill) {
            e->SetText(e->EntryText);
        } else if (!e->QuorixCommand.empty()) {
            std::string text = e->Text();
            if (f == "T") {
                // With the substitute in place the text itself holds no blank, and the one after
                // QuorixCommand marks where it begins.
                std::replace(text.begin(), text.end(), ' ', BlankSubstitute);
                e->SetText(text);
            }
            SendCommand(e->QuorixCommand + " " + text);
        } else {
            TraceLine("GetInputExit() -- OK to have null command here??");
        }
    }
    // The command may have closed the window and destroyed the field, so e must not be used from
    // here on.
    if (!self) return;
    const bool focusBack = self->FocusBackDuringExit;
    self->Editing = false;
    self->ExitRunning = false;
    self->FocusBackDuringExit = false;
    self->setCursorPosition(0);  // what the command's fill-in left, from its start
    // A box of the command gave the field its focus back: a new edit begins.
    if (focusBack && self->hasFocus()) GetInputEnter(self);
}

void GetInputKeyDown(QObject* sender, uint16_t& key)
{
    TMyEdit* e = EditOf(sender, "KeyDown");
    if (!e) return;
    // Only the first key down since the last key up takes the snapshot. Holding 9 behind the 5 in
    // an "XX.X" field gives 5999 and more, and the one release goes back to 5, not to 599.
    if (!e->KeyDownPending) {
        e->LastGoodText = e->Text();
        e->SavedSelStart = static_cast<int16_t>(e->SelStart());
        e->SavedSelLength = static_cast<uint16_t>(e->SelLength());
    }
    e->KeyDownPending = true;
    if (key == VK_UP || key == VK_DOWN) {
        QWidget* next = key == VK_UP ? e->QuorixAbove.data() : e->QuorixBelow.data();
        // Moving the focus runs this field's exit, which may send its command, before the
        // neighbour's entry.
        if (next)
            next->setFocus(Qt::OtherFocusReason);
        else
            key = 0;
    }
}

void GetInputKeyPress(QObject* sender, char& key)
{
    TMyEdit* e = EditOf(sender, "KeyPress");
    if (!e) return;
    QPointer<TMyEdit> self(e);
    if (key == EnterChar) {
        key = 0;
        GetInputExit(e);
        if (self) SetActiveControl(self->window(), nullptr);
    } else if (key == EscChar) {
        // Must be set before the exit runs, which reads it to restore the entry text and send
        // nothing.
        e->Cancelled = true;
        GetInputExit(e);
        if (self) SetActiveControl(self->window(), nullptr);
    } else if (!FormatAllowsKey(e->QuorixFormat, key)) {
        MessageBeep(-1);
        key = 0;
    }
}

void KeyUp(QObject* sender, uint16_t& /*key*/)
{
    TMyEdit* e = EditOf(sender, "KeyUp");
    if (!e) return;
    const std::string& f = e->QuorixFormat;
    const std::string text = e->Text();
    if (text.empty()) {
        if (f == "T") {
            // Selected, as "0" is below, so that the next key replaces them.
            e->SetText(kEmptyTextFill);
            e->selectAll();
        } else if (f != "N") {
            e->SetText("0");
            e->selectAll();
        }
    } else {
        bool known = true;
        const bool valid = FormatAcceptsText(f, text, known);
        if (!known) TraceLine("KeyUp() BAD FORMAT for " + NameOf(e) + " !!!!!!!!! ");
        if (!valid) {
            // In an "XX.X" field 99 followed by 9 makes 999, above the limit, so 99 returns with
            // the caret where it was before the key.
            e->SetText(e->LastGoodText);
            e->SetSelection(e->SavedSelStart, e->SavedSelLength);
            MessageBeep(-1);
        }
    }
    e->KeyDownPending = false;
}
