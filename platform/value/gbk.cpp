#include "platform/value/gbk.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace rt {
namespace {

// One converter per direction, opened on first use and kept: the platform runs on one thread.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        assert(handle_ != reinterpret_cast<iconv_t>(-1) && "the C library has no GBK converter");
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns the number of input bytes consumed, and whether it
    // stopped at a byte it could not convert.
    size_t convert(std::string_view input, std::string& output, bool& stopped) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        size_t in_left = input.size();
        char buffer[1024];
        stopped = false;
        while (in_left > 0) {
            char* out = buffer;
            size_t out_left = sizeof buffer;
            const size_t rc = iconv(handle_, &in, &in_left, &out, &out_left);
            output.append(buffer, static_cast<size_t>(out - buffer));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                stopped = true;
                break;
            }
        }
        return input.size() - in_left;
    }

private:
    iconv_t handle_;
};

Converter& to_gbk() {
    static Converter converter("GBK", "UTF-8");
    return converter;
}

Converter& from_gbk() {
    static Converter converter("UTF-8", "GBK");
    return converter;
}

bool is_ascii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// The length of the UTF-8 sequence that starts with byte b, or 0 for a byte that cannot start one.
size_t utf8_sequence_length(unsigned char b) {
    if (b < 0x80) {
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        return 2;
    }
    if ((b & 0xF0) == 0xE0) {
        return 3;
    }
    if ((b & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

std::string describe_character(std::string_view utf8, size_t offset) {
    const size_t length = utf8_sequence_length(static_cast<unsigned char>(utf8[offset]));
    char text[96];
    if (length == 0 || offset + length > utf8.size()) {
        std::snprintf(text, sizeof text, "the byte \\x%02X at byte %zu is not valid UTF-8",
                      static_cast<unsigned char>(utf8[offset]), offset + 1);
        return text;
    }
    std::snprintf(text, sizeof text, "the character \"%.*s\" at byte %zu has no GBK form",
                  static_cast<int>(length), utf8.data() + offset, offset + 1);
    return text;
}

} // namespace

std::optional<std::string> utf8_to_gbk(std::string_view utf8, ConversionError* error) {
    if (is_ascii(utf8)) {
        return std::string(utf8);
    }
    std::string output;
    bool stopped = false;
    const size_t consumed = to_gbk().convert(utf8, output, stopped);
    if (stopped) {
        if (error != nullptr) {
            error->byte_offset = consumed;
            error->message = describe_character(utf8, consumed);
        }
        return std::nullopt;
    }
    return output;
}

std::string gbk_to_utf8(std::string_view gbk) {
    if (is_ascii(gbk)) {
        return std::string(gbk);
    }
    std::string output;
    while (!gbk.empty()) {
        bool stopped = false;
        const size_t consumed = from_gbk().convert(gbk, output, stopped);
        gbk.remove_prefix(consumed);
        if (stopped && !gbk.empty()) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(gbk[0]));
            output += escape;
            gbk.remove_prefix(1);
        }
    }
    return output;
}

std::optional<Str> str_from_utf8(std::string_view utf8, ConversionError* error) {
    auto bytes = utf8_to_gbk(utf8, error);
    if (!bytes) {
        return std::nullopt;
    }
    return Str::from_bytes(std::move(*bytes));
}

std::string to_utf8(const Str& text) {
    return gbk_to_utf8(text.view());
}

// A literal of the sources; one without a GBK form is a programming error of this library.
static std::string source_literal_to_gbk(std::string_view utf8) {
    auto bytes = utf8_to_gbk(utf8);
    assert(bytes && "a literal of the sources has no GBK form");
    return bytes ? std::move(*bytes) : std::string();
}

void Str::assign_source_literal(std::string_view utf8) {
    if (is_ascii(utf8)) {
        bytes_.assign(utf8); // the common case, kept free of the converter's optional
        return;
    }
    bytes_ = source_literal_to_gbk(utf8);
}

Str operator""_gbk(const char* text, size_t size) {
    return Str::from_bytes(source_literal_to_gbk(std::string_view(text, size)));
}

} // namespace rt
