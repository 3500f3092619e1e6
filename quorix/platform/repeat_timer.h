// A timer that calls one routine at an interval while enabled (the shared
// timer of the auto-repeating buttons). Tests install TFakeRepeatTimer and
// make it tick by hand, so no test waits on the clock.
#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QTimer>

class TRepeatTimer {
public:
    virtual ~TRepeatTimer() = default;
    virtual void SetOnTimer(std::function<void()> onTimer) = 0;
    virtual void SetInterval(int milliseconds) = 0;
    virtual int Interval() const = 0;
    // Enabling (re)starts the interval.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
};

class TQtRepeatTimer : public TRepeatTimer {
public:
    TQtRepeatTimer();
    ~TQtRepeatTimer() override;
    void SetOnTimer(std::function<void()> onTimer) override;
    void SetInterval(int milliseconds) override;
    int Interval() const override;
    void SetEnabled(bool enabled) override;
    bool Enabled() const override;

private:
    QPointer<QTimer> timer_;  // a child of the application object
    std::function<void()> onTimer_;
};

class TFakeRepeatTimer : public TRepeatTimer {
public:
    void SetOnTimer(std::function<void()> onTimer) override { onTimer_ = std::move(onTimer); }
    void SetInterval(int milliseconds) override { interval_ = milliseconds; }
    int Interval() const override { return interval_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }

    // Lets `milliseconds` pass: each full interval that elapses while the
    // timer is enabled calls the routine (which may change the interval).
    void Advance(int milliseconds);
    // Calls the routine once, as one tick, when enabled.
    void Tick();

private:
    std::function<void()> onTimer_;
    int interval_ = 1000;
    bool enabled_ = false;
    int elapsed_ = 0;  // since the last tick or start
};
