/*
 * Shows topics from a help file in a text browser, through an installed engine that is silent by
 * default. SetHelpFile only notes the name; the first request for a topic, the contents or the
 * index reads and parses the file, and later ones use the parsed list. Topics are found by their
 * context number, both from callers and from the index's links.
 */
#include "platform/help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QUrl>

#include <fstream>
#include <sstream>

namespace {
TFakeHelpEngine silentHelp;  // until the program installs its viewer
THelpEngine* installed = &silentHelp;

// The folder of the program's own files: share/quorix beside the program's
// bin/, in the build folder as in an install.
QString ProgramDataFolder()
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(QX_DATA_FROM_BIN)));
}
}  // namespace

THelpEngine& HelpEngine() { return *installed; }
void InstallHelpEngine(THelpEngine* engine) { installed = engine ? engine : &silentHelp; }

std::vector<THelpTopic> ParseHelpFile(const std::string& text)
{
    std::vector<THelpTopic> topics;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The file is read in binary mode, so CRLF line ends still carry their carriage return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("@@", 0) == 0) {
            std::istringstream head(line.substr(2));
            THelpTopic topic;
            // "@@120 Saving files" starts a topic with context 120 and title "Saving files".
            // Without a number after the marks, the line counts as ordinary text.
            if (head >> topic.context) {
                std::getline(head >> std::ws, topic.title);
                topics.push_back(topic);
                continue;
            }
        }
        // Text before the first heading belongs to no topic and is dropped.
        if (!topics.empty()) {
            topics.back().text += line + "\n";
        }
    }
    // Removes blank lines at the end of each topic; those inside it stay.
    for (auto& t : topics)
        while (!t.text.empty() && t.text.back() == '\n') t.text.pop_back();
    return topics;
}

THelpViewer::THelpViewer() : view_(std::make_unique<QTextBrowser>())
{
    view_->setWindowTitle(QStringLiteral("Quorix Help"));
    // The topics align their tables with blanks.
    QFont face(QStringLiteral("Liberation Mono"), 10);
    face.setStyleHint(QFont::Monospace);
    view_->setFont(face);
    view_->resize(640, 480);
    // The index's links lead to topics of this file, never out of it.
    view_->setOpenLinks(false);
    // With opening of links switched off, the browser only reports the click. The fragment "#120"
    // is read as context 120, and a link without a number does nothing.
    QObject::connect(view_.get(), &QTextBrowser::anchorClicked, view_.get(), [this](const QUrl& url) {
        bool ok = false;
        const int32_t context = url.fragment().toInt(&ok);
        if (ok) ShowContext(context);
    });
}

THelpViewer::~THelpViewer()
{
    // The global pointer must not outlive this viewer; a different installed engine stays.
    if (installed == this) installed = &silentHelp;
}

void THelpViewer::SetHelpFile(const std::string& fileName)
{
    fileName_ = fileName;
    loaded_ = false;
    topics_.clear();
}

bool THelpViewer::Load()
{
    if (loaded_) return !topics_.empty();
    // Set before the file is opened, so a failed read is not tried again until SetHelpFile is
    // called.
    loaded_ = true;
    QString path = QString::fromStdString(fileName_);
    // The name is tried as given first, then its last part alone in the program's data folder.
    if (!QFileInfo::exists(path))
        path = QDir(ProgramDataFolder()).filePath(QFileInfo(path).fileName());
    std::ifstream in(path.toStdString(), std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    topics_ = ParseHelpFile(text.str());
    return !topics_.empty();
}

void THelpViewer::Show(const std::string& title, const std::string& text)
{
    // Plain text, without the look of the index's link it may replace.
    view_->clear();
    view_->setCurrentCharFormat(QTextCharFormat());
    view_->setPlainText(QString::fromStdString(title + "\n\n" + text));
    view_->show();
    view_->raise();
}

void THelpViewer::ShowContext(int32_t context)
{
    if (!Load()) {
        Show("Help", "The help file " + fileName_ + " was not found.");
        return;
    }
    // When a context number occurs twice, the first topic in the file wins.
    for (const auto& t : topics_)
        if (t.context == context) {
            Show(t.title, t.text);
            return;
        }
    Show("Help", "There is no help on this topic (" + std::to_string(context) + ").");
}

void THelpViewer::ShowContents()
{
    if (!Load()) {
        Show("Help", "The help file " + fileName_ + " was not found.");
        return;
    }
    // The first topic serves as the contents page; Load returned true, so the list is not empty.
    Show(topics_.front().title, topics_.front().text);
}

void THelpViewer::ShowIndex()
{
    if (!Load()) {
        Show("Help", "The help file " + fileName_ + " was not found.");
        return;
    }
    // Each topic becomes a link with its context as the fragment, and its title is escaped so that
    // "<" or "&" shows as written.
    QString html = QStringLiteral("<p><b>Search for Help on</b></p><p>Choose a topic:</p>");
    for (const auto& t : topics_)
        html += QStringLiteral("<a href=\"#%1\">%2</a><br>")
                    .arg(t.context)
                    .arg(QString::fromStdString(t.title).toHtmlEscaped());
    view_->setHtml(html);
    view_->show();
    view_->raise();
}

void THelpViewer::ChooseIndexEntry(int32_t context)
{
    // Emits the browser's own signal, so the choice takes the same path as a real click.
    emit view_->anchorClicked(QUrl(QStringLiteral("#%1").arg(context)));
}

// Only hides the window; the loaded topics remain for the next request.
void THelpViewer::Quit() { view_->hide(); }

std::string THelpViewer::ShownText() const { return view_->toPlainText().toStdString(); }
bool THelpViewer::Visible() const { return view_->isVisible(); }
