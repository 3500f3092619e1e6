// The Latvian DOS code page: code page 437 with the Latvian letters in place
// of a few box-drawing and mathematical signs. Files and the cell buffer hold
// its bytes; the terminal shows UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ecolevy {

// The Unicode character that a code-page byte stands for.
char32_t CodePageToUnicode(std::uint8_t byte);

// The byte of a Unicode character, or -1 when the code page lacks it.
int UnicodeToCodePage(char32_t c);

// The byte that stands for a character typed or written: its own; for a
// Latvian letter the code page lacks (ū, ļ, ķ, ģ, č and their capitals) the
// same letter without its mark; '?' for any other character it lacks.
std::uint8_t NearestCodePageByte(char32_t c);
// Code-page bytes to UTF-8 text.
std::string CodePageToUtf8(std::string_view bytes);

// UTF-8 text to code-page bytes, each character as NearestCodePageByte gives it;
// a broken UTF-8 sequence becomes '?'.
std::string Utf8ToCodePage(std::string_view utf8);

// Appends one character to a UTF-8 string.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace ecolevy
