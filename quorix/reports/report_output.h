// Text report output: the one line buffer every text report is built in, the
// page header, the page length and the printer control texts. While
// ReportOutputOn (core/state.h) is clear nothing here writes and every
// step reports success, so a report can run only for its recalculation.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "core/text.h"

inline constexpr int16_t kReportLineLength = 120;

// The line being built, at most 120 characters, held in place: reports
// append pieces to it by the million.
struct TReportLine {
    char text[kReportLineLength];
    int16_t length = 0;
    std::string_view View() const { return {text, static_cast<std::size_t>(length)}; }
};
extern TReportLine ReportLine;
// The column the next appended text starts in (1..120; 1 after every ended
// line).
extern int16_t ReportColumn;

// Lines per printed page; 50 from start-up on.
extern int16_t PrinterPageLength;

// 0 "epson9", 1 "epson24", 2 "hp75", 3 "hp150", 4 "hp300", 5 "ps".
enum PrinterDriverCode : uint8_t {
    kEpson9 = 0,
    kEpson24 = 1,
    kHp75 = 2,
    kHp150 = 3,
    kHp300 = 4,
    kPostScript = 5,
};
extern uint8_t PrinterDriver;

// Control texts of the first five drivers: 0 start, 1 page break, 2 end.
// Zero-terminated; at most 62 characters are sent.
inline constexpr int kControlStringLength = 64;
inline constexpr int kMaxControlSent = 62;
enum PrinterControlKind : int16_t { kControlStart = 0, kControlPageBreak = 1, kControlEnd = 2 };
extern char PrinterControlStrings[3][kControlStringLength];
// Result of the last SendPrinterControl of a text writer's page step.
extern bool PrinterControlOk;

extern std::string ReportRuleText;    // " -" twenty times (40 characters)
extern std::string ReportStatusText;  // "Writing report to file..." and blanks (40 characters)
// The date and time every page header of one report shows.
extern std::string ReportDateText;
extern std::string ReportTimeText;

// What EndReportLine and WriteReportHeader return.
enum ReportLineStatus : uint8_t { kReportGoOn = 1, kReportStop = 2 };

// The 28-character banner of a text report; empty for codes without one.
std::string_view ReportBanner(uint8_t code);

void InitReportTexts();
// Date and time for the page headers of the report that starts, then ClearReportLine.
void StampReportDateTime();
// Test hook: when set, StampReportDateTime takes the date (a blank and eight
// characters) and the time ("hh:mm:ss") from it instead of the clock.
extern std::function<void(std::string& date, std::string& time)> ReportClockOverride;
// DateString and TimeString, or what ReportClockOverride gives.
void ReadReportClock(std::string& date, std::string& time);

