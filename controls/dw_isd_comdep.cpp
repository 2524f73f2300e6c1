/*
 * Holds the layout of the category grid as text and enters it in the engine's registry under the
 * name controls refer to. Each column shares x and width with its header text, whose name is the
 * column's plus "_t"; uo_dwtitlesort relies on that pairing to get from a clicked header to its
 * column.
 */
#include "controls/dw_isd_comdep.h"

#include "platform/dw/dw_registry.h"

#include <cassert>

namespace tool {

std::string_view dw_isd_comdep_text() {
    // The view refers to a string literal, so it stays valid for the whole run.
    return R"(
        header(height=76)
        detail(height=88)
        footer(height=0)
        data(name=lvid type=string)
        data(name=lvname type=string)
        data(name=lvprt type=string)
        text(name=lvid_t band=header x=9 y=8 width=329 height=60 text="Lvid" alignment=2
             font.face="Arial" font.height=-12 font.weight=400)
        text(name=lvname_t band=header x=347 y=8 width=466 height=60 text="Lvname" alignment=2
             font.face="Arial" font.height=-12 font.weight=400)
        text(name=lvprt_t band=header x=823 y=8 width=329 height=60 text="Lvprt" alignment=2
             font.face="Arial" font.height=-12 font.weight=400)
        column(name=lvid x=9 y=8 width=329 height=76 border=0
               font.face="Arial" font.height=-12 font.weight=400)
        column(name=lvname x=347 y=8 width=466 height=76 border=0
               font.face="Arial" font.height=-12 font.weight=400)
        column(name=lvprt x=823 y=8 width=329 height=76 border=0
               font.face="Arial" font.height=-12 font.weight=400)
    )";
}

void register_dw_isd_comdep() {
    static const bool registered = [] {
        // The registration stands outside the assert, so it also happens where NDEBUG removes the
        // check; the error is then unused, hence the attribute.
        [[maybe_unused]] const auto error =
            rt::register_dataobject("dw_isd_comdep", dw_isd_comdep_text());
        assert(!error && "dw_isd_comdep must read");
        return true;
    }();
    (void)registered;
}

} // namespace tool
