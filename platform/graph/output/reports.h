// What the library says on its own, and the output it loses. Output it
// writes by itself (printed sheets, the printer's sheets.pdf, the trace, the
// recording) that cannot be written is reported at once, one line through
// the program's message handler, and counted for getlostoutput; the run goes
// on.
//
// The parts below the entry layer (the printer's sheets, the trace, the
// recording, the built-in adapters' settings) speak through here alone and
// never see the library's state: the handler and the counts belong to the
// current context's Registry, which the entry layer's hooks reach
// (state/context.cpp fills them in). The program's handler may take its
// time or end the program, so a caller says its line last, with nothing of
// its own left half done.
#pragma once

#include "../graph.h"

#include <cstdint>
#include <string>

namespace graph::detail {

enum class LostOutputKind : std::uint8_t { Sheet, Trace, Recording, Document };

// One line of the library's own, without its line end.
void report(const std::string& line);

// Output of this kind was lost: counted, then said in one line.
void report_lost(LostOutputKind what, const std::string& line);

// Where the lines and the counts go.
struct ReportHooks {
    MessageFn (*message_handler)() = nullptr;  // the program's; null: standard error
    void (*count_lost)(LostOutputKind what) = nullptr;
};
void set_report_hooks(const ReportHooks& hooks);

}  // namespace graph::detail
