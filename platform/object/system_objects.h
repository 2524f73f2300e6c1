// The runtime's standard global objects: the Message object, the transaction `sqlca`, the dynamic
// description and staging areas `sqlda` and `sqlsa`, and the Error object. The application object
// creates and destroys them (platform/object/application.h); until it has, globals() holds null
// references, and an event that ends without a return value gives 0.
#pragma once

#include "platform/object/object.h"

namespace rt {

// The current window message and a window's opening parameter. The window manager sets WordParm
// and LongParm (and Number, the message number) before each message it delivers; Open puts its
// parameter into StringParm.
class Message : public NonVisualObject {
    TOOL_CLASS(Message)

    Int32 Handle = 0;
    Int32 Number = 0;
    UInt32 WordParm = 0;
    Int32 LongParm = 0;
    Float64 DoubleParm = 0.0;
    Str StringParm;
    Ref<Object> PowerObjectParm;
    Bool Processed = false;
    // The result of an event that ends without a return statement.
    Int32 ReturnValue = 0;
};

class Transaction : public NonVisualObject {
    TOOL_CLASS(Transaction)
};

class DynamicDescriptionArea : public NonVisualObject {
    TOOL_CLASS(DynamicDescriptionArea)
};

class DynamicStagingArea : public NonVisualObject {
    TOOL_CLASS(DynamicStagingArea)
};

// The last runtime error that failed a script: its number and text, and the object and script.
class Error : public NonVisualObject {
    TOOL_CLASS(Error)

    Int32 Number = 0;
    Str Text;
    Str Object;
    Str ObjectEvent;
};

struct SystemGlobals {
    Ref<Message> message;
    Ref<Transaction> sqlca;
    Ref<DynamicDescriptionArea> sqlda;
    Ref<DynamicStagingArea> sqlsa;
    Ref<Error> error;
};

SystemGlobals& globals();

// The Message object (null before the application object has made it).
inline Ref<Message> message() {
    return globals().message;
}

} // namespace rt
