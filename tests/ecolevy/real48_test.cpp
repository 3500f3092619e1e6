#include "ecolevy/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace ecolevy {
namespace {

struct Case {
  double value;
  Real48 bytes;
};

const Case kCases[] = {
    {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {10.0, {0x84, 0x00, 0x00, 0x00, 0x00, 0x20}},
    {100.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
    {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {-2.5, {0x82, 0x00, 0x00, 0x00, 0x00, 0xA0}},
    {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {12.7, {0x84, 0x33, 0x33, 0x33, 0x33, 0x4B}},
    {0.001, {0x77, 0x8D, 0x97, 0x6E, 0x12, 0x03}},
};

TEST(EcolevyReal48, EncodesExactBytes) {
  for (const Case& c : kCases) EXPECT_EQ(EncodeReal48(c.value), c.bytes) << c.value;
}

TEST(EcolevyReal48, DecodesToTheNearestDouble) {
  for (const Case& c : kCases) {
    double v = DecodeReal48(c.bytes);
    // 39 fraction bits: within half a unit of the last place.
    EXPECT_NEAR(v, c.value, std::fabs(c.value) * std::ldexp(1.0, -39)) << c.value;
  }
  EXPECT_EQ(DecodeReal48(Real48{0x84, 0, 0, 0, 0, 0x20}), 10.0);
}

TEST(EcolevyReal48, RangeEnds) {
  EXPECT_DOUBLE_EQ(MaxReal48(), 1.7014118346031449e38);
  EXPECT_EQ(EncodeReal48(MaxReal48()), (Real48{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_THROW(EncodeReal48(1e39), std::range_error);
  EXPECT_THROW(EncodeReal48(NAN), std::range_error);
  // The smallest one is 2^-128; half of it and less is 0.
  EXPECT_EQ(EncodeReal48(std::ldexp(1.0, -128)), (Real48{0x01, 0, 0, 0, 0, 0}));
  EXPECT_EQ(EncodeReal48(std::ldexp(1.0, -130)), Real48{});
  // Rounding up a full fraction moves to the next exponent.
  EXPECT_EQ(EncodeReal48(std::nextafter(2.0, 0.0)), (Real48{0x82, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace ecolevy
