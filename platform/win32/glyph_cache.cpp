/*
 * Turns characters into coverage bitmaps and measures text lines, with one shared Faces state
 * behind the public functions. The first call builds that state: it starts FreeType, searches the
 * font folders and opens up to three faces. glyph_for() looks in the cache, then tries the regular
 * or bold face, then the CJK face, and at last draws a box; whatever it made is stored.
 * line_metrics() keeps a cache of its own, which clearing the glyphs leaves alone.
 */
#include "platform/win32/glyph_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace rt::win32 {

namespace {

// Past this many glyphs the cache starts afresh (a caption needs a dozen; a page of Chinese a few
// thousand at most).
constexpr std::size_t kMaxCachedGlyphs = 4096;
// The font folders are walked this deep and this far, so a huge or looping tree cannot hold up
// the first drawing.
constexpr int kMaxSearchDepth = 6;
constexpr int kMaxSearchEntries = 50000;

// Faces for Chinese by preference, matched against lower-cased file names.
constexpr std::array<std::string_view, 7> kCjkFiles{
    "notosanscjk", "notoserifcjk", "sourcehansans", "wqy-", "uming", "ukai", "droidsansfallback"};

std::string lower(std::string text) {
    // std::tolower takes the value of an unsigned char; a negative char, as in a UTF-8 name, would
    // be undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Expects a name already put through lower(), since the endings are compared exactly.
bool is_font_file(const std::string& name) {
    return name.ends_with(".ttf") || name.ends_with(".otf") || name.ends_with(".ttc");
}

struct FontFiles {
    std::string regular;
    std::string bold;
    std::string cjk;
};

std::vector<std::filesystem::path> font_folders() {
    std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    return folders;
}

// One walk fills all three slots. The two DejaVu slots keep the first file found, while the CJK
// file is replaced whenever a better-ranked one turns up later.
FontFiles find_font_files() {
    FontFiles files;
    std::size_t cjk_rank = kCjkFiles.size();
    int entries = 0;
    for (const auto& folder : font_folders()) {
        namespace fs = std::filesystem;
        // A folder that does not exist sets the error, its loop never runs, and the search goes on
        // with the next folder.
        std::error_code error;
        fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                              error);
        for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
            // The count runs over all folders together; once it is used up, what was found so far
            // is used.
            if (++entries > kMaxSearchEntries) {
                return files;
            }
            // Depth 0 is the folder's own content, so entries at depth 6 are still looked at, but
            // directories there are not entered.
            if (walk.depth() >= kMaxSearchDepth) {
                walk.disable_recursion_pending();
            }
            const std::string name = lower(walk->path().filename().string());
            if (!is_font_file(name) || !walk->is_regular_file(error)) {
                continue;
            }
            const std::string path = walk->path().string();
            if (name == "dejavusans.ttf" && files.regular.empty()) {
                files.regular = path;
            } else if (name == "dejavusans-bold.ttf" && files.bold.empty()) {
                files.bold = path;
            }
            // Only ranks better than the one held are tried: after a "wqy-" file (rank 3) a
            // "notosanscjk" file (rank 0) takes over, but a "uming" file (rank 4) does not.
            for (std::size_t rank = 0; rank < cjk_rank; ++rank) {
                if (name.find(kCjkFiles[rank]) != std::string::npos) {
                    files.cjk = path;
                    cjk_rank = rank;
                    break;
                }
            }
        }
    }
    return files;
}

// Owns one FreeType face; copying is off because two owners would release the same handle twice.
// An empty path or a failed load leaves the handle null, which loaded(), has() and at_size() each
// test for.
class Face {
public:
    Face() = default;
    Face(FT_Library library, const std::string& path) {
        if (!path.empty() && FT_New_Face(library, path.c_str(), 0, &face_) != 0) {
            face_ = nullptr;
        }
    }
    ~Face() {
        if (face_ != nullptr) {
            FT_Done_Face(face_);
        }
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    bool loaded() const { return face_ != nullptr; }
    bool has(char32_t character) const {
        return face_ != nullptr && FT_Get_Char_Index(face_, character) != 0;
    }
    // The face at `pixels` per em; null when it cannot be had at that size.
    FT_Face at_size(int pixels) {
        if (face_ == nullptr) {
            return nullptr;
        }
        // The size last set is remembered, so a run of glyphs in one size sets it once. After a
        // failure it goes back to 0, which no caller asks for, so the next call tries again.
        if (pixels != size_) {
            if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0) {
                size_ = 0;
                return nullptr;
            }
            size_ = pixels;
        }
        return face_;
    }

private:
    FT_Face face_ = nullptr;
    int size_ = 0;
};

