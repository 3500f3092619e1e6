// A speed button that repeats its click while it is held: the press arms
// the one timer that all such buttons share, the first repeat comes after
// 400 ms, then one every 100 ms while the button stays pressed under the
// mouse; the release over the button adds the ordinary click.
#pragma once

#include "platform/repeat_timer.h"
#include "platform/speed_button.h"

class TMyTimerSpeedButton : public TSpeedButton {
    Q_OBJECT
public:
    explicit TMyTimerSpeedButton(QWidget* parent = nullptr);
    ~TMyTimerSpeedButton() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The shared timer; nullptr before CreateRepeatTimer.
extern TRepeatTimer* RepeatTimer;
// Makes the Qt timer, owned by the application (once; after the application object).
void CreateRepeatTimer();
// Puts another timer in its place (tests: a TFakeRepeatTimer). The caller keeps ownership.
void InstallRepeatTimer(TRepeatTimer* timer);
// One tick for the button that armed the timer.
void RepeatTimerTick(TMyTimerSpeedButton* button);
