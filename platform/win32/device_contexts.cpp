/*
 * Runs device contexts by handle: a call looks its context up in the shared object table, changes
 * the context's state and keeps the selection marks in step. A bitmap selection is recorded twice,
 * in the context's current or saved states and in the bitmap's selected_into, so states must
 * change first and settle must follow. Fonts carry no mark and are looked for in the contexts
 * listed by live_contexts. Copies resolve both contexts, their surfaces and the raster code before
 * a pixel is touched.
 */
#include "platform/win32/device_contexts.h"

#include "platform/win32/fonts.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace rt::win32 {

namespace {

// Deep enough for any drawing code; bounded so that a runaway caller cannot exhaust memory.
constexpr std::size_t kMaxSavedStates = 1u << 16;

// The contexts made here, so that a font can be checked against every context that holds it.
std::unordered_set<uint32_t>& live_contexts() {
    static AreaState<std::unordered_set<uint32_t>> handles;
    return handles.value;
}

// A memory context starts with the stock bitmap, so its first bitmap selection has a handle to
// give back that differs from the 0 of failure. Other kinds get no bitmap here. A failed add is
// not listed in live_contexts.
uint32_t add_context(DcKind kind, uint32_t window = 0) {
    auto dc = std::make_unique<DeviceContext>(kind, window);
    dc->state.font = system_font_handle();
    if (kind == DcKind::Memory) {
        dc->state.bitmap = stock_bitmap();
    }
    uint32_t handle = objects().add(std::move(dc));
    if (handle != 0) {
        live_contexts().insert(handle);
    }
    return handle;
}

// The save stack counts as well as the current state: after save_dc with bitmap 5 and a selection
// of bitmap 6, both 5 and 6 are held, because restore_dc will need 5 again.
bool holds(const DeviceContext& dc, uint32_t object) {
    if (dc.state.bitmap == object || dc.state.font == object) {
        return true;
    }
    return std::any_of(dc.saved.begin(), dc.saved.end(), [object](const DcState& state) {
        return state.bitmap == object || state.font == object;
    });
}

// The context that has the bitmap taken, 0 for none. A stale mark (its context gone some other
// way than delete_dc) is cleared.
uint32_t holder_of(BitmapObject& bitmap, uint32_t handle) {
    if (bitmap.selected_into == 0) {
        return 0;
    }
    const DeviceContext* dc = objects().find<DeviceContext>(bitmap.selected_into);
    if (dc == nullptr || !holds(*dc, handle)) {
        bitmap.selected_into = 0;
    }
    return bitmap.selected_into;
}

// After the context let go of a bitmap: unmark it unless the context still holds it.
void settle(uint32_t bitmap_handle, uint32_t hdc, const DeviceContext& dc) {
    // Call this after the context's states have changed, since holds reads them as they are now;
    // called earlier, it would find the old selection and leave the mark standing.
    if (bitmap_handle == 0 || objects().is_stock(bitmap_handle)) {
        return;
    }
    BitmapObject* bitmap = objects().find<BitmapObject>(bitmap_handle);
    if (bitmap != nullptr && bitmap->selected_into == hdc && !holds(dc, bitmap_handle)) {
        bitmap->selected_into = 0;
    }
}

// Overwrites the mark without asking who had it. select_bitmap checks the holder first, and
// restore_dc puts back a bitmap whose saved state kept it marked.
void take(uint32_t bitmap_handle, uint32_t hdc) {
    if (objects().is_stock(bitmap_handle)) {
        return;
    }
    if (BitmapObject* bitmap = objects().find<BitmapObject>(bitmap_handle)) {
        bitmap->selected_into = hdc;
    }
}

uint32_t select_bitmap(DeviceContext& dc, uint32_t hdc, uint32_t handle, BitmapObject& bitmap) {
    if (dc.dc_kind != DcKind::Memory) {
        return 0;
    }
    const bool stock = objects().is_stock(handle);
    if (!stock) {
        const uint32_t holder = holder_of(bitmap, handle);
        // A bitmap this context already holds, perhaps only in a saved state, may be selected
        // again; one held elsewhere is refused before anything changes.
        if (holder != 0 && holder != hdc) {
            return 0;
        }
    }
    const uint32_t previous = dc.state.bitmap;
    dc.state.bitmap = handle;
    take(handle, hdc);
    // The new handle is in place by now, so previous loses its mark unless a saved state still
    // names it.
    if (previous != handle) {
        settle(previous, hdc, dc);
    }
    return previous;
}

ColorRules rules_between(const DeviceContext& dest, const DeviceContext& source) {
    return ColorRules{dest.state.text_color, dest.state.background_color,
                      source.state.background_color};
}

StretchMode stretch_mode_of(const DeviceContext& dc) {
    // Keeps the cast to the four values set_stretch_mode accepts; a stored 0 or 5 is read as
    // BlackOnWhite.
    const int mode = dc.state.stretch_mode;
    return mode >= 1 && mode <= 4 ? static_cast<StretchMode>(mode) : StretchMode::BlackOnWhite;
}

} // namespace

