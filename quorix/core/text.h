// Text, number and file-name helpers shared by the whole program.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/checked.h"

#include "core/replacing_file.h"

// --- Numbers in, from a command word ---------------------------------------
// Only the characters before the first blank count; the word must hold 1 to
// 12 of them. On failure the value is left as it was.
bool ParseLongInt(std::string_view word, int32_t& value);
bool ParseInteger(std::string_view word, int16_t& value);
bool ParseReal(std::string_view word, float& value);

// --- Numbers out: right-aligned in a width of at most 78 ---------------------
// 10^0 .. 10^12 as 4-byte reals.
inline constexpr std::array<float, 13> PowersOfTen = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f,
                                                      1e7f, 1e8f, 1e9f, 1e10f, 1e11f, 1e12f};

std::string FormatReal(float value, int16_t width, int16_t decimals);
std::string FormatRealCommas(float value, int16_t width, int16_t decimals);
std::string FormatInteger(int32_t value, int16_t width);
// FormatInteger and FormatReal written into `out`, which holds at least
// `width` characters (no string of their own, for report lines).
constexpr std::size_t MaxNumberText = 78;
std::string_view FormatIntegerInto(int32_t value, int16_t width, std::span<char> out);
[[gnu::always_inline]] inline std::string_view FormatRealInto(float value, int16_t width, int16_t decimals,
                                                            std::span<char> out);
std::string FormatIntegerCommas(int32_t value, int16_t width);
// Blanks from `first` up to `end`, right to left: the few places left of a
// number. The empty asm keeps the compiler from making the loop a library
// call, which costs more than the few places it fills.
[[gnu::always_inline]] inline void BlanksBefore(char* first, char* end)
{
    while (end != first) {
        *--end = ' ';
        asm("" : "+r"(end));
    }
}
// Smallest whole number not below the value; beyond 16 bits is a range fault.
int16_t RoundUp(float value);

namespace text_detail {

// 10^n as a double: exact from a table up to 10^22, which covers every width
// of a report, so that formatting needs no pow.
inline double DecimalPower(int32_t n)
{
    static constexpr std::array<double, 23> kExact = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n >= 0 && n < static_cast<int32_t>(kExact.size())) return kExact[static_cast<size_t>(n)];
    return std::pow(10.0, n);
}

// "00", "01" .. "99".
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// A number that does not fit: `width` asterisks.
std::string_view StarsInto(char* text, int32_t width);
// FormatRealInto's digits of a rounded value too large for an integer:
// zeros while dividing by ten in 4-byte reals. They can outnumber the places
// left; those beyond the left end are dropped.
std::string_view PutLargeRealDigits(char* text, int32_t width, int32_t decimals, float s, bool negative);

}  // namespace text_detail

// Inline: the reports call it with fixed widths and decimals by the hundred
// thousand, and the checks and powers then fold away.
std::string_view FormatRealInto(float value, int16_t width, int16_t decimals, std::span<char> out)
{
    using namespace text_detail;
    CheckRange(width, 0, static_cast<int16_t>(MaxNumberText));
    if (static_cast<size_t>(width) > out.size()) RaiseRangeError();
    const float scale = CheckedAt(PowersOfTen, decimals);
    char* const text = out.data();
    const std::string_view shown(text, static_cast<size_t>(width));
    // Asterisks when the number does not fit.
    if (!std::isfinite(value)) return StarsInto(text, width);

    int32_t room = decimals == 0 ? width : width - decimals - 1;
    const bool negative = value < 0;
    double x = value;
    if (negative) {
        x = -x;
        --room;
    }
    // Rounded half up on the magnitude, held as a 4-byte real.
    const float s = static_cast<float>(x * static_cast<double>(scale) + 0.5);
    if (room < 1 || room > 12) return StarsInto(text, width);
    // s is positive and the power a whole number, so comparing s itself is
    // comparing its whole part.
    if (static_cast<double>(s) >= DecimalPower(room + decimals)) return StarsInto(text, width);
    if (s >= 2147483647.0f) return PutLargeRealDigits(text, width, decimals, s, negative);

    // It fits, and the whole rounded value is an integer whose digits fit
    // the room, as the check above made sure: digits from the right, two at
    // a time where two are due, the point after the decimals, a zero before
    // a point with no digit left of it, the sign, then blanks.
    char* p = text + width;
    auto n = static_cast<uint32_t>(s);
    int32_t d = decimals;
    for (; d >= 2; d -= 2) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (n % 100)], 2);
        n /= 100;
    }
    if (d == 1) {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    if (decimals > 0) *--p = '.';
    for (; n >= 100; n /= 100) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (n % 100)], 2);
    }
    if (n >= 10) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * n], 2);
    } else {
        *--p = static_cast<char>('0' + n);
    }
    if (negative) *--p = '-';
    BlanksBefore(text, p);
    return shown;
}

