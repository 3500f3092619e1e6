// The line buffer, page header and printer control texts of the text reports.
#include "reports/report_output.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>

#include "core/fixed_texts.h"
#include "core/state.h"
#include "core/store.h"
#include "core/text.h"
#include "engine/inherit.h"

TReportLine ReportLine;
// Moves with ReportLine.length but is kept apart from it: ClearReportLine leaves the column alone,
// and EndReportLine puts it back to 1.
int16_t ReportColumn = 1;
int16_t PrinterPageLength = 50;
uint8_t PrinterDriver = kHp300;
// In the order of PrinterControlKind. The start text is empty until something fills it, so
// SendPrinterControl sends nothing for it; page break and end are a form feed each.
char PrinterControlStrings[3][kControlStringLength] = {{0}, {'\f', 0}, {'\f', 0}};
bool PrinterControlOk = true;
std::string ReportRuleText;
std::string ReportStatusText;
std::string ReportDateText;
std::string ReportTimeText;
std::function<void(std::string&, std::string&)> ReportClockOverride;
TReportLineSink* ReportLineSink = nullptr;
int16_t ReportLineInPlaceColumns = kReportLineLength;

namespace {

// The short program that makes a PostScript printer show the report lines
// that follow it in the same stream. The first line lets spoolers and viewers
// recognise the stream; the line string holds the longest report line, so no
// line can overrun it and abort the job.
constexpr std::array<const char*, 10> kPostScriptPrologue = {
    "%!PS",
    "/vpos 756 def",
    "/newline {/vpos vpos 12 sub def 24 vpos moveto} def",
    "/str 120 string def",
    "/readone {currentfile str readline} def",
    "/printone {show newline} def",
    "/doalllines {{readone pop dup dup ",
    " length 0 eq {pop pop ( ) dup} if 0 1 getinterval (\f) eq",
    " {pop exit} {printone} ifelse } loop } def",
    "/Courier findfont 12 scalefont setfont newline doalllines",
};

struct TBanner {
    uint8_t code;
    std::string_view text;
};

constexpr std::array<TBanner, 16> kBanners = {{
    {1, "****** Activity Report *****"},
    {6, "****** Archive Report ******"},
    {28, "****** Milestone Chart *****"},
    {33, " Estimate Comparison Report "},
    {34, "*** Component Data Report **"},
    {36, "**** Cost Profile Graph ****"},
    {37, "** Cost & Breakage Report **"},
    {53, "* Effort & Breakage Report *"},
    {74, "** Increment Detail Report *"},
    {75, "* Increment Summary Report *"},
    {88, "*** Estimate Names Report **"},
    {107, "******* Detail Report ******"},
    {113, "*****  Schedule Report *****"},
    {117, "*******  Size Report  ******"},
    {118, "** Staffing Profile Graph **"},
    {121, " Component Structure Report "},
}};

// Writes the lines in order; stops at the first failed write.
template <size_t N>
bool WriteLines(const std::array<const char*, N>& lines)
{
    bool ok = true;
    for (const char* line : lines) {
        ok = WriteTextLine(line);
        if (!ok) break;
    }
    return ok;
}

}  // namespace

// The view refers to constant text and stays valid. The empty view for an unknown code adds
// nothing to the header line.
std::string_view ReportBanner(uint8_t code)
{
    for (const TBanner& b : kBanners)
        if (b.code == code) return b.text;
    return {};
}

void InitReportTexts()
{
    ReportStatusText = "Writing report to file..." + std::string(15, ' ');
    // Emptied first, so that a second call does not make the rule longer.
    ReportRuleText.clear();
    for (int i = 0; i < 20; ++i) ReportRuleText += " -";
}

void ReadReportClock(std::string& date, std::string& time)
{
    if (ReportClockOverride) {
        ReportClockOverride(date, time);
    } else {
        // A report of every component stamps each one: within the same second
        // and date format the texts are those of the last stamp, without
        // reading the calendar again.
        static std::time_t stamped = -1;
        static std::string stampedDate, stampedTime, dateFormat, timeFormat;
        // Read before the texts are formatted: if the second turns in between, `stamped` holds the
        // older one and the next call formats again.
        const std::time_t now = std::time(nullptr);
        if (now != stamped || ShortDateFormat != dateFormat || LongTimeFormat != timeFormat) {
            stampedDate = DateString();
            stampedTime = TimeString();
            stamped = now;
            dateFormat = ShortDateFormat;
            timeFormat = LongTimeFormat;
        }
        date = stampedDate;
        time = stampedTime;
    }
}

void StampReportDateTime()
{
    ReadReportClock(ReportDateText, ReportTimeText);
    ClearReportLine();
}

void ClearReportLine() { ReportLine.length = 0; }

void SetReportLineLongWay(bool on) { ReportLineInPlaceColumns = on ? 0 : kReportLineLength; }

