// Sections: the table calls use; resolution; arguments to words and back; calls by name.
#include "platform/win32/external_call.h"

#include "platform/win32/memory.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace rt::win32 {

// --- The table calls use ---

namespace {

// Null means that calls use the shared table. The pointer does not own its table, so whoever sets
// it keeps that table alive.
const ExportTable* g_table_override = nullptr;

const ExportTable& current_table() {
    return g_table_override != nullptr ? *g_table_override : export_table();
}

} // namespace

// Remembering the previous override lets scopes nest: an inner scope gives the outer scope's table
// back when it ends. This needs scopes to end in the reverse order of their start, and each table
// to outlive its scope.
ScopedExportTable::ScopedExportTable(const ExportTable& table) : saved_(g_table_override) {
    g_table_override = &table;
}

ScopedExportTable::~ScopedExportTable() {
    g_table_override = saved_;
}

// --- Resolution ---

Resolution resolve(const Declaration& declaration) {
    const ExportTable& table = current_table();
    ResolutionSlot& slot = declaration.slot;
    // A kept entry counts only when it came from the table in force now, so setting an override
    // bypasses the slot without clearing it, and ending the override makes it useful again.
    const EntryPoint* entry = slot.table == &table ? slot.entry : nullptr;
    if (entry == nullptr) {
        // The library is checked first only to tell the two failures apart, since a null from find
        // would fit both. Failures are not kept in the slot, so the next call looks again.
        if (!table.has_library(declaration.library)) {
            return {ResolveStatus::NoLibrary, nullptr};
        }
        entry = table.find(declaration.library, declaration.entry);
        if (entry == nullptr) {
            return {ResolveStatus::NoEntryPoint, nullptr};
        }
        // Only the one table of the emulated libraries lives as long as the declarations; a
        // table set for a test may go away and another take its address.
        if (g_table_override == nullptr) {
            slot = {&table, entry};
        }
    }
    // This is checked for kept entries too. Entry functions index their words by position, so a
    // shorter list than the entry's arity must not reach them.
    if (entry->arity != declaration.params.size() || entry->call == nullptr) {
        return {ResolveStatus::WrongArity, entry};
    }
    return {ResolveStatus::Found, entry};
}

// --- Arguments to words and back ---

namespace {

Word word_of(WordType type, const Any& value) {
    switch (type) {
    case WordType::ULong:
        return from_any<UInt32>(value).value();
    case WordType::Long:
        return static_cast<Word>(from_any<Int32>(value).value());
    case WordType::Integer:
        // Widening to 32 bits while still signed copies the sign upwards: -2 becomes 0xFFFFFFFE.
        // Casting straight from an unsigned 16-bit value would give 0x0000FFFE, which a callee
        // reads as 65534.
        return static_cast<Word>(static_cast<int32_t>(from_any<Int16>(value).value()));
    case WordType::UInt:
        return from_any<UInt16>(value).value();
    case WordType::Boolean:
        return from_any<Bool>(value).value() ? 1 : 0;
    // Strings and records need a block in the emulated memory, so invoke turns them into addresses
    // itself and does not send them here.
    case WordType::String:
    case WordType::Record:
        break;
    }
    return 0;
}

Any result_of(WordType type, Word word) {
    switch (type) {
    case WordType::ULong:
        return UInt32(word);
    case WordType::Long:
        return Int32(static_cast<int32_t>(word));
    case WordType::Integer:
        // The upper half of the word is ignored: 0x0001FFFF is cut to 0xFFFF and comes back as -1,
        // where the unsigned case below gives 65535.
        return Int16(static_cast<int16_t>(word & 0xffffu));
    case WordType::UInt:
        return UInt16(static_cast<uint16_t>(word & 0xffffu));
    case WordType::Boolean:
        return Bool(word != 0);
    case WordType::String:
    case WordType::Record:
        break;
    }
    return Any();
}

// The blocks a call puts its texts and records in, freed however the call ends.
class Scratch {
public:
    Scratch() = default;
    // A copy would release the same blocks a second time, when the addresses might already belong
    // to someone else.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        for (uint32_t address : blocks_) {
            memory().release(address); // false when the callee freed it already
        }
    }

    std::optional<Word> text(const std::string& bytes) {
        // The limit itself is refused because the terminator needs one more byte: a text of
        // kMaxBlock - 1 bytes is the longest that fits. The check also comes before the narrowing
        // to 32 bits below, so a huge size cannot wrap to a small one.
        if (bytes.size() >= Memory::kMaxBlock) {
            return std::nullopt;
        }
        const uint32_t address = hold(static_cast<uint32_t>(bytes.size() + 1));
        if (address == 0 || !memory().write_string(address, bytes)) {
            return std::nullopt;
        }
        return address;
    }

    std::optional<Word> record(const RecordType& type, const void* value) {
        const uint32_t address = hold(type.size);
        // The bytes are asked for only after a successful allocation; a failure of either step
        // ends as nullopt, which invoke reports as a failed call.
        std::optional<std::span<uint8_t>> bytes =
            address != 0 ? memory().bytes(address, type.size) : std::nullopt;
        if (!bytes) {
            return std::nullopt;
        }
        type.encode(value, *bytes);
        return address;
    }

