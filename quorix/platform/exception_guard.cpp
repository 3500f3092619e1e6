/*
 * Keeps one replaceable handler and brings escaped exceptions to it as text, or to an error box
 * when the handler is empty.
 */
#include "platform/exception_guard.h"

#include "platform/message_boxes.h"

namespace {
TExceptionHandler& Handler()
{
    // Created on first use, so it does not depend on the initialization order of other globals.
    static TExceptionHandler handler;
    return handler;
}
}  // namespace

void InstallExceptionHandler(TExceptionHandler handler) { Handler() = std::move(handler); }

void HandleException(const std::string& message) noexcept
{
    try {
        if (Handler())
            Handler()(message);
        else
            MessageBoxes().MessageDlg(message, TMsgDlgType::Error, mbOK);
    } catch (...) {
        // Nothing is left to show it with.
    }
}

std::string CurrentExceptionMessage()
{
    try {
        // Rethrows the current exception to find its type; outside a catch block this would end
        // the program.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception.";
    }
}

TQuorixApplication::TQuorixApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TQuorixApplication::notify(QObject* receiver, QEvent* event)
{
    // An event whose handling threw is reported as not handled.
    return GuardedValue(false, [&] { return QApplication::notify(receiver, event); });
}
