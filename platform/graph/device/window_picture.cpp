/*
 * Keeps the mode's pixels both in memory and as a texture, and draws them scaled to fit the
 * renderer's output. reset() must succeed before set(), set_words() or draw() have any effect;
 * each of the two setters refills the memory copy, uploads it and marks the processor's scaled
 * result as old. draw() then scales through the renderer, or on the processor from the memory copy
 * when render targets cannot be used.
 */
#include "window_picture.h"

#include <atomic>

namespace graph::detail {
namespace {

// Read only in reset(), so a change takes effect with the next reset.
std::atomic<bool> g_scale_on_processor{false};

bool operator!=(Size a, Size b) { return a.w != b.w || a.h != b.h; }

void destroy(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}

}  // namespace

void WindowPicture::scale_on_processor(bool on) { g_scale_on_processor = on; }

bool WindowPicture::reset(SDL_Renderer* renderer, int width, int height, int xasp, int yasp) {
    // The old textures go back to SDL here, so their renderer must still exist; if it is gone,
    // abandon() has to come first.
    release();
    renderer_ = renderer;
    width_ = width;
    height_ = height;
    xasp_ = xasp;
    yasp_ = yasp;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        max_texture_w_ = info.max_texture_width;
        max_texture_h_ = info.max_texture_height;
    }
    by_processor_ = g_scale_on_processor || !SDL_RenderTargetSupported(renderer);
    source_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    // With no source texture, the setters and draw() return at once.
    if (!source_) return false;
    rgb_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u);
    SDL_UpdateTexture(source_, nullptr, rgb_.data(), width * 4);
    scaled_stale_ = true;
    return true;
}

void WindowPicture::release() {
    destroy(source_);
    destroy(enlarged_);
    destroy(scaled_);
    enlarged_size_ = scaled_size_ = {};
    renderer_ = nullptr;
}

void WindowPicture::abandon() {
    // With the pointers null, a later release(), the destructor's included, makes no SDL call.
    source_ = enlarged_ = scaled_ = nullptr;
    enlarged_size_ = scaled_size_ = {};
    renderer_ = nullptr;
}

void WindowPicture::set(const std::uint8_t* pixels, const std::uint32_t* lut) {
    if (!source_) return;
    convert_frame(pixels, rgb_.size(), lut, rgb_.data());
    SDL_UpdateTexture(source_, nullptr, rgb_.data(), width_ * 4);
    scaled_stale_ = true;
}

void WindowPicture::set_words(const std::uint32_t* pixels) {
    if (!source_) return;
    // The texture is 0xAARRGGBB: red and blue change places.
    for (std::size_t i = 0; i < rgb_.size(); ++i) {
        const std::uint32_t v = pixels[i];
        // For example 0x00112233 (blue 11, green 22, red 33) becomes 0xFF332211.
        rgb_[i] = 0xFF000000u | (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
    }
    SDL_UpdateTexture(source_, nullptr, rgb_.data(), width_ * 4);
    scaled_stale_ = true;
}

void WindowPicture::draw() {
    if (!source_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Rect r = place({w, h});
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    // A failed draw_enlarged() has drawn nothing to the window yet, so the same frame is still
    // drawn by the processor.
    if (by_processor_ || !draw_enlarged(dst)) draw_by_processor(dst);
}

bool WindowPicture::draw_enlarged(const SDL_Rect& dst) {
    const int kx = prescale_factor(width_, dst.w, max_texture_w_);
    const int ky = prescale_factor(height_, dst.h, max_texture_h_);
    // A 320 x 200 mode shown at 640 x 400 with factors 2 and 2 is whole: each pixel becomes an
    // exact block.
    const bool whole = kx * width_ == dst.w && ky * height_ == dst.h;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (whole || (kx == 1 && ky == 1)) {
        // A whole factor needs no second step, and a picture smaller than
        // the mode no first one.
        SDL_SetTextureScaleMode(source_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, source_, nullptr, &dst);
        return true;
    }
    const Size size{width_ * kx, height_ * ky};
    if (!enlarged_ || enlarged_size_ != size) {
        destroy(enlarged_);
        enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
        enlarged_size_ = size;
    }
    if (!enlarged_ || SDL_SetRenderTarget(renderer_, enlarged_) != 0) {
        // This renderer cannot draw into a texture after all.
        destroy(enlarged_);
        // Holds until the next reset, so later frames don't try the render target again.
        by_processor_ = true;
        return false;
    }
    SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    // Drawing goes back to the window before the clear below, which would otherwise wipe the
    // enlarged picture.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, enlarged_, nullptr, &dst);
    return true;
}

void WindowPicture::draw_by_processor(const SDL_Rect& dst) {
    const Size size{dst.w, dst.h};
    if (!scaled_ || scaled_size_ != size) {
        destroy(scaled_);
        scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.w, size.h);
        scaled_size_ = size;
        scaler_.set_sizes(width_, height_, size.w, size.h);
        output_.assign(static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h), 0xFF000000u);
        // The new output buffer is only black, so it needs scaling even if the pixels have not
        // changed.
        scaled_stale_ = true;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The window stays black this time; the next draw tries to create the texture again.
    if (!scaled_) return;
    // Redrawing unchanged pixels at the same size reuses the texture and skips the costly scaling.
    if (scaled_stale_) {
        scaler_.scale(rgb_.data(), output_.data());
        SDL_UpdateTexture(scaled_, nullptr, output_.data(), size.w * 4);
        scaled_stale_ = false;
    }
    // The texture already has the size of its destination, so nearest sampling copies it pixel for
    // pixel.
    SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, scaled_, nullptr, &dst);
}

}  // namespace graph::detail