private:
    uint32_t hold(uint32_t size) {
        const uint32_t address = memory().allocate(size);
        if (address != 0) {
            // The block is noted before anything is written into it, so it is freed even when
            // filling it fails.
            blocks_.push_back(address);
        }
        return address;
    }

    std::vector<uint32_t> blocks_;
};

// What the callee left in a ref string's copy: up to its zero byte, or the whole block when it
// wrote over the terminator. Nothing when the block is gone.
std::optional<std::string> text_left_at(Word address) {
    // The size is asked for again after the call, because the callee may have freed the block.
    // Searching only within it keeps a missing terminator from running on into other memory: a
    // block holding "ab", zero, "cd", zero gives "ab".
    const std::optional<uint32_t> size = memory().block_size(address);
    std::optional<std::span<const uint8_t>> bytes =
        size ? std::as_const(memory()).bytes(address, *size) : std::nullopt;
    if (!bytes) {
        return std::nullopt;
    }
    auto end = std::find(bytes->begin(), bytes->end(), uint8_t{0});
    return std::string(bytes->begin(), end);
}

// The answer tells the caller to stop. It is needed because raise can return when scripts go on
// after errors, and the call must then not continue with a null entry.
bool raise_for(ResolveStatus status) {
    switch (status) {
    case ResolveStatus::Found:
        return false;
    case ResolveStatus::NoLibrary:
        raise(RuntimeErrorCode::ExternalLibrary);
        return true;
    case ResolveStatus::NoEntryPoint:
    case ResolveStatus::WrongArity:
        break;
    }
    raise(RuntimeErrorCode::ExternalCall);
    return true;
}

} // namespace

// Works in three passes: resolve the entry point, turn every argument into a word, then call and
// copy the by-reference results back. No caller variable is touched before the entry point has
// returned, so a failure on the way leaves them all unchanged.
Any invoke(const Declaration& declaration, std::span<Argument> args) {
    const Resolution found = resolve(declaration);
    if (raise_for(found.status)) {
        return Any();
    }
    if (args.size() != declaration.params.size()) {
        raise(RuntimeErrorCode::ExternalCall);
        return Any();
    }

    // Lives until the function returns, so the blocks are still there for the read-back after the
    // call, and each early return frees those made so far.
    Scratch scratch;
    std::vector<Word> words(args.size(), 0);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Parameter& param = declaration.params[i];
        const Argument& arg = args[i];
        // Zero and nullopt mean different things here: a null string or an absent record stays at
        // address 0 and is a valid argument, while nullopt means that no block could be made or
        // filled.
        std::optional<Word> word = 0;
        if (param.type == WordType::String) {
            // The caller's variable takes precedence over the value. The local copy also keeps the
            // text alive while its bytes are written.
            const Str text = arg.ref_text != nullptr ? *arg.ref_text : from_any<Str>(arg.value);
            if (!text.is_null()) {
                word = scratch.text(text.bytes());
            }
        } else if (param.type == WordType::Record) {
            if (arg.record_target != nullptr) {
                // Record types are the same only when their descriptors are the same object; two
                // descriptors with equal layouts do not match. Encoding through the wrong one
                // would read the caller's record with a foreign layout.
                if (arg.record != param.record) {
                    raise(RuntimeErrorCode::ExternalCall);
                    return Any();
                }
                word = scratch.record(*param.record, arg.record_target);
            }
        } else {
            word = word_of(param.type, arg.value);
        }
        if (!word) {
            // The emulated memory could not hold the argument: the call cannot be made.
            raise(RuntimeErrorCode::ExternalCall);
            return Any();
        }
        words[i] = *word;
    }

    const Word result = found.entry->call(words);

    for (std::size_t i = 0; i < args.size(); ++i) {
        const Parameter& param = declaration.params[i];
        const Argument& arg = args[i];
        // A zero word means nothing was copied in, so there is nothing to read back: a null string
        // passed by reference stays null.
        if (!param.by_ref || words[i] == 0) {
            continue;
        }
        if (param.type == WordType::String && arg.ref_text != nullptr) {
            // When the callee freed the block there is no text to take, and the caller's variable
            // keeps its old value.
            if (std::optional<std::string> text = text_left_at(words[i])) {
                *arg.ref_text = Str::from_bytes(std::move(*text));
            }
        } else if (param.type == WordType::Record && arg.record_target != nullptr) {
            // Read from the address that was passed, with the declared size. If those bytes can no
            // longer be reached, the caller's record stays as it was.
            if (auto bytes = std::as_const(memory()).bytes(words[i], param.record->size)) {
                param.record->decode(arg.record_target, *bytes);
            }
        }
    }
    return declaration.result ? result_of(*declaration.result, result) : Any();
}

