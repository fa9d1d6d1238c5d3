// Placeholder bodies; the real operations replace them.
#include "../core.h"

namespace graph::detail {
void take_settings_text(std::string_view) {}
}  // namespace graph::detail
