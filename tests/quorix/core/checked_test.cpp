/*
 * Exercises the checked arithmetic, conversion, range and index helpers, which return the exact
 * result or throw QuorixError when it cannot be held. Many cases sit on the edge of a type, with
 * the last value that fits beside the first that does not. The faults share one exception type, so
 * the last test tells them apart by their text, fetched through MessageOf.
 */
#include "core/checked.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Runs f and returns the text of its fault, or "no fault". The plain function pointer admits just
// lambdas without a capture; an exception of another type passes through to the test framework.
std::string MessageOf(void (*f)())
{
    try {
        f();
    } catch (const QuorixError& e) {
        return e.what();
    }
    return "no fault";
}

TEST(CheckedTest, SixteenBitArithmeticStaysSixteenBit)
{
    const int16_t big = 32767;
    const int16_t small = -32768;
    EXPECT_EQ(CheckedAdd(int16_t{32766}, int16_t{1}), 32767);
    EXPECT_THROW(CheckedAdd(big, int16_t{1}), QuorixError);
    EXPECT_THROW(CheckedSub(small, int16_t{1}), QuorixError);
    // 200 x 200 = 40000 is over 32767, while 181 x 181 = 32761 just fits: the result is held to
    // the width of the operands.
    EXPECT_THROW(CheckedMul(int16_t{200}, int16_t{200}), QuorixError);
    EXPECT_EQ(CheckedMul(int16_t{181}, int16_t{181}), 32761);
    // The same product held in 32 bits fits.
    EXPECT_EQ((CheckedMulAs<int32_t>(int16_t{200}, int16_t{200})), 40000);
    EXPECT_THROW(CheckedNeg(small), QuorixError);
}

TEST(CheckedTest, ThirtyTwoBitSumsAndDivisions)
{
    EXPECT_EQ(CheckedAdd(int32_t{2147483000}, int32_t{647}), 2147483647);
    EXPECT_THROW(CheckedAdd(int32_t{2147483000}, int32_t{648}), QuorixError);
    EXPECT_EQ((CheckedAddAs<int32_t>(int32_t{5}, int16_t{-7})), -2);
    // Division cuts toward zero, -3.5 to -3, and the remainder takes the dividend's sign: -7 - (-3
    // x 2) = -1.
    EXPECT_EQ(CheckedDiv(int32_t{-7}, int32_t{2}), -3);
    EXPECT_EQ(CheckedMod(int32_t{-7}, int32_t{2}), -1);
    EXPECT_THROW(CheckedDiv(int32_t{1}, int32_t{0}), QuorixError);
    EXPECT_THROW(CheckedMod(int32_t{1}, int32_t{0}), QuorixError);
    // The quotient 2147483648 is one above the largest 32-bit value.
    EXPECT_THROW(CheckedDiv(std::numeric_limits<int32_t>::min(), int32_t{-1}), QuorixError);
}

TEST(CheckedTest, ConversionsAndRanges)
{
    EXPECT_EQ(CheckedCast<int16_t>(int32_t{-32768}), -32768);
    EXPECT_THROW(CheckedCast<int16_t>(int32_t{32768}), QuorixError);
    EXPECT_THROW(CheckedCast<uint8_t>(-1), QuorixError);
    EXPECT_EQ(CheckRange(7, 0, 7), 7);
    EXPECT_THROW(CheckRange(8, 0, 7), QuorixError);
    EXPECT_THROW(CheckRange(-1, 0, 7), QuorixError);
}

TEST(CheckedTest, RealsToIntegers)
{
    struct Row {
        double x;
        int32_t rounded;
        int32_t truncated;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; truncation drops the
    // fraction toward zero.
    const std::vector<Row> rows = {
        {2.5, 2, 2},   {3.5, 4, 3},   {-2.5, -2, -2}, {-3.5, -4, -3}, {2.4999, 2, 2},
        {2.5001, 3, 2}, {0.5, 0, 0},  {-0.5, 0, 0},   {1.5, 2, 1},    {2147483647.0, 2147483647, 2147483647},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CheckedRound<int32_t>(r.x), r.rounded) << r.x;
        EXPECT_EQ(CheckedTrunc<int32_t>(r.x), r.truncated) << r.x;
    }
    EXPECT_THROW(CheckedRound<int32_t>(2147483647.5), QuorixError);
    EXPECT_THROW(CheckedRound<int32_t>(1e300), QuorixError);
    EXPECT_THROW(CheckedTrunc<int16_t>(32768.0), QuorixError);
    // The fraction goes before the range is tested: -32768.9 becomes -32768, which still fits.
    EXPECT_EQ(CheckedTrunc<int16_t>(-32768.9), -32768);
    EXPECT_THROW(CheckedRound<int64_t>(9.3e18), QuorixError);
    EXPECT_THROW(CheckedTrunc<int32_t>(std::numeric_limits<double>::quiet_NaN()), QuorixError);
    EXPECT_THROW(CheckedRound<int32_t>(std::numeric_limits<double>::infinity()), QuorixError);
}

TEST(CheckedTest, IndexesAndTheirMessages)
{
    std::array<int, 4> a{10, 11, 12, 13};
    EXPECT_EQ(CheckedAt(a, 3), 13);
    EXPECT_THROW(CheckedAt(a, 4), QuorixError);
    EXPECT_THROW(CheckedAt(a, -1), QuorixError);
    // The third argument is the index of the first element, so index 1 with base 1 reads a[0].
    EXPECT_EQ(CheckedAtFrom(a, 1, 1), 10);  // indexes 1..4
    EXPECT_EQ(CheckedAtFrom(a, 4, 1), 13);
    EXPECT_THROW(CheckedAtFrom(a, 0, 1), QuorixError);
    EXPECT_THROW(CheckedAtFrom(a, 5, 1), QuorixError);
    EXPECT_EQ(CheckedIndex(20, 1, 20), 19u);
    EXPECT_THROW(CheckedIndex(21, 1, 20), QuorixError);

    EXPECT_EQ(MessageOf([] { CheckedAdd(int16_t{32767}, int16_t{1}); }), "Integer overflow");
    EXPECT_EQ(MessageOf([] { CheckRange(9, 0, 7); }), "Range check error");
    EXPECT_EQ(MessageOf([] { CheckedDiv(1, 0); }), "Division by zero");
    // One type for every fault, seen by the handler as a runtime error.
    EXPECT_THROW(CheckRange(9, 0, 7), std::runtime_error);
}

}  // namespace
