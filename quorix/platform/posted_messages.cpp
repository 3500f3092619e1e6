/*
 * Sends numbered window messages as Qt events. PostWindowMessage hands them to the installed
 * poster, and the Qt one queues a TWindowMessageEvent for the target; the fake holds them until
 * Deliver queues them in the same way.
 */
#include "platform/posted_messages.h"

#include <QCoreApplication>

namespace {
TQtMessagePoster qtPoster;
TMessagePoster* installed = &qtPoster;
}  // namespace

QEvent::Type WindowMessageType(int message) { return static_cast<QEvent::Type>(QEvent::User + message); }

TWindowMessageEvent::TWindowMessageEvent(int message, intptr_t wParam, QObject* lParam)
    : QEvent(WindowMessageType(message)), message_(message), wParam_(wParam), lParam_(lParam)
{
}

TMessagePoster& MessagePoster() { return *installed; }
void InstallMessagePoster(TMessagePoster* poster) { installed = poster ? poster : &qtPoster; }

void PostWindowMessage(QObject* target, int message, intptr_t wParam, QObject* lParam)
{
    MessagePoster().PostMessage(target, message, wParam, lParam);
}

void TQtMessagePoster::PostMessage(QObject* target, int message, intptr_t wParam, QObject* lParam)
{
    if (!target) return;
    // Must be on the heap: the event queue takes ownership and deletes it.
    QCoreApplication::postEvent(target, new TWindowMessageEvent(message, wParam, lParam));
}

void TFakeMessagePoster::PostMessage(QObject* target, int message, intptr_t wParam, QObject* lParam)
{
    posted.push_back({target, message, wParam, lParam});
}

void TFakeMessagePoster::Deliver()
{
    auto kept = std::move(posted);
    posted.clear();
    // A target destroyed since the message was posted reads null here, and its message is dropped.
    for (auto& p : kept)
        if (p.target) QCoreApplication::postEvent(p.target, new TWindowMessageEvent(p.message, p.wParam, p.lParam));
}
