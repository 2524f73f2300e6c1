// The data-grid engine's hot paths over 100,000 rows of a category table.
#include "platform/dw/dw.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

// Counts every allocation of the benchmark program, so that a benchmark can show how many a call
// makes: a search that allocated per row would make about 100,000.
namespace {
std::size_t g_allocations = 0;
} // namespace

// The replacement pairs malloc with free on purpose; GCC cannot see that both halves are ours.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kRows = 100000;

void register_table() {
    static const rt::DwRegistration registration{"b_dw_categories", R"(
        data(name=lvid type=string) data(name=lvname type=string) data(name=lvprt type=string)
        column(name=lvid) column(name=lvname) column(name=lvprt)
    )"};
}

std::vector<std::string> parent_ids() {
    std::mt19937 rng(7);
    std::vector<std::string> ids;
    ids.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04u", static_cast<unsigned>(rng() % 5000));
        ids.emplace_back(buffer);
    }
    return ids;
}

std::vector<std::string> labels() {
    std::mt19937 rng(11);
    std::vector<std::string> out;
    out.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        std::string s = "category ";
        for (int k = 0; k < 8; ++k) {
            s.push_back(static_cast<char>('a' + rng() % 26));
        }
        out.push_back(std::move(s));
    }
    return out;
}

void fill(rt::DataStore& store) {
    register_table();
    store.DataObject = "b_dw_categories";
    const std::vector<std::string> parents = parent_ids();
    const std::vector<std::string> names = labels();
    for (int i = 0; i < kRows; ++i) {
        const rt::Int32 row = store.InsertRow(0);
        store.SetItem(row, 1, rt::Str::from_bytes(std::to_string(i)));
        store.SetItem(row, 2, rt::Str::from_bytes(names[static_cast<size_t>(i)]));
        store.SetItem(row, 3, rt::Str::from_bytes(parents[static_cast<size_t>(i)]));
    }
    store.SetItem(kRows, 3, rt::Str("0101")); // at least one match, at the far end
}

void BM_Find(benchmark::State& state, const char* condition) {
    rt::DataStore store;
    fill(store);
    const rt::Str text = rt::Str::from_bytes(condition);
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Find(text, 1, kRows));
    }
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(g_allocations - before),
                                                       benchmark::Counter::kAvgIterations);
}
// The equality the tree view searches with; an index serves it from the second search on.
BENCHMARK_CAPTURE(BM_Find, equality, "lvprt = '0101'")->Unit(benchmark::kMicrosecond);
// A condition that is no plain equality: evaluated row by row.
BENCHMARK_CAPTURE(BM_Find, general, "lvprt = '0101' and lvid <> ''")->Unit(benchmark::kMicrosecond);

// Find right after a change of the rows, when no index can help.
void BM_FindAfterChange(benchmark::State& state) {
    rt::DataStore store;
    fill(store);
    const rt::Str condition = "lvprt = '0101'";
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        store.SetItem(1, 1, rt::Str("0"));
        benchmark::DoNotOptimize(store.Find(condition, 1, kRows));
    }
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(g_allocations - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindAfterChange)->Unit(benchmark::kMicrosecond);

// A store of the table holding the rows of `source` (none for null). The benchmarks make theirs
// while the timer is paused, and the one it replaces is destroyed there too.
std::unique_ptr<rt::DataStore> store_of(const rt::DataStore* source) {
    auto store = std::make_unique<rt::DataStore>();
    store->DataObject = "b_dw_categories";
    if (source != nullptr) {
        source->RowsCopy(1, kRows, rt::DwBuffer::Primary, *store, 1, rt::DwBuffer::Primary);
    }
    return store;
}

void BM_SortByText(benchmark::State& state) {
    rt::DataStore original;
    fill(original);
    std::unique_ptr<rt::DataStore> store;
    for (auto _ : state) {
        state.PauseTiming();
        store = store_of(&original);
        store->SetSort("lvname A");
        state.ResumeTiming();
        store->Sort();
    }
}
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);

// The yardstick: std::stable_sort of the same strings.
void BM_StdStableSortStrings(benchmark::State& state) {
    const std::vector<std::string> names = labels();
    std::vector<std::string> copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy = names;
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StdStableSortStrings)->Unit(benchmark::kMillisecond);

// From all rows shown to a filter; the equality sets nearly all of them aside.
void BM_Filter(benchmark::State& state, const char* condition) {
    rt::DataStore store;
    fill(store);
    const rt::Str text = rt::Str::from_bytes(condition);
    for (auto _ : state) {
        state.PauseTiming();
        store.SetFilter("");
        store.Filter();
        state.ResumeTiming();
        store.SetFilter(text);
        store.Filter();
    }
}
BENCHMARK_CAPTURE(BM_Filter, equality, "lvprt = '0101'")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Filter, general, "lvprt < '2500' and lvname <> ''")
    ->Unit(benchmark::kMillisecond);

void BM_RowsCopy(benchmark::State& state) {
    rt::DataStore source;
    fill(source);
    std::unique_ptr<rt::DataStore> target;
    for (auto _ : state) {
        state.PauseTiming();
        target = store_of(nullptr);
        state.ResumeTiming();
        source.RowsCopy(1, kRows, rt::DwBuffer::Primary, *target, 1, rt::DwBuffer::Primary);
    }
}
BENCHMARK(BM_RowsCopy)->Unit(benchmark::kMillisecond);

} // namespace