class Library {
public:
    Library() {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
        }
    }
    ~Library() {
        if (library_ != nullptr) {
            FT_Done_FreeType(library_);
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    FT_Library get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

struct Faces {
    // Declared first so the faces go before the library does.
    Library library;
    // Optionals, because a Face can be neither copied nor moved and its path is known only in the
    // constructor body. That body fills all three, so they are dereferenced elsewhere without a
    // test; a face that was not found is present but not loaded().
    std::optional<Face> regular;
    std::optional<Face> bold;
    std::optional<Face> cjk;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::size_t glyph_bytes = 0; // of the glyphs' coverage
    std::map<std::pair<int, bool>, LineMetrics> metrics;

    Faces() {
        // Without a library the paths stay empty, so Face never hands a null library to
        // FT_New_Face.
        const FontFiles files = library.get() != nullptr ? find_font_files() : FontFiles{};
        regular.emplace(library.get(), files.regular);
        bold.emplace(library.get(), files.bold);
        cjk.emplace(library.get(), files.cjk);
    }

    // The face that draws a font's Latin text.
    Face& primary(bool heavy) { return heavy && bold->loaded() ? *bold : *regular; }
};

Faces& faces() {
    static Faces state;
    return state;
}

// The byte count must be reset together with the map, or glyph_for() would go on counting glyphs
// that are gone and clear the cache too early.
void forget_glyphs(Faces& state) {
    state.glyphs.clear();
    state.glyph_bytes = 0;
}

// FreeType gives these lengths in 64ths of a pixel; adding 32 rounds to the nearest, so 95 gives 1
// and 96 gives 2.
int rounded_pixels(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}

// kNotACharacter is numerically above the limit but stands for a single byte, so it gets the
// narrow box.
bool is_wide(char32_t character) {
    return character >= 0x1100 && character != kNotACharacter;
}

// The empty box of a character no face has: an outline one pixel wide, as tall as a capital,
// square for a wide character.
Glyph box_glyph(int pixels, char32_t character) {
    Glyph box;
    // At 20 pixels a narrow box is 14 high and 10 wide with a margin of 1 on each side, so it
    // advances 12; a wide one is 16 across and advances 18. The minimum of 3 leaves a hollow
    // middle even at tiny sizes.
    box.height = std::max(3, pixels * 7 / 10);
    box.width = is_wide(character) ? std::max(3, pixels * 8 / 10) : std::max(3, pixels / 2);
    box.left = std::max(1, pixels / 12);
    box.top = box.height;
    box.advance = box.width + 2 * box.left;
    box.coverage.assign(static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height),
                        0);
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            if (x == 0 || y == 0 || x == box.width - 1 || y == box.height - 1) {
                box.coverage[static_cast<std::size_t>(y * box.width + x)] = 255;
            }
        }
    }
    return box;
}

// The pixels are copied out because the face's glyph slot is reused by the next FT_Load_Glyph. If
// a step fails nothing is returned, and glyph_for() draws the box instead.
std::optional<Glyph> rendered(Face& source, int pixels, char32_t character) {
    FT_Face face = source.at_size(pixels);
    if (face == nullptr ||
        FT_Load_Glyph(face, FT_Get_Char_Index(face, character), FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.advance = rounded_pixels(slot->advance.x);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) *
                          static_cast<std::size_t>(glyph.height));
    for (int y = 0; y < glyph.height; ++y) {
        // Source rows lie pitch bytes apart, which need not equal the width; the copy is packed
        // without gaps.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            uint8_t value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                value = row[x];
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Eight pixels share a byte with the leftmost in the highest bit: x = 10 reads
                // byte 1 shifted right by 5.
                value = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
            }
            glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)] = value;
        }
    }
    return glyph;
}

} // namespace

