// The application object. The runtime knows one application at a time (GetApplication()); the
// library's own is `tool`, whose create script names the application and makes the standard
// global objects, and whose destroy script destroys them again:
//
//     create:  appname = "tool"; message, sqlca, sqlda, sqlsa, error are created in that order
//     destroy: sqlca, sqlda, sqlsa, error, message are destroyed in that order
//
// Message being destroyed last, events triggered while the others go still have their default
// result from it. The application class has no events of its own.
#pragma once

#include "platform/object/object.h"

namespace rt {

class Application : public Object {
    TOOL_CLASS(Application)

    Str appname;

protected:
    void on_create() override;
    void on_destroy() override;
};

// The application object `tool`.
class ToolApplication : public Application {
    TOOL_CLASS(ToolApplication)

protected:
    void on_create() override;
    void on_destroy() override;
};

// The current application, or a null reference.
Ref<Application> GetApplication();

} // namespace rt
