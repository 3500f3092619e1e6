// The 6-byte real of the data files: byte 0 the exponent with bias 129 (0
// means the value 0), bytes 1 to 5 a 39-bit fraction, little-endian, with the
// sign in the top bit of byte 5.
#pragma once

#include <array>
#include <cstdint>

namespace ecolevy {

using Real48 = std::array<std::uint8_t, 6>;

// The largest magnitude a 6-byte real holds, about 1.7e38.
double MaxReal48();

// True when the value is finite and not above MaxReal48 in magnitude.
bool FitsReal48(double value);

// Rounds to the nearest 6-byte real (ties to even); magnitudes below the
// smallest one become 0. Throws std::range_error for a value that does not fit.
Real48 EncodeReal48(double value);

double DecodeReal48(const std::uint8_t* bytes);
inline double DecodeReal48(const Real48& r) { return DecodeReal48(r.data()); }

// The value as a 6-byte real holds it.
inline double RoundToReal48(double value) { return DecodeReal48(EncodeReal48(value)); }

}  // namespace ecolevy
