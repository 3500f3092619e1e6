#include "ui/modal_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "platform/exception_guard.h"

TModalForm::TModalForm(QWidget* owner) : TQuorixForm(owner) {}

int TModalForm::ShowModal()
{
    modalResult_ = mrNone;
    // The window the dialog was opened from takes the activation back when
    // the dialog ends; the window manager would give it to the owner, which
    // may not be that window (the component window's dialogs are the
    // estimate window's).
    const QPointer<QWidget> openedFrom = QApplication::activeWindow();
    running_ = true;
    setWindowModality(Modality);
    if (DialogBorder) setFixedSize(size());
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
    if (modalResult_ == mrNone) {
        QEventLoop loop;
        connect(this, &TModalForm::ModalEnded, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
    }
    running_ = false;
    const bool stillActive = QApplication::activeWindow() == this;
    hide();
    // Unless another window has taken the activation meanwhile.
    if (stillActive && openedFrom && openedFrom != this && openedFrom->isVisible()) {
        openedFrom->raise();
        openedFrom->activateWindow();
    }
    return modalResult_;
}

void TModalForm::SetModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone) emit ModalEnded();
}

void TModalForm::SetDefaultButton(QPushButton* button)
{
    defaultButton_ = button;
    if (button) button->setDefault(true);
}

void TModalForm::SetButtonModalResult(QPushButton* button, int result)
{
    connect(button, &QPushButton::clicked, this, GuardedSlot([this, result](bool) { SetModalResult(result); }));
}

void TModalForm::keyPressEvent(QKeyEvent* event)
{
    Guarded([&] {
        if (event->key() == Qt::Key_Escape) {
            SetModalResult(mrCancel);
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && defaultButton_ &&
            defaultButton_->isEnabled()) {
            defaultButton_->click();
            return;
        }
        TQuorixForm::keyPressEvent(event);
    });
}

void TModalForm::closeEvent(QCloseEvent* event)
{
    if (running_ && modalResult_ == mrNone) SetModalResult(mrCancel);
    TQuorixForm::closeEvent(event);
}

void SetDialogFrame(TModalForm* form, int clientWidth, int clientHeight, bool minimizeBox)
{
    // Customised, so that the desktop offers no maximise box.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    form->setWindowFlags(flags);
    form->DialogBorder = true;
    form->resize(clientWidth, clientHeight);
}
