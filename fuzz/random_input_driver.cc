// Stands in for libFuzzer where it is not available: feeds the target a fixed number of seeded
// random inputs (bytes biased towards the characters parsers care about) and then stops.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    const long rounds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    static const char kAlphabet[] = "0123456789.-+ ()'\"~\t=,;:!abcdefxyzABCDEFXYZ_\\/\n";
    std::mt19937 rng(12345);
    std::string input;
    for (long round = 0; round < rounds; ++round) {
        input.clear();
        const size_t length = rng() % 64;
        for (size_t i = 0; i < length; ++i) {
            const unsigned pick = rng() % 4;
            input.push_back(pick == 0 ? static_cast<char>(rng() % 256)
                                      : kAlphabet[rng() % (sizeof kAlphabet - 1)]);
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    return 0;
}
