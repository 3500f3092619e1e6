// The data-entry field of every window. The field carries its command word
// and input format; six shared routines, bound by each form to the field's
// events, run the input protocol: entry shows the bare text selected, each
// key is filtered by the format, each key release tests the text and puts
// the last good one back, and exit turns a changed text into the command
// line QuorixCommand + " " + text.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QSet>

#include <cstdint>
#include <functional>
#include <string>

#include "command/startup.h"  // BlankSubstitute

inline constexpr char EnterChar = 13;
inline constexpr char EscChar = 27;

inline constexpr uint16_t VK_UP = 38;
inline constexpr uint16_t VK_DOWN = 40;

class TMyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMyEdit(QWidget* parent = nullptr);

    std::string QuorixCommand;  // at most 80 characters
    std::string QuorixFormat;   // at most 10 characters
    QPointer<QWidget> QuorixAbove;
    QPointer<QWidget> QuorixBelow;

    // The events a form binds (BindInputRoutines binds the shared routines).
    std::function<void(QObject* sender)> OnEnter;
    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender)> OnExit;
    std::function<void(QObject* sender, uint16_t& key)> OnKeyDown;
    std::function<void(QObject* sender, char& key)> OnKeyPress;
    std::function<void(QObject* sender, uint16_t& key)> OnKeyUp;

    // The text as the command layer sees it (one byte a character).
    std::string Text() const;
    void SetText(const std::string& text);
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int start, int length);

    bool IsEditing() const { return Editing; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    friend void GetInputEnter(QObject* sender);
    friend void GetInputClick(QObject* sender);
    friend void GetInputExit(QObject* sender);
    friend void GetInputKeyDown(QObject* sender, uint16_t& key);
    friend void GetInputKeyPress(QObject* sender, char& key);
    friend void KeyUp(QObject* sender, uint16_t& key);

    bool SelectAllOnClick = false;
    std::string EntryText;
    std::string EntryTextNoBlanks;
    std::string LastGoodText;
    int16_t SavedSelStart = 1;
    uint16_t SavedSelLength = 0;
    bool KeyDownPending = false;
    bool Cancelled = false;
    bool Editing = false;
    // The exit is running (its command may open a box, whose focus changes
    // must not end the edit a second time), and the focus came back to the
    // field meanwhile.
    bool ExitRunning = false;
    bool FocusBackDuringExit = false;
    // Keys pressed while this field had the focus: a release is the key-up
    // of this field only when its press was, not when the press moved the
    // focus here (Tab) or happened in another window.
    QSet<int> PressedKeys;
};

// Binds the six events of the field to the six shared routines, as the
// forms do.
void BindInputRoutines(TMyEdit* edit);

void GetInputEnter(QObject* sender);
void GetInputClick(QObject* sender);
void GetInputExit(QObject* sender);
void GetInputKeyDown(QObject* sender, uint16_t& key);
void GetInputKeyPress(QObject* sender, char& key);
void KeyUp(QObject* sender, uint16_t& key);

// The format's row: does it let the character through?
bool FormatAllowsKey(const std::string& format, char key);
// The key-release test of a non-empty text.
bool FormatAcceptsText(const std::string& format, const std::string& text, bool& knownFormat);
