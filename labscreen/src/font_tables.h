#pragma once
#include <cstdint>

namespace labscreen::detail {

// Glyph rows, most significant bit leftmost, indexed by CP866 byte.
extern const std::uint8_t kFont8x8[256][8];
extern const std::uint8_t kFont8x16[256][16];

}  // namespace labscreen::detail
