// Calls by name: overloads chosen by argument types, bad names and arguments reported as results,
// a runtime error failing the calling script and the caller from outside, the posted queue, and
// the default result of an event.
#include "platform/object/object_model.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rt {
namespace {

// The scripts of Service append here, so a test can see which of them ran and how far they got.
// SetUp empties it, and tests that make several calls clear it in between.
std::vector<std::string> journal;

class Service : public NonVisualObject {
    TOOL_CLASS(Service)

    Str of_hex(UInt32 value) {
        journal.push_back("of_hex(ulong)");
        return value.is_null() ? Str::null() : Str("number");
    }
    Str of_hex(Str binary) {
        journal.push_back("of_hex(string)");
        return binary;
    }
    // Forwards with base 0 and writes no entry of its own, so the journal shows "of_decimal ff 0"
    // when this overload was chosen with "ff".
    UInt32 of_decimal(Str text) { return of_decimal(text, Int16(0)); }
    UInt32 of_decimal(Str text, Int16 base) {
        journal.push_back("of_decimal " + text.bytes() + " " + std::to_string(base.value()));
        // The result is just the length of the text, 2 for "ff"; the tests look at which overload
        // ran, not at a conversion.
        return UInt32(static_cast<uint32_t>(text.bytes().size()));
    }
    Int16 divide(Int16 a, Int16 b) {
        journal.push_back("divide");
        if (b.value() == 0) {
            // By default raise does not come back: the script ends here. Under ErrorMode::Continue
            // it does return, and the null below becomes the quotient.
            raise(RuntimeErrorCode::DivideByZero);
            return Int16::null();
        }
        return Int16(static_cast<int16_t>(a.value() / b.value()));
    }
    // Calls divide, then notes that it went on.
    Int16 outer(Int16 b) {
        const Int16 quotient = divide(10, b);
        journal.push_back("outer went on");
        return quotient;
    }
    EventResult ue_step(Str name) {
        journal.push_back("step " + name.bytes());
        // An empty result means the script set none, so the caller gets the default: the message
        // object's ReturnValue, or 0 when there is no message object.
        return {};
    }
    EventResult ue_posting() {
        journal.push_back("posting begins");
        PostEvent("ue_step", Str("first"));
        Str argument = "taken when posted";
        Post("ue_note", argument);
        // Changing the variable after Post must not reach the queued call; ue_note still logs
        // "taken when posted".
        argument = "changed after posting";
        PostEvent("ue_step", Str("second"));
        journal.push_back("posting ends");
        return 7;
    }
    void ue_note(Str text) { journal.push_back("note " + text.bytes()); }
    EventResult ue_fail() {
        // When ue_raise fails, the failure passes through TriggerEvent and ends this script too,
        // so neither the line below nor the return is reached.
        TriggerEvent("ue_raise");
        journal.push_back("ue_fail went on");
        return 1;
    }
    EventResult ue_raise() {
        journal.push_back("ue_raise");
        Ref<Service> none;
        none->ue_silent(); // error 2
        return 1;
    }
    EventResult ue_post_then_fail() {
        // These three items are queued before the error is raised, and they outlive it: the queue
        // still runs them after this event has failed.
        PostEvent("ue_step", Str("after failure"));
        PostEvent("ue_raise");
        PostEvent("ue_step", Str("after posted failure"));
        raise(RuntimeErrorCode::ArrayBound);
        return {};
    }
    EventResult ue_self_destroy() {
        // Destroying the object marks it destroyed but does not free it while its own event is
        // running, so the journal can still read destroyed(), which prints as 1.
        destroy(Ref<Object>(shared_from_this()));
        journal.push_back("still running, destroyed " + std::to_string(destroyed()));
        return {};
    }
    EventResult ue_silent() { return {}; }
    // Compares identity, not content. The typed parameter also lets the tests pass an object of
    // the wrong class and see it refused before this body runs.
    Bool of_same(Ref<Service> other) { return other.get() == this; }
};

// Overloaded members need the explicit signature, since &Service::of_hex alone names two
// functions. The order counts as well: an untyped null fits both of_hex overloads and takes the
// first one listed. Functions and events are separate kinds, and looking up one as the other finds
// nothing.
TOOL_DEFINE_CLASS(Service, NonVisualObject, function<Str(UInt32)>("of_hex", &Service::of_hex),
                  function<Str(Str)>("of_hex", &Service::of_hex),
                  function<UInt32(Str)>("of_decimal", &Service::of_decimal),
                  function<UInt32(Str, Int16)>("of_decimal", &Service::of_decimal),
                  function("divide", &Service::divide), function("outer", &Service::outer),
                  event("ue_step", &Service::ue_step), event("ue_posting", &Service::ue_posting),
                  function("ue_note", &Service::ue_note), event("ue_fail", &Service::ue_fail),
                  event("ue_raise", &Service::ue_raise),
                  event("ue_post_then_fail", &Service::ue_post_then_fail),
                  event("ue_self_destroy", &Service::ue_self_destroy),
                  event("ue_silent", &Service::ue_silent), function("of_same", &Service::of_same))

Str free_upper(Str text) {
    // Returns the text unchanged; its test is about reaching a function without an object, not
    // about the result.
    return text;
}

class Calls : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        service = create<Service>();
        ASSERT_FALSE(service.is_null());
    }
    // Drops objects, recorded failures and other runtime state, so that a failing test does not
    // disturb the next one.
    void TearDown() override { reset_runtime(); }

    // Calls a function of the service by name from outside any script, so a failure comes back as
    // the status instead of ending the test.
    CallResult call(std::string_view name, std::vector<Any> args, Any& result) {
        return call_function(*service.get(), name, args, result);
    }

    Ref<Service> service;
};

