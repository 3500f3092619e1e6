// Range- and overflow-tested arithmetic and indexes.
//
// Every violation throws QuorixError; the application's exception handler
// shows its message and the current command ends there.
#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <iterator>

class QuorixError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* RangeErrorText = "Range check error";
inline constexpr const char* OverflowErrorText = "Integer overflow";
inline constexpr const char* DivisionErrorText = "Division by zero";

[[noreturn]] inline void RaiseRangeError() { throw QuorixError(RangeErrorText); }
[[noreturn]] inline void RaiseOverflowError() { throw QuorixError(OverflowErrorText); }
[[noreturn]] inline void RaiseDivisionError() { throw QuorixError(DivisionErrorText); }

// An integral value converted to a narrower (or differently signed) type.
template <std::integral R, std::integral V>
constexpr R CheckedCast(V v)
{
    if (!std::in_range<R>(v)) RaiseRangeError();
    return static_cast<R>(v);
}

// v when lo <= v <= hi, else a range fault.
template <std::integral T, std::integral L, std::integral H>
constexpr T CheckRange(T v, L lo, H hi)
{
    if (std::cmp_less(v, lo) || std::cmp_greater(v, hi)) RaiseRangeError();
    return v;
}

// Arithmetic in the result type R (by default the common type of the operands,
// so two 16-bit values are added as 16-bit values).
template <std::integral A, std::integral B, std::integral R = std::common_type_t<A, B>>
constexpr R CheckedAdd(A a, B b)
{
    R r{};
    if (__builtin_add_overflow(a, b, &r)) RaiseOverflowError();
    return r;
}

template <std::integral A, std::integral B, std::integral R = std::common_type_t<A, B>>
constexpr R CheckedSub(A a, B b)
{
    R r{};
    if (__builtin_sub_overflow(a, b, &r)) RaiseOverflowError();
    return r;
}

template <std::integral A, std::integral B, std::integral R = std::common_type_t<A, B>>
constexpr R CheckedMul(A a, B b)
{
    R r{};
    if (__builtin_mul_overflow(a, b, &r)) RaiseOverflowError();
    return r;
}

template <std::integral T>
constexpr T CheckedNeg(T v)
{
    T r{};
    if (__builtin_sub_overflow(T{0}, v, &r)) RaiseOverflowError();
    return r;
}

// Integer division truncating towards zero.
template <std::integral A, std::integral B, std::integral R = std::common_type_t<A, B>>
constexpr R CheckedDiv(A a, B b)
{
    if (b == 0) RaiseDivisionError();
    using W = long long;
    if constexpr (std::is_signed_v<A> && std::is_signed_v<B>) {
        if (W(a) == std::numeric_limits<W>::min() && W(b) == -1) RaiseOverflowError();
    }
    return CheckedCast<R>(W(a) / W(b));
}

template <std::integral A, std::integral B, std::integral R = std::common_type_t<A, B>>
constexpr R CheckedMod(A a, B b)
{
    if (b == 0) RaiseDivisionError();
    return CheckedCast<R>(static_cast<long long>(a) % static_cast<long long>(b));
}

// Sum with the result kept in R, for running totals: total = CheckedAdd<R>(...).
template <std::integral R, std::integral A, std::integral B>
constexpr R CheckedAddAs(A a, B b)
{
    return CheckedAdd<A, B, R>(a, b);
}

template <std::integral R, std::integral A, std::integral B>
constexpr R CheckedMulAs(A a, B b)
{
    return CheckedMul<A, B, R>(a, b);
}

// A whole-numbered real that the integral type R can hold.
template <std::integral R>
bool RealFitsIn(double whole)
{
    // 2^digits is exact in a double; the maximum of a 64-bit type is not.
    const double upper = std::ldexp(1.0, std::numeric_limits<R>::digits);
    const double lower = std::is_signed_v<R> ? -upper : 0.0;
    return whole >= lower && whole < upper;
}

// A real turned into an integer: truncated towards zero.
template <std::integral R>
R CheckedTrunc(double x)
{
    if (!std::isfinite(x)) RaiseRangeError();
    double t = std::trunc(x);
    if (!RealFitsIn<R>(t)) RaiseRangeError();
    return static_cast<R>(t);
}

// A real turned into an integer: nearest whole number, a half going to the
// even one (sizes and costs).
template <std::integral R>
R CheckedRound(double x)
{
    if (!std::isfinite(x)) RaiseRangeError();
    double f = std::floor(x);
    double d = x - f;
    double r = d > 0.5 ? f + 1.0 : d < 0.5 ? f : (std::fmod(f, 2.0) == 0.0 ? f : f + 1.0);
    if (!RealFitsIn<R>(r)) RaiseRangeError();
    return static_cast<R>(r);
}

// Index i of an array whose indexes run lo..hi, as a 0-based position.
template <std::integral I, std::integral L, std::integral H>
constexpr std::size_t CheckedIndex(I i, L lo, H hi)
{
    CheckRange(i, lo, hi);
    return static_cast<std::size_t>(static_cast<long long>(i) - static_cast<long long>(lo));
}

// Element i of a 0-based container (std::array, std::vector, std::string, C array).
template <class C, std::integral I>
constexpr auto& CheckedAt(C& c, I i)
{
    if (std::cmp_less(i, 0) || !std::cmp_less(i, std::size(c))) RaiseRangeError();
    return c[static_cast<std::size_t>(i)];
}

// Element i of a container indexed lo..lo+size-1.
template <class C, std::integral I, std::integral L>
constexpr auto& CheckedAtFrom(C& c, I i, L lo)
{
    long long k = static_cast<long long>(i) - static_cast<long long>(lo);
    if (k < 0 || !std::cmp_less(k, std::size(c))) RaiseRangeError();
    return c[static_cast<std::size_t>(k)];
}
