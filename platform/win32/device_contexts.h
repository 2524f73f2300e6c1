// Device contexts and the objects selected into them: making and freeing contexts, selecting
// bitmaps and fonts, saving and restoring a context's state, deleting objects.
//
// Every function takes handles as callers pass them and answers a handle that names nothing, or
// an object of the wrong kind, with its failure value (0, or kInvalidColor for colours).
//
// Selection. A bitmap is selected into one memory context at a time; BitmapObject::selected_into
// names it. A state saved by save_dc keeps its bitmap taken by the context too: until that state
// is restored past or the context is deleted, the bitmap can be neither selected elsewhere nor
// deleted, so restore_dc always finds the bitmap it saved. The stock 1 x 1 bitmap is shared by
// every memory context and never counts as taken.
#pragma once

#include "platform/win32/color.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/raster.h"

#include <cstdint>

namespace rt::win32 {

// A memory context with the stock bitmap selected. `compatible_with` 0 stands for the screen;
// otherwise it must be a live context. 0 on failure.
uint32_t create_memory_dc(uint32_t compatible_with);
// A context of the whole screen.
uint32_t create_display_dc();
// Deletes a memory or display context; its bitmaps stay, unselected. Window contexts are
// released with release_dc instead (false here).
bool delete_dc(uint32_t hdc);

// A context over a window's client area (hwnd 0: the screen); 0 for a window that does not live.
uint32_t get_dc(uint32_t hwnd);
// Gives a context of get_dc back; false unless `hdc` is such a context of `hwnd`.
bool release_dc(uint32_t hwnd, uint32_t hdc);

// Selects a bitmap (memory contexts only) or a font; gives the object it replaces, 0 on failure.
uint32_t select_object(uint32_t hdc, uint32_t object);
// Deletes a bitmap or font that no context has taken; false for anything else.
bool delete_object(uint32_t object);
// Whether a live context has the object selected now or in a saved state.
bool taken_by_a_context(uint32_t object);

// Pushes the state; gives the new depth (1 for the first save), 0 on failure.
int save_dc(uint32_t hdc);
// Puts back the state `saved` (a depth save_dc gave, or -1 for the last, -2 the one before, ...)
// and drops it and every later one; false for a number that names no saved state.
bool restore_dc(uint32_t hdc, int32_t saved);

// Setters that give the previous value; 0 (kInvalidColor for the colour) on failure.
int set_background_mode(uint32_t hdc, int mode);
ColorRef set_text_color(uint32_t hdc, ColorRef color);
int set_stretch_mode(uint32_t hdc, int mode);

// The colour at (x, y) of the context's surface; kInvalidColor outside it, or for a memory
// context that holds only the stock bitmap.
ColorRef get_pixel(uint32_t hdc, int32_t x, int32_t y);

// The raster operation of a system code (SRCCOPY, SRCAND, SRCPAINT, SRCINVERT); false for any
// other.
bool raster_op_of(uint32_t code, RasterOp& op);
// Copies between contexts, clipped to the destination (raster.h); false for a bad context, an
// unknown raster code or a destination with nothing to draw on.
bool blit(uint32_t dest_dc, const BlitArea& to, uint32_t source_dc, int32_t sx, int32_t sy,
          uint32_t rop);
bool stretch_blit(uint32_t dest_dc, const BlitArea& to, uint32_t source_dc, const BlitArea& from,
                  uint32_t rop);

} // namespace rt::win32
