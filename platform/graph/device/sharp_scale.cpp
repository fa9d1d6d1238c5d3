#include "sharp_scale.h"

#include <algorithm>
#include <cstring>

namespace graph::detail {

int prescale_factor(int source, int out, int limit) {
    source = std::max(source, 1);
    int k = std::max(1, (std::max(out, 1) + source - 1) / source);
    if (limit > 0) k = std::max(1, std::min(k, limit / source));
    return k;
}

std::vector<ScaleTap> scale_taps(int source, int out, int k) {
    // Sampling as the graphics card does it: output pixel o has its centre
    // at (o + 0.5) * P / out in the enlarged picture of P = source * k
    // pixels, and mixes the two enlarged pixels whose centres surround it.
    // In whole numbers: twice `out` times the position less a half.
    source = std::max(source, 1);
    out = std::max(out, 1);
    k = std::max(k, 1);
    const std::int64_t p = static_cast<std::int64_t>(source) * k, twice_out = 2 * static_cast<std::int64_t>(out);
    std::vector<ScaleTap> taps(static_cast<std::size_t>(out));
    for (int o = 0; o < out; ++o) {
        const std::int64_t at = (2 * static_cast<std::int64_t>(o) + 1) * p - out;
        std::int64_t left = at >= 0 ? at / twice_out : -((-at + twice_out - 1) / twice_out);
        std::int64_t weight = ((at - left * twice_out) * 256 + out) / twice_out;
        if (weight == 256) ++left, weight = 0;
        const std::int64_t a = std::clamp<std::int64_t>(left, 0, p - 1), b = std::clamp<std::int64_t>(left + 1, 0, p - 1);
        ScaleTap& t = taps[static_cast<std::size_t>(o)];
        t.first = static_cast<int>(a / k);
        t.second = static_cast<int>(b / k);
        t.weight = t.first == t.second ? 0 : static_cast<int>(weight);
        if (t.weight == 0) t.second = t.first;
    }
    return taps;
}

void SharpScaler::set_sizes(int width, int height, int out_width, int out_height, int limit) {
    width_ = std::max(width, 1);
    height = std::max(height, 1);
    columns_ = scale_taps(width_, out_width, prescale_factor(width_, out_width, limit));
    rows_ = scale_taps(height, out_height, prescale_factor(height, out_height, limit));
    for (auto& r : across_) r.assign(columns_.size(), 0);
    held_[0] = held_[1] = -1;
    next_ = 0;
}

const std::uint32_t* SharpScaler::row(const std::uint32_t* src, int y) {
    for (int s = 0; s < 2; ++s)
        if (held_[s] == y) {
            next_ = s ^ 1;  // the other one goes first
            return across_[s].data();
        }
    const int s = next_;
    next_ = s ^ 1;
    held_[s] = y;
    std::uint32_t* out = across_[s].data();
    const std::uint32_t* in = src + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    for (const ScaleTap& t : columns_)
        *out++ = t.weight == 0 ? in[t.first] : mix(in[t.first], in[t.second], t.weight);
    return across_[s].data();
}

void SharpScaler::scale(const std::uint32_t* src, std::uint32_t* dst) {
    // The source changed since the last call: nothing held is valid.
    held_[0] = held_[1] = -1;
    const std::size_t w = columns_.size();
    for (const ScaleTap& t : rows_) {
        const std::uint32_t* a = row(src, t.first);
        if (t.weight == 0) {
            std::memcpy(dst, a, w * sizeof *dst);
        } else {
            const std::uint32_t* b = row(src, t.second);
            for (std::size_t x = 0; x < w; ++x) dst[x] = mix(a[x], b[x], t.weight);
        }
        dst += w;
    }
}

}  // namespace graph::detail
