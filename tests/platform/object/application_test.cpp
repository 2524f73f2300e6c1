/*
 * Creates and destroys a whole application and checks which global objects come and go with it, in
 * what order, and how a failed script fills the error object. A lifecycle observer writes each
 * step into a local list, which is compared once the application is gone.
 */
#include "platform/object/object_model.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rt {
namespace {

TEST(Application, ToolCreatesAndDestroysTheGlobalObjectsInOrder) {
    std::vector<std::string> seen;
    set_lifecycle_observer([&](LifecycleStep step, const Object& object) {
        seen.push_back((step == LifecycleStep::Created ? "+" : "-") +
                       std::string(object.class_info().name()));
    });
    Ref<ToolApplication> app = create<ToolApplication>();
    ASSERT_FALSE(app.is_null());
    EXPECT_EQ(app->appname.bytes(), "tool");
    EXPECT_EQ(app->ClassName().bytes(), "tool");
    EXPECT_TRUE(same_object(GetApplication(), app));
    EXPECT_FALSE(globals().sqlca.is_null());
    EXPECT_FALSE(globals().error.is_null());
    EXPECT_EQ(live_object_count(), 6u);

    destroy(app);
    // The observer writes to `seen` by reference, so it is removed before that vector goes out of
    // scope.
    set_lifecycle_observer({});
    EXPECT_EQ(seen,
              (std::vector<std::string>{"+message", "+transaction", "+dynamicdescriptionarea",
                                        "+dynamicstagingarea", "+error", "+tool", "-transaction",
                                        "-dynamicdescriptionarea", "-dynamicstagingarea", "-error",
                                        "-message", "-tool"}));
    EXPECT_TRUE(GetApplication().is_null());
    EXPECT_TRUE(message().is_null());
    EXPECT_EQ(live_object_count(), 0u);
}

TEST(Application, TheErrorObjectDescribesTheLastFailure) {
    Ref<ToolApplication> app = create<ToolApplication>();
    Any result;
    // Calling through a null reference raises error 2, and the script name is split at its dot:
    // "w_test" is the object, "open" the event.
    run_call([] { Ref<Object>()->ClassName(); }, "w_test.open");
    EXPECT_EQ(globals().error->Number.value(), 2);
    EXPECT_EQ(globals().error->Object.bytes(), "w_test");
    EXPECT_EQ(globals().error->ObjectEvent.bytes(), "open");
    EXPECT_EQ(take_failures().size(), 1u);
    reset_runtime();
}

} // namespace
} // namespace rt
