// What the worksheets of the component window share: their modal run with
// the global that names the open one, their OK, Cancel and Help buttons,
// what they keep at their first activation, Cancel (also Esc and the close
// box) putting it back, and F1.
#pragma once

#include <functional>
#include <memory>

#include "ui/modal_dialog.h"

class QPushButton;
class QWidget;

// Makes the worksheet owned by `owner`, names it in `global` for the modal
// run (so that the fill-in routines refresh it), and releases it; the
// global is nil again afterwards, also after an exception.
template <class Form>
int RunWorksheet(Form*& global, QWidget* owner)
{
    std::unique_ptr<Form> form(new Form(owner));
    struct TClear {
        Form*& global;
        ~TClear() { global = nullptr; }
    } clear{global};
    global = form.get();
    return form->ShowModal();
}

// A push button of a worksheet: no tab stop, pressed by Enter only when it
// is the default.
QPushButton* MakeWorksheetButton(QWidget* form, const char* name, const char* caption, int x, int y, int w = 89);

// The furniture of a worksheet: the client height ends 6 pixels below the
// OK button, the largest size is recorded, scroll bars show only below the
// designed size, the colours are the house's,
// and the help is no longer wanted once the modal run ends.
void SetUpWorksheet(TModalForm* form, QWidget* okButton);

class TWorksheetForm : public TModalForm {
    Q_OBJECT
public:
    TWorksheetForm(QWidget* owner, int helpContext);

    // FormActivate at the first activation only: a box shown by a refused
    // command activates the worksheet again, and what it kept must stay.
    void Activate();
    virtual void FormActivate() = 0;
    // Cancel, Esc and the close box alike, before the worksheet closes.
    virtual void CancelButtonClick() = 0;
    void HelpButtonClick();

    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

protected:
    // OK, Cancel and Help in a row at y, spread over the width; then the
    // furniture.
    void MakeButtons(int y, const char* cancelHint);
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int helpContext_;
    bool activated_ = false;
};

class QRadioButton;
class TMyEdit;

// The group box of the function-point worksheets that chooses where a
// factor comes from: inherited, entered in the edit beside the second
// radio, or derived. Leaving the edit sends its command, then `refresh`
// shows the component again (a refused value leaves it as it was).
struct TSourceGroup {
    QRadioButton* inherit;
    QRadioButton* enter;
    QRadioButton* derive;
    TMyEdit* edit;
};
struct TSourceRadio {
    const char* name;
    const char* caption;
    const char* hint;
};
struct TSourceEdit {
    const char* name;
    const char* command;
    const char* format;
    int length;
    const char* text;
    const char* hint;
    int helpContext;
};
TSourceGroup MakeSourceGroup(QWidget* form, const char* caption, const TSourceRadio (&radios)[3],
                             const TSourceEdit& edit, std::function<void()> refresh);
