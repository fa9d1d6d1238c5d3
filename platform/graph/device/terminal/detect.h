// What a terminal can show: what chafa's terminal database makes of the
// environment, and what the terminal answers to queries.
#pragma once

#include "render.h"

#include <optional>
#include <string_view>

namespace graph::detail::terminal {

struct Capabilities {
    bool sixel = false, kitty = false, iterm = false;
    CellColours colours = CellColours::Indexed16;
};

// From environment entries "NAME=VALUE" (TERM, COLORTERM, TERM_PROGRAM and
// the others the database knows), ended by a null pointer.
Capabilities from_environment(char** envp);

// The queries whose answers the functions below read: the size of a cell
// and of the text area in pixels, then the primary device attributes, which
// every terminal answers, so their answer comes last.
inline constexpr std::string_view kCellSizeQuery = "\x1b[16t\x1b[14t";
inline constexpr std::string_view kAttributesQuery = "\x1b[c";

// Answers as the console hands them: the bytes after "ESC [", final byte
// included. Each gives nothing for any other sequence.
// Primary device attributes "?62;4;22c": whether they list sixel graphics (4).
std::optional<bool> sixel_in_attributes(std::string_view reply);
struct PixelSize {
    int width = 0, height = 0;
};
// The size of a cell, "6;H;Wt".
std::optional<PixelSize> cell_size_reply(std::string_view reply);
// The size of the text area, "4;H;Wt".
std::optional<PixelSize> area_size_reply(std::string_view reply);

// The protocol: the one the settings name, else the image protocol the
// terminal has (the database's word, or sixel in its device attributes),
// else coloured symbols.
Protocol choose_protocol(std::string_view setting, const Capabilities& caps, bool sixel_answered);

}  // namespace graph::detail::terminal
