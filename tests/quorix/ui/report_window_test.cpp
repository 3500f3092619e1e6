// The report window: opening on a report word, paging, greying while
// automatic re-calculation is off, printing, Save As Text, Save as Graphic,
// the windows leaving with their estimate, and pictures of the tabular pages.
#include "command/program_state.h"
#include "gui_fixture.h"

#include "command/dispatcher.h"
#include "core/keyword_codes.h"
#include "core/state.h"
#include "core/store.h"
#include "platform/debug_window.h"
#include "platform/file_dialogs.h"
#include "platform/free_resources.h"
#include "reports/report_output.h"
#include "reports/report_pages.h"
#include "ui/controls/bevel_speed_button.h"
#include "ui/console_side.h"
#include "ui/report_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>

namespace {

// A report whose page count the test sets; it remembers what it was drawn on.
int16_t FakePages = 3;
// Written by FakePage while it draws, so a test can tell which estimate was current during a
// redraw even when another is current again by the time the test looks. SetUp does not clear it or
// FakeDrawnPage, so a test has to cause a draw before it reads either.
TEstimate* FakeDrawnFor = nullptr;
int16_t FakeDrawnPage = 0;
bool FakeThrows = false;

void FakePage(int16_t page, bool headers, bool printing, TReportCanvas& canvas, TRect rect, int16_t& lastPage,
              int16_t& usedHeight)
{
    // Thrown before anything is recorded or drawn: after a throw the two records still describe
    // the last page that was drawn in full.
    if (FakeThrows) throw std::runtime_error("the page broke");
    lastPage = FakePages;
    // The page arrives by value, so clamping it here corrects only this drawing. The caller learns
    // of the limit through lastPage alone: asked for page 3 while FakePages is 2, it gets page 2
    // drawn and lastPage set to 2.
    page = std::min(page, lastPage);
    FakeDrawnFor = CurrentEstimate;
    FakeDrawnPage = page;
    const int16_t hb =
        DrawReportHeader(canvas, rect, clWhite, clWhite, CurrentEstimate, kwSIZING, page, headers, false, printing);
    // A block of pure blue under the header.
    canvas.SetBrushColor(clBlue);
    // Everything under the header is placed relative to hb. The block covers x from 10 to 60 and y
    // from hb + 10 to hb + 40, and the used height is hb + 100, so a test can get hb back as
    // UsedHeight - 100 and find a pixel inside the blue.
    canvas.FillRect(TRect{10, hb + 10, 60, hb + 40});
    usedHeight = static_cast<int16_t>(hb + 100);
}

class ReportWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        home = QDir::currentPath();
        // Relative names such as page.bmp and out.rep resolve against the current directory, so
        // from here on they land in the temporary one.
        QDir::setCurrent(dir.path());
        ResetProgramState();
        InstallWindowSide(&side);
        InstallResourceMeter(&meter);
        InstallDebugOutput(&debug);
        InstallFileDialogs(&dialogs);
        // A fixed date and time keep the drawn headers and printed reports the same from run to
        // run.
        ReportClockOverride = [](std::string& date, std::string& time) {
            date = " 01/02/03";
            time = "04:05:06";
        };
        FakePages = 3;
        FakeThrows = false;
    }
    void TearDown() override
    {
        // The windows go first, while the estimates they show and the fakes they use are still
        // there; ResetProgramState comes later. FakePage is then unregistered, since the
        // registration would otherwise reach the next test in the same process.
        ReleaseReportForms(nullptr, false);
        RegisterReportPage(kwSIZING, nullptr);
        ReportClockOverride = nullptr;
        InstallWindowSide(nullptr);
        InstallResourceMeter(nullptr);
        InstallDebugOutput(nullptr);
        InstallFileDialogs(nullptr);
        ResetProgramState();
        // The directory is left here because dir, a member of the fixture, removes it only after
        // TearDown; some platforms refuse to remove a directory that is still current.
        QDir::setCurrent(home);
        GuiTest::TearDown();
    }

    void Run(const std::string& line)
    {
        CommandStuffer(line);
        // LastError is -1 after a command that succeeded. A test that expects a refusal calls
        // CommandStuffer itself and checks the number.
        EXPECT_EQ(LastError, -1) << line;
    }
    // Opens the report of the word on the current estimate; its window.
    TReportForm* Open(const std::string& word)
    {
        // A new window joins the list at its end, so the count has to grow by one for back() to be
        // the window just opened. The result is null only if no window is open whatever.
        const std::size_t before = ReportForms().size();
        Run(word);
        EXPECT_EQ(ReportForms().size(), before + 1) << word;
        return ReportForms().empty() ? nullptr : ReportForms().back();
    }
    static void Click(TTwoBitSpeedButton* b) { b->Click(); }

    TConsoleWindowSide side;
    TFakeResourceMeter meter;
    TFakeDebugOutput debug;
    TFakeFileDialogs dialogs;
    QTemporaryDir dir;
    QString home;
};

