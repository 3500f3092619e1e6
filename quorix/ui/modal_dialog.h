// A window of the program run as a modal dialog: ShowModal shows it over
// its owner and returns once a modal result is set (a button with a modal
// result, Enter on the default button, Esc or the close box for Cancel).
#pragma once

#include "ui/controls/form_look.h"

class QPushButton;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TModalForm : public TQuorixForm {
    Q_OBJECT
public:
    explicit TModalForm(QWidget* owner = nullptr);

    // Runs the window modally, centred on the screen; the modal result.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    // A result other than mrNone ends the modal run.
    void SetModalResult(int result);

    // The button that Enter presses.
    void SetDefaultButton(QPushButton* button);
    // The button gives the result when clicked (after its own handlers).
    void SetButtonModalResult(QPushButton* button, int result);

    // A dialog border: the window keeps its size (SetDialogFrame sets it).
    bool DialogBorder = false;
    // What the modal run blocks: every other window of the program, or only
    // its owner and the windows the owner owns.
    Qt::WindowModality Modality = Qt::ApplicationModal;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

signals:
    void ModalEnded();

private:
    int modalResult_ = mrNone;
    bool running_ = false;
    QPushButton* defaultButton_ = nullptr;
};

// A dialog border with the system menu and, when asked, the minimise box,
// and the client size as designed (the window size convention then fits its
// height; the window keeps that size while it shows).
void SetDialogFrame(TModalForm* form, int clientWidth, int clientHeight, bool minimizeBox);
