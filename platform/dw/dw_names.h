// The names of the data-grid engine, each list declared once: the bands, the kinds of objects and
// the properties each kind knows with the value Describe gives while no one has set them. The
// definition reader, Modify and Describe all read these tables.
#pragma once

#include <optional>
#include <string_view>

namespace rt {

// Bands in the order they stand from top to bottom; the two layers lie behind and above them.
#define TOOL_DW_BANDS(X)                                                                           \
    X(Header, "header")                                                                            \
    X(Detail, "detail")                                                                            \
    X(Footer, "footer")                                                                            \
    X(Background, "background")                                                                    \
    X(Foreground, "foreground")

enum class DwBand {
#define TOOL_DW_ENUM(name, text) name,
    TOOL_DW_BANDS(TOOL_DW_ENUM)
#undef TOOL_DW_ENUM
};

#define TOOL_DW_KINDS(X)                                                                           \
    X(Text, "text")                                                                                \
    X(Column, "column")                                                                            \
    X(Compute, "compute")                                                                          \
    X(Bitmap, "bitmap")                                                                            \
    X(Rectangle, "rectangle")                                                                      \
    X(Line, "line")

enum class DwKind {
#define TOOL_DW_ENUM(name, text) name,
    TOOL_DW_KINDS(TOOL_DW_ENUM)
#undef TOOL_DW_ENUM
};

// Column types of the data and what a value of each is in an expression.
#define TOOL_DW_TYPES(X)                                                                           \
    X(String, "string")                                                                            \
    X(Long, "long")                                                                                \
    X(Number, "number")                                                                            \
    X(Date, "date")

enum class DwType {
#define TOOL_DW_ENUM(name, text) name,
    TOOL_DW_TYPES(TOOL_DW_ENUM)
#undef TOOL_DW_ENUM
};

// Which kinds know a property: a mask of (1 << DwKind).
namespace dw {
inline constexpr unsigned kAllKinds = 0x3F;
inline constexpr unsigned kBoxKinds = 0x3F & ~(1u << static_cast<int>(DwKind::Line));
inline constexpr unsigned kTextKinds = (1u << static_cast<int>(DwKind::Text)) |
                                       (1u << static_cast<int>(DwKind::Column)) |
                                       (1u << static_cast<int>(DwKind::Compute));
inline constexpr unsigned kOnly(DwKind kind) {
    return 1u << static_cast<int>(kind);
}
inline constexpr unsigned kShapeKinds = kOnly(DwKind::Rectangle) | kOnly(DwKind::Line);
} // namespace dw

// Properties: name, kinds that know it, value while unset, and whether it holds a number
// (Modify then checks the value, or the default before a TAB, is one).
#define TOOL_DW_PROPERTIES(X)                                                                      \
    X("band", dw::kAllKinds, "detail", false)                                                      \
    X("visible", dw::kAllKinds, "1", true)                                                         \
    X("color", dw::kAllKinds, "0", true)                                                           \
    X("tag", dw::kAllKinds, "", false)                                                             \
    X("x", dw::kBoxKinds, "0", true)                                                               \
    X("y", dw::kBoxKinds, "0", true)                                                               \
    X("width", dw::kBoxKinds, "0", true)                                                           \
    X("height", dw::kBoxKinds, "0", true)                                                          \
    X("border", dw::kBoxKinds, "0", true)                                                          \
    X("background.color", dw::kBoxKinds, "16777215", true)                                         \
    X("text", dw::kOnly(DwKind::Text), "", false)                                                  \
    X("expression", dw::kOnly(DwKind::Compute), "", false)                                         \
    X("format", dw::kOnly(DwKind::Column) | dw::kOnly(DwKind::Compute), "[general]", false)        \
    X("alignment", dw::kTextKinds, "0", true)                                                      \
    X("font.face", dw::kTextKinds, "Arial", false)                                                 \
    X("font.height", dw::kTextKinds, "-10", true)                                                  \
    X("font.weight", dw::kTextKinds, "400", true)                                                  \
    X("font.charset", dw::kTextKinds, "0", true)                                                   \
    X("filename", dw::kOnly(DwKind::Bitmap), "", false)                                            \
    X("brush.color", dw::kShapeKinds, "0", true)                                                   \
    X("pen.color", dw::kShapeKinds, "0", true)                                                     \
    X("pen.width", dw::kShapeKinds, "1", true)                                                     \
    X("x1", dw::kOnly(DwKind::Line), "0", true)                                                    \
    X("y1", dw::kOnly(DwKind::Line), "0", true)                                                    \
    X("x2", dw::kOnly(DwKind::Line), "0", true)                                                    \
    X("y2", dw::kOnly(DwKind::Line), "0", true)

struct DwPropertyInfo {
    std::string_view name;
    unsigned kinds;
    std::string_view initial;
    bool numeric;
};

std::string_view band_name(DwBand band);
std::optional<DwBand> band_from_name(std::string_view name);
std::string_view kind_name(DwKind kind);
std::optional<DwKind> kind_from_name(std::string_view name);
std::string_view type_name(DwType type);
std::optional<DwType> type_from_name(std::string_view name);

// The table entry of a property (lower case), or nullptr when no kind knows it.
const DwPropertyInfo* property_info(std::string_view name);
inline bool kind_knows(const DwPropertyInfo& info, DwKind kind) {
    return (info.kinds & dw::kOnly(kind)) != 0;
}

} // namespace rt