TEST_F(Calls, OverloadIsChosenByArgumentTypes) {
    const struct {
        std::string_view name;
        std::vector<Any> args;
        std::string chosen;
    } kCases[] = {
        {"of_hex", {UInt32(255)}, "of_hex(ulong)"},
        {"of_hex", {Str("1010")}, "of_hex(string)"},
        {"OF_HEX", {Int32(255)}, "of_hex(ulong)"}, // names ignore case; a long converts
        {"of_hex", {Any()}, "of_hex(ulong)"},      // untyped null: the first declared
        {"of_decimal", {Str("ff")}, "of_decimal ff 0"},
        {"of_decimal", {Str("ff"), Int16(1)}, "of_decimal ff 1"},
        {"of_decimal", {Str("ff"), Int32(1)}, "of_decimal ff 1"},
    };
    // Int32(255) reaches the UInt32 overload and Int32(1) the Int16 one, so a number may convert
    // between integer types, while a string is kept apart from numbers.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.chosen);
        journal.clear();
        Any result;
        EXPECT_TRUE(call(c.name, c.args, result).ok());
        EXPECT_EQ(journal, std::vector<std::string>{c.chosen});
    }
    Any result;
    ASSERT_TRUE(call("of_hex", {Str("1010")}, result).ok());
    ASSERT_TRUE(result.holds<Str>());
    EXPECT_EQ(result.get<Str>()->bytes(), "1010");
}

