// The costs paid per script call and per injected input: a function called by name (lookup,
// overload choice, argument conversion, the call boundary) and a pointer move delivered as its two
// messages to a control of an open window.
#include "platform/ui/ui.h"

#include <benchmark/benchmark.h>

using namespace rt;

namespace {

struct n_bench : NonVisualObject {
    TOOL_CLASS(n_bench)
    Str of_hex(UInt32 value) { return value.value() == 0 ? Str("0") : Str("x"); }
    Str of_hex(Str value) { return value; }
};

struct w_bench : Window {
    TOOL_CLASS(w_bench)
    struct em_t : EditMask {
        em_t() {
            x = 100;
            y = 100;
            width = 1000;
            height = 400;
        }
        EventResult other(UInt32, Int32 lparam) override {
            return lparam.value() == 33554433 ? EventResult(1) : EventResult();
        }
    };
    Ref<em_t> em_1;
    w_bench() {
        width = 3000;
        height = 2000;
    }

protected:
    void on_create() override { create_control(em_1); }
};

TOOL_DEFINE_CLASS(n_bench, NonVisualObject, function<Str(UInt32)>("of_hex", &n_bench::of_hex),
                  function<Str(Str)>("of_hex", &n_bench::of_hex))
TOOL_DEFINE_CLASS(w_bench, Window)

void BM_CallFunctionByName(benchmark::State& state) {
    Ref<n_bench> object = create<n_bench>();
    const Any args[] = {UInt32(255)};
    Any result;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call_function(*object.get(), "of_hex", args, result));
    }
    destroy(object);
}
BENCHMARK(BM_CallFunctionByName);

void BM_PointerMoveOverAControl(benchmark::State& state) {
    Ref<ToolApplication> app = create<ToolApplication>();
    Ref<w_bench> w;
    OpenWithParm(w, "");
    int step = 0;
    for (auto _ : state) {
        desktop().move_pointer(40 + (step++ & 7), 40);
    }
    reset_runtime();
    desktop().reset();
}
BENCHMARK(BM_PointerMoveOverAControl);

} // namespace
