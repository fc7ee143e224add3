#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

class Screen;

// The keys a key wait acts on, so a back end can offer them (the page's touch
// keys). Which keys are delivered does not depend on it.
struct Accepts {
    std::string_view letters;  // in upper case; either case is accepted
    bool typing = false;       // an answer: printable characters, Enter and Backspace
};

// Thrown by a back end whose end unwinds the program instead of exiting.
struct ProgramEnded {
    int status;
};

// One item of an exercise's result: its number as the screen numbers it, the
// answer expected as the summary shows it (empty for a fill-in), the answer
// typed and whether it was right.
struct ItemResult {
    int item;
    std::string_view expected;
    std::string_view typed;
    bool right;
};

// What one run of an exercise came to: which exercise (the chapter, its key
// and its Table of Contents title), the score, and every item. A fill-in is
// not scored: `right` and `missed` are 0. The views point into the running
// exercise and last only for the call.
struct ExerciseResult {
    std::string_view chapter;
    std::string_view id;
    std::string_view title;
    bool scored;
    int items;
    int right;
    int missed;
    std::span<const ItemResult> answers;
};

// The display, the keyboard and the services of the program's surroundings,
// held by the Console: the terminal, the browser page, or a script in tests
// and fuzzers. Calls that may show something get the screen as it stands.
class Backend {
public:
    virtual ~Backend() = default;

    // Brings the display up to date with `screen`.
    virtual void present(const Screen& screen) = 0;
    // Brings the display up to date, then waits for the next key: a
    // character code 0 to 255. Keys that produce no character are never
    // delivered. Returns -1 when no more input can come.
    virtual int next_key(const Screen& screen, const Accepts& accepts) = 0;
    // Waits this many milliseconds. Keys typed meanwhile stay pending.
    virtual void pause(int milliseconds) = 0;
    // Replaces the running program by `name` from the folder that holds the
    // running program, with the argument list `argv` (null-terminated) and
    // the inherited environment. Returns only on failure, with an errno value.
    virtual int start_program(const Screen& screen, const char* name, const char* const* argv) = 0;
    // Hands one listing to the default print queue. False when nothing could
    // be printed.
    virtual bool print(const Screen& screen, const char* data, std::size_t size) = 0;
    // A line for the error output, shown once the terminal is restored.
    virtual void report(const Screen& screen, const char* line) = 0;
    // True when `name` could be started by start_program.
    virtual bool program_available(const Screen& screen, const char* name) = 0;
    // Takes the result of an exercise that has reached its score screen (or,
    // for a fill-in, its sentence view), before that screen is shown. The
    // program keeps nothing; the surroundings may.
    virtual void record_result(const Screen& screen, const ExerciseResult& result)
    {
        (void)screen;
        (void)result;
    }

    // The words for a failed start's errno value that the error line shows.
    virtual const char* failure_reason(int error) const { return std::strerror(error); }

    // Ends the program with this exit status: the back end's finish, and
    // where that returns, by unwinding to run_program.
    [[noreturn]] void end(int status)
    {
        finish(status);
        throw ProgramEnded{status};
    }

protected:
    // What the back end does when the program ends; it may end the process.
    virtual void finish(int) {}
};
