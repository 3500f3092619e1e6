/*
 * Checks the platform services one by one: the free memory meter, help file parsing and the help
 * viewer, the debug window, posted window messages, exception guards, message boxes and printing.
 * Tests that need a fake service or handler put it in through an Install function and hand back
 * nullptr before they end, because the installed object or its captured data is a local that dies
 * with the test. Files go into a QTemporaryDir, and the PDF fixture also makes that folder the
 * current one and restores the former one afterwards.
 */
#include "platform/debug_window.h"
#include "platform/exception_guard.h"
#include "platform/free_resources.h"
#include "platform/help_viewer.h"
#include "platform/message_boxes.h"
#include "platform/posted_messages.h"
#include "platform/printer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

TEST(ResourcesTest, ShareOfAvailableMemory)
{
    // The percentage is cut, not rounded: 1500000 of 16000000 is 9.375 and gives 9, while 1600000
    // gives exactly 10. The two lines may come in either order. When a figure is absent or
    // unreadable the answer is 100, so missing data cannot look like a shortage.
    struct Case {
        const char* meminfo;
        int percent;
    } const cases[] = {
        {"MemTotal:       16000000 kB\nMemFree:  100 kB\nMemAvailable:    1500000 kB\n", 9},
        {"MemTotal:       16000000 kB\nMemAvailable:    1600000 kB\n", 10},
        {"MemAvailable:  1000 kB\nMemTotal:  1000 kB\n", 100},
        {"MemTotal:  1000 kB\n", 100},         // no figure to warn about
        {"MemTotal:  x kB\nMemAvailable: 5 kB\n", 100},
        {"", 100},
    };
    for (const auto& c : cases) EXPECT_EQ(AvailableMemoryPercent(c.meminfo), c.percent) << c.meminfo;
}

TEST(ResourcesTest, MeterReadsItsFile)
{
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("meminfo").toStdString();
    std::ofstream(path) << "MemTotal: 200 kB\nMemAvailable: 50 kB\n";
    // 50 of 200 kB is 25 %. A file that does not exist reads like an empty text and gives 100.
    EXPECT_EQ(TMemInfoMeter(path).FreeSystemResourcesPercent(), 25);
    EXPECT_EQ(TMemInfoMeter(path + ".none").FreeSystemResourcesPercent(), 100);
    // Without a path the figure depends on the machine that runs the test, so just its bounds can
    // be checked.
    const int real = TMemInfoMeter().FreeSystemResourcesPercent();
    EXPECT_GE(real, 0);
    EXPECT_LE(real, 100);
}

TEST(HelpTest, TopicsOfTheHelpFile)
{
    // A topic starts at a line of "@@", a number and a title, and its text runs up to the next
    // such line. The carriage return and the blank line at the end of a topic are dropped. A "@@"
    // line without a number opens no topic and stays in the text of the one before.
    const auto topics = ParseHelpFile("@@ 1 Contents\r\nQuorix help.\n\n@@ 1001 ACAP\nAnalyst capability.\nSecond line.\n"
                                      "@@ x not a topic\n");
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics[0].context, 1);
    EXPECT_EQ(topics[0].title, "Contents");
    EXPECT_EQ(topics[0].text, "Quorix help.");
    EXPECT_EQ(topics[1].context, 1001);
    EXPECT_EQ(topics[1].title, "ACAP");
    EXPECT_EQ(topics[1].text, "Analyst capability.\nSecond line.\n@@ x not a topic");
}

TEST(HelpTest, ViewerOpensTheTopicAsked)
{
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("quorix.HLP").toStdString();
    std::ofstream(path) << "@@ 1 Contents\nAll topics.\n@@ 30600 Function Point Adjustment\nThe fourteen factors.\n";
    THelpViewer viewer;
    viewer.SetHelpFile(path);
    viewer.ShowContext(30600);
    EXPECT_TRUE(viewer.Visible());
    EXPECT_EQ(viewer.ShownText(), "Function Point Adjustment\n\nThe fourteen factors.");
    // No topic 77 is in the file, so the viewer replaces the former text with a notice that names
    // the number.
    viewer.ShowContext(77);
    EXPECT_EQ(viewer.ShownText(), "Help\n\nThere is no help on this topic (77).");
    viewer.ShowContents();
    EXPECT_EQ(viewer.ShownText(), "Contents\n\nAll topics.");
    viewer.Quit();
    EXPECT_FALSE(viewer.Visible());

    // Context 1 exists in the first file, so this also shows that naming another file discards the
    // topics read before. Were they kept, "Contents" would appear instead of the notice.
    viewer.SetHelpFile(path + ".gone");
    viewer.ShowContext(1);
    EXPECT_EQ(viewer.ShownText(), "Help\n\nThe help file " + path + ".gone was not found.");
}

