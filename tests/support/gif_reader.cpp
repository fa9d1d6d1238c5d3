/*
 * Decodes a GIF with giflib into plain vectors and replays its frames into full screens, so that
 * tests can compare what a viewer would see. read_gif copies everything out of giflib's structures
 * before closing them, and reports failure through the error text. screens and total_delay then
 * work on that copy alone.
 */
#include "gif_reader.h"

#include <gif_lib.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace giftest {
namespace {

// A missing table gives an empty vector, which screens() takes as the sign to use the global
// table.
std::vector<Rgb> colours(const ColorMapObject* map) {
    std::vector<Rgb> out;
    if (!map) return out;
    for (int i = 0; i < map->ColorCount; ++i)
        out.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return out;
}

// The loop count sits in the block after the NETSCAPE2.0 one: a 1, then the count with its low
// byte first. Bytes 1, 44, 1 give 44 + 256 = 300.
int loop_count(const ExtensionBlock* blocks, int count) {
    for (int i = 0; i + 1 < count; ++i) {
        const ExtensionBlock& app = blocks[i];
        const ExtensionBlock& sub = blocks[i + 1];
        if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
            std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && sub.ByteCount == 3 && sub.Bytes[0] == 1)
            return sub.Bytes[1] | (sub.Bytes[2] << 8);
    }
    return -1;
}

}  // namespace

Gif read_gif(const std::string& path) {
    Gif g;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // On an empty or unreadable file this gives an empty string and does not throw, since position
    // 0 is always valid.
    g.signature = bytes.substr(0, 6);
    g.ends_with_trailer = !bytes.empty() && bytes.back() == ';';
    int err = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
    if (!gif) {
        g.error = std::string("open: ") + GifErrorString(err);
        return g;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // The error code is read before DGifCloseFile, which frees the structure holding it.
        g.error = std::string("decode: ") + GifErrorString(gif->Error);
        DGifCloseFile(gif, &err);
        return g;
    }
    g.width = gif->SWidth;
    g.height = gif->SHeight;
    g.global = colours(gif->SColorMap);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& s = gif->SavedImages[i];
        // giflib attaches extension blocks to the image that follows them, so a loop count written
        // ahead of the pictures is found with the first frame.
        if (i == 0) g.loop_count = loop_count(s.ExtensionBlocks, s.ExtensionBlockCount);
        Frame f;
        f.left = s.ImageDesc.Left;
        f.top = s.ImageDesc.Top;
        f.width = s.ImageDesc.Width;
        f.height = s.ImageDesc.Height;
        f.local = colours(s.ImageDesc.ColorMap);
        GraphicsControlBlock gcb{};
        // Without a control block, delay and disposal keep their -1.
        if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
            f.delay = gcb.DelayTime;
            f.disposal = gcb.DisposalMode;
        }
        // The raster belongs to giflib and goes away with the close below, hence the copy.
        f.pixels.assign(s.RasterBits, s.RasterBits + static_cast<std::size_t>(f.width) * f.height);
        g.frames.push_back(std::move(f));
    }
    DGifCloseFile(gif, &err);
    return g;
}

std::vector<std::vector<std::uint32_t>> screens(const Gif& gif) {
    std::vector<std::vector<std::uint32_t>> out;
    // One canvas serves all the frames, so each screen builds on the one before it.
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(gif.width) * gif.height, kUncovered);
    for (const Frame& f : gif.frames) {
        const std::vector<Rgb>& table = f.local.empty() ? gif.global : f.local;
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                const int sx = f.left + x, sy = f.top + y;
                // Parts beyond the right or bottom edge are dropped: at left 318 on a 320-wide
                // screen, only x = 0 and 1 are drawn.
                if (sx >= gif.width || sy >= gif.height) continue;
                const std::uint8_t v = f.pixels[static_cast<std::size_t>(y) * f.width + x];
                std::uint32_t c = kBadIndex;
                // Packs red, green and blue from the top: 255, 128, 0 becomes 0xFF8000. With a
                // 4-colour table, index 4 stays kBadIndex.
                if (v < table.size()) c = (table[v][0] << 16) | (table[v][1] << 8) | table[v][2];
                screen[static_cast<std::size_t>(sy) * gif.width + sx] = c;
            }
        }
        out.push_back(screen);
    }
    return out;
}

int total_delay(const Gif& gif) {
    int sum = 0;
    for (const Frame& f : gif.frames) sum += f.delay;
    return sum;
}

}  // namespace giftest
