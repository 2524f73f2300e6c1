// f_get_amount over amounts of every magnitude, from cents to thirteen integer digits, with and
// without decimals and with runs of zeros, and the scramble and its restore of a short password.
#include "utility/f_get_amount.h"
#include "utility/f_pass_exp.h"
#include "utility/f_pass_lock.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using namespace rt;

std::vector<Float64> amounts_of_every_magnitude() {
    std::mt19937_64 rng(2011);
    std::vector<Float64> amounts;
    for (int i = 0; i < 4096; ++i) {
        // Digits cycle through 1 to 13 and scale becomes 10^(digits - 1). For i = 2 that is 3
        // digits and scale 100: a digit times 100 plus a remainder below 100. The leading digit
        // may be 0, so the amount can be shorter.
        const int digits = 1 + i % 13;
        double scale = 1;
        for (int k = 1; k < digits; ++k) {
            scale *= 10;
        }
        double amount = static_cast<double>(rng() % 10) * scale +
                        static_cast<double>(rng() % static_cast<uint64_t>(scale));
        if (i % 3 == 0) {
            // The integer division clears the last three digits, so 1234567 becomes 1234000, and
            // an amount below 1000 becomes 0. This must come before the cents are added, or they
            // would be lost too.
            amount = static_cast<double>(static_cast<uint64_t>(amount / 1000) * 1000); // zero runs
        }
        if (i % 2 == 0) {
            amount += static_cast<double>(rng() % 100) / 100; // cents
        }
        amounts.emplace_back(i % 7 == 0 ? -amount : amount);
    }
    return amounts;
}

void BM_FGetAmountMixedMagnitudes(benchmark::State& state) {
    const std::vector<Float64> amounts = amounts_of_every_magnitude();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tool::f_get_amount(amounts[i]));
        i = (i + 1) % amounts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FGetAmountMixedMagnitudes);

void BM_FGetAmountThirteenDigits(benchmark::State& state) {
    // At this size neighbouring doubles are about 0.002 apart, so the two decimals are still
    // distinct.
    const Float64 amount(9876543210987.65);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tool::f_get_amount(amount));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FGetAmountThirteenDigits);

void BM_FPassLockAndExp(benchmark::State& state) {
    const Str password = "s3cret-Pass";
    for (auto _ : state) {
        // The scrambled text feeds the restore directly, so one item counted is a full round trip.
        benchmark::DoNotOptimize(tool::f_pass_exp(tool::f_pass_lock(password)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FPassLockAndExp);

} // namespace
