// Posted window messages: each private message number is its own event
// type, posted to the window with the event queue, so it runs after the
// event that posted it has finished. The object of LParam is watched: when
// it is gone before the message arrives, LParam reads nullptr.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <vector>

// The event type of a window message number (QEvent::User + the number).
QEvent::Type WindowMessageType(int message);

class TWindowMessageEvent : public QEvent {
public:
    TWindowMessageEvent(int message, intptr_t wParam, QObject* lParam);
    int Message() const { return message_; }
    intptr_t WParam() const { return wParam_; }
    QObject* LParam() const { return lParam_.data(); }

private:
    int message_;
    intptr_t wParam_;
    QPointer<QObject> lParam_;
};

class TMessagePoster {
public:
    virtual ~TMessagePoster() = default;
    virtual void PostMessage(QObject* target, int message, intptr_t wParam, QObject* lParam) = 0;
};

TMessagePoster& MessagePoster();
void InstallMessagePoster(TMessagePoster* poster);
// Shorthand for MessagePoster().PostMessage(...).
void PostWindowMessage(QObject* target, int message, intptr_t wParam, QObject* lParam);

class TQtMessagePoster : public TMessagePoster {
public:
    void PostMessage(QObject* target, int message, intptr_t wParam, QObject* lParam) override;
};

// Keeps what was posted until Deliver hands it to the event queue.
class TFakeMessagePoster : public TMessagePoster {
public:
    struct TPosted {
        QPointer<QObject> target;
        int message;
        intptr_t wParam;
        QPointer<QObject> lParam;
    };
    void PostMessage(QObject* target, int message, intptr_t wParam, QObject* lParam) override;
    // Posts the kept messages for real and forgets them.
    void Deliver();

    std::vector<TPosted> posted;
};