// --- Texts and fixed fields ----------------------------------------------------
// Characters 1..n of a buffer (n at most 78).
std::string CharsToStr(const char* buffer, int32_t n);
// The first n+1 characters of the text into a field of n+1 characters, blank padded.
void StrToFixed(std::string_view text, int32_t n, char* field);
// The characters of a 12-character field before its first blank.
std::string FixedToStr(const char* field);
std::string StripTrailingBlanks(std::string_view text);
std::string StripLeadingBlanks(std::string_view text);
// Keeps only the digits "0" to "9", at most maxLength of them.
void DigitsOnly(std::string& text, int32_t maxLength);
// The last n characters of the text's first word (the whole word when shorter).
std::string WordTail(std::string_view text, int32_t n);

// --- Rating, mode and model texts ----------------------------------------------
// For a value outside its list each returns `otherwise` (the caller's text as it was).
std::string RatingText(int16_t rating, bool asName, std::string_view otherwise = {});
// Text i of the list, or `otherwise` for an i outside it.
template <class Text, std::size_t N>
constexpr std::string_view PickView(const std::array<Text, N>& texts, int32_t i, std::string_view otherwise)
{
    if (i < 0 || static_cast<std::size_t>(i) >= N) return otherwise;
    return texts[static_cast<std::size_t>(i)];
}
inline constexpr std::array<std::string_view, 7> RatingNames = {"extra lo", " very lo", "     low", " nominal",
                                                                "    high", " very hi", "extra hi"};
inline constexpr std::array<std::string_view, 7> RatingCodes = {"(xl)", "(vl)", "(lo)", "(no)",
                                                                "(hi)", "(vh)", "(xh)"};
// RatingText as a view of the fixed text (or of `otherwise`), for the reports
// that show it in cell after cell: inline, as they pick it by the hundred
// thousand.
inline std::string_view RatingTextView(int16_t rating, bool asName, std::string_view otherwise = {})
{
    return PickView(asName ? RatingNames : RatingCodes, rating, otherwise);
}
std::string RatingTextLong(int16_t rating, bool asName, std::string_view otherwise = {});
// The mode texts take the estimate's development mode and whether its model is
// of the COCOMO II family (equation family 2).
std::string ModeNameRight(int16_t developmentMode, bool cocomoII, std::string_view otherwise = {});
std::string ModeNameLeft(int16_t developmentMode, bool cocomoII, std::string_view otherwise = {});
std::string ModeName(int16_t developmentMode, bool cocomoII, std::string_view otherwise = {});
std::string ModelTypeText(int16_t equationFamily, std::string_view otherwise = {});
std::string ModelTypeShort(int16_t equationFamily, std::string_view otherwise = {});
std::string ModelTypeLong(int16_t equationFamily, std::string_view otherwise = {});
std::string CalcModeName(int16_t calcMode, std::string_view otherwise = {});
// cocomoII: the current estimate's model is of the COCOMO II family.
std::string CalcModeCode(int16_t calcMode, bool cocomoII, std::string_view otherwise = {});

// --- File names ----------------------------------------------------------------
// A file name in a command is one word: a blank inside it travels as this
// character and becomes a blank again where the file is opened.
inline constexpr char FileNameBlank = '\x7f';

// The first word of the name as the system opens it (FileNameBlank back to blanks).
std::string NativeFileName(std::string_view name);
bool FileFound(std::string_view name);
// Adds the extension when the first word holds no "." after its last "\" or "/".
std::string AddDefaultExt(std::string_view name, std::string_view extension);
// The first word made absolute (current directory where missing) and tidied.
// Its case is kept, since it is opened; blanks of the path become FileNameBlank
// so that the result stays one word.
std::string FullFileName(std::string_view name);
// A lower-case copy, for comparing and showing only; never open it.
std::string FoldFileName(std::string_view name);
bool FindFileOnPath(std::string_view name, std::string& fullName);
bool LocateFile(std::string_view name, std::string_view defaultExtension, std::string& fullName);

// --- The one text output file of the program --------------------------------------
// Lines end with carriage return and line feed. The printer ports "lpt1" ..
// "com2" collect the text and hand it to the print queue when closed.
class TTextOutputFile {
public:
    TTextOutputFile() = default;
    TTextOutputFile(const TTextOutputFile&) = delete;
    TTextOutputFile& operator=(const TTextOutputFile&) = delete;
    ~TTextOutputFile();

