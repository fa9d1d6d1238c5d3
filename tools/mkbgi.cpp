// mkbgi: assembles a driver file from a header text and a description.
//
//     mkbgi HEADER-TEXT DESCRIPTION OUTPUT.BGI
//
// The output is the marker 0x7F "BGI", the header text (its trailing line
// breaks dropped), the end byte 0x1A and the description. The description is
// checked with the same parser the graphics library loads drivers with, so a
// file this tool writes always loads. The output is written under a temporary
// name and renamed: it is whole or absent.
#include "driver/description.h"
#include "driver/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool read_file(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !in.bad();
}

int fail(const std::string& what) {
    std::fprintf(stderr, "mkbgi: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkbgi HEADER-TEXT DESCRIPTION OUTPUT.BGI\n");
        return 2;
    }
    std::string header, description;
    if (!read_file(argv[1], header)) return fail(std::string("cannot read ") + argv[1] + ": " + std::strerror(errno));
    if (!read_file(argv[2], description)) return fail(std::string("cannot read ") + argv[2] + ": " + std::strerror(errno));
    while (!header.empty() && (header.back() == '\n' || header.back() == '\r')) header.pop_back();
    if (header.find('\x1A') != std::string::npos)
        return fail(std::string(argv[1]) + ": the header text must not hold the byte 0x1A");

    std::string bytes = "\x7F" "BGI";
    bytes += header;
    bytes += '\x1A';
    bytes += description;

    graph::detail::DriverDesc desc;
    std::string why;
    if (graph::detail::parse_driver_file(bytes, desc, &why) != 0) return fail(std::string(argv[2]) + ": " + why);

    const std::string out = argv[3];
    const std::string tmp = out + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        o.close();
        if (!o) {
            std::remove(tmp.c_str());
            return fail("cannot write " + tmp);
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        const std::string err = std::strerror(errno);
        std::remove(tmp.c_str());
        return fail("cannot rename " + tmp + " to " + out + ": " + err);
    }
    return 0;
}