TEST(HelpTest, TheIndexListsEveryTopicAndLeadsToTheOneChosen)
{
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("quorix.HLP").toStdString();
    // The last title holds <, > and &, which would be lost or altered if the index put it into
    // rich text unescaped.
    std::ofstream(path) << "@@ 14001 Contents\nAll topics.\n@@ 1 The command language\nEach command is one line.\n"
                           "@@ 68 Help on <commands> & topics\nHELP opens no help.\n";
    THelpViewer viewer;
    viewer.SetHelpFile(path);
    viewer.ShowIndex();
    EXPECT_TRUE(viewer.Visible());
    const std::string index = viewer.ShownText();
    for (const char* title : {"Contents", "The command language", "Help on <commands> & topics"})
        EXPECT_NE(index.find(title), std::string::npos) << title;
    // The argument is the context number of a topic, not its row: 1 picks the second entry and 68
    // the third. Choosing replaces the index with the topic, so the index is opened again before
    // the next choice.
    viewer.ChooseIndexEntry(1);
    EXPECT_EQ(viewer.ShownText(), "The command language\n\nEach command is one line.");
    viewer.ShowIndex();
    viewer.ChooseIndexEntry(68);
    EXPECT_EQ(viewer.ShownText(), "Help on <commands> & topics\n\nHELP opens no help.");
}

TEST(DebugWindowTest, KeepsTheLast200Lines)
{
    TDebugOutputWindow window;
    EXPECT_FALSE(window.Visible());
    for (int i = 1; i <= 250; ++i) window.WriteLine("line " + std::to_string(i));
    const auto lines = window.Lines();
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines.front(), "line 51");
    EXPECT_EQ(lines.back(), "line 250");
    EXPECT_TRUE(window.Visible());

    // The fake keeps the same limit of 200, so a test that uses it sees the same lines as the real
    // window would hold.
    TFakeDebugOutput fake;
    for (int i = 1; i <= 250; ++i) fake.WriteLine(std::to_string(i));
    EXPECT_EQ(fake.Lines().size(), 200u);
    EXPECT_EQ(fake.Lines().front(), "51");
}

// Records the message number and LParam of the window messages it receives, in order of arrival.
// Other events go on to QObject, so ordinary Qt handling still works.
class Receiver : public QObject {
public:
    bool event(QEvent* e) override
    {
        // The cast recognises a message by its class, since different messages have different Qt
        // event types and a test for one type number would miss the others.
        if (auto* m = dynamic_cast<TWindowMessageEvent*>(e)) {
            got.push_back({m->Message(), m->LParam()});
            return true;
        }
        return QObject::event(e);
    }
    std::vector<std::pair<int, QObject*>> got;
};

TEST(PostMessageTest, PostedMessagesArriveFromTheQueue)
{
    Receiver target;
    QObject payload;
    auto* doomed = new QObject;
    PostWindowMessage(&target, 1125, 0, &payload);
    PostWindowMessage(&target, 1126, 0, doomed);
    EXPECT_TRUE(target.got.empty());  // posted, not sent
    // The payload dies between posting and delivery. Its message must still arrive, but with
    // nullptr in place of the pointer to the deleted object.
    delete doomed;
    QApplication::processEvents();
    const std::vector<std::pair<int, QObject*>> want = {{1125, &payload}, {1126, nullptr}};
    EXPECT_EQ(target.got, want);
    EXPECT_NE(WindowMessageType(1125), WindowMessageType(1126));
}

TEST(PostMessageTest, FakePosterHoldsMessagesUntilDelivered)
{
    TFakeMessagePoster fake;
    InstallMessagePoster(&fake);
    Receiver target;
    PostWindowMessage(&target, 1225, 7, nullptr);
    // Taken out before the first ASSERT, which would leave the test early and keep a pointer to
    // the dead fake installed. The messages the fake already holds are unaffected.
    InstallMessagePoster(nullptr);
    ASSERT_EQ(fake.posted.size(), 1u);
    EXPECT_EQ(fake.posted[0].wParam, 7);
    // Running the queue before Deliver proves that the fake passed nothing on to Qt by itself.
    QApplication::processEvents();
    EXPECT_TRUE(target.got.empty());
    fake.Deliver();
    QApplication::processEvents();
    EXPECT_EQ(target.got.size(), 1u);
}

