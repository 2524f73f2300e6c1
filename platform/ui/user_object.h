// UserObject: a visual user object, a control that holds controls of its own. Its control array
// `Control` lists them in declaration order, as create_control() made them.
#pragma once

#include "platform/ui/control.h"

namespace rt {

class UserObject : public Control {
    TOOL_CLASS(UserObject)

    UnboundedArray<Ref<rt::Control>> Control;
    Int32 tabtextcolor = 0;
    Int32 tabbackcolor = 0;

private:
    void control_added(const Ref<rt::Control>& control) override;
};

} // namespace rt
