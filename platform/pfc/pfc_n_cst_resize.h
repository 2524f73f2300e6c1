// pfc_n_cst_resize: the foundation library's resize service. The library registers the class so
// that the runtime finds it, but no class of the library uses it, and it has no scripts of its own.
#pragma once

#include "platform/object/object_model.h"

namespace rt {

class pfc_n_cst_resize : public NonVisualObject {
    TOOL_CLASS(pfc_n_cst_resize)
};

} // namespace rt