void AddCutToReportLine(std::string_view text)
{
    int32_t n = static_cast<int32_t>(text.size());
    // The columns left, the current one included. At column 118 a text of 5 is cut to 3, and the
    // column then stops at 120 instead of reaching 121.
    const int32_t room = kReportLineLength + 1 - ReportColumn;
    if (n > room) n = room < 0 ? 0 : room;
    // The line keeps its first 120 characters.
    const int32_t kept = std::min<int32_t>(n, kReportLineLength - ReportLine.length);
    // Column and length are limited separately. Once the line is full the column still stands at
    // 120 and leaves room for 1, but `kept` is then 0, so nothing is written past the buffer.
    if (kept > 0) std::memcpy(ReportLine.text + ReportLine.length, text.data(), static_cast<size_t>(kept));
    ReportLine.length = static_cast<int16_t>(ReportLine.length + kept);
    const int32_t column = ReportColumn + n;
    ReportColumn = static_cast<int16_t>(column > kReportLineLength ? kReportLineLength : column);
}

void AddCutBlanksToReportLine(int16_t n)
{
    static constexpr std::string_view kBlanks =
        "                                                                                ";
    static_assert(kBlanks.size() == 80);
    // The clamp turns a negative count into an empty text and keeps the cut within the 80 blanks.
    AddCutToReportLine(kBlanks.substr(0, static_cast<size_t>(std::clamp<int16_t>(n, 0, 80))));
}

// Widths and decimals that FormatReal refuses come here too, to the same
// range fault.
void AddFormattedRealToReportLine(float x, int16_t width, int16_t decimals)
{
    // The arguments are tested before room is taken, because TakeReportLineRoom already moves
    // length and column; refused arguments must find the line unchanged.
    if (width >= 0 && width <= static_cast<int16_t>(MaxNumberText) && decimals >= 0 &&
        decimals < static_cast<int16_t>(PowersOfTen.size())) {
        if (char* const place = TakeReportLineRoom(width)) {
            FormatRealInto(x, width, decimals, std::span<char>(place, static_cast<size_t>(width)));
            return;
        }
    }
    std::array<char, MaxNumberText> text;
    // Formatted aside at full width, then appended, so that a number reaching the end of the line
    // is cut there like any other text.
    AddToReportLine(FormatRealInto(x, width, decimals, text));
}

void AddFormattedIntToReportLine(int32_t n, int16_t width)
{
    // Negative numbers arrive here from AddIntToReportLine even when they fit, since
    // PutWholeNumber takes none; they are still formatted in place if there is room.
    if (width >= 0 && width <= static_cast<int16_t>(MaxNumberText)) {
        if (char* const place = TakeReportLineRoom(width)) {
            FormatIntegerInto(n, width, std::span<char>(place, static_cast<size_t>(width)));
            return;
        }
    }
    std::array<char, MaxNumberText> text;
    AddToReportLine(FormatIntegerInto(n, width, text));
}

void AddPaddedToReportLine(std::string_view text, int16_t width)
{
    const auto w = static_cast<std::size_t>(std::max<int16_t>(width, 0));
    const std::string_view shown = text.substr(0, std::min(text.size(), w));
    AddToReportLine(shown);
    // `shown` is never longer than `w`, so the difference cannot be negative; a text that fills
    // the width adds no blanks.
    AddBlanksToReportLine(static_cast<int16_t>(w - shown.size()));
}

void FitReportLineSince(int16_t start, int16_t width)
{
    const int32_t appended = ReportLine.length - start;
    if (appended <= width) {
        AddBlanksToReportLine(static_cast<int16_t>(width - appended));
        return;
    }
    // Length and column step back by the same count. With start 10, width 8 and 11 characters
    // appended, the length goes from 21 to 18 and the column from 22 to 19.
    ReportLine.length = static_cast<int16_t>(start + width);
    ReportColumn = static_cast<int16_t>(ReportColumn - (appended - width));
}

uint8_t EndReportLine(bool stop)
{
    // Leaves before anything is touched: the line and the column keep what they hold.
    if (stop) return kReportStop;
    ReportColumn = 1;
    // With output off the text is not cleared, so later lines pile up behind it until the
    // 120-character limit drops the rest; StampReportDateTime empties the buffer for the next
    // report.
    if (!ReportOutputOn) return kReportGoOn;
    if (ReportLineSink) {
        // The view points into ReportLine, which the next line overwrites, so a sink that keeps
        // the text has to copy it.
        ReportLineSink->Line(ReportLine.View());
        ClearReportLine();
        return kReportGoOn;
    }
    const bool ok = WriteTextLine(ReportLine.View());
    // Cleared after a failed write too, so the lost line does not run into the next one.
    ClearReportLine();
    return ok ? kReportGoOn : kReportStop;
}

