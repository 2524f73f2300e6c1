// Expressions as Filter and Find receive them: any text gives a result, never a crash or hang.
#include "dw_fuzz_store.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::DataStore& store = fuzz::fresh_store();
    const rt::Str condition =
        rt::Str::from_bytes(std::string(reinterpret_cast<const char*>(data), size));
    store.Find(condition, 1, 2);
    store.Find(condition, 2, 1);
    if (store.SetFilter(condition).value() == 1) {
        store.Filter();
    }
    rt::dw::Expression expression;
    if (!rt::dw::Expression::compile(condition.view(), store.live().columns, expression)) {
        rt::dw::EvalContext context;
        context.rows = &store.primary();
        context.has_row = true;
        expression.evaluate_text(context);
    }
    return 0;
}
