// The fonts and drivers a classic program links in by name and registers.
// Every one of them is built into the library already, so registering one
// only tells the program its number; the symbols are the names such
// programs hand over.
#include "classic.h"

#include "stroked_fonts.h"
#include "text/stroke_format.h"

#include <span>

using classic::given;

// Empty on purpose: only their addresses are ever used.
void triplex_font(void) {}
void small_font(void) {}
void sansserif_font(void) {}
void gothic_font(void) {}
void CGA_driver(void) {}
void EGAVGA_driver(void) {}
void HIRES_driver(void) {}
void MONO_driver(void) {}
void PC400_driver(void) {}

int registerbgifont(void (*font)(void)) {
    if (font == triplex_font) return graph::registerfarbgifont(fonts::triplex());
    if (font == small_font) return graph::registerfarbgifont(fonts::small());
    if (font == sansserif_font) return graph::registerfarbgifont(fonts::sansserif());
    if (font == gothic_font) return graph::registerfarbgifont(fonts::gothic());
    classic::fail(grInvalidFont);
    return grInvalidFont;
}

int registerfarbgifont(void* font) {
    if (!given(font)) return grError;
    // Font data in our own format, linked into the program: its header says
    // how long it is.
    const auto* bytes = static_cast<const std::uint8_t*>(font);
    const std::size_t size =
        graph::detail::stroke_font_size(std::span<const std::uint8_t, graph::detail::kStrokeHeader>(
            bytes, graph::detail::kStrokeHeader));
    if (size == 0) {
        classic::fail(grInvalidFont);
        return grInvalidFont;
    }
    return graph::registerfarbgifont(std::span(bytes, size));
}

int registerbgidriver(void (*driver)(void)) {
    classic::allow_adapters();
    // The adapter each driver serves first (CGA also serves MCGA; EGAVGA
    // serves EGA, EGA64, EGAMONO and VGA).
    if (driver == CGA_driver) return CGA;
    if (driver == EGAVGA_driver) return VGA;
    if (driver == HIRES_driver) return 6;
    if (driver == MONO_driver) return 7;
    if (driver == PC400_driver) return 8;
    classic::fail(grInvalidDriver);
    return grInvalidDriver;
}

int registerfarbgidriver(void* driver) {
    // Driver data carries no length a bare pointer could be checked
    // against; drivers come as files (installuserdriver) or built in.
    if (!given(driver)) return grError;
    classic::fail(grInvalidDriver);
    return grInvalidDriver;
}
