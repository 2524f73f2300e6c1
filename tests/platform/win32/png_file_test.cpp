// PNG files of bitmaps, read back with libpng.
#include "platform/win32/png_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace rt::win32 {
namespace {

// Decodes a file into tightly packed RGB rows, three bytes a pixel. On failure the result is empty
// and width and height keep the caller's values, as they are set only after a complete read.
std::vector<png_byte> read_rgb(const std::string& path, png_uint_32& width, png_uint_32& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return {};
    }
    // Must come before the buffer is sized: PNG_IMAGE_SIZE computes from the format, and libpng
    // converts to it while reading.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        return {};
    }
    width = image.width;
    height = image.height;
    return pixels;
}

TEST(PngFile, WritesTheColoursOfEveryFormat) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tool_png_file_test_" + std::to_string(getpid()) + ".png"))
                                 .string();
    Bitmap wide(3, 2, rgb(1, 2, 3));
    wide.set_pixel(2, 1, 0xFF000000u | rgb(200, 100, 50)); // alpha is not written
    Bitmap indexed(3, 2, 8, {rgb(1, 2, 3), rgb(200, 100, 50)});
    indexed.set_raw(2, 1, 1);
    // Both bitmaps hold the same colours, so one set of expectations serves; the second write
    // replaces the first file.
    for (const Bitmap* bitmap : {&wide, &indexed}) {
        SCOPED_TRACE(bitmap->bits_per_pixel());
        ASSERT_TRUE(write_png(*bitmap, path));
        png_uint_32 width = 0, height = 0;
        const std::vector<png_byte> rgb_bytes = read_rgb(path, width, height);
        // 3 x 2 pixels of three bytes make 18, which also rules out the empty result of a failed
        // read.
        ASSERT_EQ(rgb_bytes.size(), 18u);
        EXPECT_EQ(width, 3u);
        EXPECT_EQ(height, 2u);
        // The first and last three bytes are the top-left and bottom-right pixels, so a flipped
        // picture or swapped channels would fail.
        EXPECT_EQ(std::vector<png_byte>(rgb_bytes.begin(), rgb_bytes.begin() + 3),
                  (std::vector<png_byte>{1, 2, 3}));
        EXPECT_EQ(std::vector<png_byte>(rgb_bytes.end() - 3, rgb_bytes.end()),
                  (std::vector<png_byte>{200, 100, 50}));
    }
    std::filesystem::remove(path);
}

TEST(PngFile, RefusesAnEmptyBitmapAndAnUnwritablePath) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tool_png_file_empty_" + std::to_string(getpid()) + ".png"))
                                 .string();
    EXPECT_FALSE(write_png(Bitmap(), path));
    // The refusal must also come without creating a file.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(write_png(Bitmap(1, 1), "/nonexistent-folder/x.png"));
}

} // namespace
} // namespace rt::win32
