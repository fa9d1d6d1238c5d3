// The PC's character set (code page 437) as the terminal's: every code,
// the control range and 127 included, is the glyph the PC's screen showed.
#pragma once

#include <cstdint>
#include <string>

namespace console::text {

// The Unicode character the PC showed for `code`; a space for 0.
char32_t pc_glyph(std::uint8_t code);

// Appends pc_glyph(code) as UTF-8.
void append_utf8(std::uint8_t code, std::string& out);

}  // namespace console::text
