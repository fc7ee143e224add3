// How long the terminal back end takes to work out and write a screen change
// (Google Benchmark): two whole-screen changes in turn, and one echoed
// character, on a terminal type that erases in the current background and on
// one that does not. The bytes go to /dev/null, the figures to standard
// error.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <iostream>

#include "console/screen.h"
#include "terminal/terminal_output.h"
#include "terminal/terminal_session.h"

namespace {

// A page: a heading band, lines of text in two colours, an answer field.
Screen page(int background, int text, int band)
{
    Screen s;
    s.set_background(background);
    s.set_text_colour(text);
    for (int i = 0; i < Screen::columns * Screen::rows - 1; ++i)
        s.write(' ');
    s.move_to(1, 2);
    s.set_background(band);
    for (int i = 0; i < Screen::columns; ++i)
        s.write(' ');
    s.set_background(background);
    for (int row = 6; row <= 20; row += 2) {
        s.move_to(6, row);
        s.set_text_colour(text);
        s.write("The quick brown fox jumps over the lazy dog, ");
        s.set_text_colour(15);
        s.write("twice.");
        s.move_to(60, row);
        s.set_background(band);
        s.write("                ");
        s.set_background(background);
    }
    s.move_to(22, 24);
    s.set_text_colour(2);
    s.write("Type the letter of your choice.   ");
    return s;
}

}  // namespace

// Last: terminfo's capability macros would hide the screen's own names.
#include <term.h>
#undef columns
#undef lines

namespace {

// The terminal back end's drawing and the session it writes through.
struct Drawing {
    Terminal tty;
    TerminalSession session{tty, output};
    TerminalOutput output{tty, session.write_path()};
};

Drawing drawing;

// Output to /dev/null, capabilities of `type` read as the back end reads them.
bool take(const char* type)
{
    static int null_fd = -1;
    if (null_fd < 0) {
        null_fd = open("/dev/null", O_WRONLY);
        fflush(stdout);
        dup2(null_fd, STDOUT_FILENO);
    }
    int error = 0;
    if (setupterm(type, null_fd, &error) != 0)
        return false;
    drawing.tty.caps = load_capabilities(STDOUT_FILENO, nullptr);
    drawing.tty.rows = Screen::rows;
    drawing.tty.columns = Screen::columns;
    drawing.output.state().forget();
    return true;
}

void whole_screen_changes(benchmark::State& state, const char* type)
{
    if (!take(type)) {
        state.SkipWithError("unknown terminal type");
        return;
    }
    const Screen a = page(1, 14, 4), b = page(4, 10, 1);
    drawing.output.draw(a);
    for (auto _ : state) {
        drawing.output.draw(b);
        drawing.output.draw(a);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void one_echoed_character(benchmark::State& state, const char* type)
{
    if (!take(type)) {
        state.SkipWithError("unknown terminal type");
        return;
    }
    Screen a = page(1, 14, 4);
    a.move_to(61, 6);
    Screen b = a;
    b.echo('x');
    drawing.output.draw(a);
    for (auto _ : state) {
        drawing.output.draw(b);
        drawing.output.draw(a);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

BENCHMARK_CAPTURE(whole_screen_changes, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(whole_screen_changes, screen, "screen");
BENCHMARK_CAPTURE(one_echoed_character, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(one_echoed_character, screen, "screen");

}  // namespace

// The figures go to standard error: standard output is the thrown-away
// terminal.
int main(int argc, char** argv)
{
    std::cout.rdbuf(std::cerr.rdbuf());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