TEST_F(ReportWindowTest, AReportWordOpensAWindowOnTheCurrentEstimate)
{
    Run("dbselect cocomo_85");
    Run("dsi 10000");
    TReportForm* form = Open("sizing");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Estimate, CurrentEstimate);
    EXPECT_EQ(form->ReportCode, kwSIZING);
    EXPECT_EQ(form->PageNumber, 1);
    EXPECT_EQ(form->windowTitle(), "Estimate1 - Size Report");
    EXPECT_TRUE(form->HeadersCheckBox->isChecked());
    EXPECT_FALSE(form->Greyed);
    EXPECT_EQ(form->ReportImage->width(), 572);
    // The picture is always 572 wide here, while its height follows what the page reported as
    // used.
    EXPECT_EQ(form->ReportImage->height(), form->UsedHeight);
    // The window shrinks to a page smaller than its room.
    EXPECT_EQ(form->height(), 29 + form->UsedHeight);

    // The graphs open without headers.
    TReportForm* graph = Open("gcost");
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(graph->HeadersCheckBox->isChecked());
    EXPECT_GT(graph->UsedHeight, 0);
    // PRINT opens no window.
    const std::size_t open = ReportForms().size();
    Run("print sizing out.rep");
    EXPECT_EQ(ReportForms().size(), open);
}

TEST_F(ReportWindowTest, BackAndNextFollowThePagesAndClampWhenTheReportShrinks)
{
    RegisterReportPage(kwSIZING, FakePage);
    TReportForm* form = Open("sizing");
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->PrevButton->isEnabled());
    EXPECT_TRUE(form->NextButton->isEnabled());
    Click(form->NextButton);
    EXPECT_EQ(form->PageNumber, 2);
    EXPECT_TRUE(form->PrevButton->isEnabled());
    EXPECT_TRUE(form->NextButton->isEnabled());
    Click(form->NextButton);
    EXPECT_EQ(form->PageNumber, 3);
    EXPECT_EQ(FakeDrawnPage, 3);
    // Page 3 is the lastPage that FakePage reported, so Next goes off; Prev had come on as soon as
    // page 1 was left.
    EXPECT_FALSE(form->NextButton->isEnabled());
    EXPECT_TRUE(form->PrevButton->isEnabled());

    // Two pages now: the next redraw shows page 2.
    FakePages = 2;
    Run("dsi 500");
    // The window was on page 3 when the command redrew it. FakePage returned a lastPage of 2, and
    // the window took that as its own page number, so the next click on Prev leads to 1 and not to
    // 2.
    EXPECT_EQ(form->PageNumber, 2);
    EXPECT_FALSE(form->NextButton->isEnabled());
    Click(form->PrevButton);
    EXPECT_EQ(form->PageNumber, 1);
    EXPECT_FALSE(form->PrevButton->isEnabled());
}

