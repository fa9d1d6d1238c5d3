// The library's own output as the program sees it: where its messages go
// and what of it was lost. Not graphics operations, so never traced.
#include "entry.h"

namespace graph {

void setmessagehandler(MessageFn handler) { detail::context().registry.set_message_handler(handler); }

LostOutput getlostoutput() { return detail::context().registry.lost(); }

}  // namespace graph
