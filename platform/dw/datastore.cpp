/*
 * Ties DataStore to its script name "datastore" and its base NonVisualObject.
 */
#include "platform/dw/datastore.h"

namespace rt {

TOOL_DEFINE_NAMED_CLASS(DataStore, "datastore", NonVisualObject)

} // namespace rt