TEST_F(ReportWindowTest, PagingAWindowOfAnotherEstimateLeavesTheCurrentOneAlone)
{
    RegisterReportPage(kwSIZING, FakePage);
    Run("subcomponent A");
    TEstimate* first = CurrentEstimate;
    TReportForm* form = Open("sizing");
    Run("estcreate Other");
    Run("subcomponent B");
    TEstimate* other = CurrentEstimate;
    // The current component of both estimates is noted before the clicks, since a redraw for the
    // first estimate has to make that estimate current for a while.
    TComponentNode* otherCurrent = other->Current;
    TComponentNode* firstCurrent = first->Current;
    Click(form->NextButton);
    form->HeadersCheckBox->click();
    // FakePage saw the window's own estimate as current while it drew, yet the next line finds the
    // other one current again: the switch lasts only as long as the drawing.
    EXPECT_EQ(FakeDrawnFor, first);
    EXPECT_EQ(CurrentEstimate, other);
    EXPECT_EQ(other->Current, otherCurrent);
    EXPECT_EQ(first->Current, firstCurrent);
    // ComponentOrder is shared by all estimates and has to match the current one. Its entries 0
    // and 1 must again be the root of Other and its subcomponent B, or later code would walk the
    // components of the wrong estimate.
    EXPECT_EQ(ComponentOrder.Tree[0], other->Root);
    EXPECT_EQ(ComponentOrder.Tree[1], otherCurrent);
}

TEST_F(ReportWindowTest, OpeningWithAutomaticRecalculationOffTurnsItOn)
{
    Run("dsi 10000");
    Run("set auto off");
    // With automatic re-calculation off this size is stored but not calculated, so the results are
    // behind when the report opens. Finding them fresh afterwards shows that opening the window
    // calculated them.
    Run("dsi 20000");
    ASSERT_FALSE(AutoCalcIsOn);
    TReportForm* form = Open("structure");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(AutoCalcIsOn);
    // Drawn after the command from fresh results.
    EXPECT_EQ(CurrentEstimate->ResultsStale, 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->Greyed);
}

TEST_F(ReportWindowTest, AFailedCalculationLeavesTheNewWindowHiddenAndGreysTheOthers)
{
    Run("dbselect cocomo_85");
    Run("mode embedded");
    Run("dsi 1000");
    TReportForm* sizing = Open("sizing");
    TReportForm* names = Open("names");
    Run("set auto off");
    EXPECT_TRUE(sizing->Greyed);
    // The names report shows no calculated results, so switching re-calculation off leaves it
    // readable.
    EXPECT_FALSE(names->Greyed);
    // An effort beyond 100,000,000 person-months fails the calculation.
    Run("dsi 2000000000");
    // Sent without Run, which would count the expected error 45 as a failure.
    CommandStuffer("structure");
    EXPECT_EQ(LastError, 45);
    // The window is created and listed although the command failed. It stays hidden and grey until
    // a calculation succeeds.
    ASSERT_EQ(ReportForms().size(), 3u);
    TReportForm* structure = ReportForms().back();
    EXPECT_FALSE(AutoCalcIsOn);
    EXPECT_FALSE(structure->isVisible());
    EXPECT_TRUE(structure->Greyed);
    EXPECT_TRUE(sizing->Greyed);
    EXPECT_FALSE(names->Greyed);
    // Fixed and recalculated: the new window shows at last.
    Run("dsi 1000");
    // This is the line that calculates: the failure left automatic re-calculation off, so the size
    // before it was only stored. The redraw that follows shows the window that had stayed hidden.
    Run("set auto on");
    EXPECT_TRUE(structure->isVisible());
    EXPECT_FALSE(structure->Greyed);
    EXPECT_FALSE(sizing->Greyed);
}

