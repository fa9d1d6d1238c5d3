// What the fuzz targets share: turning the programs' ends into something a
// target can catch, and cutting fuzz data into arguments.
#pragma once

#include "dos.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Thrown by the exit procedure below: the program would have ended here.
struct Halted {
    int code;
};

// The programs end through dos::halt, which runs the exit procedure chain
// first. An exit procedure that throws brings the end back to the target, so
// a whole command line can be tried per input without a process per input.
inline void ThrowingExitProc() { throw Halted{dos::exit_code()}; }

// Runs f(); true when it returned, false when it ended the program (code in
// *code).
template <typename F>
bool RunUntilHalt(F&& f, int* code = nullptr) {
    dos::set_exit_proc(ThrowingExitProc);
    try {
        f();
    } catch (const Halted& h) {
        if (code) *code = h.code;
        return false;
    }
    dos::set_exit_proc(nullptr);
    return true;
}

// Fuzz data as arguments: zero bytes separate them; at most `max` of them.
inline std::vector<std::string> SplitArguments(const std::uint8_t* data, std::size_t size, std::size_t max) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            if (args.size() == max) break;
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    return args;
}

// Settings texts are passed on to the graphics library, where trace=FILE
// and record=FILE would create a file under a fuzzed name anywhere: spell
// those keys wrong (record-limit stays, it names no file).
inline void DisarmTrace(std::string& text) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = std::string_view(lower).substr(i);
        if (rest.starts_with("trace") || (rest.starts_with("record") && !rest.starts_with("record-limit")))
            text[i] = '_';
    }
}

}  // namespace fuzz
