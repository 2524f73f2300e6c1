// Create and destroy orders: the create chain, the constructor triggered once after it, parts'
// constructors before their owner's, destructors before the destroy chain, parts destroyed in
// declaration order, and a half-made object destroyed again when its scripts fail.
#include "platform/object/object_model.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rt {
namespace {

// Scripts of all the classes below append here, so one list shows how their steps interleave.
std::vector<std::string> journal;

class LoggedBase : public NonVisualObject {
    TOOL_CLASS(LoggedBase)
    EventResult constructor() override {
        journal.push_back("constructor");
        return {};
    }
    EventResult destructor() override {
        journal.push_back("destructor");
        return {};
    }

protected:
    void on_create() override { journal.push_back("create base"); }
    void on_destroy() override { journal.push_back("destroy base"); }
};

class LoggedDerived : public LoggedBase {
    TOOL_CLASS(LoggedDerived)

protected:
    void on_create() override {
        // The ancestor's part of the object must exist before the derived part is added;
        // on_destroy runs the other way round, derived part first.
        LoggedBase::on_create();
        journal.push_back("create derived");
    }
    void on_destroy() override {
        journal.push_back("destroy derived");
        LoggedBase::on_destroy();
    }
};

// A part that names itself in the journal.
class Part : public NonVisualObject {
    TOOL_CLASS(Part)
    std::string name;
    EventResult constructor() override {
        journal.push_back("constructor " + name);
        return {};
    }
    EventResult destructor() override {
        journal.push_back("destructor " + name);
        return {};
    }

protected:
    void on_destroy() override { journal.push_back("destroy " + name); }
};

// An owner of parts, the way a window or user object owns its controls.
class Owner : public NonVisualObject {
    TOOL_CLASS(Owner)
    Ref<Part> first;
    // Parts are visited and destroyed in the order of these two fields.
    Ref<Part> second;
    bool fail_constructor = false;

    EventResult constructor() override {
        journal.push_back("constructor owner");
        if (fail_constructor) {
            raise(RuntimeErrorCode::DivideByZero);
        }
        return {};
    }
    EventResult destructor() override {
        journal.push_back("destructor owner");
        return {};
    }
    // Tells the runtime which parts this object has. References still null are skipped, so an
    // owner whose create script has not made both parts can be visited too.
    void for_each_part(const std::function<void(Object&)>& visit) const override {
        for (const Ref<Part>& part : {first, second}) {
            if (Part* p = part.get()) {
                visit(*p);
            }
        }
    }

protected:
    void on_create() override {
        // create_part does not trigger the part's constructor. That happens after the whole create
        // script, which is why a name set on the next line already shows in "constructor first".
        first = create_part<Part>();
        first->name = "first";
        second = create_part<Part>();
        second->name = "second";
        journal.push_back("create owner");
    }
    void on_destroy() override {
        // Parts go before the owner's own entry. Their destructor events have all run by then, so
        // this step only adds "destroy first" and "destroy second".
        destroy(first);
        destroy(second);
        journal.push_back("destroy owner");
    }
};

// An owner whose constructor fails; it is made inside a script to see the failure pass on.
class FailingOwner : public Owner {
    TOOL_CLASS(FailingOwner)

protected:
    void on_create() override {
        // Setting the flag here is early enough, because the constructor event is triggered only
        // after on_create has returned.
        fail_constructor = true;
        Owner::on_create();
    }
};

// Each definition names the direct ancestor, so LoggedDerived is registered under LoggedBase and
// FailingOwner under Owner.
TOOL_DEFINE_CLASS(LoggedBase, NonVisualObject)
TOOL_DEFINE_CLASS(LoggedDerived, LoggedBase)
TOOL_DEFINE_CLASS(Part, NonVisualObject)
TOOL_DEFINE_CLASS(Owner, NonVisualObject)
TOOL_DEFINE_CLASS(FailingOwner, Owner)

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // Clears what a test left behind, such as recorded failures or objects still alive after a
    // failed assertion.
    void TearDown() override { reset_runtime(); }
};

