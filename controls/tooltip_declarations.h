// The tooltip service's declared external functions and the records they pass.
//
// uo_tooltip creates its tooltip window, adds tools to it and relays mouse moves through the 8
// declarations of tooltip_declarations(), in the class's declaration order. The records are the
// system's RECT, TOOLINFO (its first, 40-byte version), MSG and POINT.
#pragma once

#include "platform/win32/declaration.h"
#include "platform/win32/records.h"

#include <string_view>

namespace tool {

using namespace rt;

struct tag_rect {
    Int32 left;
    Int32 top;
    Int32 right;
    Int32 bottom;

    static constexpr std::string_view record_name = "tag_rect";
    static constexpr auto fields() {
        return win32::fields(&tag_rect::left, &tag_rect::top, &tag_rect::right, &tag_rect::bottom);
    }
};
static_assert(win32::record_size<tag_rect> == 16);

struct toolinfo {
    UInt32 cbsize;
    UInt32 uflags;
    UInt32 hwnd;
    UInt32 uid;
    tag_rect rect;
    UInt32 hinstance;
    Int32 lpsztext;

    static constexpr std::string_view record_name = "toolinfo";
    static constexpr auto fields() {
        return win32::fields(&toolinfo::cbsize, &toolinfo::uflags, &toolinfo::hwnd, &toolinfo::uid,
                             &toolinfo::rect, &toolinfo::hinstance, &toolinfo::lpsztext);
    }
};
static_assert(win32::record_size<toolinfo> == 40);

struct point {
    Int32 x;
    Int32 y;

    static constexpr std::string_view record_name = "point";
    static constexpr auto fields() { return win32::fields(&point::x, &point::y); }
};
static_assert(win32::record_size<point> == 8);

struct msg {
    UInt32 hwnd;
    UInt32 message;
    UInt32 wparam;
    UInt32 lparam;
    Int32 time;
    point pt;

    static constexpr std::string_view record_name = "msg";
    static constexpr auto fields() {
        return win32::fields(&msg::hwnd, &msg::message, &msg::wparam, &msg::lparam, &msg::time,
                             &msg::pt);
    }
};
static_assert(win32::record_size<msg> == 28);

const win32::DeclarationList& tooltip_declarations();

} // namespace tool
