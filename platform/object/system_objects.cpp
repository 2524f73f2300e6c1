/*
 * Holds the one shared set of global object references and supplies the result of an event that
 * returns none.
 */
#include "platform/object/system_objects.h"

namespace rt {

SystemGlobals& globals() {
    // Built on the first call, so it is ready whenever globals() is used.
    static SystemGlobals g;
    return g;
}

Int32 default_event_result() {
    const Message* m = globals().message.get();
    return m != nullptr && !m->destroyed() ? m->ReturnValue : Int32(0);
}

TOOL_DEFINE_NAMED_CLASS(Message, "message", NonVisualObject)
TOOL_DEFINE_NAMED_CLASS(Transaction, "transaction", NonVisualObject)
TOOL_DEFINE_NAMED_CLASS(DynamicDescriptionArea, "dynamicdescriptionarea", NonVisualObject)
TOOL_DEFINE_NAMED_CLASS(DynamicStagingArea, "dynamicstagingarea", NonVisualObject)
TOOL_DEFINE_NAMED_CLASS(Error, "error", NonVisualObject)

} // namespace rt
