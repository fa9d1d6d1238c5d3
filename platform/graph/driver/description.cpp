/*
 * Turns the description text of a driver file into a DriverDesc, or refuses it with a single
 * reason. parse_description() checks the whole text first, cuts it into lines and feeds them in
 * order to a Parser, whose line() splits each into words and hands them to the handler of the item
 * named first. finish() then checks what only the complete text can show and fills in the title
 * mode. Errors travel up as a nonzero return code, and the first one ends the parse. The number
 * helpers write their outputs only on success.
 */
#include "description.h"

#include "../device/devices.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace graph::detail {
namespace {

// One word of a line; `quoted` tells a "..." value from a bare word.
struct Word {
    std::string text;
    bool quoted = false;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Strict UTF-8 check: a description is text, and a stray byte there is far
// more likely a damaged file than a name someone meant.
bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else return false;
        // i + extra is the index of the sequence's last byte, so it has to lie below size().
        // Without this test a lead byte at the end of the text would make the loop below read past
        // it.
        if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        // least[extra] is the smallest code point that needs that many continuation bytes, which
        // refuses overlong forms: C0 80 decodes to 0, below 0x80. The last range is the UTF-16
        // surrogates, so ED A0 80, which decodes to 0xD800, is refused too.
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Splits a line into words; a '#' outside quotes ends it. Returns false for
// an unclosed quote or a quote glued to another word.
bool split_words(std::string_view line, std::vector<Word>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (is_blank(line[i])) { ++i; continue; }
        if (line[i] == '#') break;
        Word w;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            // There are no escapes inside quotes: the text runs to the next '"', with blanks and
            // '#' kept as they are. An empty pair of quotes gives a word with empty text, which
            // the handlers have to check for themselves.
            w.text = std::string(line.substr(i + 1, close - i - 1));
            w.quoted = true;
            i = close + 1;
            if (i < line.size() && !is_blank(line[i]) && line[i] != '#') return false;
        } else {
            const std::size_t start = i;
            while (i < line.size() && !is_blank(line[i]) && line[i] != '#') {
                // A quote inside a bare word is an error, so a field such as size="3" fails the
                // whole line instead of being read with the quotes in it.
                if (line[i] == '"') return false;
                ++i;
            }
            w.text = std::string(line.substr(start, i - start));
        }
        words.push_back(std::move(w));
    }
    return true;
}

