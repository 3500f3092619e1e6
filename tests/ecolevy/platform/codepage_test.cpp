/*
 * Checks the conversions between UTF-8, Unicode and the program's code page in both directions.
 * The strict lookup answers -1 for a character the page lacks, whereas the nearest-byte lookup and
 * the text conversion built for output put a base letter or a question mark in its place.
 */
#include "ecolevy/platform/codepage.h"

#include <gtest/gtest.h>

namespace ecolevy {
namespace {

struct Letter {
  const char* utf8;
  unsigned byte;
};

// Every Latvian letter of the code page, and neighbours kept from code page 437.
const Letter kLetters[] = {
    {"ā", 0xC6}, {"Ā", 0xB5}, {"ē", 0xF1}, {"Ē", 0xF0}, {"ī", 0xD8}, {"Ī", 0xD7},
    {"ņ", 0xB7}, {"Ņ", 0xFC}, {"š", 0xFD}, {"Š", 0xD0}, {"ž", 0xF7}, {"Ž", 0xF8},
    {"▒", 177},  {"█", 219},  {"═", 205},  {"║", 186},  {"╔", 201},  {"╗", 187},
    {"╚", 200},  {"╝", 188},  {"┌", 0xDA}, {"┼", 0xC5}, {"┘", 0xD9}, {"ü", 0x81},
    {"é", 0x82}, {"A", 'A'},  {"~", '~'},  {"⌂", 0x7F}, {"\u00a0", 0xFF},
};

TEST(EcolevyCodePage, LettersAndBoxCharactersBothWays) {
  for (const Letter& l : kLetters) {
    std::string byte(1, static_cast<char>(l.byte));
    EXPECT_EQ(Utf8ToCodePage(l.utf8), byte) << l.utf8;
    EXPECT_EQ(CodePageToUtf8(byte), l.utf8) << l.byte;
  }
}

TEST(EcolevyCodePage, EveryByteRoundTripsExceptControlGlyphs) {
  // The counter is an int because an 8-bit one could never reach 256. Coming back to the same
  // number also proves that no two bytes from 0x20 up share a character.
  for (int b = 0x20; b < 256; ++b) {
    char32_t u = CodePageToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_EQ(UnicodeToCodePage(u), b) << b;
  }
}

TEST(EcolevyCodePage, ReplacedSignsAndMissingLettersAreNotInIt) {
  // The Latvian letters took the places of these.
  for (char32_t c : {U'╡', U'╖', U'╞', U'╨', U'╫', U'╪', U'≡', U'±', U'≈', U'°', U'ⁿ', U'²'})
    EXPECT_EQ(UnicodeToCodePage(c), -1) << static_cast<unsigned>(c);
  for (char32_t c : {U'ļ', U'ū', U'č', U'Ķ', U'Ģ'}) EXPECT_EQ(UnicodeToCodePage(c), -1) << static_cast<unsigned>(c);
}

// A letter the page does have must keep its own byte and not fall back to the base letter: in
// "ķēķis" both ķ become k, but ē stays 0xF1.
TEST(EcolevyCodePage, LettersItLacksBecomeTheNearestOrAQuestionMark) {
  const struct {
    char32_t c;
    std::uint8_t byte;
  } cases[] = {
      {U'ū', 'u'}, {U'Ū', 'U'}, {U'ļ', 'l'}, {U'Ļ', 'L'}, {U'ķ', 'k'}, {U'Ķ', 'K'}, {U'ģ', 'g'},
      {U'Ģ', 'G'}, {U'č', 'c'}, {U'Č', 'C'}, {U'ā', 0xC6}, {U'Ž', 0xF8}, {U'é', 0x82}, {U'x', 'x'},
      {U'€', '?'}, {U'ő', '?'}, {U'中', '?'}, {U'😀', '?'},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestCodePageByte(c.c), c.byte) << static_cast<unsigned>(c.c);
  EXPECT_EQ(Utf8ToCodePage("Ūdens ļoti ķēķis, Ģirts čakls"), "Udens loti k\xF1kis, Girts cakls");
  EXPECT_EQ(Utf8ToCodePage("5 €"), "5 ?");
}

TEST(EcolevyCodePage, TextsOfTheProgram) {
  EXPECT_EQ(Utf8ToCodePage("KOPĒJĀS"), "KOP\xF0J\xB5S");
  EXPECT_EQ(CodePageToUtf8("Sara\xF7oto"), "Saražoto");
  // The lone lead byte must yield one question mark and not read past the end of the text.
  EXPECT_EQ(Utf8ToCodePage("\xC3"), "?");  // a cut UTF-8 sequence
}

}  // namespace
}  // namespace ecolevy
