/*
 * Runs the click repetition of TMyTimerSpeedButton through one shared timer. A left press points
 * the timer's callback at the pressed button and starts it, a tick clicks that button while it is
 * held, and the release stops the timer. armedBy remembers the last button that armed it, so a
 * button being destroyed disarms the timer only when it was the one.
 */
#include "ui/controls/repeat_speed_button.h"

#include "platform/exception_guard.h"

#include <QMouseEvent>
#include <QPointer>

#include <memory>

TRepeatTimer* RepeatTimer = nullptr;

namespace {
std::unique_ptr<TQtRepeatTimer> qtTimer;
TMyTimerSpeedButton* armedBy = nullptr;
}  // namespace

void CreateRepeatTimer()
{
    if (!qtTimer) qtTimer = std::make_unique<TQtRepeatTimer>();
    RepeatTimer = qtTimer.get();
}

void InstallRepeatTimer(TRepeatTimer* timer)
{
    armedBy = nullptr;
    RepeatTimer = timer;
}

void RepeatTimerTick(TMyTimerSpeedButton* button)
{
    if (!RepeatTimer) return;
    // The press set 400 ms; the first tick shortens the wait to 100, whether or not it clicks.
    RepeatTimer->SetInterval(100);
    if (!button || !button->StateDown() || !button->HoldsCapture()) return;
    try {
        button->Click();
    } catch (...) {
        RepeatTimer->SetEnabled(false);
        throw;  // on to the application's exception handler
    }
}

TMyTimerSpeedButton::TMyTimerSpeedButton(QWidget* parent) : TSpeedButton(parent) {}

TMyTimerSpeedButton::~TMyTimerSpeedButton()
{
    if (armedBy == this && RepeatTimer) {
        RepeatTimer->SetEnabled(false);
        RepeatTimer->SetOnTimer(nullptr);
        armedBy = nullptr;
    }
}

void TMyTimerSpeedButton::mousePressEvent(QMouseEvent* event)
{
    TSpeedButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    try {
        if (!RepeatTimer) CreateRepeatTimer();
        // The pointer turns null when the button is destroyed, and RepeatTimerTick then returns
        // without a click.
        QPointer<TMyTimerSpeedButton> self(this);
        RepeatTimer->SetOnTimer([self] { RepeatTimerTick(self.data()); });
        RepeatTimer->SetInterval(400);
        RepeatTimer->SetEnabled(true);
        armedBy = this;
    } catch (...) {
        // The button still clicks on release.
    }
}

void TMyTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    TSpeedButton::mouseReleaseEvent(event);
    if (RepeatTimer) RepeatTimer->SetEnabled(false);
}
