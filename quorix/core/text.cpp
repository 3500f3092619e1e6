/*
 * Turns numbers, names, ratings, file names and dates into text and back, and sends report text to
 * a file or to the print queue. The parsers read the first blank-ended word and leave their output
 * argument alone on failure. File names travel as one word, with FileNameBlank standing for
 * blanks, until NativeFileName turns them into names for the system. Output goes from Open through
 * Put, which gathers text in memory, to Close, which delivers it, or Abandon, which drops it.
 * CreateTextFile, AppendTextFile, WriteText and CloseTextFile share the one ReportOutputFile.
 */
#include "core/text.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "core/checked.h"

extern char** environ;

namespace {

constexpr int32_t MaxTextLength = 78;
// FormatInteger's buffer holds MaxNumberText characters while FormatIntegerInto accepts widths up
// to MaxTextLength, so the two must stay equal for the widest number to fit.
static_assert(MaxNumberText == MaxTextLength);
// The sign counts too: "+00000000001" has 12 characters and is read, one more zero and it is
// refused.
constexpr size_t MaxNumberWord = 12;

// The result points into the caller's characters. Only ' ' ends a word, and text that starts with
// a blank gives an empty word.
std::string_view FirstWord(std::string_view text)
{
    const size_t blank = text.find(' ');
    return blank == std::string_view::npos ? text : text.substr(0, blank);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// ---------------------------------------------------------------------------
// Numbers in

bool ParseLongInt(std::string_view word, int32_t& value)
{
    // Whatever follows the first blank is ignored, so "12 34" reads as 12; empty text or a leading
    // blank fails.
    const std::string_view w = FirstWord(word);
    if (w.empty() || w.size() > MaxNumberWord) return false;
    size_t i = 0;
    bool negative = false;
    if (w[0] == '+' || w[0] == '-') {
        negative = w[0] == '-';
        i = 1;
    }
    // A sign alone is no number.
    if (i == w.size()) return false;
    // The limit is tested after each digit, so the 64-bit magnitude stays far from overflow.
    int64_t magnitude = 0;
    for (; i < w.size(); ++i) {
        if (!IsDigit(w[i])) return false;
        magnitude = magnitude * 10 + (w[i] - '0');
        // The magnitude is built first, so -2147483648 does not fit either.
        if (magnitude > INT32_MAX) return false;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool ParseInteger(std::string_view word, int16_t& value)
{
    // Parsed in 32 bits first, so that 32768 is seen as too large instead of wrapping; -32768
    // still fits.
    int32_t v = 0;
    if (!ParseLongInt(word, v) || v < INT16_MIN || v > INT16_MAX) return false;
    value = static_cast<int16_t>(v);
    return true;
}

bool ParseReal(std::string_view word, float& value)
{
    const std::string_view w = FirstWord(word);
    if (w.empty() || w.size() > MaxNumberWord) return false;
    size_t i = 0;
    if (w[0] == '+' || w[0] == '-') i = 1;
    // Counting digits apart from the point lets "5." and ".5" pass while "." and "-" fail.
    int digits = 0;
    int points = 0;
    for (; i < w.size(); ++i) {
        if (IsDigit(w[i]))
            ++digits;
        else if (w[i] == '.' && points == 0)
            ++points;
        else
            return false;
    }
    if (digits == 0) return false;
    // The word is now plain decimal notation, which strtod reads exactly.
    const std::string text(w);
    // strtod needs the terminating zero that the string has and a view need not have. The sign is
    // still in the text, so strtod applies it.
    value = static_cast<float>(std::strtod(text.c_str(), nullptr));
    return true;
}

// ---------------------------------------------------------------------------
// Numbers out

namespace text_detail {

// The mark for a number that does not fit. InsertCommas recognises a text made up of asterisks and
// leaves it alone.
[[gnu::noinline, gnu::cold]] std::string_view StarsInto(char* text, int32_t width)
{
    std::fill_n(text, width, '*');
    return {text, static_cast<size_t>(width)};
}

// Writes the digits of s from the right and sets the point after `decimals` of them; the sign
// comes separately in `negative`. With s 12345, decimals 2 and width 8 it puts 5, 4, the point,
// then 3, 2, 1 and two blanks: "  123.45".
[[gnu::noinline]] std::string_view PutLargeRealDigits(char* text, int32_t width, int32_t decimals, float s, bool negative)
{
    int32_t pos = width;  // places left of the next character
    int32_t digits = 0;
    // pos goes on counting below 1, but nothing is stored there, so a number wider than the field
    // does not write in front of text.
    auto put = [&](char c) {
        if (pos >= 1) text[pos - 1] = c;
        --pos;
    };
    auto putDigit = [&](int32_t d) {
        put(static_cast<char>('0' + d));
        if (++digits == decimals) put('.');
    };
    // The float literal is really 2147483648, so what leaves the loop fits an int32_t. Each pass
    // puts a 0 for a place too low to matter: 3e9 gives one 0, and 300000000 goes on to the digit
    // loop.
    while (s >= 2147483647.0f) {
        putDigit(0);
        s = static_cast<float>(static_cast<double>(s) / 10.0);
    }
    auto n = static_cast<int32_t>(s);
    // Runs at least once, so 0 still shows a digit, and goes on until the decimals are filled: s 5
    // with 2 decimals puts 5, 0 and the point, and the next line adds the 0 in front for "0.05".
    do {
        putDigit(n % 10);
        n /= 10;
    } while (n != 0 || digits < decimals);
    if (decimals > 0 && digits == decimals) put('0');
    if (negative) put('-');
    if (pos > 0) std::fill_n(text, pos, ' ');
    return {text, static_cast<size_t>(width)};
}

}  // namespace text_detail

std::string FormatReal(float value, int16_t width, int16_t decimals)
{
    std::array<char, MaxNumberText> text;
    return std::string(FormatRealInto(value, width, decimals, text));
}

namespace {

// Commas before every group of three integer digits; `tail` characters at the
// right end (point and decimals) are kept as they are.
std::string InsertCommas(const std::string& plain, size_t tail)
{
    // Asterisks stand for no digits, so they get no commas; an empty text returns here as well.
    if (plain.find_first_not_of('*') == std::string::npos) return plain;
    const std::string integer = plain.substr(0, plain.size() - tail);
    // Built from the right, where the groups start, and turned round at the end: "1234567" is
    // gathered as "765,432,1".
    std::string reversed;
    int copied = 0;
    for (size_t i = integer.size(); i-- > 0;) {
        reversed.push_back(integer[i]);
        ++copied;
        // A comma goes in only if another digit follows on the left, so "-123" and "  123" get
        // none. Each comma makes the result one character longer than the width asked for.
        if (copied % 3 == 0 && i > 0 && IsDigit(integer[i - 1])) reversed.push_back(',');
    }
    return std::string(reversed.rbegin(), reversed.rend()) + plain.substr(plain.size() - tail);
}

}  // namespace

std::string FormatRealCommas(float value, int16_t width, int16_t decimals)
{
    const std::string plain = FormatReal(value, width, decimals);
    // The tail is the point and the decimals; with no decimals there is no point to count.
    return InsertCommas(plain, decimals == 0 ? 0 : static_cast<size_t>(decimals) + 1);
}

std::string_view FormatIntegerInto(int32_t value, int16_t width, std::span<char> out)
{
    CheckRange(width, 0, MaxTextLength);
    if (static_cast<size_t>(width) > out.size()) RaiseRangeError();
    char* const first = out.data();
    // A view of the caller's buffer, valid only as long as that buffer is.
    const std::string_view shown(first, static_cast<size_t>(width));
    // Digits from the right, then the sign and the blanks; asterisks when
    // they do not fit. Reports format numbers by the million: plain loops
    // over a few places, no library calls.
    auto magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // p marks the leftmost place filled so far. The magnitude is unsigned because 2147483648, from
    // the smallest int32_t, does not fit a signed one. Value -42 in width 5 leaves "42" at the
    // right, then "-", then two blanks.
    char* p = first + width;
    do {
        if (p == first) return text_detail::StarsInto(first, width);
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // The sign needs a place of its own: -42 in width 2 becomes "**".
    if (value < 0) {
        if (p == first) return text_detail::StarsInto(first, width);
        *--p = '-';
    }
    BlanksBefore(first, p);
    return shown;
}

std::string FormatInteger(int32_t value, int16_t width)
{
    std::array<char, MaxNumberText> text;
    return std::string(FormatIntegerInto(value, width, text));
}

std::string FormatIntegerCommas(int32_t value, int16_t width)
{
    return InsertCommas(FormatInteger(value, width), 0);
}

int16_t RoundUp(float value)
{
    // Rounds towards positive infinity: 2.1 is cut to 2 and raised to 3, while -2.7 is cut to -2,
    // which is already above it, and stays.
    const double x = value;
    double n = std::trunc(x);
    if (n < x) n += 1.0;
    return CheckedTrunc<int16_t>(n);
}

// ---------------------------------------------------------------------------
// Texts and fixed fields

std::string CharsToStr(const char* buffer, int32_t n)
{
    // A length outside 0..78 is brought into range, not refused. The buffer must hold that many
    // characters; blanks among them are kept.
    n = std::clamp(n, 0, MaxTextLength);
    return std::string(buffer, static_cast<size_t>(n));
}

void StrToFixed(std::string_view text, int32_t n, char* field)
{
    // n is the last index, not the length: 11 fills a field of 12. Longer text is cut, shorter
    // text is padded with blanks, no terminator is written, and a negative n writes nothing.
    const size_t size = static_cast<size_t>(std::max(n + 1, 0));
    for (size_t i = 0; i < size; ++i) field[i] = i < text.size() ? text[i] : ' ';
}

std::string FixedToStr(const char* field)
{
    // Reads 12 characters whatever the field is, so it suits name fields only; a name that fills
    // all 12 needs no blank after it.
    return std::string(FirstWord(std::string_view(field, 12)));
}

std::string StripTrailingBlanks(std::string_view text)
{
    // Only ' ' is stripped, and a text of nothing but blanks becomes empty.
    const size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string StripLeadingBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

void DigitsOnly(std::string& text, int32_t maxLength)
{
    std::string kept;
    for (char c : text)
        if (IsDigit(c)) kept.push_back(c);
    // A negative maxLength means no limit; otherwise the leading digits are kept, so "a1b2c3" with
    // 2 gives "12".
    if (maxLength >= 0 && kept.size() > static_cast<size_t>(maxLength)) kept.resize(static_cast<size_t>(maxLength));
    text = kept;
}

std::string WordTail(std::string_view text, int32_t n)
{
    // The last n characters of the first word: "report.txt old" with 3 gives "txt". A shorter word
    // comes back whole.
    const std::string_view w = FirstWord(text);
    if (n < 0) n = 0;
    if (w.size() <= static_cast<size_t>(n)) return std::string(w);
    return std::string(w.substr(w.size() - static_cast<size_t>(n)));
}

// ---------------------------------------------------------------------------
// Rating, mode and model texts

namespace {

template <class Text, size_t N>
std::string Pick(const std::array<Text, N>& texts, int32_t i, std::string_view otherwise)
{
    return std::string(PickView(texts, i, otherwise));
}

// Indexed by rating from 0, with 3 as nominal, and each padded on the left to ten characters so
// that columns line up.
constexpr std::array<std::string_view, 7> RatingNamesLong = {" Extra Low", "  Very Low", "       Low", "   Nominal",
                                                             "      High", " Very High", "Extra High"};

}  // namespace

std::string RatingText(int16_t rating, bool asName, std::string_view otherwise)
{
    return std::string(RatingTextView(rating, asName, otherwise));
}

std::string RatingTextLong(int16_t rating, bool asName, std::string_view otherwise)
{
    return Pick(asName ? RatingNamesLong : RatingCodes, rating, otherwise);
}

std::string ModeNameRight(int16_t developmentMode, bool cocomoII, std::string_view otherwise)
{
    // The family is tested before the mode, so the mode number has no effect for COCOMO II. All
    // texts here and in ModeNameLeft are twelve characters wide.
    if (cocomoII) return "         n/a";
    return Pick(std::array<const char*, 3>{"     Organic", "Semidetached", "    Embedded"}, developmentMode, otherwise);
}

std::string ModeNameLeft(int16_t developmentMode, bool cocomoII, std::string_view otherwise)
{
    if (cocomoII) return "n/a         ";
    return Pick(std::array<const char*, 3>{"Organic     ", "Semidetached", "Embedded    "}, developmentMode, otherwise);
}

std::string ModeName(int16_t developmentMode, bool cocomoII, std::string_view otherwise)
{
    if (cocomoII) return "n/a";
    return Pick(std::array<const char*, 3>{"Organic", "Semidetached", "Embedded"}, developmentMode, otherwise);
}

std::string ModelTypeText(int16_t equationFamily, std::string_view otherwise)
{
    // Each text is 13 characters wide; ModelTypeShort keeps to 9, and ModelTypeLong is not padded.
    return Pick(std::array<const char*, 3>{"    Standard ", "    1988 Ada ", "    COCOMO II"}, equationFamily, otherwise);
}

std::string ModelTypeShort(int16_t equationFamily, std::string_view otherwise)
{
    return Pick(std::array<const char*, 3>{" Standard", " 1988 Ada", "COCOMO II"}, equationFamily, otherwise);
}

std::string ModelTypeLong(int16_t equationFamily, std::string_view otherwise)
{
    return Pick(std::array<const char*, 3>{"Traditional COCOMO Model", "1988 Ada Process Model", "COCOMO II Model"},
                equationFamily, otherwise);
}

std::string CalcModeName(int16_t calcMode, std::string_view otherwise)
{
    return Pick(std::array<const char*, 2>{"Intermediate", "Detailed"}, calcMode, otherwise);
}

std::string CalcModeCode(int16_t calcMode, bool cocomoII, std::string_view otherwise)
{
    // The range test comes first, so a bad mode gives `otherwise` even for COCOMO II. Detailed
    // mode shows four blanks, as wide as "INT ".
    if (calcMode < 0 || calcMode > 1) return std::string(otherwise);
    return calcMode == 0 && !cocomoII ? "INT " : "    ";
}

// ---------------------------------------------------------------------------
// File names

std::string NativeFileName(std::string_view name)
{
    std::string n(FirstWord(name));
    std::replace(n.begin(), n.end(), FileNameBlank, ' ');
    return n;
}

bool FileFound(std::string_view name)
{
    // A folder does not count as a file, nor does an empty name.
    const std::string native = NativeFileName(name);
    if (native.empty()) return false;
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string AddDefaultExt(std::string_view name, std::string_view extension)
{
    const std::string_view w = FirstWord(name);
    // The dot is looked for after the last separator only, so a dot in a folder name does not pass
    // for an extension: "a.b/plan" still gets one. Either slash separates.
    const size_t separator = w.find_last_of("\\/");
    const size_t from = separator == std::string_view::npos ? 0 : separator + 1;
    if (w.find('.', from) != std::string_view::npos) return std::string(name);
    return std::string(w) + std::string(extension);
}

std::string FullFileName(std::string_view name)
{
    std::string path = NativeFileName(name);
    // A relative name is taken from the current folder, or from "/" if that folder cannot be
    // found. An empty name gives the folder itself.
    if (path.empty() || path[0] != '/') {
        std::error_code ec;
        std::string cwd = std::filesystem::current_path(ec).string();
        if (ec) cwd = "/";
        path = cwd + "/" + path;
    }
    // Drop empty and "." steps only: ".." is left to the system, which knows
    // where a linked folder really leads.
    std::string tidy;
    // Rebuilds the path step by step: "/a//./b" becomes "/a/b".
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        const std::string_view step(path.data() + i, j - i);
        if (!step.empty() && step != ".") {
            tidy += '/';
            tidy += step;
        }
        i = j + 1;
    }
    // Keeps a slash at the end, which the loop dropped, and gives "/" when no step was left.
    if (tidy.empty() || path.back() == '/') tidy += '/';
    // Blanks go back to FileNameBlank so that the result is one word again; FindFileOnPath takes
    // its first word.
    std::replace(tidy.begin(), tidy.end(), ' ', FileNameBlank);
    return tidy;
}

std::string FoldFileName(std::string_view name)
{
    // Only A..Z change; bytes of other letters stay as they are.
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool FindFileOnPath(std::string_view name, std::string& fullName)
{
    // No list of folders is searched: the name is tried as it stands, from the current folder if
    // relative. fullName changes only on success.
    if (!FileFound(name)) return false;
    fullName = std::string(FirstWord(FullFileName(name)));
    return true;
}

bool LocateFile(std::string_view name, std::string_view defaultExtension, std::string& fullName)
{
    // The name as given wins over the one with the extension added.
    return FindFileOnPath(name, fullName) || FindFileOnPath(AddDefaultExt(name, defaultExtension), fullName);
}

// ---------------------------------------------------------------------------
// The text output file

namespace {

// Passes the text to lp as its standard input through a temporary file and waits for lp to end;
// success means exit status 0. The port is not handed on, so lp chooses the destination.
bool SpoolWithLp(const std::string& /*port*/, const std::string& text)
{
    // mkstemp writes the real name over the X's, so this must be an array that can be changed.
    char tmpl[] = "/tmp/quorix-print-XXXXXX";
    const int fd = ::mkstemp(tmpl);
    if (fd < 0) return false;
    ::unlink(tmpl);
    // The file has no name any more and vanishes once its last descriptor is closed, whichever way
    // the function ends.
    size_t done = 0;
    // write may take only a part, so the loop goes on from `done`.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::lseek(fd, 0, SEEK_SET);
    // The child's descriptor shares the file position just set back to 0; without that lp would
    // start reading at the end of the text.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 0);
    posix_spawn_file_actions_addclose(&actions, fd);
    std::string lp = "lp";
    std::string titleOption = "-t";
    std::string title = PrintJobTitle;
    // argv wants writable characters, hence the local strings, which must live until the spawn.
    // Without a title the list ends after "lp".
    char* argv[] = {lp.data(), nullptr, nullptr, nullptr};
    if (!title.empty()) {
        argv[1] = titleOption.data();
        argv[2] = title.data();
    }
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, "lp", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fd);
    // lp was not started, so there is no child to wait for.
    if (rc != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Can be replaced to send port output elsewhere; if it is empty, Close reports failure for any
// port text.
std::function<bool(const std::string&, const std::string&)> PrintQueueSpooler = SpoolWithLp;
std::string PrintJobTitle;

bool IsPrinterPortName(std::string_view name)
{
    // Case does not matter, but the whole word must match: "LPT1" is a port, "lpt1.txt" a file.
    const std::string n = FoldFileName(FirstWord(name));
    return n == "lpt1" || n == "lpt2" || n == "lpt3" || n == "com1" || n == "com2";
}

TTextOutputFile::~TTextOutputFile()
{
    if (file_ != nullptr || replacing_.IsOpen()) Close();
}

bool TTextOutputFile::Open(std::string_view name, bool append)
{
    // Finishes an output still open, so that one object never has two targets.
    Close();
    name_ = std::string(FirstWord(name));
    // Nothing is sent yet: the text is gathered in portText_ until Close hands it over in one
    // piece.
    if (IsPrinterPortName(name)) {
        toPort_ = true;
        portText_.clear();
        return true;
    }
    const std::string native = NativeFileName(name);
    if (native.empty()) return false;
    failed_ = false;
    gathered_ = 0;
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBlock);
    // Appending to a file that is not there makes a new one, which is
    // written beside its place as any new report is.
    struct stat st {};
    const bool exists = ::stat(native.c_str(), &st) == 0;
    // Writes through replacing_ unless an existing file is to be extended; if Create fails, the
    // file is opened in place below.
    if ((!append || !exists) && replacing_.Create(native, 0)) return true;
    file_ = std::fopen(native.c_str(), append ? "ab" : "wb");
    // The length before anything is added, to which Abandon cuts the file back. It stays -1 when
    // there is nothing to go back to, as after "wb" has emptied the file.
    keptLength_ = -1;
    if (file_ && append && ::fstat(::fileno(file_), &st) == 0) keptLength_ = st.st_size;
    return file_ != nullptr;
}

bool TTextOutputFile::Create(std::string_view name) { return Open(name, false); }

bool TTextOutputFile::Append(std::string_view name) { return Open(name, true); }

bool TTextOutputFile::Put(std::string_view text, std::string_view end)
{
    if (toPort_) {
        portText_.append(text).append(end);
        return true;
    }
    if (file_ == nullptr && !replacing_.IsOpen()) return false;
    // An unset TextFileWriteAllowed permits everything. It is asked as text is accepted, before
    // the text reaches the file, and not at all for a port.
    const bool allowed = !TextFileWriteAllowed || TextFileWriteAllowed(text.size() + end.size());
    // A failed write is remembered: the file is then short, whatever follows.
    if (!allowed) {
        failed_ = true;
        return false;
    }
    const std::size_t n = text.size() + end.size();
    // Gathered text goes out first, which keeps the order when a piece larger than the block is
    // written directly. A piece of exactly kBlock still fits the emptied buffer.
    if (gathered_ + n > kBlock) Flush();
    if (n > kBlock) {
        if (!WriteOut(text.data(), text.size()) || !WriteOut(end.data(), end.size())) failed_ = true;
        return !failed_;
    }
    char* place = buffer_.get() + gathered_;
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!text.empty()) std::memcpy(place, text.data(), text.size());
    place += text.size();
    for (const char c : end) *place++ = c;  // a line end is two characters
    gathered_ += n;
    // False also after an earlier failure, even if this text was gathered.
    return !failed_;
}

void TTextOutputFile::Flush()
{
    // What was accepted before a failure still goes to the file.
    if (gathered_ > 0 && !WriteOut(buffer_.get(), gathered_)) failed_ = true;
    // Cleared after a failure too, so the same text is not written twice.
    gathered_ = 0;
}

bool TTextOutputFile::WriteOut(const char* data, std::size_t size)
{
    if (size == 0) return true;
    if (replacing_.IsOpen()) return replacing_.Write(data, size);
    return std::fwrite(data, 1, size, file_) == size;
}

bool TTextOutputFile::Write(std::string_view text) { return Put(text, {}); }


// Tells whether everything since Open was delivered, earlier failed writes included. With nothing
// open it does nothing and returns true.
bool TTextOutputFile::Close()
{
    bool ok = true;
    if (toPort_) {
        toPort_ = false;
        // Opening and closing a port alone prints nothing.
        ok = portText_.empty() || (PrintQueueSpooler && PrintQueueSpooler(name_, portText_));
        portText_.clear();
    } else if (replacing_.IsOpen()) {
        // What is still gathered is written here, and may not fit either.
        Flush();
        // CommitAsWritten stands before the test of failed_ so that it runs even after a failed
        // write; the other way round, && would skip it.
        ok = replacing_.CommitAsWritten() && !failed_;
        failed_ = false;
    } else if (file_ != nullptr) {
        Flush();
        // fclose comes first for the same reason, and its result also covers what stdio still
        // held.
        ok = std::fclose(file_) == 0 && !failed_;
        file_ = nullptr;
        failed_ = false;
    }
    return ok;
}

// Drops what was gathered and returns false only if an opened file could not be brought back to
// its former length. Port text is discarded unprinted.
bool TTextOutputFile::Abandon()
{
    bool undone = true;
    gathered_ = 0;
    failed_ = false;
    if (toPort_) {
        toPort_ = false;
        portText_.clear();
    } else if (replacing_.IsOpen()) {
        replacing_.Abandon();
    } else if (file_ != nullptr) {
        // The flush must precede the cut, or stdio would write its remainder afterwards. Appending
        // 120 bytes to a file of 500 ends with 500 again.
        undone = std::fflush(file_) == 0 && keptLength_ >= 0 &&
                 ::ftruncate(::fileno(file_), static_cast<off_t>(keptLength_)) == 0;
        std::fclose(file_);
        file_ = nullptr;
    }
    return undone;
}

bool TTextOutputFile::IsOpen() const { return toPort_ || file_ != nullptr || replacing_.IsOpen(); }

TTextOutputFile ReportOutputFile;
std::function<bool(std::size_t)> TextFileWriteAllowed;

bool CreateTextFile(std::string_view name) { return ReportOutputFile.Create(name); }
bool AppendTextFile(std::string_view name) { return ReportOutputFile.Append(name); }
bool WriteText(std::string_view text) { return ReportOutputFile.Write(text); }
void CloseTextFile() { ReportOutputFile.Close(); }

// ---------------------------------------------------------------------------
// Date and time

namespace {

std::string PlatformShortDateFormat()
{
    // The empty name takes the user's locale from the environment without changing the locale of
    // the process; "C" is the next choice, then a fixed form.
    locale_t loc = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) loc = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return "%m/%d/%y";
    // Copied into a string before the locale is freed, since the text may belong to it.
    std::string fmt = ::nl_langinfo_l(D_FMT, loc);
    ::freelocale(loc);
    return fmt;
}

// Whether the day comes first. Our own forms begin with "d"/"D" or "m"; the
// system's own use "%" conversions, where "%D" means month first.
bool DayFirst(const std::string& fmt)
{
    if (fmt.find('%') == std::string::npos) return !fmt.empty() && (fmt[0] == 'd' || fmt[0] == 'D');
    // The first conversion that names a day, month, year or whole date decides: "%d.%m.%Y" is day
    // first, "%Y-%m-%d" is not. Others, such as the weekday in "%a %d", are passed over.
    for (size_t i = 0; i + 1 < fmt.size(); ++i) {
        if (fmt[i] != '%') continue;
        // Skips flags and modifiers, so "%-d" counts as "%d".
        size_t j = i + 1;
        while (j < fmt.size() && std::string_view("EO-_0^#").find(fmt[j]) != std::string_view::npos) ++j;
        if (j >= fmt.size()) break;
        const char c = fmt[j];
        if (c == 'd' || c == 'e') return true;
        if (std::string_view("mbBhDFYyx").find(c) != std::string_view::npos) return false;
        // Goes past the whole conversion; otherwise the second sign of "%%d" would be taken for
        // the start of "%d".
        i = j;
    }
    return false;
}

std::tm Now()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    return tm;
}

std::string TwoDigits(int v)
{
    // Keeps the last two digits, so a year such as 1987 gives "87"; the extra +100 brings a
    // negative v into 0..99.
    v = ((v % 100) + 100) % 100;
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

}  // namespace

// Starts with the platform's form; DateString replaces it with the form it used. That one begins
// with "d" or "m", so DayFirst decides the same way on later calls.
std::string ShortDateFormat = PlatformShortDateFormat();
std::string LongTimeFormat = "%X";

std::string DateString()
{
    const std::tm tm = Now();
    const std::string dd = TwoDigits(tm.tm_mday);
    const std::string mm = TwoDigits(tm.tm_mon + 1);
    const std::string yy = TwoDigits(tm.tm_year + 1900);
    if (DayFirst(ShortDateFormat)) {
        ShortDateFormat = "dd/mm/yy";
        return " " + dd + "/" + mm + "/" + yy;
    }
    ShortDateFormat = "mm/dd/yy";
    return " " + mm + "/" + dd + "/" + yy;
}

std::string TimeString()
{
    const std::tm tm = Now();
    LongTimeFormat = "hh:mm:ss";
    return TwoDigits(tm.tm_hour) + ":" + TwoDigits(tm.tm_min) + ":" + TwoDigits(tm.tm_sec);
}

// ---- Names ----

int32_t WordLength(std::string_view text)
{
    // A leading blank gives 0, as empty text does.
    const size_t blank = text.find(' ');
    return static_cast<int32_t>(blank == std::string_view::npos ? text.size() : blank);
}

char LowerLetter(char c)
{
    // Works on A..Z alone, so names compare the same in any locale.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool WordIsPrefixOf(std::string_view word, std::string_view text)
{
    // Only the part of word before its first blank counts: "est" matches "Estimate1", and an empty
    // word matches any text.
    const size_t n = static_cast<size_t>(WordLength(word));
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (LowerLetter(word[i]) != LowerLetter(text[i])) return false;
    return true;
}

bool SameName(const char* a, const char* b)
{
    for (int32_t i = 0; i < kNameFieldLength; ++i) {
        if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
        // Both characters are equal here, so testing one is enough. What follows the blank is not
        // compared, and names without a blank end at kNameFieldLength.
        if (a[i] == ' ') return true;
    }
    return true;
}

bool IsValidName(std::string_view text)
{
    // Judges the first word only, so "core unit" passes as "core". The length test also makes sure
    // that text[0] exists.
    const int32_t n = WordLength(text);
    if (n < 1 || n > kNameFieldLength) return false;
    const char first = LowerLetter(text[0]);
    if (first < 'a' || first > 'z') return false;
    for (int32_t i = 1; i < n; ++i) {
        const char c = LowerLetter(text[static_cast<size_t>(i)]);
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}
