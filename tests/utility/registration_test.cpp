// The utility classes as the runtime sees them: exported entries in the shared library, and calls
// by name with the overload chosen by the argument types.
#include "platform/object/object_model.h"
#include "platform/pfc/pfc_n_cst_resize.h"
#include "utility/f_get_amount.h"
#include "utility/f_pass_exp.h"
#include "utility/f_pass_lock.h"
#include "utility/n_cst_numerical.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace tool {
namespace {

using namespace rt;

TEST(UtilityRegistration, EveryClassHasItsEntryInTheSharedLibrary) {
    // RTLD_NOW resolves the library's undefined symbols here, so a missing one fails the load and
    // not a later call. RTLD_LOCAL keeps its symbols out of the global scope, so the entries have
    // to be looked up through this handle.
    void* library = dlopen(TOOL_SHARED_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const struct {
        const char* name;
        const char* ancestor; // "" for none
        size_t own_scripts;
    } kClasses[] = {
        {"f_get_amount", "", 1},
        {"f_pass_lock", "", 1},
        {"f_pass_exp", "", 1},
        {"n_cst_numerical", "pfc_n_cst_numerical", 10},
        {"pfc_n_cst_numerical", "nonvisualobject", 7},
        {"pfc_n_cst_resize", "nonvisualobject", 0},
    };
    for (const auto& c : kClasses) {
        SCOPED_TRACE(c.name);
        const ClassInfo* cls = find_class_entry(library, c.name);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->name(), c.name);
        // A class without an ancestor has a null pointer here, which is mapped to "" to match the
        // table.
        EXPECT_EQ(cls->ancestor() != nullptr ? cls->ancestor()->name() : "", c.ancestor);
        EXPECT_EQ(cls->own_scripts().size(), c.own_scripts);
    }
    // Closed only after the last use of cls, since closing may unload what was reached through the
    // handle.
    dlclose(library);
}

// Fixture for calls by name. Tests that need the numerical object go through call(), which creates
// it on first use; the others work on a class or an object of their own.
class UtilityCalls : public ::testing::Test {
protected:
    // Runs after each test, even one that a failed ASSERT left early. The fixture's members are
    // destroyed after this, so numerical is still held while the runtime is reset.
    void TearDown() override { reset_runtime(); }

    // Checks the status with EXPECT, so a mismatch is reported under the script's name and the
    // test goes on. The result is returned whatever the status, and callers that expect a failure
    // ignore it.
    Any call(std::string_view name, std::vector<Any> args, CallStatus expected = CallStatus::Ok) {
        if (numerical.is_null()) {
            numerical = create_object(n_cst_numerical::static_class_info());
        }
        Any result;
        EXPECT_EQ(call_function(*numerical.get(), name, args, result).status, expected) << name;
        return result;
    }

    Ref<Object> numerical;
};

TEST_F(UtilityCalls, OverloadsFollowTheArgumentTypes) {
    // The type given to get<> is the result type of the overload that should have been chosen, so
    // these lines check the choice as well as the value.
    EXPECT_EQ(*call("of_bitwisenot", {UInt32(0u)}).get<UInt32>(), UInt32(4294967295u));
    EXPECT_EQ(call("of_bitwisenot", {Int32(0)}).get<Int32>()->value(), -1);
    EXPECT_EQ(call("of_bitwiseand", {Int32(-1), Int32(5)}).get<Int32>()->value(), 5);
    EXPECT_EQ(call("of_bitwiseand", {UInt32(7u), UInt32(5u)}).get<UInt32>()->value(), 5u);
    EXPECT_EQ(call("of_binary", {Int32(-1)}).get<Str>()->bytes(), std::string(32, '1'));
    EXPECT_EQ(call("of_binary", {Str("f")}).get<Str>()->bytes(), "1111");
    EXPECT_EQ(call("of_decimal", {Str("11")}).get<Int32>()->value(), 3);
    EXPECT_EQ(call("of_decimal", {Str("11"), Int16(1)}).get<UInt32>()->value(), 17u);
    // Bits are counted from 1: 4 is binary 100, so its third bit is the one that is set.
    EXPECT_EQ(call("of_getbit", {Int32(4), UInt16(3)}).get<Bool>()->value(), true);
    // A known name with arguments that fit no overload is told apart from a name the class does
    // not have.
    call("of_hex", {Str("1"), Str("2")}, CallStatus::BadArguments);
    call("of_resize", {}, CallStatus::NoSuchScript);
}

TEST_F(UtilityCalls, GlobalFunctionsFailWithTheirRuntimeErrors) {
    Any result;
    const Any too_large[] = {Float64(1e13)};
    // A global function is called through its class info, without an object. 1e13 has 14 integer
    // digits, and the error comes back in the CallResult instead of as a thrown ScriptFailure.
    const CallResult failed =
        call_function(&f_get_amount_class_info(), "f_get_amount", too_large, result);
    EXPECT_EQ(failed.status, CallStatus::Failed);
    EXPECT_EQ(failed.error, RuntimeErrorCode::ArrayBound);
    const Any null_amount[] = {Any()};
    EXPECT_EQ(call_function(&f_get_amount_class_info(), "f_get_amount", null_amount, result).error,
              RuntimeErrorCode::NullIndex);

    const Any password[] = {Str("pw")};
    ASSERT_TRUE(call_function(&f_pass_lock_class_info(), "f_pass_lock", password, result));
    // Copies the scrambled text out of result before the next call writes to it. With the seed
    // 100, "pw" has the bytes 112 and 119 and becomes "121191".
    const Any locked[] = {result};
    ASSERT_TRUE(call_function(&f_pass_exp_class_info(), "f_pass_exp", locked, result));
    EXPECT_EQ(result.get<Str>()->bytes(), "pw");
}

// The class can be created although it has no scripts, so the failure below comes from looking up
// the name and not from a missing object.
TEST_F(UtilityCalls, TheResizeServiceIsAClassWithoutScripts) {
    const Ref<Object> resize = create_object(pfc_n_cst_resize::static_class_info());
    ASSERT_FALSE(resize.is_null());
    Any result;
    EXPECT_EQ(call_function(*resize.get(), "of_resize", {}, result).status,
              CallStatus::NoSuchScript);
}

} // namespace
} // namespace tool
