// In-process figures for the console, the Tables of Contents and whole
// exercises on the scripted back end. Each benchmark also reports the heap
// allocations of one run ("allocs"), which should stay 0.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "console/console.h"
#include "scripted/scripted.h"
#include "interjection/interjection.h"
#include "preposition/preposition.h"
#include "tests/allocation_counter.h"

namespace {

// The scripted back end with a pause that does nothing at all (the scripted
// one still records each call), and a console on it.
struct BenchBackend : ScriptedBackend {
    void pause(int) override {}
};

struct Bench {
    BenchBackend backend;
    Console con{backend};
};

// Runs `body` once outside the timing and reports the heap allocations that
// run made, then times it.
template <class Body>
void measure(benchmark::State& state, Body&& body)
{
    const std::size_t before = heap_allocations();
    body();
    state.counters["allocs"] = static_cast<double>(heap_allocations() - before);
    for (auto _ : state)
        body();
}

void put_text_full_row(benchmark::State& state)
{
    Bench bench;
    Console& con = bench.con;
    const std::string row(Screen::columns - 1, 'x');
    measure(state, [&] {
        con.move_to(1, 12);
        con.put_text("%s.", row.c_str());
        benchmark::DoNotOptimize(con.screen().cell(80, 12));
    });
    state.SetBytesProcessed(state.iterations() * Screen::columns);
}
BENCHMARK(put_text_full_row);

void clear_screen(benchmark::State& state)
{
    Bench bench;
    Console& con = bench.con;
    measure(state, [&] {
        con.clear_screen();
        benchmark::DoNotOptimize(con.screen().cell(80, 25));
    });
}
BENCHMARK(clear_screen);

// Runs `program` on `keys` until it returns or ends. True when it returned
// having read every key (the walk still fits the program).
bool run_walk(Bench& bench, void (*program)(Console&), std::string_view keys)
{
    bench.backend.drop_keys();
    bench.backend.type(keys);
    bool returned = false;
    static bool* flag = nullptr;
    flag = &returned;
    static void (*entry)(Console&) = nullptr;
    entry = program;
    run_program(bench.con, [](Console& c) {
        entry(c);
        *flag = true;
    });
    return returned && bench.backend.keys_left() == 0;
}

// Ending at once costs one thrown end; measured alone so it can be taken off
// the figures below.
void end_at_key_wait(Console& con) { con.read_key({}); }

void program_end_only(benchmark::State& state)
{
    Bench bench;
    measure(state, [&] { run_walk(bench, end_at_key_wait, {}); });
}
BENCHMARK(program_end_only);

// The Table of Contents: the index loop draws it and, with no key to read,
// ends at its prompt.
template <void (*index)(Console&)>
void table_of_contents(benchmark::State& state)
{
    Bench bench;
    Console& con = bench.con;
    measure(state, [&] {
        run_walk(bench, index, {});
        benchmark::DoNotOptimize(con.screen().cell(1, 1));
    });
}
BENCHMARK(table_of_contents<run_interjection_index>)->Name("table_of_contents/interjection");
BENCHMARK(table_of_contents<run_preposition_index>)->Name("table_of_contents/preposition");

void program_title(benchmark::State& state)
{
    Bench bench;
    measure(state, [&] { run_walk(bench, interjection_program, {}); });
}
BENCHMARK(program_title)->Name("title_and_table_of_contents/interjection");

// A select-and-type exercise from its directions to its summary.
void exercise_walk(benchmark::State& state, void (*exercise)(Console&), std::string_view keys)
{
    Bench bench;
    if (!run_walk(bench, exercise, keys)) {
        state.SkipWithError("the walk does not fit the exercise");
        return;
    }
    measure(state, [&] { run_walk(bench, exercise, keys); });
    state.counters["keys"] = static_cast<double>(keys.size());
}

// A fill-in exercise from its directions to the sentence view, left by N.
void fill_in_walk(benchmark::State& state, int (*exercise)(Console&), std::string_view keys)
{
    static int (*the_exercise)(Console&) = nullptr;
    the_exercise = exercise;
    auto run = [](Console& con) { the_exercise(con); };
    exercise_walk(state, run, keys);
}

constexpr std::string_view exercise_21_keys =
    "N" "My\r" "Well\r" "Wow\r" "So\r" "alas\r" "Ouch\r" "Oh\r" "Oops\r" "Wonderful\r" "Fiddle\r"
    "Z";
constexpr std::string_view exercise_22_keys =
    "N" "one\r" "two\r" "three\r" "four\r" "five\r" "six\r" "seven\r" "eight\r" "nine\r" "ten\r"
    "ZN";
constexpr std::string_view exercise_15_keys =
    "N" "in\r" "on\r" "of\r" "with\r" "at\r" "by\r" "for\r" "to\r" "from\r" "under\r"
    "Z";

BENCHMARK_CAPTURE(exercise_walk, interjection_exercise_21, exercise_21, exercise_21_keys);
BENCHMARK_CAPTURE(fill_in_walk, interjection_exercise_22, exercise_22, exercise_22_keys);
BENCHMARK_CAPTURE(exercise_walk, preposition_exercise_15, exercise_15, exercise_15_keys);

}  // namespace

BENCHMARK_MAIN();