// A decimal number in lo..hi, digits only.
std::optional<int> number(std::string_view s, int lo, int hi) {
    // Nine digits give at most 999999999, which fits an int, so the sum below cannot overflow.
    // Leading zeros count towards the nine.
    if (s.empty() || s.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// "AxB" or "A/B" with both parts in lo..hi.
bool pair(std::string_view s, char sep, int lo, int hi, int& a, int& b) {
    // Splits at the first separator. A second one ends up in the right-hand part, where number()
    // refuses it as a non-digit, so "1x2x3" fails. The outputs are set only once both parts are
    // good.
    const std::size_t at = s.find(sep);
    if (at == std::string_view::npos) return false;
    auto x = number(s.substr(0, at), lo, hi);
    auto y = number(s.substr(at + 1), lo, hi);
    if (!x || !y) return false;
    a = *x;
    b = *y;
    return true;
}

// "N" or "NxM" dots per inch, each 1..kMaxDpi.
bool dpi_value(std::string_view s, int& x, int& y) {
    if (s.find('x') != std::string_view::npos) return pair(s, 'x', 1, kMaxDpi, x, y);
    auto n = number(s, 1, kMaxDpi);
    if (!n) return false;
    x = y = *n;
    return true;
}

// The resolution a mode's name gives in words, "at 300 dpi", "120 x 72 dpi"
// or "120x72 dpi": the last such phrase, when its numbers are in range.
bool dpi_in_name(std::string_view name, int& x, int& y) {
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < name.size();) {
        if (is_blank(name[i])) { ++i; continue; }
        std::size_t end = i;
        while (end < name.size() && !is_blank(name[end])) ++end;
        std::string_view w = name.substr(i, end - i);
        // Strips closing punctuation so that "300 dpi)," still yields the word "dpi". A word made
        // of nothing else stays in the list as an empty one.
        while (!w.empty() && (w.back() == ',' || w.back() == ';' || w.back() == '.' || w.back() == ')'))
            w.remove_suffix(1);
        words.push_back(w);
        i = end;
    }
    // Walks backwards so that the last phrase wins, and stops at index 1 because a number must
    // stand before "dpi". A phrase with an unusable number does not end the search; an earlier one
    // may still serve.
    for (std::size_t i = words.size(); i-- > 1;) {
        if (words[i] != "dpi" && words[i] != "DPI") continue;
        if (dpi_value(words[i - 1], x, y)) {
            // For "120 x 72 dpi" the words are 120, x, 72, dpi and i is 3: dpi_value() has set
            // both outputs to 72, and the word three back replaces x with 120. If that word is not
            // a number in range, 72 stays for both.
            if (words[i - 1].find('x') == std::string_view::npos && i >= 3 && words[i - 2] == "x") {
                if (auto across = number(words[i - 3], 1, kMaxDpi)) x = *across;
            }
            return true;
        }
    }
    return false;
}

// A printer mode without dpi= prints at what its name says, as driver
// files made before the field gave its resolution; failing that, at the
// default across and down as the aspect ratio makes it (a pixel's width
// to height is xasp/yasp, so ydpi/xdpi is too).
void default_printer_dpi(ModeDesc& m) {
    if (dpi_in_name(m.name, m.xdpi, m.ydpi)) return;
    m.xdpi = kDefaultPrinterDpi;
    // Adding half of yasp rounds to the nearest whole number: with aspect 1/2 this is (150 * 1 +
    // 1) / 2 = 75 down for 150 across. yasp is at least 1 here, because mode() calls this only
    // after a valid aspect=. The clamp below catches extreme ratios, where 1/65535 would give 0.
    const long long down = (static_cast<long long>(kDefaultPrinterDpi) * m.xasp + m.yasp / 2) / m.yasp;
    m.ydpi = static_cast<int>(std::clamp<long long>(down, 1, kMaxDpi));
}

// Holds the state that spans lines: which items have been seen and how many modes. Feed it every
// line in order through line(), stop at the first nonzero result, and call finish() once at the
// end. It writes straight into out_, which may be half filled after an error.
class Parser {
public:
    Parser(DriverDesc& out, std::string* why) : out_(out), why_(why) {}

    int line(int number, std::string_view text) {
        line_no_ = number;
        std::vector<Word> words;
        if (!split_words(text, words)) return bad("unclosed or misplaced double quote");
        if (words.empty()) return 0;
        const Word& key = words[0];
        if (key.quoted) return bad("a line must start with an item name");
        if (key.text == "device") return device(words);
        // The device has to be known before any mode is read, since mode() looks at out_.device to
        // decide whether a missing dpi= needs a default.
        if (!have_device_) return bad("the first item must be 'device'");
        if (key.text == "title") return title(words);
        if (key.text == "mode") return mode(words);
        return bad("unknown item '" + key.text + "'");
    }

    int finish() {
        // Zero makes bad() leave out the "line N: " prefix, as these errors belong to no single
        // line.
        line_no_ = 0;
        if (!have_device_) return bad("no 'device' item");
        if (out_.modes.empty()) return bad("no 'mode' item");
        // title() accepts a title only while the mode list is empty, so with a title present index
        // 0 is the title mode and index 1 the first real one.
        if (has_title_ && out_.modes.size() > 1) {
            // The title mode takes the geometry of the first real mode; a
            // driver with a title alone keeps the title's own (kTitleOnly*).
            ModeDesc& t = out_.modes[0];
            const ModeDesc& m = out_.modes[1];
            t.width = m.width;
            t.height = m.height;
            t.colours = m.colours;
            t.pages = m.pages;
            t.xasp = m.xasp;
            t.yasp = m.yasp;
            t.xdpi = m.xdpi;
            t.ydpi = m.ydpi;
        }
        out_.has_title = has_title_;
        return 0;
    }

private:
    // Records the reason, if the caller wants one, and returns the error code, so that a handler
    // can refuse with a single return statement.
    int bad(const std::string& reason) {
        if (why_) *why_ = line_no_ > 0 ? "line " + std::to_string(line_no_) + ": " + reason : reason;
        return grInvalidDriver;
    }

    int device(const std::vector<Word>& w) {
        if (have_device_) return bad("'device' given twice");
        if (w.size() != 2 || w[1].quoted) {
            // Lists the valid words from the device table itself, so the message follows the table
            // when a device is added.
            std::string words;
            for (const DeviceRow& row : devices()) words += (words.empty() ? "" : ", ") + std::string(row.word);
            return bad("'device' takes one of " + words);
        }
        const DeviceRow* row = device_named(w[1].text);
        if (!row) return bad("unknown device '" + w[1].text + "'");
        out_.device = row->kind;
        have_device_ = true;
        return 0;
    }

    // Puts the title into the mode list as entry 0, with stand-alone geometry that finish()
    // overwrites once a real mode follows. It does not count towards kMaxModes, which mode()
    // applies to 'mode' lines.
    int title(const std::vector<Word>& w) {
        if (has_title_) return bad("'title' given twice");
        if (!out_.modes.empty()) return bad("'title' must come before the modes");
        if (w.size() != 2 || w[1].text.empty()) return bad("'title' takes one name (quote it when it has blanks)");
        ModeDesc t;
        t.name = w[1].text;
        t.title = true;
        t.width = kTitleOnlyWidth;
        t.height = kTitleOnlyHeight;
        t.colours = kTitleOnlyColours;
        t.pages = 1;
        out_.modes.push_back(std::move(t));
        has_title_ = true;
        return 0;
    }

    int mode(const std::vector<Word>& w) {
        if (++mode_lines_ > kMaxModes) return bad("more than " + std::to_string(kMaxModes) + " modes");
        if (w.size() < 2 || w[1].text.empty()) return bad("'mode' needs a name");
        ModeDesc m;
        m.name = w[1].text;
        // One flag per field, used both to refuse a repeated field and to find the required ones
        // missing at the end. dpi is the one optional field.
        bool size = false, colours = false, pages = false, aspect = false, dpi = false;
        for (std::size_t i = 2; i < w.size(); ++i) {
            const std::string& f = w[i].text;
            const std::size_t eq = f.find('=');
            if (w[i].quoted || eq == std::string::npos) return bad("mode field '" + f + "' is not key=value");
            const std::string_view k = std::string_view(f).substr(0, eq);
            const std::string_view v = std::string_view(f).substr(eq + 1);
            // Each branch sets seen and ok, and the checks after the chain are shared. A branch
            // may already have stored its value in m by then, which does no harm: m is local and
            // dropped on any error.
            bool* seen = nullptr;
            bool ok = false;
            if (k == "size") {
                seen = &size;
                ok = pair(v, 'x', 1, kMaxModeSide, m.width, m.height);
            } else if (k == "colours") {
                seen = &colours;
                auto c = number(v, 2, 256);
                ok = c && (*c == 2 || *c == 4 || *c == 16 || *c == 256);
                if (ok) m.colours = *c;
            } else if (k == "pages") {
                seen = &pages;
                auto p = number(v, 1, kMaxPages);
                ok = p.has_value();
                if (ok) m.pages = *p;
            } else if (k == "aspect") {
                seen = &aspect;
                ok = pair(v, '/', 1, kMaxAspect, m.xasp, m.yasp);
            } else if (k == "dpi") {
                seen = &dpi;
                ok = dpi_value(v, m.xdpi, m.ydpi);
            } else {
                return bad("unknown mode field '" + std::string(k) + "'");
            }
            if (*seen) return bad("mode field '" + std::string(k) + "' given twice");
            if (!ok) return bad("mode field '" + f + "' is out of range");
            *seen = true;
        }
        if (!size || !colours || !pages || !aspect)
            return bad("a mode needs size=, colours=, pages= and aspect=");
        // Done after the loop because the default depends on the name and the aspect ratio, and
        // the fields may come in any order.
        if (!dpi && out_.device == DeviceKind::Printer) default_printer_dpi(m);
        out_.modes.push_back(std::move(m));
        return 0;
    }

    DriverDesc& out_;
    std::string* why_;
    int line_no_ = 0;
    int mode_lines_ = 0;
    bool have_device_ = false;
    bool has_title_ = false;
};

}  // namespace

// Builds the result in a local DriverDesc and moves it to out at the very end, so a refused
// description leaves out untouched.
int parse_description(std::string_view text, DriverDesc& out, std::string* why) {
    DriverDesc desc;
    Parser parser(desc, why);
    // NUL is valid UTF-8 and would pass valid_utf8(), hence the separate test.
    if (text.find('\0') != std::string_view::npos || !valid_utf8(text)) {
        if (why) *why = "the description is not UTF-8 text";
        return grInvalidDriver;
    }
    int number = 0;
    std::size_t pos = 0;
    // With <=, text after the last newline is still read as a line, and empty text gives one empty
    // line. A trailing newline adds an empty line too, which line() accepts without effect.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (int rc = parser.line(++number, line); rc != 0) return rc;
        pos = end + 1;
    }
    if (int rc = parser.finish(); rc != 0) return rc;
    // Carries the caller's header text over into desc, as the assignment below replaces the whole
    // of out.
    desc.header_text = std::move(out.header_text);
    out = std::move(desc);
    return 0;
}

}  // namespace graph::detail
