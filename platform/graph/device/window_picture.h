// The picture in the window, on the presenter's thread: the mode's pixels
// as a texture, scaled the sharp way (sharp_scale.h) into the largest place
// of the mode's aspect ratio that the window has, black bars around it.
//
// The graphics card does the scaling where the renderer can draw into
// textures: a whole-factor enlargement with nearest sampling into a texture
// of its own, then that texture drawn with linear sampling. Without render
// targets the processor does the same arithmetic.
#pragma once

#include "present.h"
#include "sharp_scale.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace graph::detail {

class WindowPicture {
public:
    WindowPicture() = default;
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;
    ~WindowPicture() { release(); }

    // A picture of a mode for `renderer`, black until set; false when its
    // texture cannot be had.
    bool reset(SDL_Renderer* renderer, int width, int height, int xasp, int yasp);
    // Gives the textures back (before their renderer goes).
    void release();
    // Forgets the textures without a call to SDL: the display they were on
    // is gone.
    void abandon();

    // New contents: one pixel value a byte, through the colour lookup.
    void set(const std::uint8_t* pixels, const std::uint32_t* lut);
    // New contents of a true-colour mode: 32-bit pixels 0x00BBGGRR.
    void set_words(const std::uint32_t* pixels);
    // Clears the renderer's output to black and draws the picture in its
    // place; the caller presents.
    void draw();
    // Where the picture is in an output of `out`.
    Rect place(Size out) const { return fit_rect(width_, height_, xasp_, yasp_, out); }

    // For the tests: the processor scales even where the card could.
    static void scale_on_processor(bool on);

private:
    bool draw_enlarged(const SDL_Rect& dst);
    void draw_by_processor(const SDL_Rect& dst);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* source_ = nullptr;    // the mode's pixels
    SDL_Texture* enlarged_ = nullptr;  // the whole-factor enlargement
    SDL_Texture* scaled_ = nullptr;    // the processor's result
    Size enlarged_size_, scaled_size_;
    int width_ = 0, height_ = 0, xasp_ = 10000, yasp_ = 10000;
    int max_texture_w_ = 0, max_texture_h_ = 0;  // 0: no limit
    bool by_processor_ = false;
    bool scaled_stale_ = true;  // the processor's result is of older pixels
    std::vector<std::uint32_t> rgb_;     // the pixels as colours
    std::vector<std::uint32_t> output_;  // the processor's scaled picture
    SharpScaler scaler_;
};

}  // namespace graph::detail
