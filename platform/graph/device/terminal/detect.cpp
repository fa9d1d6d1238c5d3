/*
 * Turns what is known about a terminal into the choice of how to draw on it. One source is the
 * environment, looked up in chafa's database; the other is the terminal's own replies, which one
 * strict parser splits into numbers before each reader checks their meaning. The choice then
 * weighs both against the setting. Nothing here keeps state or does terminal I/O.
 */
#include "detect.h"

#include <chafa.h>

#include <charconv>
#include <vector>

namespace graph::detail::terminal {
namespace {

// The numbers of "P1;P2;...F" after an optional marker; empty when `reply`
// does not have that marker and final byte or holds anything else.
std::vector<int> numbers(std::string_view reply, char marker, char final) {
    std::vector<int> out;
    if (reply.empty() || reply.back() != final) return out;
    reply.remove_suffix(1);
    if (marker) {
        if (reply.empty() || reply.front() != marker) return out;
        reply.remove_prefix(1);
    }
    while (!reply.empty()) {
        int v = 0;
        const auto [end, ec] = std::from_chars(reply.data(), reply.data() + reply.size(), v);
        // An empty parameter or a number too large for int rejects the whole reply, not just that
        // field.
        if (ec != std::errc()) return {};
        out.push_back(v);
        reply.remove_prefix(static_cast<std::size_t>(end - reply.data()));
        if (reply.empty()) break;
        if (reply.front() != ';') return {};
        reply.remove_prefix(1);
    }
    return out;
}

std::optional<PixelSize> size_reply(std::string_view reply, int kind) {
    const std::vector<int> n = numbers(reply, 0, 't');
    if (n.size() != 3 || n[0] != kind || n[1] <= 0 || n[2] <= 0) return std::nullopt;
    // The reply gives height first: "6;16;8t" becomes width 8, height 16.
    return PixelSize{n[2], n[1]};
}

}  // namespace

Capabilities from_environment(char** envp) {
    ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), envp);
    Capabilities c;
    c.sixel = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
    c.kitty = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
    c.iterm = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE);
    // Richest first, so a terminal with both direct and 256-colour sequences gets Direct.
    c.colours = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT) ? CellColours::Direct
                : chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)  ? CellColours::Indexed256
                                                                                    : CellColours::Indexed16;
    chafa_term_info_unref(info);
    return c;
}

// No value means the reply is of another kind; false means a real answer without sixel, as for
// "?62;22c".
std::optional<bool> sixel_in_attributes(std::string_view reply) {
    const std::vector<int> n = numbers(reply, '?', 'c');
    if (n.empty()) return std::nullopt;
    // The first number is the terminal's class; the features follow.
    for (std::size_t i = 1; i < n.size(); ++i)
        if (n[i] == 4) return true;
    return false;
}

std::optional<PixelSize> cell_size_reply(std::string_view reply) { return size_reply(reply, 6); }
std::optional<PixelSize> area_size_reply(std::string_view reply) { return size_reply(reply, 4); }

// A named protocol wins even when caps lack it; a setting that names none falls through to
// detection.
Protocol choose_protocol(std::string_view setting, const Capabilities& caps, bool sixel_answered) {
    if (const auto named = protocol_named(setting)) return *named;
    if (caps.kitty) return Protocol::Kitty;
    if (caps.iterm) return Protocol::Iterm;
    if (caps.sixel || sixel_answered) return Protocol::Sixel;
    return Protocol::Symbols;
}

}  // namespace graph::detail::terminal
