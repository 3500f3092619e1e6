/*
 * Checks how typed text becomes reals and 16-bit integers, with nullopt for anything refused, and
 * how reals are printed in fixed columns.
 */
#include "ecolevy/numbers.h"

#include <gtest/gtest.h>

namespace ecolevy {
namespace {

// The range is that of the 6-byte real, not of double: 1e39 is too large and refused, while 1e-50
// is too small and becomes 0.
TEST(EcolevyNumbers, RealsTypedInTheFields) {
  struct Case {
    const char* text;
    std::optional<double> want;
  } cases[] = {
      {"12.5", 12.5}, {" -3 ", -3.0}, {"+4", 4.0}, {".5", 0.5}, {"7.", 7.0}, {"1e3", 1000.0},
      {"2.5E-1", 0.25}, {"0", 0.0}, {"1e-50", 0.0},
      {"", std::nullopt}, {"abc", std::nullopt}, {"1,5", std::nullopt}, {"1.2.3", std::nullopt},
      {"--1", std::nullopt}, {"1e", std::nullopt}, {".", std::nullopt}, {"1e39", std::nullopt},
      {"1e400", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt},
      {"5 5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseReal(c.text), c.want) << '"' << c.text << '"';
  // Stored as a 6-byte real holds it.
  EXPECT_NE(*ParseReal("0.1"), 0.1);
  // The shorter mantissa makes the stored 0.1 differ from the double, yet by less than 1e-12.
  EXPECT_NEAR(*ParseReal("0.1"), 0.1, 1e-12);
}

TEST(EcolevyNumbers, SixteenBitIntegers) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> want;
  } cases[] = {
      {"100", 100}, {" -5", -5}, {"+7 ", 7}, {"32767", 32767}, {"-32768", -32768},
      {"32768", std::nullopt}, {"-32769", std::nullopt}, {"1.5", std::nullopt}, {"", std::nullopt},
      {"+-5", std::nullopt}, {"x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.want) << '"' << c.text << '"';
}

// The width is a minimum: 1000.00 takes 7 characters in a column of 6 and is not cut. A value that
// rounds to zero loses its minus sign, and 0.125 rounds up to 0.13.
TEST(EcolevyNumbers, FixedColumns) {
  struct Case {
    double v;
    int width;
    const char* want;
  } cases[] = {
      {0.5, 8, "    0.50"}, {1000, 6, "1000.00"}, {0, 6, "  0.00"}, {-0.001, 6, "  0.00"},
      {0.125, 6, "  0.13"}, {-2.5, 9, "    -2.50"}, {1234567.891, 6, "1234567.89"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.v, c.width, 2), c.want) << c.v;
}

}  // namespace
}  // namespace ecolevy
