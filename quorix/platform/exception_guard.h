// The application's exception handler and the guards that lead to it.
//
// Qt must never see an exception: every event handler and slot of ours runs
// its body through Guarded, which hands whatever escapes to the installed
// handler. The handler is the application's (the estimate window installs
// it); until then a plain error box shows the message.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <string>
#include <utility>

using TExceptionHandler = std::function<void(const std::string& message)>;

// nullptr puts the plain error box back.
void InstallExceptionHandler(TExceptionHandler handler);
// Calls the handler; anything it throws is swallowed.
void HandleException(const std::string& message) noexcept;
// The message of the exception being handled ("Unknown exception." for a non-standard one).
std::string CurrentExceptionMessage();

template <class F>
void Guarded(F&& body) noexcept
{
    try {
        std::forward<F>(body)();
    } catch (...) {
        std::string message;
        try {
            message = CurrentExceptionMessage();
        } catch (...) {
        }
        HandleException(message);
    }
}

// A Guarded body that answers a value; `otherwise` when it threw.
template <class R, class F>
R GuardedValue(R otherwise, F&& body) noexcept
{
    R result = otherwise;
    Guarded([&] { result = std::forward<F>(body)(); });
    return result;
}

// Wraps a slot so that it runs Guarded, for connect().
template <class F>
auto GuardedSlot(F slot)
{
    return [slot = std::move(slot)](auto&&... args) mutable {
        Guarded([&] { slot(std::forward<decltype(args)>(args)...); });
    };
}

// The application object. Its notify is only the last net behind the
// guards of the handlers themselves.
class TQuorixApplication : public QApplication {
public:
    TQuorixApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