const Glyph& glyph_for(const FontAttributes& font, char32_t character) {
    Faces& state = faces();
    const int pixels = std::clamp(font.height, 1, kMaxFontHeight);
    const bool heavy = font.weight >= 600;
    // The character fills the low 32 bits, the size starts at bit 32 and the bold flag is bit 48,
    // so kMaxFontHeight has to stay below 65536 or keys would collide.
    const uint64_t key = uint64_t{character} | (uint64_t(pixels) << 32) | (uint64_t(heavy) << 48);
    if (auto found = state.glyphs.find(key); found != state.glyphs.end()) {
        return found->second;
    }
    std::optional<Glyph> glyph;
    if (character != kNotACharacter) {
        Face& primary = state.primary(heavy);
        // The CJK face is asked only when the primary face lacks the character; if the primary has
        // it but fails to render it, the box is drawn.
        if (primary.has(character)) {
            glyph = rendered(primary, pixels, character);
        } else if (state.cjk->has(character)) {
            glyph = rendered(*state.cjk, pixels, character);
        }
    }
    // A box is cached like a real glyph, so a character without a face is not looked up in the
    // faces again while the entry lasts.
    Glyph made = glyph ? std::move(*glyph) : box_glyph(pixels, character);
    // One long text in a large font must not keep every glyph it has: the cache starts afresh
    // rather than pass its budget, even in the middle of a drawing.
    if (state.glyph_bytes + made.coverage.size() > kMaxGlyphCacheBytes) {
        forget_glyphs(state);
    }
    // This has to come before the move below, which leaves the coverage empty.
    state.glyph_bytes += made.coverage.size();
    return state.glyphs.emplace(key, std::move(made)).first->second;
}

LineMetrics line_metrics(const FontAttributes& font) {
    Faces& state = faces();
    const int pixels = std::clamp(font.height, 1, kMaxFontHeight);
    const bool heavy = font.weight >= 600;
    // This cache needs no budget: heights are clamped, so it holds at most two entries for each
    // height.
    if (auto found = state.metrics.find({pixels, heavy}); found != state.metrics.end()) {
        return found->second;
    }
    LineMetrics metrics;
    if (FT_Face face = state.primary(heavy).at_size(pixels); face != nullptr) {
        const FT_Size_Metrics& size = face->size->metrics;
        metrics.ascent = rounded_pixels(size.ascender);
        // FreeType counts upwards, so the descender and the underline position are normally
        // negative; the minus signs turn them into distances below the baseline.
        metrics.height = metrics.ascent + rounded_pixels(-size.descender);
        metrics.underline_offset =
            rounded_pixels(-FT_MulFix(face->underline_position, size.y_scale));
        metrics.underline_thickness =
            rounded_pixels(FT_MulFix(face->underline_thickness, size.y_scale));
    } else {
        // Fixed proportions stand in for a face: at 16 pixels the ascent is 15 and the descent 4,
        // giving a height of 19 and an underline 1 pixel down and 1 thick.
        metrics.ascent = (pixels * 93 + 50) / 100;
        metrics.height = metrics.ascent + (pixels * 24 + 50) / 100;
        metrics.underline_offset = pixels / 10;
        metrics.underline_thickness = pixels / 14;
    }
    // Height and thickness get their minimum first because the clamp below uses them: with ascent
    // 15, height 19 and thickness 1, the offset may be 1 to 3.
    metrics.height = std::max(metrics.height, 1);
    metrics.underline_thickness = std::max(metrics.underline_thickness, 1);
    // The underline stays inside the line, below the baseline.
    metrics.underline_offset =
        std::clamp(metrics.underline_offset, 1,
                   std::max(1, metrics.height - metrics.ascent - metrics.underline_thickness));
    return state.metrics.emplace(std::pair{pixels, heavy}, metrics).first->second;
}

std::size_t cached_glyph_bytes() {
    return faces().glyph_bytes;
}

bool cjk_face_installed() {
    return faces().cjk->loaded();
}

// Looks only at the number of glyphs; glyph_for() watches the bytes. Clearing ends the references
// handed out, so no Glyph may still be in use at this call.
void trim_glyph_cache() {
    Faces& state = faces();
    if (state.glyphs.size() > kMaxCachedGlyphs) {
        forget_glyphs(state);
    }
}

} // namespace rt::win32