uint32_t create_memory_dc(uint32_t compatible_with) {
    if (compatible_with != 0 && objects().find<DeviceContext>(compatible_with) == nullptr) {
        return 0;
    }
    return add_context(DcKind::Memory);
}

uint32_t create_display_dc() {
    return add_context(DcKind::Display);
}

bool delete_dc(uint32_t hdc) {
    DeviceContext* dc = objects().find<DeviceContext>(hdc);
    if (dc == nullptr || dc->dc_kind == DcKind::Window) {
        return false;
    }
    std::vector<uint32_t> bitmaps{dc->state.bitmap};
    for (const DcState& state : dc->saved) {
        bitmaps.push_back(state.bitmap);
    }
    for (uint32_t handle : bitmaps) {
        BitmapObject* bitmap = objects().find<BitmapObject>(handle);
        // Handles may repeat when several states name one bitmap: the first visit clears the mark
        // and later ones fail this test. The stock bitmap is never marked, so it is passed over.
        if (bitmap != nullptr && bitmap->selected_into == hdc) {
            bitmap->selected_into = 0;
        }
    }
    live_contexts().erase(hdc);
    return objects().remove(hdc);
}

uint32_t get_dc(uint32_t hwnd) {
    if (hwnd != 0 && window_surface(hwnd) == nullptr) {
        return 0;
    }
    // Each call makes a new context, even for a window that has one already, so each handle needs
    // its own release_dc.
    return add_context(DcKind::Window, hwnd);
}

bool release_dc(uint32_t hwnd, uint32_t hdc) {
    const DeviceContext* dc = objects().find<DeviceContext>(hdc);
    // The window must match; a context whose window has gone meanwhile is still given back.
    if (dc == nullptr || dc->dc_kind != DcKind::Window || dc->window != hwnd) {
        return false;
    }
    // No bitmap needs unmarking here, because select_bitmap refuses window contexts.
    live_contexts().erase(hdc);
    return objects().remove(hdc);
}

uint32_t select_object(uint32_t hdc, uint32_t object) {
    DeviceContext* dc = objects().find<DeviceContext>(hdc);
    if (dc == nullptr) {
        return 0;
    }
    if (BitmapObject* bitmap = objects().find<BitmapObject>(object)) {
        return select_bitmap(*dc, hdc, object, *bitmap);
    }
    const HandleObject* any = objects().find_any(object);
    // Several contexts may share a font, so selecting one needs no holder check and works for any
    // kind of context.
    if (any != nullptr && any->kind() == ObjectKind::Font) {
        const uint32_t previous = dc->state.font;
        dc->state.font = object;
        return previous;
    }
    return 0;
}

bool taken_by_a_context(uint32_t object) {
    // For a bitmap the mark answers without a scan, and holder_of may clear a stale mark on the
    // way, so this query can change the bitmap.
    if (BitmapObject* bitmap = objects().find<BitmapObject>(object)) {
        return holder_of(*bitmap, object) != 0;
    }
    return std::any_of(live_contexts().begin(), live_contexts().end(), [object](uint32_t hdc) {
        const DeviceContext* dc = objects().find<DeviceContext>(hdc);
        return dc != nullptr && holds(*dc, object);
    });
}

bool delete_object(uint32_t object) {
    const HandleObject* any = objects().find_any(object);
    // Contexts live in the same table, so the kind test keeps their handles from being removed
    // here, which would bypass the unmarking in delete_dc.
    if (any == nullptr || objects().is_stock(object) ||
        (any->kind() != ObjectKind::Bitmap && any->kind() != ObjectKind::Font) ||
        taken_by_a_context(object)) {
        return false;
    }
    return objects().remove(object);
}

