// user32's icon functions and the image-list functions, under comctl32's names and the runtime's.
#include "platform/win32/exports.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/icon_drawing.h"
#include "platform/win32/image_list.h"
#include "platform/win32/image_loading.h"
#include "platform/win32/system_colors.h"

#include <array>

namespace rt::win32 {

namespace {

constexpr uint32_t kDiMask = 0x0001;
constexpr uint32_t kDiImage = 0x0002;
constexpr uint32_t kDiDefaultSize = 0x0008;

constexpr uint32_t kDstIcon = 3;
constexpr uint32_t kDstTypeMask = 0x000F;
constexpr uint32_t kDssDisabled = 0x0020;

// An extent as the drawing functions take it: 0 is the icon's own (or the fallback given).
int32_t extent(Word requested, int32_t own) {
    return signed_word(requested) == 0 ? own : signed_word(requested);
}

// DrawIconEx(hdc, x, y, icon, cx, cy, step, brush, flags). The frame step only matters for
// animated cursors, which do not exist here. Brushes are not emulated, so a flicker-free brush
// changes nothing: the icon lands on the context's pixels as they are. Flags naming neither the
// mask nor the image, or a negative extent, draw nothing and fail.
Word draw_icon_ex(std::span<const Word> args) {
    Bitmap* surface = drawing_surface(args[0]);
    const IconObject* icon = objects().find<IconObject>(args[3]);
    const uint32_t flags = args[8];
    if (surface == nullptr || icon == nullptr || icon->image.color.empty() ||
        (flags & (kDiMask | kDiImage)) == 0) {
        return 0;
    }
    const bool default_size = (flags & kDiDefaultSize) != 0;
    const IconPlacement at{
        signed_word(args[1]), signed_word(args[2]),
        extent(args[4], default_size ? kSystemIconSize : icon->image.color.width()),
        extent(args[5], default_size ? kSystemIconSize : icon->image.color.height())};
    if (at.width < 0 || at.height < 0) {
        return 0;
    }
    const bool mask = (flags & kDiMask) != 0;
    const bool image = (flags & kDiImage) != 0;
    draw_icon(*surface, icon->image, at,
              mask && image ? IconPart::Normal : (mask ? IconPart::Mask : IconPart::Image));
    return 1;
}

// DrawStateA(hdc, brush, proc, ldata, wdata, x, y, cx, cy, flags), for icons only: any other
// type fails. The icon is scaled to cx x cy (0: its own size), as DrawIconEx would. DSS_DISABLED
// draws the embossed look (icon_drawing.h) in the system's 3-D highlight and shadow colours;
// every other state, DSS_UNION and DSS_MONO among them, draws the icon normally, since neither
// dithering nor brushes are emulated.
Word draw_state(std::span<const Word> args) {
    Bitmap* surface = drawing_surface(args[0]);
    const IconObject* icon = objects().find<IconObject>(args[3]);
    const uint32_t flags = args[9];
    if (surface == nullptr || icon == nullptr || icon->image.color.empty() ||
        (flags & kDstTypeMask) != kDstIcon) {
        return 0;
    }
    const IconPlacement at{signed_word(args[5]), signed_word(args[6]),
                           extent(args[7], icon->image.color.width()),
                           extent(args[8], icon->image.color.height())};
    if (at.width < 0 || at.height < 0) {
        return 0;
    }
    if ((flags & kDssDisabled) != 0) {
        draw_icon_disabled(*surface, icon->image, at, system_color(kColor3dHighlight),
                           system_color(kColor3dShadow));
    } else {
        draw_icon(*surface, icon->image, at, IconPart::Normal);
    }
    return 1;
}

// A stock (shared) icon is refused, as the table never removes one.
Word destroy_icon(std::span<const Word> args) {
    return objects().find<IconObject>(args[0]) != nullptr && objects().remove(args[0]) ? 1 : 0;
}

Word image_list_create(std::span<const Word> args) {
    // The initial size and the growth step are about memory the list reserves; nothing here
    // depends on them.
    return create_image_list(signed_word(args[0]), signed_word(args[1]), args[2]);
}

Word image_list_add_masked(std::span<const Word> args) {
    return static_cast<Word>(add_masked(args[0], args[1], args[2]));
}

Word image_list_get_icon(std::span<const Word> args) {
    return image_list_icon(args[0], signed_word(args[1]));
}

Word image_list_destroy(std::span<const Word> args) {
    return destroy_image_list(args[0]) ? 1 : 0;
}

constexpr std::array kUser32{
    EntryPoint{"DrawIconEx", 9, draw_icon_ex},
    EntryPoint{"DrawStateA", 10, draw_state},
    EntryPoint{"DestroyIcon", 1, destroy_icon},
};

constexpr std::array kRuntime{
    EntryPoint{"PBImageList_Create", 5, image_list_create},
    EntryPoint{"PBImageList_AddMasked", 3, image_list_add_masked},
    EntryPoint{"PBImageList_GetIcon", 3, image_list_get_icon},
    EntryPoint{"PBImageList_Destroy", 1, image_list_destroy},
};

constexpr std::array kCommonControls{
    EntryPoint{"ImageList_Create", 5, image_list_create},
    EntryPoint{"ImageList_AddMasked", 3, image_list_add_masked},
    EntryPoint{"ImageList_GetIcon", 3, image_list_get_icon},
    EntryPoint{"ImageList_Destroy", 1, image_list_destroy},
};

} // namespace

void add_icon_exports(ExportTable& table) {
    table.add("user32", kUser32);
    table.add("pbvm90", kRuntime);
    table.add("comctl32", kCommonControls);
}

} // namespace rt::win32
