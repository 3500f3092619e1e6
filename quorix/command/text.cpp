/*
 * Answers calls for parsing, formatting, file lookup and text output without converting a number
 * or touching a file. Parsers and lookups return false and leave their output arguments as they
 * were, so a caller must test the result before reading them. The number formatters fill the field
 * with asterisks, and the rating, mode and model name functions hand back the text passed in. No
 * function here changes the globals defined between them.
 */
#include "command/text.h"

// First cut: bodies follow.
bool ParseLongInt(std::string_view, int32_t&) { return false; }
bool ParseInteger(std::string_view, int16_t&) { return false; }
bool ParseReal(std::string_view, float&) { return false; }
// The index is the exponent, 0 to 12: PowersOfTen[3] is 1000. Values up to 1e10 are exact in a
// float; 1e11 and 1e12 are rounded.
const std::array<float, 13> PowersOfTen = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f, 1e11f, 1e12f};
// The width must not be negative, here and in the three formatters below: the cast would turn -1
// into a huge size and the string constructor would throw. A width of 5 gives five asterisks, 0 an
// empty string.
std::string FormatReal(float, int16_t w, int16_t) { return std::string(static_cast<size_t>(w), '*'); }
std::string FormatRealCommas(float, int16_t w, int16_t) { return std::string(static_cast<size_t>(w), '*'); }
std::string FormatInteger(int32_t, int16_t w) { return std::string(static_cast<size_t>(w), '*'); }
std::string FormatIntegerCommas(int32_t, int16_t w) { return std::string(static_cast<size_t>(w), '*'); }
int16_t RoundUp(float) { return 0; }
// Copies exactly n characters, NULs and trailing blanks included, so b must have n readable
// characters and n must not be negative.
std::string CharsToStr(const char* b, int32_t n) { return std::string(b, static_cast<size_t>(n)); }
void StrToFixed(std::string_view, int32_t, char*) {}
std::string FixedToStr(const char*) { return {}; }
std::string StripTrailingBlanks(std::string_view t) { return std::string(t); }
std::string StripLeadingBlanks(std::string_view t) { return std::string(t); }
void DigitsOnly(std::string&, int32_t) {}
std::string WordTail(std::string_view t, int32_t) { return std::string(t); }
// The result is a copy, so it stays valid after the text behind o is gone.
std::string RatingText(int16_t, bool, std::string_view o) { return std::string(o); }
std::string RatingTextLong(int16_t, bool, std::string_view o) { return std::string(o); }
std::string ModeNameRight(int16_t, bool, std::string_view o) { return std::string(o); }
std::string ModeNameLeft(int16_t, bool, std::string_view o) { return std::string(o); }
std::string ModeName(int16_t, bool, std::string_view o) { return std::string(o); }
std::string ModelTypeText(int16_t, std::string_view o) { return std::string(o); }
std::string ModelTypeShort(int16_t, std::string_view o) { return std::string(o); }
std::string ModelTypeLong(int16_t, std::string_view o) { return std::string(o); }
std::string CalcModeName(int16_t, std::string_view o) { return std::string(o); }
std::string CalcModeCode(int16_t, bool, std::string_view o) { return std::string(o); }
std::string NativeFileName(std::string_view n) { return std::string(n); }
bool FileFound(std::string_view) { return false; }
std::string AddDefaultExt(std::string_view n, std::string_view) { return std::string(n); }
std::string FullFileName(std::string_view n) { return std::string(n); }
std::string FoldFileName(std::string_view n) { return std::string(n); }
bool FindFileOnPath(std::string_view, std::string&) { return false; }
bool LocateFile(std::string_view, std::string_view, std::string&) { return false; }
TTextOutputFile::~TTextOutputFile() {}
bool TTextOutputFile::Create(std::string_view) { return false; }
bool TTextOutputFile::Append(std::string_view) { return false; }
bool TTextOutputFile::WriteLine(std::string_view) { return false; }
bool TTextOutputFile::Write(std::string_view) { return false; }
// The one member that reports success, so closing a file that was not opened is no error.
bool TTextOutputFile::Close() { return true; }
bool TTextOutputFile::IsOpen() const { return false; }
bool TTextOutputFile::Open(std::string_view, bool) { return false; }
TTextOutputFile ReportOutputFile;
bool CreateTextFile(std::string_view) { return false; }
bool AppendTextFile(std::string_view) { return false; }
bool WriteTextLine(std::string_view) { return false; }
bool WriteText(std::string_view) { return false; }
void CloseTextFile() {}
bool IsPrinterPortName(std::string_view) { return false; }
// Empty until a function is assigned; calling it while empty throws std::bad_function_call, so
// test it first.
std::function<bool(const std::string&, const std::string&)> PrintQueueSpooler;
std::string ShortDateFormat;
std::string LongTimeFormat;
std::string DateString() { return {}; }
std::string TimeString() { return {}; }