    bool Create(std::string_view name);
    bool Append(std::string_view name);
    inline bool WriteLine(std::string_view text);
    bool Write(std::string_view text);
    // False when a pending print job could not be handed on, or when a write
    // to the file or its closing failed (what it holds is not all there).
    bool Close();
    // Ends a report that failed without putting anything of it anywhere: a
    // file it was to replace stays as it was, one it was appended to is cut
    // back to its length before, and a port job is not handed on. False when
    // what was written could not be taken back.
    bool Abandon();
    bool IsOpen() const;
    bool IsPort() const { return toPort_; }
    const std::string& Name() const { return name_; }

    // Lines of a file are gathered in blocks of this size.
    static constexpr std::size_t kBlock = 64 * 1024;

private:
    bool Open(std::string_view name, bool append);
    bool Put(std::string_view text, std::string_view end);
    // Hands what is gathered in buffer_ to the file.
    void Flush();
    bool WriteOut(const char* data, std::size_t size);
    // A new report is written beside the file it replaces and put in its
    // place when it is closed: a report cut off half way leaves the old one
    // whole. Appending (or a folder that takes no new file) writes file_.
    TReplacingFile replacing_;
    std::FILE* file_ = nullptr;
    // A report writes lines by the hundred thousand: they are gathered here
    // and written in large blocks.
    std::unique_ptr<char[]> buffer_;
    std::size_t gathered_ = 0;
    bool failed_ = false;
    // The length of file_ before this report was appended to it; -1 when
    // there is nothing to cut back to.
    long long keptLength_ = -1;
    bool toPort_ = false;
    std::string portText_;
    std::string name_;
};

extern TTextOutputFile ReportOutputFile;

// Test hook: when set, it is asked before each write of a text output file
// to disk with the number of bytes; false makes that write fail as on a full
// disk.
extern std::function<bool(std::size_t bytes)> TextFileWriteAllowed;

// The line and its end in one write. A report writes lines by the hundred
// thousand: a line that the block has room for, to a file that has not
// failed and with no write hook set, is copied here; Put does the rest.
bool TTextOutputFile::WriteLine(std::string_view text)
{
    const std::size_t n = text.size() + 2;
    if ((file_ != nullptr || replacing_.IsOpen()) && !failed_ && !TextFileWriteAllowed && gathered_ + n <= kBlock) {
        char* const place = buffer_.get() + gathered_;
        if (!text.empty()) std::memcpy(place, text.data(), text.size());
        place[text.size()] = '\r';
        place[text.size() + 1] = '\n';
        gathered_ += n;
        return true;
    }
    return Put(text, "\r\n");
}

bool CreateTextFile(std::string_view name);
bool AppendTextFile(std::string_view name);
inline bool WriteTextLine(std::string_view text) { return ReportOutputFile.WriteLine(text); }
bool WriteText(std::string_view text);
void CloseTextFile();

// True when the name (any case) is one of the printer ports "lpt1" .. "com2".
bool IsPrinterPortName(std::string_view name);
// Hands a finished port job (port name, text) to the print queue; true on success.
// The default runs the system's "lp" with the text on its standard input.
// Tests put a recorder in its place.
extern std::function<bool(const std::string& port, const std::string& text)> PrintQueueSpooler;
// Title of the next print job ("lp -t"); a fixed text of the program, never
// user input. Empty: the queue's own title.
extern std::string PrintJobTitle;

// --- Names ---------------------------------------------------------------------------
// Estimate, component, model and keyword names are fields of this many
// characters, blank padded.
inline constexpr int32_t kNameFieldLength = 12;
// The first word of the text is an acceptable estimate, component or model name.
bool IsValidName(std::string_view text);
// Characters before the first blank (the whole length when there is none).
int32_t WordLength(std::string_view text);
char LowerLetter(char c);
// The word's first WordLength characters equal the text's, without regard to case.
bool WordIsPrefixOf(std::string_view word, std::string_view text);
// Two 12-character blank-padded name fields, without regard to case, up to the first blank.
bool SameName(const char* a, const char* b);

// --- Date, time, platform ----------------------------------------------------------
// The program's date and time formats; the platform's until the first call below.
extern std::string ShortDateFormat;
extern std::string LongTimeFormat;
// A blank and today's date, "dd/mm/yy" or "mm/dd/yy" after ShortDateFormat.
std::string DateString();
// "hh:mm:ss", 24 hours.
std::string TimeString();
// There is no Windows 3.x here.
inline constexpr bool IsWindows3() { return false; }
