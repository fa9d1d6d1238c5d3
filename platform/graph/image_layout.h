// Image buffers of getimage and putimage, in the classic sizes: a 6-byte
// header, then the rows top to bottom, each packed at the colour depth of
// the mode the image was taken in (1, 2, 4 or 8 bits a pixel for 2, 4, 16
// or 256 colours; 32 in a true-colour mode, 4 bytes red, green, blue, 0), the leftmost pixel in the highest bits, each row padded
// to a whole byte with zero bits. So an image never takes more than the
// classic planar format did (6 bytes and ceil(w / 8) bytes a row for each
// bit plane), and buffers sized by that formula hold it.
//
// Header: bytes 0-1 width - 1 and bytes 2-3 height - 1 (16-bit
// little-endian, as the classic header), byte 4 the bits a pixel, byte 5
// 0 (putimage ignores it). The C interface, which is handed bare pointers,
// sizes its buffers from this too.
#pragma once

#include <cstddef>
#include <cstdint>

namespace graph::image_layout {

inline constexpr std::size_t kHeader = 6;
inline constexpr long long kMaxSide = 65535;

// Bits a pixel for a mode of this many colours: 1, 2, 4 or 8.
constexpr int bits_for(int colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }
constexpr bool valid_bits(int bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 32; }

// Bytes of one packed row of w pixels.
constexpr std::size_t row_bytes(std::size_t w, int bits) { return (w * static_cast<std::size_t>(bits) + 7) / 8; }

// Bytes of an image of w x h pixels at `bits` a pixel.
constexpr std::size_t bytes(std::size_t w, std::size_t h, int bits) { return kHeader + h * row_bytes(w, bits); }

// Bytes of an image of w x h pixels taken in the open mode (8 bits a pixel
// when none is open): what imagesize gives.
std::size_t bytes(std::size_t w, std::size_t h);

// What a header says.
struct Header {
    std::size_t width = 0, height = 0;
    int bits = 0;  // as stored: putimage refuses what valid_bits does not take
};

// The header at p (kHeader bytes readable).
inline Header header_of(const std::uint8_t* p) {
    return {static_cast<std::size_t>(p[0] | (p[1] << 8)) + 1, static_cast<std::size_t>(p[2] | (p[3] << 8)) + 1,
            p[4]};
}

// Writes the header of a w x h image (1..65536 each) at p.
inline void write_header(std::uint8_t* p, std::size_t w, std::size_t h, int bits) {
    p[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
    p[1] = static_cast<std::uint8_t>((w - 1) >> 8);
    p[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
    p[3] = static_cast<std::uint8_t>((h - 1) >> 8);
    p[4] = static_cast<std::uint8_t>(bits);
    p[5] = 0;
}

// Bytes of the image whose header starts at p (kHeader bytes readable);
// just the header when its depth is none of the four, which putimage
// then refuses without reading further.
inline std::size_t bytes_of(const std::uint8_t* p) {
    const Header h = header_of(p);
    return valid_bits(h.bits) ? bytes(h.width, h.height, h.bits) : kHeader;
}

}  // namespace graph::image_layout
