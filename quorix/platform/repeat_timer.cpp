/*
 * Calls one routine at an interval, driven by a QTimer or, in the fake, by time that Advance
 * counts by hand. The Qt timer belongs to the application object and is watched through a
 * QPointer, so once it is gone the interval and enable calls do nothing.
 */
#include "platform/repeat_timer.h"

#include "platform/exception_guard.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

TQtRepeatTimer::TQtRepeatTimer() : timer_(new QTimer(QCoreApplication::instance()))
{
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
        Guarded([this] {
            if (onTimer_) onTimer_();
        });
    });
}

TQtRepeatTimer::~TQtRepeatTimer() { delete timer_.data(); }  // gone already when the application was

void TQtRepeatTimer::SetOnTimer(std::function<void()> onTimer) { onTimer_ = std::move(onTimer); }
void TQtRepeatTimer::SetInterval(int milliseconds)
{
    if (timer_) timer_->setInterval(milliseconds);
}
int TQtRepeatTimer::Interval() const { return timer_ ? timer_->interval() : 0; }

void TQtRepeatTimer::SetEnabled(bool enabled)
{
    if (!timer_) return;
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

bool TQtRepeatTimer::Enabled() const { return timer_ && timer_->isActive(); }

void TFakeRepeatTimer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    elapsed_ = 0;
}

void TFakeRepeatTimer::Tick()
{
    if (!enabled_) return;
    elapsed_ = 0;
    // As the real timer's tick: what escapes goes to the exception handler.
    Guarded([this] {
        if (onTimer_) onTimer_();
    });
}

void TFakeRepeatTimer::Advance(int milliseconds)
{
    while (milliseconds > 0 && enabled_) {
        // With a zero interval the step would be 0 and the loop would never end.
        if (interval_ <= 0) interval_ = 1;
        // With an interval of 400, Advance(1000) ticks at 400 and 800 and leaves 200 elapsed for
        // the next call.
        const int step = std::min(milliseconds, interval_ - elapsed_);
        elapsed_ += step;
        milliseconds -= step;
        if (elapsed_ >= interval_) Tick();
    }
}
