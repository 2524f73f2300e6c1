// The built-in text functions and String(x, "#0.00"), the core of the amount text, which must
// reach 3 million calls a second.
#include "platform/builtins/builtins.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace rt {
namespace {

// Amounts in yuan and fen, as the bookkeeping stores them.
std::vector<double> amounts() {
    // The 1,024 entries are a size that the benchmarks rely on: they pick an entry with `& 1023`,
    // which stays in range for a vector of at least that length.
    std::vector<double> values;
    int64_t fen = 1;
    for (int i = 0; i < 1024; ++i) {
        // A fixed recurrence, so each run formats the same amounts: fen goes from 1 to 7932 and
        // then 62813521, pushed as -79.32 and 628135.21. The remainder keeps fen below 10^11, so
        // the product stays near 8 * 10^14 at most, well inside 64 bits, and the amounts stay
        // under a thousand million.
        fen = (fen * 7919 + 13) % 100'000'000'000;
        values.push_back(static_cast<double>(i % 3 == 0 ? -fen : fen) / 100.0);
    }
    return values;
}

// Doubles that use their whole precision: the shortest text has up to 17 digits.
std::vector<double> full_precision() {
    std::vector<double> values;
    double x = 0.005;
    for (int i = 0; i < 1024; ++i) {
        values.push_back(i % 3 == 0 ? x : -x);
        // Grows the value by about a third each time, from 0.005 to 0.01685 and onwards, so the
        // entries run through many magnitudes. Going back to 0.005 above 1e12 happens before the
        // next push, so no entry exceeds that bound.
        x = x * 1.37 + 0.01;
        if (x > 1e12) {
            x = 0.005;
        }
    }
    return values;
}

void string_two_decimals(benchmark::State& state, const std::vector<double>& values) {
    size_t i = 0;
    for (auto _ : state) {
        Str text = String(values[i++ & 1023], "#0.00");
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_StringTwoDecimals(benchmark::State& state) {
    string_two_decimals(state, amounts());
}
BENCHMARK(BM_StringTwoDecimals);

void BM_StringTwoDecimalsFullPrecision(benchmark::State& state) {
    string_two_decimals(state, full_precision());
}
BENCHMARK(BM_StringTwoDecimalsFullPrecision);

void BM_StringGrouped(benchmark::State& state) {
    const std::vector<double> values = amounts();
    // Made a Str before the loop, so that building the format is not part of the time measured.
    const Str format = "#,##0.00";
    size_t i = 0;
    for (auto _ : state) {
        Str text = String(values[i++ & 1023], format);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_StringGrouped);

void BM_StringOfInteger(benchmark::State& state) {
    Int16 n = 0;
    for (auto _ : state) {
        Str text = String(n);
        benchmark::DoNotOptimize(text);
        // Moves on by 7 so that successive calls convert different numbers, 0, 7, 14 and so on,
        // with one digit at first and more later.
        n = n + 7;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_StringOfInteger);

// The steps the amount text takes on one number's two-decimal text.
void BM_AmountTextSteps(benchmark::State& state) {
    const std::vector<double> values = amounts();
    size_t i = 0;
    for (auto _ : state) {
        const Str digits = String(values[i++ & 1023], "#0.00");
        // Counts the characters before the point: in "628135.21" the point is character 7, so Mid
        // takes 6. A minus sign counts too, and "-79.32" gives 3.
        const Int32 int_length = Len(Mid(digits, 1, Pos(digits, ".") - 1));
        const Bool whole = Right(digits, 2) == "00";
        // For a negative amount the first character is the minus sign, so Integer is also timed on
        // a text that is no number.
        const Int16 first = Integer(Mid(digits, 1, 1));
        benchmark::DoNotOptimize(int_length);
        benchmark::DoNotOptimize(whole);
        benchmark::DoNotOptimize(first);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_AmountTextSteps);

void BM_Mid(benchmark::State& state) {
    const Str text = "2011-02-06 08:05:09";
    Int64 start = 1;
    for (auto _ : state) {
        Str part = Mid(text, start, 2);
        benchmark::DoNotOptimize(part);
        // Cycles the start through 1 to 18. The text has 19 characters, so even the last start has
        // two left to take, "09".
        start = start.value() % 18 + 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Mid);

void BM_Pos(benchmark::State& state) {
    // The match begins at character 23, so the search passes over most of the text, including the
    // "c" of "compute", which agrees with the first letter sought and no further.
    const Str text = "compute_today_and_the_cell42";
    const Str find = "cell";
    for (auto _ : state) {
        Int32 at = Pos(text, find);
        benchmark::DoNotOptimize(at);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Pos);

void BM_LenTrimUpper(benchmark::State& state) {
    // Blanks at both ends give Trim work, and the small letters give Upper work beside Chinese
    // characters, which have no case.
    const Str text = "  header_t 年月日  ";
    for (auto _ : state) {
        Str trimmed = Upper(Trim(text));
        Int32 length = Len(trimmed);
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_LenTrimUpper);

void BM_IntegerOfText(benchmark::State& state) {
    // A plain number, one with blanks and a sign, a word, and 32768, which is one more than a
    // signed 16-bit integer holds. The `% 5` below must match the number of texts.
    const Str texts[] = {"42", " -12 ", "cell", "32768", "2011"};
    size_t i = 0;
    for (auto _ : state) {
        Int16 n = Integer(texts[i++ % 5]);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_IntegerOfText);

void BM_DateOfTextAndDayNumber(benchmark::State& state) {
    const Str text = "2011-2-26";
    for (auto _ : state) {
        Int16 weekday = DayNumber(Date(text));
        benchmark::DoNotOptimize(weekday);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DateOfTextAndDayNumber);

} // namespace
} // namespace rt
