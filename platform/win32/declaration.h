// Declared external functions: what a class declares of each function it reaches in a library.
//
// A declaration names the function as the class's scripts call it (lower case), the library as
// the declaration writes it ("USER32.DLL", "gdi32", "KERNEL32", ...), the entry point looked up
// in that library, the typed and named parameters and the result type. A class keeps its
// declarations in one DeclarationList, in declaration order; a name may be declared more than
// once with other parameter types (a text name and a resource number, say).
//
// Lists are written as the declarations read, each signature a text parsed once when the list is
// made:
//
//     static const DeclarationList list({&record_type<tagrect>()}, {
//         {"getclientrect", "user32.dll", "GetClientRect", "ulong hwnd, ref tagrect lprect",
//          "ulong"},
//         {"releasecapture", "user32.dll", "ReleaseCapture", "", "boolean"},
//     });
//
// Parameter types: ulong, long, integer, uint, boolean, string, and a record type of the list
// (by reference only); "ref" before a string or a record marks a parameter by reference. An empty
// result type (or "none") declares a function without a result. A signature that does not parse
// is a fault of the program that declares it and stops it when the list is made.
#pragma once

#include "platform/object/script_types.h"
#include "platform/win32/exports.h"
#include "platform/win32/records.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::win32 {

// The declared types, each passed as one 32-bit word.
enum class WordType : uint8_t { ULong, Long, Integer, UInt, Boolean, String, Record };

std::string_view word_type_name(WordType type);
// The platform type a script passes for it (Any for a record, which no script value holds).
ValueType value_type_for(WordType type);

struct Parameter {
    WordType type = WordType::ULong;
    bool by_ref = false;
    std::string name;
    const RecordType* record = nullptr; // for WordType::Record
};

// Where a declared function was found the last time it was called.
struct ResolutionSlot {
    const ExportTable* table = nullptr;
    const EntryPoint* entry = nullptr;
};

struct Declaration {
    std::string name;
    std::string library;
    std::string entry;
    std::vector<Parameter> params;
    std::optional<WordType> result; // none: a function without a result
    mutable ResolutionSlot slot;

    // "ulong hwnd, ref tagrect lprect", as declared.
    std::string signature() const;
};

// The text form of one declaration, as a list is written.
struct DeclarationText {
    std::string_view name;
    std::string_view library;
    std::string_view entry;
    std::string_view params;
    std::string_view result;
};

class DeclarationList {
public:
    DeclarationList(std::initializer_list<const RecordType*> records,
                    std::initializer_list<DeclarationText> declarations);
    DeclarationList(const DeclarationList&) = delete;
    DeclarationList& operator=(const DeclarationList&) = delete;

    std::span<const Declaration> all() const { return declarations_; }
    std::size_t size() const { return declarations_.size(); }
    const Declaration& operator[](std::size_t i) const { return declarations_[i]; }
    // The declarations of that name (case ignored), in declaration order.
    std::vector<const Declaration*> named(std::string_view name) const;

private:
    std::vector<Declaration> declarations_;
};

// Parses one declaration; nullopt and a reason when the text is not a declaration.
std::optional<Declaration> parse_declaration(std::span<const RecordType* const> records,
                                             const DeclarationText& text, std::string& reason);

} // namespace rt::win32
