#include "platform/win32/file_bytes.h"
#include "tests/platform/win32/temp_folder.h"

#include <sys/stat.h>

namespace rt::testing_win32 {
namespace {

namespace fs = std::filesystem;

// What a name may stand for: only a regular file within the size allowed is read. A pipe or a
// device would block or never end, so they are refused without being opened.
TEST(FileBytesTest, ReadsOnlyRegularFilesWithinTheSizeAllowed) {
    TempFolder folder;
    const std::vector<uint8_t> four = {1, 2, 3, 4};
    folder.write("four.bin", four);
    folder.write("empty.bin", {});
    fs::create_directories(folder / "folder.bin");
    ASSERT_EQ(mkfifo((folder / "pipe.bin").c_str(), 0600), 0);
    fs::create_symlink(folder / "four.bin", folder / "link.bin");
    fs::create_symlink("/dev/zero", folder / "device.bin");
    const struct {
        const char* name;
        std::size_t max_size;
        std::optional<std::vector<uint8_t>> expected;
    } kCases[] = {
        {"four.bin", 4, four},
        {"four.bin", 3, std::nullopt},
        {"empty.bin", 0, std::vector<uint8_t>{}},
        {"link.bin", 4, four}, // a link to a regular file is that file
        {"missing.bin", 4, std::nullopt},
        {"folder.bin", 4, std::nullopt},
        {"pipe.bin", 4, std::nullopt},
        {"device.bin", 4, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " up to " + std::to_string(c.max_size));
        EXPECT_EQ(win32::read_file_bytes(folder / c.name, c.max_size), c.expected);
    }
}

} // namespace
} // namespace rt::testing_win32