// --- Calls by name ---

namespace {

// How well the arguments fit the declaration (as script_types.h scores a script's arguments).
std::optional<int> fit(const Declaration& declaration, std::span<const Argument> args) {
    // Nullopt rules a declaration out altogether, while a score, even 0, keeps it in the choice;
    // one unfitting argument is enough to rule it out.
    if (args.size() != declaration.params.size()) {
        return std::nullopt;
    }
    int total = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Parameter& param = declaration.params[i];
        const Argument& arg = args[i];
        if (param.type == WordType::Record) {
            if (arg.record != param.record) {
                return std::nullopt;
            }
            // The amount does not tilt the choice: a record argument fits only parameters of its
            // own record type, so each declaration still in the running gets the same 2 for it.
            total += 2;
            continue;
        }
        // A by-reference parameter needs a caller's variable to write to. Only strings carry one
        // here, so a temporary or a literal does not fit `ref string`.
        if (arg.record != nullptr || (param.by_ref && arg.ref_text == nullptr)) {
            return std::nullopt;
        }
        const std::optional<int> score =
            match_score(ParamSpec{value_type_for(param.type), nullptr}, arg.value);
        if (!score) {
            return std::nullopt;
        }
        total += *score;
    }
    return total;
}

// Lets null through for a record parameter and refuses every real object, since a script's object
// has no record layout to encode.
bool accepts_no_object(const Object* object) {
    return object == nullptr;
}

ScriptEntry entry_of(const Declaration& declaration) {
    std::vector<ParamSpec> params;
    for (const Parameter& param : declaration.params) {
        params.push_back(param.type == WordType::Record
                             ? ParamSpec{ValueType::Object, &accepts_no_object}
                             : ParamSpec{value_type_for(param.type), nullptr});
    }
    // The script entry keeps this pointer, not a copy, so the declaration must outlive the entry
    // and stay at its address.
    const Declaration* bound = &declaration;
    return ScriptEntry{
        declaration.name,
        ScriptKind::Function,
        std::move(params),
        declaration.result ? value_type_for(*declaration.result) : ValueType::None,
        [bound](Object*, std::span<const Any> values, Any& result) {
            std::vector<Argument> args(values.size());
            for (std::size_t i = 0; i < values.size(); ++i) {
                // Only the value is set. With no variable and no record target, invoke passes a
                // record as address 0 and writes nothing back.
                args[i].value = values[i];
            }
            result = invoke(*bound, args);
        },
    };
}

} // namespace

Any call_declared(const DeclarationList& list, std::string_view name, std::span<Argument> args) {
    const Declaration* best = nullptr;
    // Starts below zero so that a declaration scoring 0 can still be chosen.
    int best_score = -1;
    for (const Declaration* declaration : list.named(name)) {
        const std::optional<int> score = fit(*declaration, args);
        // A strict comparison keeps the earlier declaration on a tie: scores of 3, 5 and 5 choose
        // the second.
        if (score && *score > best_score) {
            best = declaration;
            best_score = *score;
        }
    }
    if (best == nullptr) {
        raise(RuntimeErrorCode::ExternalCall);
        return Any();
    }
    return invoke(*best, args);
}

std::vector<ScriptEntry> declared_functions(const DeclarationList& list,
                                            std::vector<ScriptEntry> own_scripts) {
    std::vector<ScriptEntry> scripts = std::move(own_scripts);
    for (const Declaration& declaration : list.all()) {
        scripts.push_back(entry_of(declaration));
    }
    return scripts;
}

} // namespace rt::win32