TEST(GuardTest, EscapingExceptionsReachTheHandler)
{
    // A standard exception reports its what() text and any other thrown value "Unknown
    // exception.". GuardedValue reports in the same way and then returns its first argument as the
    // fallback, so the throwing call gives 5 and the other one its own 6.
    std::vector<std::string> shown;
    InstallExceptionHandler([&](const std::string& m) { shown.push_back(m); });
    Guarded([] { throw std::runtime_error("Range check error"); });
    Guarded([] { throw 3; });
    EXPECT_EQ(GuardedValue(5, []() -> int { throw std::logic_error("x"); }), 5);
    EXPECT_EQ(GuardedValue(5, [] { return 6; }), 6);
    // This replaces the recording handler, so "lost" does not show up in the list. An exception
    // out of the handler itself must not escape Guarded either.
    InstallExceptionHandler([](const std::string&) { throw std::runtime_error("box failed"); });
    Guarded([] { throw std::runtime_error("lost"); });  // swallowed
    InstallExceptionHandler(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Range check error", "Unknown exception.", "x"}));
}

TEST(GuardTest, WithoutAHandlerAnErrorBoxShowsTheMessage)
{
    TFakeMessageBoxes boxes;
    InstallMessageBoxes(&boxes);
    Guarded([] { throw std::runtime_error("Integer overflow"); });
    InstallMessageBoxes(nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Integer overflow");
    EXPECT_EQ(boxes.shown[0].type, TMsgDlgType::Error);
    EXPECT_STREQ(MsgDlgCaption(boxes.shown[0].type), "Error");
}

TEST(MessageBoxTest, FakeAnswersAsToldElseTheFirstButton)
{
    // Answers are used up in order, one for each box. The second call finds none left and gets the
    // first of its buttons, mbOK.
    TFakeMessageBoxes boxes;
    boxes.answers = {mbCancel};
    EXPECT_EQ(boxes.MessageDlg("Overwrite?", TMsgDlgType::Confirmation, mbOK | mbCancel), mbCancel);
    EXPECT_EQ(boxes.MessageDlg("Overwrite?", TMsgDlgType::Confirmation, mbOK | mbCancel), mbOK);
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST(PrinterTest, APdfFileIsNamedAfterTheTitleAndStaysInTheFolder)
{
    // Runs of blanks, dashes, slashes, backslashes and colons become one dash, and dots and
    // slashes at the start are dropped, so "../../etc/passwd" gives "etc-passwd.pdf". A dot inside
    // the name stays, as in "Budget.v2". When nothing is left the name falls back to "Quorix".
    const struct {
        const char* title;
        const char* file;
    } cases[] = {
        {"Quorix - Estimate1", "Quorix-Estimate1.pdf"},
        {"Quorix Commands - Budget", "Quorix-Commands-Budget.pdf"},
        {"Budget.v2 - Ledger", "Budget.v2-Ledger.pdf"},
        {"../../etc/passwd", "etc-passwd.pdf"},
        {"a\\b:c", "a-b-c.pdf"},
        {"", "Quorix.pdf"},
        {"..", "Quorix.pdf"},
    };
    for (const auto& c : cases) EXPECT_EQ(PdfFileNameFor(c.title), c.file) << c.title;
}

// Without a printer: in a folder of its own, with boxes that answer as told.
class PdfPrinterTest : public ::testing::Test {
protected:
    // A PDF named after its title goes to the current folder, so that folder is moved into the
    // temporary one first.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        InstallMessageBoxes(&boxes);
        printer.PdfOnly = true;
    }
    // The boxes are taken out while they still exist, and the temporary folder is left before its
    // destructor removes it, since some systems refuse to remove a current folder.
    void TearDown() override
    {
        InstallMessageBoxes(nullptr);
        QDir::setCurrent(before);
    }
    bool Print(const std::string& title)
    {
        // A new QImage has undefined pixels, hence the fill.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        return PrintImage(printer, picture, 96, true, title);
    }
    std::string Path(const char* name) const { return QDir(folder.path()).absoluteFilePath(name).toStdString(); }
    // Returns the first four bytes, or an empty string when the file is missing or shorter,
    // because a short read sets the stream's fail state. Four bytes are enough to tell "%PDF" from
    // the "mine" that a test puts there.
    static std::string Head(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::string head(4, '\0');
        in.read(head.data(), 4);
        return in ? head : std::string();
    }

    QTemporaryDir folder;
    QString before;
    TFakeMessageBoxes boxes;
    TQtPrinter printer;
};

TEST_F(PdfPrinterTest, APageWithoutANameGoesToAFileNamedAfterItsTitle)
{
    ASSERT_TRUE(Print("Quorix - Estimate1"));
    const std::string path = Path("Quorix-Estimate1.pdf");
    EXPECT_EQ(printer.WrittenPdf(), path);
    EXPECT_EQ(Head(path), "%PDF");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path + ".part")));
}