void ClearReportLine();
// While on, every piece that is written in place in the line, or drawn or
// fitted there, goes the long way instead: formatted aside, then appended.
// Both ways give the same line; tests switch it on to compare them.
void SetReportLineLongWay(bool on);
// The last column that a piece written in place may reach: the line's last,
// or 0 while the long way is on, so that the test of room alone sends every
// piece the long way.
extern int16_t ReportLineInPlaceColumns;
inline bool ReportLineLongWay() { return ReportLineInPlaceColumns == 0; }
// AddToReportLine of a text that TakeReportLineRoom does not take.
void AddCutToReportLine(std::string_view text);
// When n more characters fit the line whole and end before its last column,
// as nearly all pieces do: the line and the column take them, and the
// caller writes them at the place returned. Else nullptr, and nothing
// changes; the caller then appends them the plain way, which also covers a
// piece that reaches the last column, where the column stops.
[[gnu::always_inline]] inline char* TakeReportLineRoom(int32_t n)
{
    // The new column and length serve both the test and the update.
    const int32_t column = ReportColumn + n;
    const int32_t length = ReportLine.length + n;
    if (column > ReportLineInPlaceColumns || length > kReportLineLength) return nullptr;
    char* const place = ReportLine.text + (length - n);
    ReportLine.length = static_cast<int16_t>(length);
    ReportColumn = static_cast<int16_t>(column);
    return place;
}
// Inline, even in the long page writers: reports append pieces by the
// million, and a fixed piece is then copied without a call.
[[gnu::always_inline]] inline void AddToReportLine(std::string_view text)
{
    if (char* const place = TakeReportLineRoom(static_cast<int32_t>(text.size()))) {
        if (!text.empty()) std::memcpy(place, text.data(), text.size());  // an empty view may hold no address
    } else {
        AddCutToReportLine(text);
    }
}
// AddBlanksToReportLine of blanks that do not fit whole.
void AddCutBlanksToReportLine(int16_t n);
[[gnu::always_inline]] inline void AddBlanksToReportLine(int16_t n)
{
    if (n <= 0) return;
    const auto count = static_cast<uint8_t>(n < 80 ? n : 80);  // at most 80 blanks a call
    if (char* const place = TakeReportLineRoom(count))
        std::memset(place, ' ', count);
    else
        AddCutBlanksToReportLine(count);
}
// AddRealToReportLine the long way: formatted aside, then appended.
void AddFormattedRealToReportLine(float x, int16_t width, int16_t decimals);
// A number that fits the line whole is formatted in place.
[[gnu::always_inline]] inline void AddRealToReportLine(float x, int16_t width, int16_t decimals)
{
    if (width >= 0 && width <= static_cast<int16_t>(MaxNumberText) && decimals >= 0 && decimals <= 12) {
        if (char* const place = TakeReportLineRoom(width)) {
            FormatRealInto(x, width, decimals, std::span<char>(place, static_cast<size_t>(width)));
            return;
        }
    }
    AddFormattedRealToReportLine(x, width, decimals);
}
// AddIntToReportLine the long way: FormatIntegerInto, to its range fault.
void AddFormattedIntToReportLine(int32_t n, int16_t width);
// A number that is not negative, as FormatIntegerInto writes it into the
// `width` places (1 to 78) at `place`.
[[gnu::always_inline]] inline void PutWholeNumber(char* place, int32_t n, int16_t width)
{
    // Blanks first: the width is fixed where a report calls this.
    std::memset(place, ' ', static_cast<size_t>(width));
    char* p = place + width;
    auto m = static_cast<uint32_t>(n);
    do {
        *--p = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0 && p != place);
    if (m != 0) FormatIntegerInto(n, width, std::span<char>(place, static_cast<size_t>(width)));  // asterisks
}
// Inline: most numbers of a report are small counts and percentages. One
// that is not negative and fits the line whole is written in place.
[[gnu::always_inline]] inline void AddIntToReportLine(int32_t n, int16_t width)
{
    if (n >= 0 && width >= 1 && width <= static_cast<int16_t>(MaxNumberText)) {
        if (char* const place = TakeReportLineRoom(width)) {
            PutWholeNumber(place, n, width);
            return;
        }
    }
    AddFormattedIntToReportLine(n, width);
}
// The text cut or blank-filled to `width`, as Padded gives it.
void AddPaddedToReportLine(std::string_view text, int16_t width);
// What was appended since the line was `start` characters long, cut or
// blank-filled to `width`: a cell built piece by piece in the line.
void FitReportLineSince(int16_t start, int16_t width);
// stop true: yields kReportStop and writes nothing (how a writer ends).
uint8_t EndReportLine(bool stop);
// The five header lines of page `page` of report `code`.
uint8_t WriteReportHeader(uint8_t code, int16_t page);
// kind: PrinterControlKind.
bool SendPrinterControl(int16_t kind);
// PrinterPageLength while output is on, else 32767 (one endless page).
int16_t ReportPageLength();
// Appends the text (first 78 characters) with its frame letters drawn as
// plain frame characters; does not end the line.
void WriteBoxLine(std::string_view text);

// The frame character a frame letter stands for; other characters unchanged.
constexpr char FrameCharacter(char c)
{
    switch (c) {
    case '!': case '3': case '4': case '5': case '6': case '9': case ':':
    case 'C': case 'F': case 'G': case 'L':
        return '|';
    case '2':
        return '#';
    case ';': case '<': case '=': case '>': case '?': case '@':
    case 'A': case 'B': case 'D': case 'H': case 'I': case 'M': case 'O':
    case 'P': case 'Q': case 'R': case 'T': case 'Y': case 'Z':
        return '-';
    case 'E': case 'W': case 'X':
        return '+';
    default:
        return c;
    }
}

// A fixed frame piece drawn as WriteBoxLine draws it, when the program is
// compiled: the Archive report draws its fixed frames by the million. Used
// as a template argument, each piece is stored once, drawn, and as written
// for the long way.
struct TDrawnFrame {
    template <std::size_t N>
    consteval TDrawnFrame(const char (&text)[N])  // NOLINT: made from literals on purpose
    {
        length = N - 1 < sizeof drawn ? N - 1 : sizeof drawn;
        for (std::size_t i = 0; i < length; ++i) {
            letters[i] = text[i];
            drawn[i] = FrameCharacter(text[i]);
        }
    }
    std::string_view View() const { return {drawn, length}; }
    std::string_view Letters() const { return {letters, length}; }

    char letters[78]{};
    char drawn[78]{};
    std::size_t length = 0;
};

// Status line hook of the writers; shows nothing here.
void ShowStatus(const std::string& text);

// While set (and ReportOutputOn), the text reports' lines and the starts of
// their pages go here instead of the print destination: how a window shows
// a report that has only a text form, paged as it prints.
class TReportLineSink {
public:
    virtual ~TReportLineSink() = default;
    // The start or page-break control text of a page.
    virtual void PageStart() = 0;
    virtual void Line(std::string_view text) = 0;
};
extern TReportLineSink* ReportLineSink;

