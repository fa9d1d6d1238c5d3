#include "classic.h"

#include "state/context.h"

#include <set>

namespace classic {

char* kept_text(std::string text) {
    // Never destroyed: a text handed out may be read while the program ends.
    static auto* texts = new std::set<std::string>;
    return const_cast<char*>(texts->insert(std::move(text)).first->c_str());
}

// The C interface is an entry layer of its own: the pending result is the
// one thing of the context it changes.
void fail(int code) { graph::detail::context().registry.fail(code); }

void allow_adapters() { graph::usebuiltinadapters(true); }

}  // namespace classic
