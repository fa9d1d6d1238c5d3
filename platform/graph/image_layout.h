// Image buffers of getimage and putimage: a 4-byte header (width and height,
// 16-bit little-endian) and one byte a pixel, row by row. The C interface,
// which is handed bare pointers, sizes its buffers from this too.
#pragma once

#include <cstddef>
#include <cstdint>

namespace graph::image_layout {

inline constexpr std::size_t kHeader = 4;
inline constexpr long long kMaxSide = 65535;

// Bytes of an image of w x h pixels.
constexpr std::size_t bytes(std::size_t w, std::size_t h) { return kHeader + w * h; }

// Bytes of the image whose header starts at p (kHeader bytes readable).
inline std::size_t bytes_of(const std::uint8_t* p) {
    return bytes(static_cast<std::size_t>(p[0] | (p[1] << 8)), static_cast<std::size_t>(p[2] | (p[3] << 8)));
}

}  // namespace graph::image_layout
