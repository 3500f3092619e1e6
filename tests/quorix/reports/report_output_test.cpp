// The line buffer, the page header, the printer control texts and the frame
// letters.
#include "report_fixture.h"

#include <random>

#include "core/store.h"
#include "core/text.h"
#include "reports/catalogue.h"

namespace {

// The line buffer, its column and the output file are globals shared by all these tests, so each
// test starts with an empty line at column 1 and ends with the file closed and output off.
class ReportOutputTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        ClearReportLine();
        ReportColumn = 1;
    }
    void TearDown() override
    {
        // The file is closed before the base class removes the folder it lies in.
        CloseTextFile();
        ReportOutputOn = false;
        ReportFixture::TearDown();
    }
    // Output on, into a fresh file.
    void OpenOutput()
    {
        // A failed assertion leaves only this helper, not the test that called it; output then
        // stays as it was.
        ASSERT_TRUE(CreateTextFile((dir / "out.txt").string()));
        ReportOutputOn = true;
    }
    std::string Written()
    {
        // Text may be held back until the file is closed, so closing comes before reading. Nothing
        // more can be written afterwards until OpenOutput is called again.
        CloseTextFile();
        return Read(dir / "out.txt");
    }
};

// ReportColumn is the next free column counted from 1, so it is the length plus one, but it stops
// at 120. A line of 119 characters and a full one of 120 therefore both show column 120; only the
// length tells them apart.
TEST_F(ReportOutputTest, AppendsStopAtColumn120)
{
    struct Case {
        const char* name;
        std::vector<std::string> appends;
        std::string line;
        int16_t column;
    };
    const std::string a130(130, 'a');
    const Case cases[] = {
        {"short texts", {"ab", "cde"}, "abcde", 6},
        {"130 characters keep 120", {a130}, std::string(120, 'a'), 120},
        {"a full line takes no more", {a130, "xyz"}, std::string(120, 'a'), 120},
        {"the text that reaches beyond is cut", {std::string(118, 'b'), "cdef"}, std::string(118, 'b') + "cd", 120},
        {"exactly 120", {std::string(119, 'c'), "d"}, std::string(119, 'c') + "d", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearReportLine();
        ReportColumn = 1;
        for (const std::string& t : c.appends) AddToReportLine(t);
        EXPECT_EQ(ReportLine.View(), c.line);
        EXPECT_EQ(ReportColumn, c.column);
    }
}

// A cell built in the line is blank-filled or cut to its width, and the
// column follows.
TEST_F(ReportOutputTest, ACellBuiltInTheLineGetsItsWidth)
{
    const struct {
        const char* appended;
        const char* line;
    } cases[] = {{"", "|     |"}, {"ab", "|ab   |"}, {"abcde", "|abcde|"}, {"abcdefgh", "|abcde|"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appended);
        ClearReportLine();
        ReportColumn = 1;
        AddToReportLine("|");
        // The start of a cell is a length, not a column: after the first bar it is 1. Fitting to 5
        // makes the length 6 whatever was appended, and the closing bar brings it to 7, hence
        // column 8 in all four cases.
        const int16_t start = ReportLine.length;
        AddToReportLine(c.appended);
        FitReportLineSince(start, 5);
        AddToReportLine("|");
        EXPECT_EQ(ReportLine.View(), c.line);
        EXPECT_EQ(ReportColumn, 8);
    }
}

TEST_F(ReportOutputTest, BlanksAndNumbers)
{
    AddToReportLine("x");
    // Zero, negative and empty appends leave the line and the column alone, so callers may pass a
    // computed gap without checking it.
    AddBlanksToReportLine(0);
    AddBlanksToReportLine(-3);
    AddToReportLine(std::string_view());
    EXPECT_EQ(ReportLine.View(), "x");
    AddBlanksToReportLine(3);
    // 2.25 is exact in binary, so this is a true half, and it must come out as 2.3; formatting
    // that rounds halves to even would give 2.2.
    AddRealToReportLine(2.25f, 6, 1);
    AddIntToReportLine(-42, 5);
    // Six digits do not fit four columns. The field is filled with stars instead of growing or
    // losing digits, so the columns after it stay in place.
    AddRealToReportLine(123456.0f, 4, 0);
    EXPECT_EQ(ReportLine.View(), "x      2.3  -42****");
    EXPECT_EQ(ReportColumn, static_cast<int16_t>(ReportLine.length + 1));
}

// Numbers and blanks are written in place when they fit the line whole: the
// line and the column must come out as appending the formatted text would
// leave them, from every fill of the line up to and past its end.
TEST_F(ReportOutputTest, NumbersAndBlanksInPlaceMatchTheirTexts)
{
    // The fixed seed gives the same values on every run, so a failure can be repeated. The listed
    // values add zero, changes in the number of digits, and both ends of the 32-bit range, where
    // INT32_MIN has no positive counterpart.
    std::mt19937 random(120);
    std::vector<int32_t> values = {0, 7, 10, 99, 100, 12345, -1, -42, INT32_MAX, INT32_MIN};
    for (int i = 0; i < 40; ++i) values.push_back(static_cast<int32_t>(random() % 100000));
    for (int i = 0; i < 10; ++i) values.push_back(static_cast<int32_t>(random()));
    const int16_t widths[] = {0, 1, 2, 3, 4, 5, 7, 10, 12, 78};
    // Fills of 121 and 122 are themselves cut to 120, so the last rounds start from a full line.
    for (int16_t start = 0; start <= 122; ++start) {
        for (const int32_t v : values) {
            for (const int16_t w : widths) {
                // Both ways of writing must begin from the same line and column, so this runs
                // before each of them. The formatted text is appended first as the reference, then
                // the number is written in place and compared with it.
                auto fill = [&] {
                    ClearReportLine();
                    ReportColumn = 1;
                    AddToReportLine(std::string(static_cast<size_t>(start), '.'));
                };
                fill();
                AddToReportLine(FormatInteger(v, w));
                const std::string line(ReportLine.View());
                const int16_t column = ReportColumn;
                fill();
                AddIntToReportLine(v, w);
                ASSERT_EQ(ReportLine.View(), line) << v << " w" << w << " after " << start;
                ASSERT_EQ(ReportColumn, column) << v << " w" << w << " after " << start;
            }
        }
        // One call adds at most 80 blanks, so the counts sit around that limit. With 30 characters
        // in the line, 81 blanks give a length of 110 and column 111; with 50 and 200 the sum of
        // 130 is cut to 120, and so is the column.
        for (const int16_t n : {int16_t{1}, int16_t{3}, int16_t{79}, int16_t{80}, int16_t{81}, int16_t{200}}) {
            ClearReportLine();
            ReportColumn = 1;
            AddToReportLine(std::string(static_cast<size_t>(start), '.'));
            AddBlanksToReportLine(n);
            const std::string expected = (std::string(static_cast<size_t>(start), '.') +
                                          std::string(static_cast<size_t>(std::min<int16_t>(n, 80)), ' '))
                                             .substr(0, 120);
            ASSERT_EQ(ReportLine.View(), expected) << n << " after " << start;
            ASSERT_EQ(ReportColumn, std::min(120, start + std::min<int>(n, 80) + 1)) << n << " after " << start;
        }
    }
}

TEST_F(ReportOutputTest, EndingALine)
{
    OpenOutput();
    AddToReportLine("first");
    // Ending a line writes it with carriage return and line feed, then empties the buffer and sets
    // the column back to 1, so the next append starts a new line.
    EXPECT_EQ(EndReportLine(false), kReportGoOn);
    EXPECT_EQ(ReportColumn, 1);
    EXPECT_EQ(ReportLine.View(), "");
    AddToReportLine("never written");
    // Stop ends a report: nothing is written, even with output on.
    EXPECT_EQ(EndReportLine(true), kReportStop);
    EXPECT_EQ(Written(), "first\r\n");
}

TEST_F(ReportOutputTest, OutputOffWritesNothingAndSucceeds)
{
    ReportOutputOn = false;
    // With output off the page length is the largest int16_t, in effect a page without an end;
    // with output on it is 50 lines.
    EXPECT_EQ(ReportPageLength(), 32767);
    AddToReportLine("text");
    EXPECT_EQ(EndReportLine(false), kReportGoOn);
    // No file is open here. Success is still reported, so that a report which is only calculated
    // runs to its end instead of stopping as it would on a failed write.
    EXPECT_TRUE(SendPrinterControl(kControlStart));
    EXPECT_TRUE(SendPrinterControl(kControlEnd));
    EXPECT_EQ(ReportOutputFile.IsOpen(), false);
    ReportOutputOn = true;
    EXPECT_EQ(ReportPageLength(), 50);
}

TEST_F(ReportOutputTest, AFailedWriteStops)
{
    // No file open: every write fails.
    ReportOutputOn = true;
    AddToReportLine("lost");
    EXPECT_EQ(EndReportLine(false), kReportStop);
    // The driver and control pairs are chosen to have a text. The start control of kHp300 is
    // empty, for example, so it would give the write nothing to fail on.
    PrinterDriver = kHp300;
    EXPECT_FALSE(SendPrinterControl(kControlEnd));
    PrinterDriver = kPostScript;
    EXPECT_FALSE(SendPrinterControl(kControlStart));
}

TEST_F(ReportOutputTest, ControlTextsOfTheDrivers)
{
    struct Case {
        uint8_t driver;
        const char* start;
        const char* pageBreak;
        const char* end;
    };
    // The PostScript program reads the report lines that follow it in the same file and prints
    // each 12 points lower, until a line begins with a form feed. An empty line is replaced by a
    // blank because taking its first character would fail. The 120-byte string matches the longest
    // report line.
    const std::string prologue =
        "%!PS\r\n/vpos 756 def\r\n/newline {/vpos vpos 12 sub def 24 vpos moveto} def\r\n/str 120 string def\r\n"
        "/readone {currentfile str readline} def\r\n/printone {show newline} def\r\n"
        "/doalllines {{readone pop dup dup \r\n length 0 eq {pop pop ( ) dup} if 0 1 getinterval (\f) eq\r\n"
        " {pop exit} {printone} ifelse } loop } def\r\n/Courier findfont 12 scalefont setfont newline doalllines\r\n";
    const Case cases[] = {
        {kEpson9, "", "\f", "\f"},
        {kHp300, "", "\f", "\f"},
        {kPostScript, prologue.c_str(), "\f\r\nshowpage /vpos 756 def newline doalllines\r\n", "\f\r\nshowpage\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.driver));
        PrinterDriver = c.driver;
        const std::pair<int16_t, const char*> kinds[] = {
            {kControlStart, c.start}, {kControlPageBreak, c.pageBreak}, {kControlEnd, c.end}};
        for (const auto& [kind, text] : kinds) {
            // A new file for each control, so that what is read back is that control's text alone.
            // An empty text must still count as success.
            OpenOutput();
            EXPECT_TRUE(SendPrinterControl(kind));
            EXPECT_EQ(Written(), text) << "kind " << kind;
        }
    }
}

TEST_F(ReportOutputTest, PageHeader)
{
    RunAll({"dbselect cocomo_85", "mode embedded", "estid A-7"});
    // The header prints the stored date and time texts, so they are stamped from the fixed clock
    // before it is written.
    StampReportDateTime();
    OpenOutput();
    EXPECT_EQ(WriteReportHeader(1, 1), kReportGoOn);
    ASSERT_EQ(WriteReportHeader(117, 1000), kReportGoOn);
    const std::string rule(" - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -");
    const std::string page1 = Lines({
        " Quorix       ************* Activity Report *************       Page:   1",
        "",
        " Estimate Name/ID: Estimate1    A-7   Process Model:    Standard INT  01/02/03",
        " Database Name/ID: COCOMO_85    5.00  Development Mode: Embedded      04:05:06",
        rule,
    });
    const std::string written = Written();
    EXPECT_EQ(written.substr(0, page1.size()), page1);
    // A page number above 999 does not fit its three columns.
    const std::string page1000 = " Quorix       **************  Size Report  **************       Page: ***\r\n";
    EXPECT_EQ(written.substr(page1.size(), page1000.size()), page1000);
}

// The clock's stamp, which a report of every component takes once a second,
// follows a change of the date format at once, and sets the formats as
// reading the calendar does.
TEST_F(ReportOutputTest, ClockStampFollowsTheDateFormat)
{
    // Without the override the stamp takes the real clock, so the test compares two stamps with
    // each other and not with a fixed text.
    ReportClockOverride = nullptr;
    const std::string dateFormat = ShortDateFormat, timeFormat = LongTimeFormat;
    ShortDateFormat = "m/d/y";
    StampReportDateTime();
    const std::string monthFirst = ReportDateText;
    // Stamping also rewrites the short format into its full form, and the time format likewise
    // below.
    EXPECT_EQ(ShortDateFormat, "mm/dd/yy");
    ShortDateFormat = "d/m/y";
    LongTimeFormat = "h:m";
    StampReportDateTime();
    const std::string dayFirst = ReportDateText;
    EXPECT_EQ(ShortDateFormat, "dd/mm/yy");
    EXPECT_EQ(LongTimeFormat, "hh:mm:ss");
    ASSERT_EQ(monthFirst.size(), 9u);
    ASSERT_EQ(dayFirst.size(), 9u);
    // The text is a blank and eight characters, with the first number at 1, the second at 4 and
    // the slash and year from 6. The second of January would be 01/02 and then 02/01, so the two
    // numbers change places while the rest stays equal.
    EXPECT_EQ(dayFirst.substr(1, 2), monthFirst.substr(4, 2));
    EXPECT_EQ(dayFirst.substr(4, 2), monthFirst.substr(1, 2));
    EXPECT_EQ(dayFirst.substr(6), monthFirst.substr(6));
    EXPECT_EQ(ReportTimeText.size(), 8u);
    ShortDateFormat = dateFormat;
    LongTimeFormat = timeFormat;
}

TEST_F(ReportOutputTest, PageHeaderStopsAtTheFirstFailedLine)
{
    ReportOutputOn = true;  // no file open
    RunAll({"dbselect cocomo_85"});
    // A write that fails inside the header has to come back as a stop, so that the caller does not
    // go on with the body.
    EXPECT_EQ(WriteReportHeader(1, 1), kReportStop);
}

// The cases together cover every capital letter and every digit. Digits 2 to 6 and 9 are frame
// pieces too, so a number sent through WriteBoxLine changes: 1234 would be drawn as 1#||.
// Lower-case letters, blanks and the digits 0, 1, 7 and 8 stay as they are.
TEST_F(ReportOutputTest, FrameLetters)
{
    // The fixed pieces of the Archive report are drawn when compiled: the
    // same drawing, cut at 78 characters too.
    struct Case {
        const char* text;
        const char* drawn;
        TDrawnFrame compiled;
    };
    const Case cases[] = {
        {"ZDDDB", "-----", "ZDDDB"},
        {"!3456 9:CFGL", "||||| ||||||", "!3456 9:CFGL"},
        {"2", "#", "2"},
        {";<=>?@ABDHIMOPQRTYZ", "-------------------", ";<=>?@ABDHIMOPQRTYZ"},
        {"EWX", "+++", "EWX"},
        {"abc xyz 0178", "abc xyz 0178", "abc xyz 0178"},
        {"JKNSUV", "JKNSUV", "JKNSUV"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        ClearReportLine();
        ReportColumn = 1;
        WriteBoxLine(c.text);
        EXPECT_EQ(ReportLine.View(), c.drawn) << c.text;
        EXPECT_EQ(c.compiled.View(), c.drawn) << c.text;
    }
    ClearReportLine();
    ReportColumn = 1;
    // The text has 79 characters; the last is dropped before it can be drawn as a dash.
    WriteBoxLine(std::string(78, 'a') + "Z");
    EXPECT_EQ(ReportLine.View(), std::string(78, 'a'));
    // constexpr makes the compiler do the drawing, so the build fails if the constructor can no
    // longer run at that time.
    constexpr TDrawnFrame kLong("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaZ");
    EXPECT_EQ(kLong.View(), std::string(78, 'a'));
}

TEST_F(ReportOutputTest, Titles)
{
    // Codes without a title, here 29, 11 and 200, give a single blank and not an empty text.
    const std::pair<uint8_t, const char*> cases[] = {
        {1, "Activity Report"},          {33, "Estimate Comparison Report"}, {29, " "},
        {66, "Graph of Cost vs. Time"}, {117, "Size Report"},               {121, "Component Structure Report"},
        {11, " "},                       {200, " "},
    };
    for (const auto& [code, title] : cases) EXPECT_EQ(ReportTitle(code), title) << static_cast<int>(code);
}

}  // namespace
