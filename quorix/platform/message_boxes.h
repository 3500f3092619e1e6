// Message boxes. Tests install TFakeMessageBoxes, which records every box
// and answers at once, so no test ever waits on a modal box.
#pragma once

#include <deque>
#include <string>
#include <vector>

// Plain: no icon, the application's name as caption.
enum class TMsgDlgType { Warning, Error, Information, Confirmation, Plain };

// Buttons, combined with |; also the modal results.
enum TMsgDlgButton : int { mbNone = 0, mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8 };

class TMessageBoxes {
public:
    virtual ~TMessageBoxes() = default;
    // Shows the text modally with the type's caption ("Warning", "Error",
    // "Information", "Confirm") and answers the button chosen (mbCancel when
    // the box was closed otherwise and offered Cancel, else the first button).
    virtual int MessageDlg(const std::string& text, TMsgDlgType type, int buttons) = 0;
};

// The installed boxes; the Qt ones until another is installed.
TMessageBoxes& MessageBoxes();
// nullptr puts the Qt ones back. The caller keeps ownership.
void InstallMessageBoxes(TMessageBoxes* boxes);

// Caption of a box of the type.
const char* MsgDlgCaption(TMsgDlgType type);

class TQtMessageBoxes : public TMessageBoxes {
public:
    int MessageDlg(const std::string& text, TMsgDlgType type, int buttons) override;
};

class TFakeMessageBoxes : public TMessageBoxes {
public:
    struct TBox {
        std::string text;
        TMsgDlgType type;
        int buttons;
    };
    int MessageDlg(const std::string& text, TMsgDlgType type, int buttons) override;

    std::vector<TBox> shown;
    std::deque<int> answers;  // next answers; empty: the first button offered
    bool throwOnShow = false;  // showing fails (a box that cannot be made)
};
