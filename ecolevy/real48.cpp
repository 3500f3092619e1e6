/*
 * Converts doubles to six-byte reals and back. Encoding splits the magnitude into a biased
 * exponent and a 39-bit fraction that leaves out the leading 1; decoding puts the 1 back and
 * scales by the exponent.
 */
#include "ecolevy/real48.h"

#include <cmath>
#include <stdexcept>

namespace ecolevy {
namespace {
constexpr std::uint64_t kFractionOne = std::uint64_t{1} << 39;
}

double MaxReal48() {
  return std::ldexp(2.0 - std::ldexp(1.0, -39), 255 - 129);
}

bool FitsReal48(double value) {
  return std::isfinite(value) && std::fabs(value) <= MaxReal48();
}

Real48 EncodeReal48(double value) {
  if (!FitsReal48(value)) throw std::range_error("number out of the range of a 6-byte real");
  Real48 out{};
  if (value == 0.0) return out;
  bool negative = std::signbit(value);
  int exp = 0;
  double m = std::frexp(std::fabs(value), &exp);  // m in [0.5, 1)
  // For 1.0, frexp gives m = 0.5 and exp = 1, so e is 129 and the fraction 0.
  int e = exp + 128;                                // value = 2m * 2^(exp-1)
  double f = std::nearbyint((2.0 * m - 1.0) * static_cast<double>(kFractionOne));
  auto fraction = static_cast<std::uint64_t>(f);
  // Rounding can carry the fraction up to 2^39, a significand of 2.0; the same value is fraction 0
  // with the next exponent.
  if (fraction == kFractionOne) {
    fraction = 0;
    ++e;
  }
  // Tested after the carry, since a value just below the smallest real may round up to it.
  if (e < 1) return out;  // below the smallest 6-byte real
  if (e > 255) throw std::range_error("number out of the range of a 6-byte real");
  out[0] = static_cast<std::uint8_t>(e);
  for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  if (negative) out[5] |= 0x80;
  return out;
}

double DecodeReal48(const std::uint8_t* b) {
  if (b[0] == 0) return 0.0;
  std::uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= static_cast<std::uint64_t>(b[1 + i]) << (8 * i);
  fraction &= kFractionOne - 1;
  double v = std::ldexp(1.0 + static_cast<double>(fraction) / static_cast<double>(kFractionOne), b[0] - 129);
  return (b[5] & 0x80) ? -v : v;
}

}  // namespace ecolevy
