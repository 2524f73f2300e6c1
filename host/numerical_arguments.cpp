/*
 * Turns the words after the numerical command into a function name and a list of typed values. A
 * first pass separates options from words and takes the first word as the function; a second pass
 * gives each remaining word its type. The second pass has to wait because a bare number's type
 * depends on the service's functions with that name and the complete argument count. The first
 * problem ends the reading with a message and no call.
 */
#include "host/numerical_arguments.h"

#include "host/text_steps.h"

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
    // One sign at most is dropped; a lone "-" leaves an empty text, which is not numeric.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    if (point == std::string_view::npos) {
        return all_digits(text);
    }
    // Digits may be missing on one side of the point, so "5." and ".5" look numeric, while "."
    // alone fails the size test. "1.2.3" fails because "2.3" is not all digits.
    return (point == 0 || all_digits(text.substr(0, point))) &&
           (point + 1 == text.size() || all_digits(text.substr(point + 1))) && text.size() > 1;
}

template <typename T>
std::optional<T> read_integer(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Covers a value too large for T, an empty text, and characters left over after the number.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Whether a function of the service by that name and with that many parameters takes a number
// (or any value) at place k. Where none does, a bare number can only be meant as its text.
bool takes_number_at(const rt::ClassInfo& service, std::string_view function, size_t count,
                     size_t k) {
    // Climbs from the service through its ancestors, so inherited functions count too. One
    // matching overload is enough.
    for (const rt::ClassInfo* cls = &service; cls != nullptr; cls = cls->ancestor()) {
        for (const rt::ScriptEntry& entry : cls->own_scripts()) {
            // The count comparison must stay ahead of params[k]: k is below count, so equal sizes
            // keep the index in range.
            if (entry.kind == rt::ScriptKind::Function && rt::names_equal(entry.name, function) &&
                entry.params.size() == count &&
                (rt::is_number_type(entry.params[k].type) ||
                 entry.params[k].type == rt::ValueType::Any)) {
                return true;
            }
        }
    }
    return false;
}

std::optional<rt::Any> read_argument(std::string_view arg, bool number_place,
                                     std::string& problem) {
    const auto quoted = [&] { return host::quoted(arg); }; // control bytes escaped
    // Only the bare word is a null; "text:null" passes the word itself.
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
    } else if (number_place && looks_numeric(arg)) {
        // Signed or fractional input such as "-5" or "1.5" looks numeric but is not all digits, so
        // it yields no value and ends in the error below, as does 4294967296 by overflow.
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
    // What arrives here is the rest of a "text:" argument, a word that does not look numeric, or a
    // number in a place where no matching function takes one.
    rt::ConversionError error;
    std::optional<rt::Str> gbk = rt::str_from_utf8(text, &error);
    if (!gbk) {
        problem = quoted() + ": " + error.message;
        return std::nullopt;
    }
    return rt::Any(*gbk);
}

} // namespace

std::optional<NumericalCall> read_numerical_arguments(const Arguments& args,
                                                      const rt::ClassInfo& service,
                                                      std::string& problem) {
    NumericalCall call;
    bool have_function = false;
    bool options_ended = false;
    // These are views into the strings of args, which outlive them within this call.
    std::vector<std::string_view> values;
    for (const std::string& arg : args) {
        // Only the first "--" is dropped; a later one is kept as an ordinary word.
        if (!options_ended && arg == "--") {
            options_ended = true;
            continue;
        }
        if (!options_ended && !arg.empty() && arg.front() == '-') {
            problem = quoted(arg) +
                      ": no such option (put \"--\" before arguments that begin with \"-\")";
            return std::nullopt;
        }
        if (!have_function) {
            call.function = arg;
            have_function = true;
            continue;
        }
        values.push_back(arg);
    }
    if (!have_function) {
        problem = "no function named";
        return std::nullopt;
    }
    for (size_t k = 0; k < values.size(); ++k) {
        // The total number of values is passed, not the number read so far, since it selects the
        // overloads to look at.
        std::optional<rt::Any> value = read_argument(
            values[k], takes_number_at(service, call.function, values.size(), k), problem);
        if (!value) {
            return std::nullopt;
        }
        call.arguments.push_back(std::move(*value));
    }
    return call;
}

} // namespace host
