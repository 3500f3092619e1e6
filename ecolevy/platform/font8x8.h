// The built-in 8 x 8 bitmap font of the graphics screen, indexed by code-page
// byte: printable ASCII and the Latvian letters.
#pragma once

#include <array>
#include <cstdint>

namespace ecolevy {

using Glyph = std::array<std::uint8_t, 8>;

const Glyph& FontGlyph(std::uint8_t code);

}  // namespace ecolevy
