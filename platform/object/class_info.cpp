/*
 * Answers which script a call by name or a window message reaches. Each lookup walks from the
 * class through its ancestors, comparing names without case and checking arguments through
 * match_arguments. Events and functions differ: the nearest event of a name settles the search,
 * while functions compete by score over the whole chain. The entries returned point into the class
 * tables, so they stay valid as long as the ClassInfo does.
 */
#include "platform/object/class_info.h"

#include <cctype>

namespace rt {

bool names_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, so a plain char above 127 must
        // become unsigned first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A script without parameters called without arguments scores 0, which is still a match; callers
// must test the optional, not the number in it.
std::optional<int> match_arguments(const ScriptEntry& entry, std::span<const Any> args) {
    if (args.size() != entry.params.size()) {
        return std::nullopt;
    }
    int total = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::optional<int> score = match_score(entry.params[i], args[i]);
        if (!score) {
            return std::nullopt;
        }
        total += *score;
    }
    return total;
}

bool ClassInfo::is_a(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c != nullptr; c = c->ancestor_) {
        if (c == &other) {
            return true;
        }
    }
    return false;
}

Lookup ClassInfo::find_event(std::string_view name, std::span<const Any> args) const {
    for (const ClassInfo* c = this; c != nullptr; c = c->ancestor_) {
        for (const ScriptEntry& entry : c->scripts_) {
            if (entry.kind == ScriptKind::Event && names_equal(entry.name, name)) {
                // Events are not overloaded: a misfit on the nearest event ends the search, even
                // if an ancestor has one of the same name that would fit.
                if (!match_arguments(entry, args)) {
                    return {LookupStatus::BadArguments, nullptr};
                }
                return {LookupStatus::Found, &entry};
            }
        }
    }
    return {};
}

Lookup ClassInfo::find_function(std::string_view name, std::span<const Any> args) const {
    Lookup best{LookupStatus::NoSuchScript, nullptr};
    // Starting below 0 lets a function without parameters, whose score is 0, be chosen.
    int best_score = -1;
    for (const ClassInfo* c = this; c != nullptr; c = c->ancestor_) {
        for (const ScriptEntry& entry : c->scripts_) {
            if (entry.kind != ScriptKind::Function || !names_equal(entry.name, name)) {
                continue;
            }
            if (best.status == LookupStatus::NoSuchScript) {
                best.status = LookupStatus::BadArguments;
            }
            const std::optional<int> score = match_arguments(entry, args);
            // The strict comparison keeps the earlier entry on a tie: scores 3, 5, 5 in walk order
            // select the second.
            if (score && *score > best_score) {
                best = {LookupStatus::Found, &entry};
                best_score = *score;
            }
        }
    }
    return best;
}

bool ClassInfo::has_event(std::string_view name) const {
    for (const ClassInfo* c = this; c != nullptr; c = c->ancestor_) {
        for (const ScriptEntry& entry : c->scripts_) {
            if (entry.kind == ScriptKind::Event && names_equal(entry.name, name)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<const ScriptEntry*> ClassInfo::events_bound_to(uint32_t message) const {
    std::vector<const ScriptEntry*> bound;
    // 0 marks an entry bound to no message, so searching for it would return the ordinary events.
    if (message == 0) {
        return bound;
    }
    for (const ClassInfo* c = this; c != nullptr; c = c->ancestor_) {
        for (const ScriptEntry& entry : c->scripts_) {
            if (entry.kind != ScriptKind::Event || entry.message != message) {
                continue;
            }
            // A descendant's event of the same name replaces the ancestor's.
            bool hidden = false;
            for (const ScriptEntry* seen : bound) {
                hidden = hidden || names_equal(seen->name, entry.name);
            }
            if (!hidden) {
                bound.push_back(&entry);
            }
        }
    }
    return bound;
}

namespace detail {

void raise_wrong_object() {
    throw ScriptFailure(RuntimeErrorCode::NullObject);
}

} // namespace detail

} // namespace rt
