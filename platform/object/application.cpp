/*
 * Tracks the current application through one process-wide weak reference, which keeps nothing
 * alive by itself. Creating an application records it there, its destroy script clears it, and
 * GetApplication reads it.
 */
#include "platform/object/application.h"

#include "platform/object/library_entry.h"
#include "platform/object/runtime.h"
#include "platform/object/system_objects.h"

namespace rt {

namespace {

std::weak_ptr<Application>& current_application() {
    static std::weak_ptr<Application> current;
    return current;
}

} // namespace

void Application::on_create() {
    current_application() = std::static_pointer_cast<Application>(shared_from_this());
}

void Application::on_destroy() {
    // on_create overwrites the slot unconditionally, so a later application may hold it by now; an
    // earlier one going away must leave that one in place.
    if (current_application().lock().get() == this) {
        current_application().reset();
    }
}

Ref<Application> GetApplication() {
    return Ref<Application>(current_application().lock());
}

void ToolApplication::on_create() {
    // Running the base first lets GetApplication already answer while the global objects below are
    // being created.
    Application::on_create();
    appname = "tool";
    SystemGlobals& g = globals();
    g.message = create<Message>();
    g.sqlca = create<Transaction>();
    g.sqlda = create<DynamicDescriptionArea>();
    g.sqlsa = create<DynamicStagingArea>();
    g.error = create<Error>();
}

void ToolApplication::on_destroy() {
    SystemGlobals& g = globals();
    destroy(g.sqlca);
    destroy(g.sqlda);
    destroy(g.sqlsa);
    destroy(g.error);
    destroy(g.message);
    Application::on_destroy();
}

TOOL_DEFINE_NAMED_CLASS(Application, "application", Object)
TOOL_DEFINE_NAMED_CLASS(ToolApplication, "tool", Application)

TOOL_EXPORT_CLASS(tool, ToolApplication::static_class_info())

} // namespace rt
