// The platform's values in one include: numbers, Bool, Char8, Str, CivilDate, TimeOfDay, Any,
// Ref<T>, arrays, runtime errors and the UTF-8/GBK conversion point.
#pragma once

#include "platform/value/any.h"
#include "platform/value/array.h"
#include "platform/value/boolean.h"
#include "platform/value/char8.h"
#include "platform/value/date_time.h"
#include "platform/value/gbk.h"
#include "platform/value/number.h"
#include "platform/value/object_ref.h"
#include "platform/value/runtime_error.h"
#include "platform/value/str.h"
