// The data-grid engine: DataWindow object definitions and their registry, the DataStore, the
// expression language, Describe/Modify, sort, filter, find, row copies and hit testing.
#pragma once

#include "platform/dw/datastore.h"
#include "platform/dw/dw_definition.h"
#include "platform/dw/dw_engine.h"
#include "platform/dw/dw_layout.h"
#include "platform/dw/dw_object_handle.h"
#include "platform/dw/dw_registry.h"
