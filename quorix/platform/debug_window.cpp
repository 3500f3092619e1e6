/*
 * Hands out the installed debug output, a memory list until a window is installed. Lines already
 * in memory are not carried over to the window. Both kinds drop their oldest lines beyond the
 * limit.
 */
#include "platform/debug_window.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace {
TFakeDebugOutput memoryOutput;
TDebugOutput* installed = &memoryOutput;
}  // namespace

TDebugOutput& DebugOutputWindow() { return *installed; }
void InstallDebugOutput(TDebugOutput* output) { installed = output ? output : &memoryOutput; }

TDebugOutputWindow::TDebugOutputWindow() : view_(std::make_unique<QPlainTextEdit>())
{
    view_->setWindowTitle(QStringLiteral("Debug Output"));
    view_->setReadOnly(true);
    view_->setMaximumBlockCount(200);
    // Showing it must not take the activation from the window being typed in.
    view_->setAttribute(Qt::WA_ShowWithoutActivating);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->resize(640, 300);
}

TDebugOutputWindow::~TDebugOutputWindow()
{
    // Keeps the global pointer from dangling, but leaves another installed output alone.
    if (installed == this) installed = &memoryOutput;
}

void TDebugOutputWindow::WriteLine(const std::string& line)
{
    // Each byte becomes one Latin-1 character, and Lines converts back the same way.
    view_->appendPlainText(QString::fromLatin1(line.data(), static_cast<int>(line.size())));
    if (!view_->isVisible()) view_->show();
}

// Qt takes a count of zero or less as unlimited, hence the minimum of 1.
void TDebugOutputWindow::SetMaxLines(int lines) { view_->setMaximumBlockCount(lines > 0 ? lines : 1); }

std::vector<std::string> TDebugOutputWindow::Lines() const
{
    std::vector<std::string> lines;
    // An empty document still has one block, which would otherwise come back as an empty line.
    if (view_->document()->isEmpty()) return lines;
    for (QTextBlock b = view_->document()->begin(); b.isValid(); b = b.next())
        lines.push_back(b.text().toLatin1().toStdString());
    return lines;
}

bool TDebugOutputWindow::Visible() const { return view_->isVisible(); }
void TFakeDebugOutput::WriteLine(const std::string& line)
{
    lines_.push_back(line);
    while (static_cast<int>(lines_.size()) > maxLines_) lines_.pop_front();
}

void TFakeDebugOutput::SetMaxLines(int lines)
{
    maxLines_ = lines > 0 ? lines : 1;
    while (static_cast<int>(lines_.size()) > maxLines_) lines_.pop_front();
}
