// What the files of the classic C interface share. The interface is a thin
// layer: each function checks the pointers it is handed, turns records and
// texts into the C++ interface's values and calls the same entry point.
#pragma once

#include "../../include/graphics.h"
#include "graph.h"

#include <string>

namespace classic {

// A text that stays valid for the rest of the run: equal texts share one
// copy, so asking again and again takes no more memory.
char* kept_text(std::string text);

// Makes `code` the pending result, as a failing entry point would.
void fail(int code);

// True when p is there; otherwise grError is pending. Inline: a sprite's
// putimage asks it every call.
inline bool given(const void* p) {
    if (!p) [[unlikely]] fail(graph::grError);
    return p != nullptr;
}

// Allows the built-in adapters: every call that could start or name one
// does this first.
void allow_adapters();

}  // namespace classic
