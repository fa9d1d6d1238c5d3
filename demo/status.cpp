// The status report: what the graphics library reports right after start-up,
// one setting per line, each by its symbolic name.
#include "kaleido.h"
#include "pages.h"

#include "graph.h"


namespace {

// The position in each of these tables is the library's number for the setting, so reordering the
// entries would make the report show wrong names.
constexpr std::string_view FontNames[] = {"DefaultFont", "TriplexFont", "SmallFont",
                                          "SansSerifFont", "GothicFont"};
constexpr std::string_view LineStyleNames[] = {"SolidLn", "DottedLn", "CenterLn", "DashedLn",
                                               "UserBitLn"};
constexpr std::string_view FillStyleNames[] = {
    "EmptyFill", "SolidFill", "LineFill", "LtSlashFill", "SlashFill", "BkSlashFill",
    "LtBkSlashFill", "HatchFill", "XHatchFill", "InterleaveFill", "WideDotFill", "CloseDotFill"};
constexpr std::string_view DirectionNames[] = {"HorizDir", "VertDir"};
constexpr std::string_view HorizJustifyNames[] = {"LeftText", "CenterText", "RightText"};
constexpr std::string_view VertJustifyNames[] = {"BottomText", "CenterText", "TopText"};

// A setting by its name; one outside the table (a user pattern, say) by its number.
template <std::size_t N>
std::string NameOf(const std::string_view (&table)[N], std::uint16_t value) {
    // The value is unsigned, so one bound is enough: a setting of -1 arrives as 65535 and is shown
    // as that number.
    if (value < N) return std::string(table[value]);
    return IntToText(value);
}

// These two choose how the low 16 bits are read: 65535 is shown as -1 by Signed, and -1 as 65535
// by Unsigned.
std::string Signed(int value) { return IntToText(static_cast<std::int16_t>(value)); }
std::string Unsigned(int value) { return IntToText(static_cast<std::uint16_t>(value)); }

}  // namespace

// Also titles the character set pages. A number outside 0 to 4 comes back as digits.
std::string FontName(int font) {
    return NameOf(FontNames, static_cast<std::uint16_t>(font));
}

void ShowStatusReport() {
    std::string driverText = graph::getdrivername();
    if (driverText.empty()) driverText = "Unknown";
    const std::string modeText = graph::getmodename(graph::getgraphmode());
    // The view port and the line, fill, text and palette settings are copied before the page opens
    // its window and sets its own justification. Read later, they would describe this page instead
    // of the state that start-up left.
    const graph::ViewPort vp = graph::getviewsettings();
    const graph::LineSettings ls = graph::getlinesettings();
    const graph::FillSettings fs = graph::getfillsettings();
    const graph::TextSettings ts = graph::gettextsettings();
    const graph::Palette pal = graph::getpalette();

    std::int16_t y = 4;
    OpenDemoWindow("Status report after InitGraph");
    // Left and top justification make (10, y) the upper left corner of each line.
    graph::settextjustify(0, 2);
    // Keeps y by reference, so that each call moves the next line down by the height of an M plus
    // 2: with a height of 8 the lines stand at 4, 14 and 24. The calls below therefore fix the
    // order on the screen.
    auto writeReportLine = [&y](const std::string& text) {
        graph::outtextxy(10, y, ShortText(text));
        y = static_cast<std::int16_t>(y + graph::textheight("M") + 2);
    };
    // Each query is its own statement, so the library is asked in reading order.
    writeReportLine("Graphics device: " + driverText);
    writeReportLine("Graphics mode: " + modeText);
    {
        // The width and height queries are split over two statements because C++ does not fix the
        // order in which the operands of + are evaluated.
        std::string line = "Screen resolution: (0, 0, " + Signed(graph::getmaxx());
        line += ", " + Signed(graph::getmaxy()) + ")";
        writeReportLine(line);
    }
    // LastPage counts from zero, so 0 is reported as one page.
    writeReportLine("Display pages: " + IntToText(LastPage + 1));
    // Shows the copy taken above, not the window this report is drawn in.
    writeReportLine("Current view port: (" + Signed(vp.x1) + ", " + Signed(vp.y1) + ", " +
                    Signed(vp.x2) + ", " + Signed(vp.y2) + ")");
    writeReportLine(vp.clip ? "Clipping: ON" : "Clipping: OFF");
    {
        std::string line = "Current position: (" + Signed(graph::getx());
        line += ", " + Signed(graph::gety()) + ")";
        writeReportLine(line);
    }
    writeReportLine("Palette entries: " + IntToText(static_cast<std::uint8_t>(pal.size)));
    writeReportLine("GetMaxColor: " + Unsigned(graph::getmaxcolor()));
    writeReportLine("Current color: " + Unsigned(graph::getcolor()));
    writeReportLine("Line style: " + NameOf(LineStyleNames, static_cast<std::uint16_t>(ls.style)));
    writeReportLine("Line thickness: " + Unsigned(ls.thickness));
    // Patterns 0 to 11 have names; a user pattern, number 12, appears as 12.
    writeReportLine("Current fill style: " +
                    NameOf(FillStyleNames, static_cast<std::uint16_t>(fs.pattern)));
    writeReportLine("Current fill color: " + Unsigned(fs.color));
    writeReportLine("Current font: " + FontName(ts.font));
    writeReportLine("Text direction: " + NameOf(DirectionNames, static_cast<std::uint16_t>(ts.direction)));
    writeReportLine("Character size: " + Unsigned(ts.charsize));
    writeReportLine("Horizontal justify: " +
                    NameOf(HorizJustifyNames, static_cast<std::uint16_t>(ts.horiz)));
    writeReportLine("Vertical justify: " +
                    NameOf(VertJustifyNames, static_cast<std::uint16_t>(ts.vert)));
    WaitForNextPage();
}