TEST_F(Calls, BadNamesAndArgumentsAreReportedNotRun) {
    // An instance of Service's ancestor: it is an object, but not one that a Ref<Service>
    // parameter can accept.
    const Ref<Object> stranger = create<NonVisualObject>(); // no Service
    const struct {
        std::string_view name;
        std::vector<Any> args;
        CallStatus status;
    } kCases[] = {
        {"of_nothing", {}, CallStatus::NoSuchScript},
        {"", {}, CallStatus::NoSuchScript},
        {"ue_step", {Str("x")}, CallStatus::NoSuchScript}, // an event is no function
        {"of_hex", {}, CallStatus::BadArguments},
        {"of_hex", {UInt32(1), UInt32(2)}, CallStatus::BadArguments},
        {"of_hex", {Bool(true)}, CallStatus::BadArguments},
        {"of_decimal", {Str("1"), Str("1")}, CallStatus::BadArguments},
        {"divide", {Int16(1), Str("2")}, CallStatus::BadArguments},
        {"of_same", {to_any(stranger)}, CallStatus::BadArguments},
        {"of_same", {Str("x")}, CallStatus::BadArguments},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name));
        // Starts with a value so that the null check below proves a refused call clears the result
        // rather than leaving it alone.
        Any result = Int16(99);
        EXPECT_EQ(call(c.name, c.args, result).status, c.status);
        EXPECT_TRUE(result.is_null());
    }
    EXPECT_TRUE(journal.empty());

    Any result;
    const Any args[] = {Str("x")};
    EXPECT_EQ(trigger_event(*service.get(), "ue_step", {}, result).status,
              CallStatus::BadArguments);
    // The reverse of the "ue_step" case above: a function cannot be triggered as an event, even
    // with arguments that would fit it.
    EXPECT_EQ(trigger_event(*service.get(), "of_hex", args, result).status,
              CallStatus::NoSuchScript);
    EXPECT_EQ(call_function(nullptr, "f_anything", args, result).status, CallStatus::NoSuchClass);
    // A function of an object called as a global function: there is no object to run it on.
    EXPECT_EQ(call_function(&Service::static_class_info(), "of_hex", args, result).error,
              RuntimeErrorCode::NullObject);
    // The call on no object was recorded as a runtime error, so that record is discarded here.
    take_failures();
    const Any wrong_type[] = {Bool(true)};
    EXPECT_EQ(trigger_event(*service.get(), "ue_step", wrong_type, result).status,
              CallStatus::BadArguments);
    // Posting checks name and arguments at once, so a bad request is reported to the poster and
    // never enters the queue.
    EXPECT_EQ(post_event(*service.get(), "ue_nothing", {}).status, CallStatus::NoSuchScript);
    EXPECT_EQ(post_event(*service.get(), "ue_step", wrong_type).status, CallStatus::BadArguments);
    EXPECT_EQ(post_function(*service.get(), "of_hex", {}).status, CallStatus::BadArguments);
    EXPECT_EQ(post_function(*service.get(), "ue_step", args).status, CallStatus::NoSuchScript);
    // The script-level forms return a number instead of a status: -1 for an unknown event or for
    // missing arguments, and null when the name itself is null.
    EXPECT_EQ(service->TriggerEvent("ue_nothing").value(), -1);
    EXPECT_EQ(service->PostEvent("ue_step").value(), -1);
    EXPECT_TRUE(service->TriggerEvent(Str::null()).is_null());
    // An outermost script runs the queue when it ends, so an empty one is enough to bring out
    // anything queued by mistake.
    run_call([] {}); // nothing was queued to run
    EXPECT_TRUE(journal.empty());

    const Any itself[] = {to_any(service)};
    ASSERT_TRUE(call_function(*service.get(), "of_same", itself, result).ok());
    EXPECT_TRUE(result.get<Bool>()->value());
}

TEST_F(Calls, GlobalFunctionNeedsNoObject) {
    static const ClassInfo info("f_upper", nullptr, nullptr, {function("f_upper", &free_upper)});
    // With two null pointers in its class info, this entry describes only a function;
    // create_object on it gives a null reference.
    EXPECT_FALSE(info.creatable());
    const Any args[] = {Str("abc")};
    Any result;
    ASSERT_TRUE(call_function(&info, "f_upper", args, result).ok());
    EXPECT_EQ(result.get<Str>()->bytes(), "abc");
    EXPECT_TRUE(create_object(info).is_null());
}

TEST_F(Calls, RuntimeErrorFailsTheCallerAndIsReportedOutside) {
    Any result;
    EXPECT_TRUE(call("outer", {Int16(2)}, result).ok());
    // outer divides 10 by its argument, so 2 gives 5 here and 0 fails inside divide below.
    EXPECT_EQ(result.get<Int16>()->value(), 5);

    journal.clear();
    const CallResult failed = call("outer", {Int16(0)}, result);
    EXPECT_EQ(failed.status, CallStatus::Failed);
    EXPECT_EQ(failed.error, RuntimeErrorCode::DivideByZero);
    EXPECT_TRUE(result.is_null());
    EXPECT_EQ(journal, std::vector<std::string>{"divide"}); // outer did not go on

    // An event failing inside TriggerEvent fails the triggering event as well.
    journal.clear();
    EXPECT_EQ(trigger_event(*service.get(), "ue_fail", {}, result).error,
              RuntimeErrorCode::NullObject);
    EXPECT_EQ(journal, std::vector<std::string>{"ue_raise"});
    const std::vector<Failure> failures = take_failures();
    // Both levels are recorded, innermost first: ue_raise, where the error arose, then ue_fail,
    // which it ended.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[1].where, "Service.ue_fail");
}