uint8_t WriteReportHeader(uint8_t code, int16_t page)
{
    const TEstimate* e = CurrentEstimate;
    const TCalcModel* m = e ? e->Model : nullptr;
    const bool cocomoII = m && m->EquationFamily == 2;
    // Blank fields stand in for a missing model.
    static constexpr char kBlankFields[] = "                ";
    static_assert(sizeof kBlankFields > sizeof(TCalcModel::Name) && sizeof kBlankFields > sizeof(TCalcModel::ID));
    // The fields are taken at their full array size, not up to a terminator. sizeof does not
    // evaluate `m`, so the length also holds without a model, and the assertion above makes sure
    // the blanks cover it.
    const std::string_view modelName(m ? m->Name : kBlankFields, sizeof m->Name);
    const std::string_view modelId(m ? m->ID : kBlankFields, sizeof m->ID);

    AddToReportLine(" ");
    AddToReportLine(GetProgramTitle());
    AddToReportLine("       *******");
    AddToReportLine(ReportBanner(code));
    AddToReportLine("********       Page: ");
    AddIntToReportLine(page, 3);
    uint8_t status = EndReportLine(false);
    if (status != kReportGoOn) return status;

    // Nothing was appended since the last line ended, so this writes the empty second line of the
    // header.
    status = EndReportLine(false);
    if (status != kReportGoOn) return status;

    AddToReportLine(" Estimate Name/ID: ");
    if (e) {
        AddToReportLine(std::string_view(e->Name, sizeof e->Name));
        AddToReportLine(" ");
        AddToReportLine(GetEstimateId(e));
    }
    AddToReportLine("  Process Model:");
    // Without a model 13 blanks take the place of the text, and the fields after it still follow
    // at a fixed distance.
    AddToReportLine(m ? ModelTypeText(m->EquationFamily) : std::string(13, ' '));
    AddToReportLine(e ? CalcModeCode(e->CalcMode, cocomoII) : std::string(4, ' '));
    AddToReportLine(ReportDateText);
    status = EndReportLine(false);
    if (status != kReportGoOn) return status;

    AddToReportLine(" Database Name/ID: ");
    AddToReportLine(modelName);
    AddToReportLine(" ");
    AddToReportLine(modelId);
    AddToReportLine("  Development Mode: ");
    AddToReportLine(e ? ModeNameLeft(e->DevelopmentMode, cocomoII) : std::string(12, ' '));
    AddToReportLine("  ");
    AddToReportLine(ReportTimeText);
    status = EndReportLine(false);
    if (status != kReportGoOn) return status;

    AddToReportLine(ReportRuleText);
    // Twice the 40-character rule gives a line of 80.
    AddToReportLine(ReportRuleText);
    return EndReportLine(false);
}

bool SendPrinterControl(int16_t kind)
{
    if (!ReportOutputOn) return true;
    if (ReportLineSink) {
        // A sink learns only where pages begin, so start and page break look the same to it and
        // the end control is dropped.
        if (kind == kControlStart || kind == kControlPageBreak) ReportLineSink->PageStart();
        return true;
    }
    if (PrinterDriver == kPostScript) {
        switch (kind) {
        // The prologue ends by running doalllines, which prints every following line as text.
        // Starting at 756 and moving down 12 a line, the first line stands at 744 and the 50th at
        // 156.
        case kControlStart: return WriteLines(kPostScriptPrologue);
        case kControlPageBreak:
            // The form feed line makes doalllines leave its loop; without it the showpage line
            // would be printed as report text. That second line then ejects the page, resets the
            // height and starts the loop again.
            return WriteLines(std::array<const char*, 2>{"\f", "showpage /vpos 756 def newline doalllines"});
        case kControlEnd: return WriteLines(std::array<const char*, 2>{"\f", "showpage"});
        default: return true;
        }
    }
    // Other kinds have no entry in the table; they count as success and send nothing.
    if (kind < 0 || kind > 2) return true;
    const char* text = PrinterControlStrings[kind];
    // Bounded, so a control text without a terminator is not read beyond its array.
    const size_t n = strnlen(text, kMaxControlSent);
    if (n == 0) return true;
    return WriteText(std::string_view(text, n));
}

int16_t ReportPageLength() { return ReportOutputOn ? PrinterPageLength : 32767; }

void WriteBoxLine(std::string_view text)
{
    // Drawn into the line itself: a report of a large estimate draws frame
    // pieces by the hundred thousand.
    static constexpr std::array<char, 256> kDrawn = [] {
        std::array<char, 256> table{};
        for (std::size_t i = 0; i < table.size(); ++i) table[i] = FrameCharacter(static_cast<char>(i));
        return table;
    }();
    const std::string_view shown = text.substr(0, std::min<std::size_t>(text.size(), 78));
    if (ReportLineLongWay()) {
        std::string drawn(shown);
        for (char& c : drawn) c = FrameCharacter(c);
        AddToReportLine(drawn);
        return;
    }
    // Noted before appending, so that only the new piece is translated and letters already in the
    // line stay letters. "E==W" becomes "+--+".
    const int16_t start = ReportLine.length;
    AddToReportLine(shown);
    // Runs to the length the line really reached, since the append may have cut the piece. The
    // index is made unsigned because a plain char can be negative.
    for (int16_t i = start; i < ReportLine.length; ++i)
        ReportLine.text[i] = kDrawn[static_cast<unsigned char>(ReportLine.text[i])];
}

void ShowStatus(const std::string&) {}