int save_dc(uint32_t hdc) {
    DeviceContext* dc = objects().find<DeviceContext>(hdc);
    if (dc == nullptr || dc->saved.size() >= kMaxSavedStates) {
        return 0;
    }
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

bool restore_dc(uint32_t hdc, int32_t saved) {
    DeviceContext* dc = objects().find<DeviceContext>(hdc);
    if (dc == nullptr) {
        return false;
    }
    const auto depth = static_cast<int64_t>(dc->saved.size());
    // With three saved states, 2 gives index 1, -1 gives index 2 and -3 gives index 0, while 4 and
    // -4 fall outside and are refused.
    const int64_t index = saved > 0 ? int64_t{saved} - 1 : depth + saved;
    if (saved == 0 || index < 0 || index >= depth) {
        return false;
    }
    // Collects the bitmaps of the current state and of the states above the one restored. With
    // three states and saved 2, those are the current one and saved[2]; saved[1] becomes current
    // and saved[0] stays.
    std::vector<uint32_t> let_go{dc->state.bitmap};
    for (auto at = dc->saved.begin() + index + 1; at != dc->saved.end(); ++at) {
        let_go.push_back(at->bitmap);
    }
    // The copy comes before the resize, which destroys the entry at index.
    dc->state = dc->saved[static_cast<std::size_t>(index)];
    dc->saved.resize(static_cast<std::size_t>(index));
    if (dc->dc_kind == DcKind::Memory &&
        objects().find<BitmapObject>(dc->state.bitmap) == nullptr) {
        // Only a bitmap taken from the table behind the functions' back can be missing.
        dc->state.bitmap = stock_bitmap();
    }
    take(dc->state.bitmap, hdc);
    // settle runs only once state and stack hold their final contents, so a bitmap dropped from
    // one place but still named in another keeps its mark.
    for (uint32_t handle : let_go) {
        settle(handle, hdc, *dc);
    }
    return true;
}

int set_background_mode(uint32_t hdc, int mode) {
    DeviceContext* dc = objects().find<DeviceContext>(hdc);
    if (dc == nullptr || (mode != kTransparentMode && mode != kOpaqueMode)) {
        return 0;
    }
    return std::exchange(dc->state.background_mode, mode);
}

ColorRef set_text_color(uint32_t hdc, ColorRef color) {
    DeviceContext* dc = objects().find<DeviceContext>(hdc);
    if (dc == nullptr) {
        return kInvalidColor;
    }
    return std::exchange(dc->state.text_color, color);
}

int set_stretch_mode(uint32_t hdc, int mode) {
    DeviceContext* dc = objects().find<DeviceContext>(hdc);
    if (dc == nullptr || mode < 1 || mode > 4) {
        return 0;
    }
    return std::exchange(dc->state.stretch_mode, mode);
}

ColorRef get_pixel(uint32_t hdc, int32_t x, int32_t y) {
    // A memory context with only the stock bitmap has none of its own selected: every pixel is
    // invalid there, as for a context without a bitmap.
    const Bitmap* surface = drawing_surface(hdc);
    if (surface == nullptr || !surface->contains(x, y)) {
        return kInvalidColor;
    }
    return opaque(surface->pixel(x, y));
}

// op is written only for a known code; on false it keeps what the caller had.
bool raster_op_of(uint32_t code, RasterOp& op) {
    switch (code) {
    case 0x00CC0020u: // SRCCOPY
        op = RasterOp::Copy;
        return true;
    case 0x008800C6u: // SRCAND
        op = RasterOp::And;
        return true;
    case 0x00EE0086u: // SRCPAINT
        op = RasterOp::Or;
        return true;
    case 0x00660046u: // SRCINVERT
        op = RasterOp::Xor;
        return true;
    default:
        return false;
    }
}

namespace {

// The two contexts of a copy and their pixels, or nothing when one of them cannot take part.
struct BlitEnds {
    DeviceContext* dest = nullptr;
    DeviceContext* source = nullptr;
    Bitmap* dest_surface = nullptr;
    const Bitmap* source_surface = nullptr;
    RasterOp op = RasterOp::Copy;
};

// A failure can leave ends partly filled, so the callers use it only after true. The raster code
// is tested first, before any lookup.
bool ends_of(uint32_t dest_dc, uint32_t source_dc, uint32_t rop, BlitEnds& ends) {
    if (!raster_op_of(rop, ends.op)) {
        return false;
    }
    ends.dest = objects().find<DeviceContext>(dest_dc);
    ends.source = objects().find<DeviceContext>(source_dc);
    if (ends.source == nullptr) {
        return false;
    }
    ends.dest_surface = drawing_surface(dest_dc);
    ends.source_surface = win32::source_surface(source_dc);
    return ends.dest_surface != nullptr && ends.source_surface != nullptr;
}

} // namespace

bool blit(uint32_t dest_dc, const BlitArea& to, uint32_t source_dc, int32_t sx, int32_t sy,
          uint32_t rop) {
    BlitEnds ends;
    if (!ends_of(dest_dc, source_dc, rop, ends)) {
        return false;
    }
    bit_blt(*ends.dest_surface, to, *ends.source_surface, sx, sy, ends.op,
            rules_between(*ends.dest, *ends.source));
    return true;
}

bool stretch_blit(uint32_t dest_dc, const BlitArea& to, uint32_t source_dc, const BlitArea& from,
                  uint32_t rop) {
    BlitEnds ends;
    if (!ends_of(dest_dc, source_dc, rop, ends)) {
        return false;
    }
    // The stretch mode is the destination's; the source context's own setting has no effect.
    stretch_blt(*ends.dest_surface, to, *ends.source_surface, from, stretch_mode_of(*ends.dest),
                ends.op, rules_between(*ends.dest, *ends.source));
    return true;
}

} // namespace rt::win32
