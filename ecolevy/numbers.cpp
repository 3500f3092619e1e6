/*
 * Converts typed text to numbers that fit the program's storage types, and numbers back to text of
 * a given width. Both parsers trim blanks, step over a leading plus because std::from_chars
 * refuses one, and return an empty optional unless the whole remaining text is used. ParseReal
 * first walks the text by hand to check its form and gauge its size, then takes the value from
 * from_chars and narrows it to a 6-byte real.
 */
#include "ecolevy/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "ecolevy/real48.h"

namespace ecolevy {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Strips leading and trailing blanks.
std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

std::optional<double> ParseReal(const std::string& text) {
  std::string s = Trim(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::size_t start = i;
  std::size_t digits = 0;
  // The decimal order of the first significant digit, to tell an overflow
  // from an underflow.
  long order = 0;
  // The order is the power of ten for a value written as 0.ddd: 123.4 gives 3, 0.5 gives 0 and
  // 0.05 gives -1.
  bool significant = false;
  while (i < s.size() && IsDigit(s[i])) {
    if (s[i] != '0') significant = true;
    if (significant) ++order;
    ++i, ++digits;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      if (!significant && s[i] != '0') significant = true;
      if (!significant) --order;
      ++i, ++digits;
    }
  }
  // Also stops "inf" and "nan", which from_chars would accept.
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negExp = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negExp = s[i++] == '-';
    std::size_t expDigits = 0;
    long exp = 0;
    while (i < s.size() && IsDigit(s[i])) {
      // The cap keeps a long exponent from overflowing while its digits are still consumed.
      if (exp < 100000) exp = exp * 10 + (s[i] - '0');
      ++i, ++expDigits;
    }
    if (expDigits == 0) return std::nullopt;
    order += negExp ? -exp : exp;
  }
  if (i != s.size()) return std::nullopt;
  double v = 0;
  auto res = std::from_chars(s.data() + start, s.data() + s.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small rounds to 0; too large does not fit.
    if (order > 0) return std::nullopt;
    v = 0;
  } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
    return std::nullopt;
  }
  if (negative) v = -v;
  if (!FitsReal48(v)) return std::nullopt;
  return RoundToReal48(v);
}

std::optional<std::int16_t> ParseInteger(const std::string& text) {
  std::string s = Trim(text);
  std::size_t i = 0;
  if (i < s.size() && s[i] == '+') ++i;
  if (i >= s.size()) return std::nullopt;
  int v = 0;
  // from_chars takes a minus itself; int is wide enough that 32768 parses and then fails the range
  // check.
  auto res = std::from_chars(s.data() + i, s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  if (i > 0 && s[i] == '-') return std::nullopt;  // "+-5"
  if (v < INT16_MIN || v > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(v);
}

std::string FormatFixed(double value, int width, int decimals) {
  double scale = std::pow(10.0, decimals);
  // Rounded before printing because printf works on the exact binary value and usually takes ties
  // to even: 0.125 with 2 decimals becomes 13 / 100, not 0.12.
  double r = std::round(value * scale);
  if (r == 0) r = 0;  // no "-0.00"
  char buf[400];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, r / scale);
  return buf;
}

}  // namespace ecolevy
