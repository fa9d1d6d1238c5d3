#include "classic.h"

#include "core.h"

#include <set>

namespace classic {

char* kept_text(std::string text) {
    // Never destroyed: a text handed out may be read while the program ends.
    static auto* texts = new std::set<std::string>;
    return const_cast<char*>(texts->insert(std::move(text)).first->c_str());
}

bool given(const void* p) {
    if (!p) graph::detail::fail(grError);
    return p != nullptr;
}

void allow_adapters() { graph::usebuiltinadapters(true); }

}  // namespace classic