TEST_F(PdfPrinterTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    // The rows share one printer, so the two that rely on the title come before a name has been
    // set. In the last row the Cancel answer must stay unused, as no question is asked.
    struct Case {
        const char* setName;  // nullptr: named after the title
        bool always;
        int answer;
        bool asked, printed;
    };
    const Case cases[] = {
        {nullptr, false, mbCancel, true, false},
        {nullptr, false, mbOK, true, true},
        {"Budget_Detail_Report.pdf", false, mbCancel, true, false},
        {"Budget_Detail_Report.pdf", true, mbCancel, false, true},  // named to be written in any case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.setName ? c.setName : "title") << " " << c.always << " " << c.answer);
        const std::string path = Path(c.setName ? c.setName : "Quorix-Commands-Budget.pdf");
        std::ofstream(path) << "mine";
        boxes.shown.clear();
        boxes.answers = {c.answer};
        if (c.setName) printer.SetPdfFileName(c.setName, c.always);
        EXPECT_EQ(Print("Quorix Commands - Budget"), c.printed);
        EXPECT_EQ(printer.Declined(), !c.printed);
        EXPECT_EQ(Head(path), c.printed ? "%PDF" : "mine");
        // A refusal must also clear the path of an earlier success: the third row follows a
        // printed one and still expects an empty string.
        EXPECT_EQ(printer.WrittenPdf(), c.printed ? path : std::string());
        ASSERT_EQ(boxes.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes.shown[0].text, "OK to overwrite " + path + "?");
            EXPECT_EQ(boxes.shown[0].buttons, mbOK | mbCancel);
        }
        EXPECT_FALSE(printer.Printing());
    }
}

TEST_F(PdfPrinterTest, AFileThatCannotBeWrittenIsReported)
{
    // A folder of that name stands where the file would go.
    const std::string path = Path("Quorix-Estimate1.pdf");
    ASSERT_TRUE(QDir(folder.path()).mkdir("Quorix-Estimate1.pdf"));
    // The single answer accepts the overwrite question, which the existing folder brings up. The
    // error box that follows finds no answer left and gets its first button.
    boxes.answers = {mbOK};
    Print("Quorix - Estimate1");
    EXPECT_TRUE(printer.WrittenPdf().empty());
    ASSERT_EQ(boxes.shown.size(), 2u);  // the question, then the fault
    EXPECT_EQ(boxes.shown[1].type, TMsgDlgType::Error);
    EXPECT_EQ(boxes.shown[1].text, "The file " + path + " could not be written.");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isDir());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path + ".part")));
}

TEST(PrinterTest, FakePrinterKeepsPagesAndForgetsAnAbortedDocument)
{
    TFakePrinter printer(QSize(100, 200), 50);
    // Each page starts white: the black square painted on the first does not show on the second.
    ASSERT_TRUE(printer.BeginDoc("Cost"));
    printer.Canvas()->fillRect(0, 0, 10, 10, Qt::black);
    ASSERT_TRUE(printer.NewPage());
    printer.EndDoc();
    ASSERT_EQ(printer.pages.size(), 2u);
    EXPECT_EQ(QColor(printer.pages[0].pixel(5, 5)), QColor(Qt::black));
    EXPECT_EQ(QColor(printer.pages[1].pixel(5, 5)), QColor(Qt::white));
    EXPECT_EQ(printer.title, "Cost");

    // Aborting the second document leaves no pages at all, not even the two of the document
    // before.
    ASSERT_TRUE(printer.BeginDoc("Staff"));
    printer.Abort();
    EXPECT_TRUE(printer.aborted);
    EXPECT_TRUE(printer.pages.empty());
    EXPECT_FALSE(printer.Printing());

    // With a printer that refuses to open, PrintImage has to report false.
    printer.canOpen = false;
    QImage picture(10, 10, QImage::Format_RGB32);
    EXPECT_FALSE(PrintImage(printer, picture, 96, true, "x"));
}

}  // namespace