TEST_F(Calls, ScriptsGoOnWhenTheRuntimeLetsThem) {
    ScopedErrorMode go_on(ErrorMode::Continue);
    journal.clear();
    Any result;
    EXPECT_TRUE(call("outer", {Int16(0)}, result).ok());
    // The call counts as successful, but the null that divide returned after its error travels
    // through outer to the result.
    EXPECT_TRUE(result.is_null());
    EXPECT_EQ(journal, (std::vector<std::string>{"divide", "outer went on"}));
    EXPECT_EQ(take_last_error(), RuntimeErrorCode::DivideByZero);
}

TEST_F(Calls, PostedWorkRunsAfterThePostingEventInOrderWithArgumentsTakenWhenPosted) {
    Any result;
    // The queue is emptied before this outermost call returns, so the posted steps are already in
    // the journal; the result is still the 7 of the posting event.
    ASSERT_TRUE(trigger_event(*service.get(), "ue_posting", {}, result).ok());
    EXPECT_EQ(result.get<Int32>()->value(), 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"posting begins", "posting ends", "step first",
                                                 "note taken when posted", "step second"}));
}

TEST_F(Calls, APostedFailureDoesNotStopTheQueue) {
    Any result;
    EXPECT_EQ(trigger_event(*service.get(), "ue_post_then_fail", {}, result).status,
              CallStatus::Failed);
    // What the failed event posted before its error still runs, each item on its own.
    EXPECT_EQ(journal, (std::vector<std::string>{"step after failure", "ue_raise",
                                                 "step after posted failure"}));
    const std::vector<Failure> failures = take_failures();
    // One failure belongs to the triggered event and one to the posted ue_raise. Since each posted
    // item fails alone, the step queued after ue_raise still runs.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].error, RuntimeErrorCode::ArrayBound);
    EXPECT_EQ(failures[1].where, "Service.ue_raise");
}

TEST_F(Calls, PostedItemsOfADestroyedObjectAreDropped) {
    // Inside run_call the posted event waits until the lambda ends. By then its object is
    // destroyed, so the item is dropped without an error.
    run_call([&] {
        service->PostEvent("ue_step", Str("never"));
        destroy(service);
    });
    EXPECT_TRUE(journal.empty());
}

TEST_F(Calls, AnEventMayDestroyItsOwnObject) {
    Any result;
    EXPECT_TRUE(trigger_event(*service.get(), "ue_self_destroy", {}, result).ok());
    EXPECT_EQ(journal, std::vector<std::string>{"still running, destroyed 1"});
    // The event destroyed the object through another reference, yet this one reads as null too:
    // the state belongs to the object, not to the reference.
    EXPECT_TRUE(service.is_null());
}

TEST_F(Calls, DefaultEventResultComesFromTheMessageObject) {
    EXPECT_EQ(service->TriggerEvent("ue_silent").value(), 0); // no message object yet
    Ref<Object> app = create<ToolApplication>();
    ASSERT_FALSE(message().is_null());
    message()->ReturnValue = 42;
    EXPECT_EQ(service->TriggerEvent("ue_silent").value(), 42);
    Any result;
    ASSERT_TRUE(trigger_event(*service.get(), "ue_silent", {}, result).ok());
    EXPECT_EQ(result.get<Int32>()->value(), 42);
    // The message object goes with the application, so the default falls back from 42 to 0.
    destroy(app);
    EXPECT_EQ(service->TriggerEvent("ue_silent").value(), 0);
}

} // namespace
} // namespace rt
