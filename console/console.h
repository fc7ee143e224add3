#pragma once

#include <span>
#include <string_view>

#include "console/colour.h"
#include "console/colour_roles.h"
#include "console/backend.h"
#include "console/screen.h"
#include "console/text_run.h"

// The console operations every screen is drawn with: the screen model plus the
// key input and the services of the back end the program runs on.
class Console {
public:
    explicit Console(Backend& backend) : backend_(backend) {}

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    void move_to(int column, int row) { screen_.move_to(column, row); }
    void set_text_colour(int colour) { screen_.set_text_colour(colour); }
    void set_text_colour(ConsoleColour colour) { screen_.set_text_colour(colour_number(colour)); }
    void set_text_colour(Role role) { set_text_colour(colour_of(role)); }
    void set_background(int colour) { screen_.set_background(colour); }
    void set_background(ConsoleColour colour) { screen_.set_background(colour_number(colour)); }
    void set_background(Role role) { set_background(colour_of(role)); }

    // printf-like; the texts use only %d and %s. Typed text goes in only as a
    // %s argument or through put_string, never as the format.
    void put_text(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes text as it stands.
    void put_string(std::string_view text) { screen_.write(text); }
    // Writes one run in its colour, or runs one after another.
    void put_run(const TextRun& run);
    void put_runs(std::span<const TextRun> runs);
    // Writes `text` with each "%d" replaced by the next of `first`, `second`.
    void put_filled(std::string_view text, int first, int second = 0);

    // 80 blanks in the current colours from the cursor: from column 1, a whole
    // row painted (a band), and the cursor at the start of the next row.
    void put_blank_row();
    // 25 blank rows in the current colours; cursor to column 1, row 1.
    void clear_screen();

    // The next key, 0 to 255, without echo; `accepts` says which keys the
    // caller acts on. Ends the program when no more input can come.
    int read_key(const Accepts& accepts);
    // Reads one line with echo and Backspace, ended by Enter, into `buffer`
    // (at most capacity - 1 characters and a terminating zero). Characters
    // beyond that are refused and not echoed. With `echo_width` > 0 the echo
    // keeps to that many cells from where it starts: a longer answer shows
    // its last `echo_width` characters there, and the whole of it is kept.
    void read_answer(char* buffer, int capacity, int echo_width = 0);

    // Brings the display up to date, then waits.
    void pause(int milliseconds);
    // Ends the program with this exit status.
    [[noreturn]] void end(int status);

    // The back end's services, as Backend describes them.
    int start_program(const char* name, const char* const* argv)
    {
        return backend_.start_program(screen_, name, argv);
    }
    bool print(const char* data, std::size_t size) { return backend_.print(screen_, data, size); }
    void report(const char* line) { backend_.report(screen_, line); }
    bool program_available(const char* name) { return backend_.program_available(screen_, name); }
    void record_result(const ExerciseResult& result) { backend_.record_result(screen_, result); }
    const char* failure_reason(int error) const { return backend_.failure_reason(error); }

private:
    Screen screen_;
    Backend& backend_;
};

// Runs a program's entry against `console` and returns its exit status.
int run_program(Console& console, void (*entry)(Console&));
