// make-modules FOLDER: writes the project's resource modules into FOLDER (made if missing).
#include "host/art/art.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// The module is encoded in memory before the file is opened, so a failed encoding leaves a file
// already at the path untouched.
bool write_module(const std::filesystem::path& path, const rt::win32::ModuleFile& module) {
    const std::optional<std::vector<uint8_t>> bytes = rt::win32::write_module_file(module);
    if (!bytes) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
    // A failed open or write leaves the stream in a failed state, which this returns; flushing
    // first brings out errors from bytes still buffered.
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-modules FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Evaluation stops at the first failure, so the second module is not attempted after the first
    // fails.
    if (error || !write_module(folder / "ButtonSkin.dll", host::art::button_skin_module()) ||
        !write_module(folder / "PBVM90.DLL", host::art::runtime_module())) {
        std::fprintf(stderr, "make-modules: cannot write the modules into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
