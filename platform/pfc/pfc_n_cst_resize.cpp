/*
 * Defines and exports a class that adds no functions to NonVisualObject.
 */
#include "platform/pfc/pfc_n_cst_resize.h"

namespace rt {

TOOL_DEFINE_CLASS(pfc_n_cst_resize, NonVisualObject)

} // namespace rt

TOOL_EXPORT_CLASS(pfc_n_cst_resize, rt::pfc_n_cst_resize::static_class_info())