TEST_F(ReportWindowTest, GreyingOrsSilverIntoThePictureAndDisablesTheButtons)
{
    RegisterReportPage(kwSIZING, FakePage);
    TReportForm* form = Open("sizing");
    ASSERT_NE(form, nullptr);
    const int top = form->UsedHeight - 100;  // the header's y
    // The point x 20, top + 20 lies inside the blue block of FakePage. The mask drops the alpha
    // byte that QImage returns above the three colour bytes.
    EXPECT_EQ(form->Picture.pixel(20, top + 20) & 0xFFFFFF, 0x0000FFu);
    Run("set auto off");
    EXPECT_TRUE(form->Greyed);
    // Blue 0x0000FF or-ed with silver 0xC0C0C0 gives 0xC0C0FF. White already has every bit set and
    // stays 0xFFFFFF, as the pixel near the bottom of the page shows.
    EXPECT_EQ(form->Picture.pixel(20, top + 20) & 0xFFFFFF, 0xC0C0FFu);
    EXPECT_EQ(form->Picture.pixel(300, form->UsedHeight - 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(form->PagePicture().pixel(20, top + 20) & 0xFFFFFF, 0xC0C0FFu);
    EXPECT_FALSE(form->PrintToPrinterButton->isEnabled());
    EXPECT_FALSE(form->PrintTextButton->isEnabled());
    EXPECT_FALSE(form->HeadersCheckBox->isEnabled());
    EXPECT_FALSE(form->PrevButton->isEnabled());
    // On page 1 of 3 this button would be enabled, so here it is the greying that disables it;
    // Prev is off on page 1 in either case.
    EXPECT_FALSE(form->NextButton->isEnabled());
    EXPECT_TRUE(form->SaveAsGraphic->isEnabled());
    // Greying twice washes nothing further; switching on redraws.
    GreyOutReport(form);
    EXPECT_EQ(form->Picture.pixel(20, top + 20) & 0xFFFFFF, 0xC0C0FFu);
    Run("set auto on");
    EXPECT_FALSE(form->Greyed);
    EXPECT_EQ(form->Picture.pixel(20, top + 20) & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(form->PrintToPrinterButton->isEnabled());
}

TEST_F(ReportWindowTest, EstimateNamesWindowsAreRedrawnAfterEveryCommandAndNeverGreyed)
{
    TReportForm* form = Open("names");
    ASSERT_NE(form, nullptr);
    const int16_t oneEstimate = form->UsedHeight;
    Run("set auto off");
    Run("estcreate Second");
    EXPECT_FALSE(form->Greyed);
    // The second estimate adds to the page, so a greater height proves the window was redrawn
    // although automatic re-calculation was off.
    EXPECT_GT(form->UsedHeight, oneEstimate);
    EXPECT_EQ(form->Estimate, EstimateList);
}

TEST_F(ReportWindowTest, SaveAsGraphicWritesABitmapOfTheUsedHeight)
{
    Run("dbselect cocomo_85");
    Run("dsi 10000");
    TReportForm* form = Open("activity");
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->UsedHeight, 0);
    ASSERT_LT(form->UsedHeight, 1000);
    dialogs.answers.push_back("page.bmp");
    form->SaveAsGraphic->click();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].defaultExt, "bmp");
    QFile file(QStringLiteral("page.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The highest byte read below is at offset 25, the last of the four that start at 22.
    ASSERT_GT(bytes.size(), 26);
    EXPECT_EQ(bytes.left(2), "BM");
    // Reads a little-endian 32-bit number, as BMP headers store them. The casts to uchar keep a
    // byte above 127 from turning negative. The width 572 is stored as 3C 02 00 00, which gives 60
    // + 2 * 256.
    auto word = [&](int at) {
        return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8 | int(uchar(bytes[at + 2])) << 16 |
               int(uchar(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(word(18), 572);
    // A BMP may store its rows from the top down and marks that with a negative height, so only
    // the size of the number is compared.
    EXPECT_EQ(std::abs(word(22)), form->UsedHeight);
    EXPECT_FALSE(QFile::exists(QStringLiteral("page.bmp.part")));

    // The name the dialog gives is the file's, blanks and all.
    dialogs.answers.push_back(dir.path().toStdString() + "/my pages/page 1.bmp");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("my pages")));
    form->SaveAsGraphic->click();
    EXPECT_TRUE(QFile::exists(dir.path() + "/my pages/page 1.bmp"));
    // A name cut at its first blank would have produced a file called "my".
    EXPECT_FALSE(QFile::exists(dir.path() + "/my"));
    EXPECT_TRUE(boxes.shown.empty());

    // A file that cannot be written: an error, no file.
    dialogs.answers.push_back(dir.path().toStdString() + "/missing/page.bmp");
    form->SaveAsGraphic->click();
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().type, TMsgDlgType::Error);
}

TEST_F(ReportWindowTest, SaveAsTextSendsPrintWithTheReportsWord)
{
    Run("dsi 10000");
    TReportForm* form = Open("schedule");
    ASSERT_NE(form, nullptr);
    // Lets the recorded line through to the program as well, so that the file is really written
    // and can be read below.
    sent.forward = true;
    dialogs.answers.push_back(dir.path().toStdString() + "/sched ule.rep");
    Click(form->PrintTextButton);
    ASSERT_EQ(sent.lines.size(), 1u);
    // The blank in the file name travels as character 7F, which keeps the name one word of the
    // command, and it is a blank again in the file written. The folder is not in the line; the
    // file still turns up in the temporary directory, which is the current one.
    EXPECT_EQ(sent.lines[0], "PRINT Schedule sched\x7fule.rep");
    EXPECT_EQ(LastError, -1);
    QFile file(dir.path() + "/sched ule.rep");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Schedule Report"));
    // The text command leaves no window behind, and the window stays drawn.
    EXPECT_EQ(ReportForms().size(), 1u);
    EXPECT_FALSE(form->Greyed);
}

TEST_F(ReportWindowTest, PrintMakesOneDocumentOfEveryPageWithGreyHeaders)
{
    RegisterReportPage(kwSIZING, FakePage);
    TReportForm* form = Open("sizing");
    ASSERT_NE(form, nullptr);
    Click(form->PrintToPrinterButton);
    EXPECT_EQ(printer.title, "Quorix Size Report");
    EXPECT_EQ(printer.documentsEnded, 1);
    ASSERT_EQ(printer.pages.size(), 3u);
    // FakePage passes only white as colours, so the grey of the header does not come from the page
    // itself.
    for (const QImage& page : printer.pages) EXPECT_EQ(page.pixel(3, 3) & 0xFFFFFF, 0xE6E6E6u);
    EXPECT_EQ(printer.pdfName, "");  // the printer took it
    EXPECT_TRUE(boxes.shown.empty());

    // Ctrl+P: the page shown alone.
    char key = 16;
    // Character 16 is Ctrl+P, P being the sixteenth letter. The key is passed by reference and set
    // to 0 once it has been handled.
    form->FormKeyPress(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(printer.documentsEnded, 2);
    // The fake printer keeps the pages of the latest document only, otherwise there would be four.
    // The earlier document ended with page 3, so the 1 in FakeDrawnPage belongs to this one.
    EXPECT_EQ(printer.pages.size(), 1u);
    EXPECT_EQ(FakeDrawnPage, 1);
}

TEST_F(ReportWindowTest, WithoutAPrinterTheUserIsToldWhereThePdfWent)
{
    Run("dsi 10000");
    TReportForm* form = Open("structure");
    printer.hasPrinter = false;
    Click(form->PrintToPrinterButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The PDF is named after the estimate and the report title, joined by an underscore, with the
    // blanks of the title turned into hyphens.
    EXPECT_NE(boxes.shown[0].text.find("Estimate1_Component-Structure-Report.pdf"), std::string::npos);
}

TEST_F(ReportWindowTest, AnExceptionWhilePrintingAbortsTheDocument)
{
    RegisterReportPage(kwSIZING, FakePage);
    TReportForm* form = Open("sizing");
    // Set only after the window has drawn itself, so the exception comes from the drawing for the
    // printer.
    FakeThrows = true;
    Click(form->PrintToPrinterButton);
    EXPECT_TRUE(printer.aborted);
    EXPECT_EQ(printer.documentsEnded, 0);
    EXPECT_TRUE(printer.pages.empty());
}

TEST_F(ReportWindowTest, DeletingAnEstimateClosesItsWindows)
{
    Run("dsi 1000");
    TEstimate* first = CurrentEstimate;
    Open("sizing");
    Open("schedule");
    Run("estcreate Second");
    Open("sizing");
    ASSERT_EQ(ReportForms().size(), 3u);
    Run("estdelete Estimate1");
    ASSERT_EQ(ReportForms().size(), 1u);
    // The estimate behind first has been deleted; the pointer may still be compared but must not
    // be followed.
    EXPECT_NE(ReportForms()[0]->Estimate, first);
    // The remaining window is drawn after more commands without trouble.
    Run("dsi 2000");
    EXPECT_FALSE(ReportForms()[0]->Greyed);
}

TEST_F(ReportWindowTest, ViewMenuClosesReportsOfOtherEstimatesOrAll)
{
    Open("names");
    Run("estcreate Second");
    Open("sizing");
    Open("names");
    // With true the windows of the current estimate are spared: of the three open, the names
    // window of the first estimate goes and the two of Second stay. With false none is spared.
    ReleaseReportForms(nullptr, true);
    ASSERT_EQ(ReportForms().size(), 2u);
    for (TReportForm* f : ReportForms()) EXPECT_EQ(f->Estimate, CurrentEstimate);
    ReleaseReportForms(nullptr, false);
    EXPECT_TRUE(ReportForms().empty());
}

TEST_F(ReportWindowTest, ResettingTheProgramClosesEveryWindow)
{
    Open("names");
    Run("estcreate Second");
    Open("sizing");
    ResetProgramState();
    EXPECT_TRUE(ReportForms().empty());
    // A command redraws the windows in the list, so this would run into any window the reset had
    // left there.
    Run("dsi 100");
}

TEST_F(ReportWindowTest, ClosingAWindowTakesItOutOfTheList)
{
    TReportForm* form = Open("names");
    ASSERT_NE(form, nullptr);
    form->close();
    // A closed window is deleted through a posted event, and no event loop runs here to deliver
    // it. After this line form must not be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ReportForms().empty());
    Run("estcreate Second");  // nothing left to redraw
}

// Pictures of the tabular pages, for people to look at.
TEST_F(ReportWindowTest, Screenshots)
{
    for (const char* line :
         {"dbselect cocomo_85", "mode organic", "estid E-01", "subcomponent Adapted", "ndsi 500", "adsi 1000",
          "dm 20", "cm 30", "im 40", "comp Broken", "dsi 2000", "brak 10", "comp Parser", "dsi 12000",
          "subcomponent Lexer", "dsi 3000", "goto .u", "rqcost 5000", "pdcost 6000", "ddcost 6000", "ctcost 5500",
          "itcost 5500", "estcreate Second", "estcomment a second estimate", "estselect Estimate1"})
        Run(line);
    const QString shots = QStringLiteral(QX_BIN_DIR "/../screenshots");
    QDir().mkpath(shots);
    for (const char* word : {"sizing", "schedule", "structure", "activity", "names"}) {
        TReportForm* form = Open(word);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->grab().save(shots + "/report-" + word + ".png")) << word;
    }
    // Windows are listed in the order they were opened, so the front one is the sizing report.
    TReportForm* greyed = ReportForms().front();
    Run("set auto off");
    EXPECT_TRUE(greyed->grab().save(shots + "/report-greyed.png"));
}

// Pictures of every page of the two-increment case (and a second estimate
// to compare with), of the three graphs and of the text-form windows, for
// people to look at.
TEST_F(ReportWindowTest, ScreenshotsOfTheTwoIncrementCase)
{
    for (const char* line :
         {"dbselect cocomo_85", "mode organic", "estid TWO", "rqcost 1000", "pdcost 1000", "ddcost 1000",
          "ctcost 1000", "itcost 1000", "mncost 1000", "pact 10", "subcomponent A", "dsi 10000", "comp B",
          "dsi 10000", "increment 2", "wsstartpoint 0", "wsmilestone 2 0", "wsbreakage 2 0", "estcreate Other",
          "dbselect cocomo_ii.97", "dsi 25000", "estselect Estimate1"})
        Run(line);
    const QString shots = QStringLiteral(QX_BIN_DIR "/../screenshots");
    QDir().mkpath(shots);
    for (const char* word : {"details", "estcompare", "cbreakage", "ebreakage", "incsummary", "incdetails",
                             "gstaff", "gcost", "gmilestones", "staff", "cost", "milestones", "clef"}) {
        TReportForm* form = Open(word);
        ASSERT_NE(form, nullptr) << word;
        // This first call is for its result, the number of the last page, which bounds the loop
        // below.
        const int16_t last = ShowReportPage(form);
        ASSERT_GE(last, 1) << word;
        for (int16_t page = 1; page <= last; ++page) {
            // Setting the number alone draws nothing; ShowReportPage has to follow before the
            // window is grabbed.
            form->PageNumber = page;
            ShowReportPage(form);
            // The page number goes into the name only when there are several pages: two pages of
            // cost would give report-cost-1.png and report-cost-2.png, a single one
            // report-cost.png.
            const QString name = shots + "/report-" + word + (last > 1 ? "-" + QString::number(page) : QString()) +
                                 ".png";
            EXPECT_TRUE(form->grab().save(name)) << word << " " << page;
        }
    }
}

}  // namespace
