// The header texts of the drivers we ship: ROSTRUM shows each one whole, and
// each names exactly the settings items its device takes.
#include "state/context.h"
#include "driver/file.h"
#include "driver/trace.h"
#include "graph.h"
#include "pty.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kShipped[] = {"WIN16", "WIN256", "WIN4", "WINMONO", "PRINTER", "MEMORY", "PLAIN"};

// Bytes 4 up to the first 0x1A of a built driver file.
std::string HeaderText(const std::string& name) {
    std::ifstream in(std::string(DRIVERS_DIR) + name + ".BGI", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t end = bytes.find('\x1a');
    return end == std::string::npos || end < 4 ? std::string() : bytes.substr(4, end - 4);
}

// The keys of the items the header's "Settings: " line names ("zoom" for
// "zoom=N"); "none" names none.
std::set<std::string> NamedKeys(const std::string& header) {
    const std::string label = "\nSettings: ";
    const std::size_t at = header.find(label);
    EXPECT_NE(std::string::npos, at) << header;
    std::set<std::string> keys;
    if (at == std::string::npos) return keys;
    std::string list = header.substr(at + label.size());
    list = list.substr(0, list.find('\n'));
    if (list == "none") return keys;
    for (std::size_t from = 0; from <= list.size();) {
        const std::size_t comma = std::min(list.find(", ", from), list.size());
        const std::string item = list.substr(from, comma - from);
        keys.insert(item.substr(0, item.find('=')));
        from = comma + 2;
    }
    return keys;
}

int TitleMode() { return 0; }

TEST(ShippedHeaders, RostrumShowsEachWhole) {
    for (const char* name : kShipped) {
        const std::string header = HeaderText(name);
        ASSERT_FALSE(header.empty()) << name;
        pty::Options o;
        o.argv = {BINARY_DIR "modes/rostrum", std::string(DRIVERS_DIR) + name + ".BGI"};
        o.stdout_to = pty::Output::File;
        const pty::Result r = pty::run(o);
        EXPECT_EQ(0, r.exit_code) << name;
        EXPECT_NE(std::string::npos, r.stdout_text.find("\n\n" + header + "\n")) << name << ":\n" << r.stdout_text;
    }
}

TEST(ShippedHeaders, NameExactlyTheSettingsTheirDeviceTakes) {
    testsupport::TempFolder dir;
    ASSERT_TRUE(dir.ok());
    // Every item the library knows, each with a value it can use.
    const struct {
        std::string key, item;
    } known[] = {
        {"trace", "trace=" + (dir / "run.trace")}, {"record", "record=" + (dir / "run.gif")},
        {"record-limit", "record-limit=5"},        {"zoom", "zoom=2"},
        {"fullscreen", "fullscreen"},              {"screen", "screen=terminal"},
        {"term", "term=symbols"},                  {"dir", "dir=" + dir.path.string()},
        {"ink", "ink=screen"},
    };
    for (const char* name : kShipped) {
        const std::set<std::string> named = NamedKeys(HeaderText(name));
        graph::detail::DriverDesc desc;
        ASSERT_EQ(0, graph::detail::load_driver_file(std::string(DRIVERS_DIR) + name + ".BGI", desc)) << name;
        // Settings reach a driver only through its title mode.
        if (!desc.has_title) {
            EXPECT_TRUE(named.empty()) << name;
            continue;
        }
        const graph::detail::OwnContext run;
        int driver = graph::installuserdriver(name, TitleMode), mode = 0;
        graph::initgraph(driver, mode, DRIVERS_DIR);
        ASSERT_EQ(graph::grOk, graph::graphresult()) << name;
        for (const auto& k : known) {
            graph::outtext(k.item);
            EXPECT_EQ(graph::graphresult() == graph::grOk, named.contains(k.key)) << name << ": " << k.item;
        }
        graph::closegraph();
        graph::detail::trace::stop();
    }
}

}  // namespace