TEST_F(Lifecycle, NonVisualCreateRunsAncestorFirstAndConstructorOnce) {
    Ref<LoggedDerived> object = create<LoggedDerived>();
    ASSERT_FALSE(object.is_null());
    destroy(object);
    EXPECT_TRUE(object.is_null());
    // The constructor appears once although the create chain has two levels: it is an event of the
    // finished object, not a step of each class.
    EXPECT_EQ(journal, (std::vector<std::string>{"create base", "create derived", "constructor",
                                                 "destructor", "destroy derived", "destroy base"}));
    EXPECT_EQ(live_object_count(), 0u);
}

TEST_F(Lifecycle, PartsAreConstructedBeforeTheirOwnerAndDestroyedInDeclarationOrder) {
    Ref<Owner> owner = create<Owner>();
    ASSERT_FALSE(owner.is_null());
    // The owner and its two parts.
    EXPECT_EQ(live_object_count(), 3u);
    destroy(owner);
    // Creation has two phases: the create script makes everything, then constructors run, parts
    // first. Destruction mirrors the phases but not the order of the parts: all destructors run
    // before anything is destroyed, and "first" precedes "second" in both phases.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"create owner", "constructor first", "constructor second",
                                        "constructor owner", "destructor first",
                                        "destructor second", "destructor owner", "destroy first",
                                        "destroy second", "destroy owner"}));
    EXPECT_EQ(live_object_count(), 0u);
}

TEST_F(Lifecycle, FailedConstructorDestroysTheHalfMadeObject) {
    // From outside: a null reference, the failure recorded, nothing left alive.
    EXPECT_TRUE(create<FailingOwner>().is_null());
    // The two parts were already made when the owner's constructor failed, so a count of 0 shows
    // that they were destroyed along with it.
    EXPECT_EQ(live_object_count(), 0u);
    const std::vector<Failure> failures = take_failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].error, RuntimeErrorCode::DivideByZero);

    // Inside a script the failure ends the script too.
    bool after_create = false;
    // create does not hand a null reference back to a running script; the failure ends the script
    // at that call, so after_create stays false.
    const CallResult outcome = run_call([&] {
        create<FailingOwner>();
        after_create = true;
    });
    EXPECT_EQ(outcome.status, CallStatus::Failed);
    EXPECT_FALSE(after_create);
    EXPECT_EQ(live_object_count(), 0u);
}

TEST_F(Lifecycle, DestroyingANullOrDestroyedReferenceDoesNothing) {
    destroy(Ref<Object>());
    Ref<Part> part = create<Part>();
    // A second reference to the same object. Destroying through it after the first destroy must
    // not run the scripts again, as the single set of entries below shows.
    const Ref<Object> same = part;
    destroy(part);
    destroy(same);
    EXPECT_FALSE(IsValid(part).value());
    // This part was never named, so each entry ends in a space.
    EXPECT_EQ(journal, (std::vector<std::string>{"constructor ", "destructor ", "destroy "}));
}

TEST_F(Lifecycle, ObserverSeesCreationAfterTheCreateScript) {
    std::vector<std::string> seen;
    set_lifecycle_observer([&](LifecycleStep step, const Object& object) {
        seen.push_back((step == LifecycleStep::Created ? "+" : "-") +
                       std::string(object.class_info().name()));
    });
    destroy(create<Owner>());
    // Removed before `seen` is gone, since the observer holds a reference to it.
    set_lifecycle_observer({});
    // The parts are made inside the owner's create script, so they are reported before it. They
    // also come first on the way out, because on_destroy destroys them before the owner itself is
    // finished.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"+Part", "+Part", "+Owner", "-Part", "-Part", "-Owner"}));
}

} // namespace
} // namespace rt
