// The house style of the windows and their shared behaviour: the common
// fonts, colours by control class, the grey of disabled text, the hint
// colour, the largest window size, Ctrl+P, committing the field being
// edited, the private window messages and the application's exception
// handler.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QKeyEvent;
class QScrollArea;
class TMyComboBox;
class TWindowMessageEvent;

// Private window messages, posted by a window to itself.
inline constexpr int UM_REFOCUS = 1125;
inline constexpr int UM_EWACTIVATE = 1126;
inline constexpr int UM_EWDEACTIVATE = 1127;
inline constexpr int UM_CWACTIVATE = 1225;
inline constexpr int UM_CWDEACTIVATE = 1226;

// Arial, bold, 12 pixels; the fields' Courier New, bold, 13 pixels.
QFont HouseFont();
QFont EditFont();

// The fixed grey (128, 128, 128).
QColor FixedGray();

// The application's hint colour as it was at start-up.
extern QColor DefaultHintColor;

enum class TPrintScale { FitToPage, Proportional };

// The document title of a printed window: its caption, and the current
// estimate's name when the caption does not hold it. Without a printer it
// names the PDF file too.
std::string PrintTitle(const std::string& caption);

class TPrinter;
// After a document (`what`: "window", "report") was printed or not: an error
// box when the printer could not be opened (none when the user kept a file
// the PDF would have replaced), an information box with the PDF file it went
// to where there is no printer.
void TellPrintOutcome(TPrinter& printer, bool printed, const std::string& what);

// Base of every window of the program: key preview (the form sees
// character keys before its controls), Ctrl+P, the largest size, and the
// private window messages.
class TQuorixForm : public QWidget {
    Q_OBJECT
public:
    explicit TQuorixForm(QWidget* owner = nullptr, Qt::WindowFlags flags = Qt::Window);

    TPrintScale PrintScale = TPrintScale::Proportional;
    bool KeyPreview = true;
    // The largest size the user may drag the window to, frame included;
    // 0 or less: no limit. ApplyMaxTrackSize puts it in force.
    int16_t MaxTrackWidth = 0;
    int16_t MaxTrackHeight = 0;
    void ApplyMaxTrackSize();

    // Character keys before the focused control; setting the key to 0 drops
    // it. Ctrl+P (16) prints the window.
    virtual void FormKeyPress(char& key);
    // Prints the window's picture on one page, scaled by PrintScale.
    void PrintForm();

    // Scroll bars where the window is made smaller than its client size now
    // (the designed one), none at that size: the controls move into a
    // scroll box whose area keeps that size. A menu bar stays above it.
    void SetScrollRanges();
    // The scroll box; nullptr before SetScrollRanges.
    QScrollArea* ScrollBox() const { return scrollBox_; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A posted window message arrived (TWindowMessageEvent).
    virtual void WindowMessage(const TWindowMessageEvent& message);

private:
    QScrollArea* scrollBox_ = nullptr;
};

// ActiveControl := control. nullptr: no control has the focus; the form
// itself holds it, so that activating the window begins no edit.
void SetActiveControl(QWidget* form, QWidget* control);
// The field that was entered and not yet left, when it is a TMyEdit of the form.
// Leaving it sends its pending value; the second clearing takes the focus
// away again should that have given it back.
void CommitActiveInput(QWidget* form);

// The character of a key event as the character keys give it: printable
// characters, Backspace 8, Enter 13, Esc 27, Ctrl+letter 1..26. False for
// keys that give none (arrows, Delete, function keys, lone modifiers).
bool CharOfKeyEvent(const QKeyEvent& event, char& key);
// The virtual-key code of a key event (38 Up, 40 Down, ...); 0 for none.
uint16_t VirtualKeyOf(const QKeyEvent& event);

void SetFormColors(QWidget* form);
QColor GrayTextColor();
void ShowComboEnabled(TMyComboBox* combo);
// Hints: DefaultHintColor under black window text, else the fixed grey.
void ApplyHintColorRule();
// The system colours changed: the hint rule, then SetFormColors on every
// window of the application and every window the main form owns.
void SysColorChange(QWidget* mainForm);

// Places the window in the middle of the screen, as the house style has it.
void CentreOnScreen(QWidget* window);

// Window size convention: the client height ends `margin` pixels below the
// lowest control; a sizable window then records its largest size.
void FitClientHeight(QWidget* form, const QWidget* lowestControl, int margin);
void RecordMaxTrackSize(TQuorixForm* form);

// The application's exception handler: a trace line, then the message in
// an error box; when even the box fails, the sign windows turn yellow.
void AppException(const std::string& message);
void SetExceptionSignWindows(std::vector<QPointer<QWidget>> windows);
// Makes AppException the handler of every guarded event.
void InstallAppException();
