#include "host/numerical_arguments.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace host {
namespace {

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether a bare argument looks like a number: then it must be an unsigned long.
bool looks_numeric(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    if (point == std::string_view::npos) {
        return all_digits(text);
    }
    return (point == 0 || all_digits(text.substr(0, point))) &&
           (point + 1 == text.size() || all_digits(text.substr(point + 1))) && text.size() > 1;
}

template <typename T>
std::optional<T> read_integer(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<rt::Any> read_argument(std::string_view arg, std::string& problem) {
    const auto quoted = [&] { return "\"" + std::string(arg) + "\""; };
    if (arg == "null") {
        return rt::Any();
    }
    if (arg.starts_with("long:")) {
        const std::optional<int32_t> value = read_integer<int32_t>(arg.substr(5));
        if (!value) {
            problem = quoted() + " is no long (-2147483648 to 2147483647)";
            return std::nullopt;
        }
        return rt::Any(rt::Int32(*value));
    }
    std::string_view text = arg;
    if (arg.starts_with("text:")) {
        text.remove_prefix(5);
    } else if (looks_numeric(arg)) {
        const std::optional<uint32_t> value =
            all_digits(arg) ? read_integer<uint32_t>(arg) : std::nullopt;
        if (!value) {
            problem = quoted() +
                      " is no unsigned long (0 to 4294967295); write long:N for a signed long or "
                      "text:X for a text";
            return std::nullopt;
        }
        return rt::Any(rt::UInt32(*value));
    }
    rt::ConversionError error;
    std::optional<rt::Str> gbk = rt::str_from_utf8(text, &error);
    if (!gbk) {
        problem = quoted() + ": " + error.message;
        return std::nullopt;
    }
    return rt::Any(*gbk);
}

} // namespace

std::optional<NumericalCall> read_numerical_arguments(const Arguments& args, std::string& problem) {
    NumericalCall call;
    bool have_function = false;
    bool options_ended = false;
    for (const std::string& arg : args) {
        if (!options_ended && arg == "--") {
            options_ended = true;
            continue;
        }
        if (!options_ended && !arg.empty() && arg.front() == '-') {
            problem = "\"" + arg +
                      "\": no such option (put \"--\" before arguments that begin "
                      "with \"-\")";
            return std::nullopt;
        }
        if (!have_function) {
            call.function = arg;
            have_function = true;
            continue;
        }
        std::optional<rt::Any> value = read_argument(arg, problem);
        if (!value) {
            return std::nullopt;
        }
        call.arguments.push_back(std::move(*value));
    }
    if (!have_function) {
        problem = "no function named";
        return std::nullopt;
    }
    return call;
}

} // namespace host
