// pfc_n_cst_resize: the foundation library's resize service. The library registers the class so
// that the runtime finds it, but no class of the library uses it, and it offers nothing yet.
#pragma once

namespace rt {

class pfc_n_cst_resize {};

} // namespace rt
