// Numbers typed into the entry screens and numbers shown in lists and the table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ecolevy {

// A real: optional blanks and sign, digits with an optional point and
// fraction (or a point and digits), an optional exponent, optional blanks.
// Empty when the text is not such a number or does not fit a 6-byte real;
// the value is rounded to what a 6-byte real holds.
std::optional<double> ParseReal(const std::string& text);

// A 16-bit signed integer with optional blanks and sign.
std::optional<std::int16_t> ParseInteger(const std::string& text);

// Right-aligned in width characters with the given decimals, rounded half
// away from zero; wider when the number needs more.
std::string FormatFixed(double value, int width, int decimals);

}  // namespace ecolevy
