#include "reports.h"

#include <cstdio>

namespace graph::detail {
namespace {

ReportHooks g_hooks;

}  // namespace

void set_report_hooks(const ReportHooks& hooks) { g_hooks = hooks; }

void report(const std::string& line) {
    // The program chooses the channel, so the library's messages keep their
    // order with the program's own text.
    if (const MessageFn handler = g_hooks.message_handler ? g_hooks.message_handler() : nullptr) {
        handler(line);
        return;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void report_lost(LostOutputKind what, const std::string& line) {
    if (g_hooks.count_lost) g_hooks.count_lost(what);
    report(line);
}

}  // namespace graph::detail
