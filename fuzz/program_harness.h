#pragma once

// Runs a whole chapter program in-process on the scripted back end with the
// fuzzer's input as the key stream. The pause, the program start, printing
// and the end are injected here. When the program ends by EXIT or MAIN MENU
// and keys are left, it is started again with the rest, as the main menu
// would; when the keys run out the run ends.
//
// Checked at every key wait and pause: the screen invariants, and a bound on
// the work done between two keys (a loop that keeps drawing and pausing
// without reading a key is a hang). A loop that never waits at all is caught
// by libFuzzer's -timeout (scripts/fuzz.sh gives 10 s). Checked at every end:
// a known exit status and the screen that ending leaves.

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "scripted/scripted.h"
#include "fuzz/checks.h"

namespace fuzz {

struct ProgramRun {
    void (*program)(Console&) = nullptr;
    const ScriptedBackend* backend = nullptr;
    const Screen* screen = nullptr;
    std::uint64_t version_at_key = 0;
    int keys_read_at_key = 0;
    std::uint64_t version_checked = ~std::uint64_t{0};  // the screen last checked
    int pauses_since_key = 0;
    int starts = 0;     // program starts asked for, successful or not
    int prints = 0;
    unsigned checksum = 0;  // keeps the reads of printed bytes alive
};

inline ProgramRun the_run;

// Screen changes and pauses allowed between two key reads. The busiest key
// draws a handful of full screens; this is orders of magnitude above that.
inline constexpr std::uint64_t max_changes_per_key = 2'000'000;
inline constexpr int max_pauses_per_key = 64;

inline void count_work(const Screen& s)
{
    ProgramRun& r = the_run;
    if (s.version() != r.version_checked) {
        check_screen(s);
        r.version_checked = s.version();
    }
    const int keys_read = r.backend->keys_read;
    if (keys_read != r.keys_read_at_key) {
        r.keys_read_at_key = keys_read;
        r.version_at_key = s.version();
        r.pauses_since_key = 0;
    }
    check(s.version() - r.version_at_key <= max_changes_per_key, "too much drawing for one key",
          static_cast<long>(s.version() - r.version_at_key));
}

// The scripted back end with the services checked as they are asked for.
struct FuzzBackend : ScriptedBackend {
    int next_key(const Screen& screen, const Accepts& accepts) override;
    void pause(int milliseconds) override;
    int start_program(const Screen& screen, const char* name, const char* const* argv) override;
    bool print(const Screen& screen, const char* data, std::size_t size) override;
    void report(const Screen& screen, const char* line) override;
    bool program_available(const Screen& screen, const char* name) override;
};

inline int FuzzBackend::next_key(const Screen& screen, const Accepts& accepts)
{
    count_work(screen);
    return ScriptedBackend::next_key(screen, accepts);
}

inline void FuzzBackend::pause(int milliseconds)
{
    check(milliseconds >= 0 && milliseconds <= 60'000, "pause length", milliseconds);
    check(++the_run.pauses_since_key <= max_pauses_per_key, "pauses without a key",
          the_run.pauses_since_key);
    if (the_run.screen)
        count_work(*the_run.screen);
}

// Every other start succeeds; the failures cycle through a few errors.
inline int FuzzBackend::start_program(const Screen&, const char* name, const char* const* argv)
{
    check(name != nullptr && std::strlen(name) > 0, "start without a name");
    check(argv != nullptr, "start without argv");
    int argc = 0;
    while (argv[argc]) {
        (void)std::strlen(argv[argc]);
        ++argc;
        check(argc <= 8, "start argv not terminated", argc);
    }
    const int n = the_run.starts++;
    if (n % 2 == 1)
        throw ProgramEnded{-1};
    static constexpr int errors[] = {ENOENT, EACCES, ENOEXEC, E2BIG};
    return errors[(n / 2) % 4];
}

// Reads every byte handed over, so a listing built past its buffer shows.
inline bool FuzzBackend::print(const Screen&, const char* data, std::size_t size)
{
    check(size <= (1u << 20), "print size", static_cast<long>(size));
    check(data != nullptr || size == 0, "print without data");
    for (std::size_t i = 0; i < size; ++i)
        the_run.checksum += static_cast<unsigned char>(data[i]);
    return ++the_run.prints % 3 != 0;
}

inline void FuzzBackend::report(const Screen&, const char* line)
{
    check(line != nullptr && strnlen(line, 1024) < 1024, "report line not terminated");
}

// Every program is there; the failed starts above stand for those that are not.
inline bool FuzzBackend::program_available(const Screen&, const char* name)
{
    check(name != nullptr && std::strlen(name) > 0, "look-up without a name");
    return true;
}

inline void program_entry(Console& con)
{
    the_run.program(con);
    fail("the program returned instead of ending");
}

// What each way out leaves behind.
inline void check_end(int status, const Screen& s, const ScriptedBackend& backend)
{
    switch (status) {
    case 0: {  // EXIT, or a failed start of the main menu: blank white on blue
        const Cell blank{' ', colour_number(ConsoleColour::white),
                         colour_number(ConsoleColour::blue)};
        for (int row = 1; row <= Screen::rows; ++row)
            for (int column = 1; column <= Screen::columns; ++column)
                check(s.cell(column, row) == blank, "exit screen not blank white on blue",
                      column, row);
        break;
    }
    case -1:  // the main menu program took over
        break;
    case 1:  // no more keys
        check(backend.keys_left() == 0, "ended for want of keys with keys left",
              static_cast<long>(backend.keys_left()));
        break;
    default:
        fail("unknown exit status", status);
    }
}

inline int run_input(void (*program)(Console&), const std::uint8_t* data, std::size_t size)
{
    // On the heap, so AddressSanitizer guards the objects' edges.
    auto* backend = new FuzzBackend;
    if (size > backend->key_capacity()) {
        delete backend;
        return -1;
    }
    backend->type(std::string_view(reinterpret_cast<const char*>(data), size));
    the_run = ProgramRun{};
    the_run.program = program;
    the_run.backend = backend;

    for (;;) {
        auto* con = new Console(*backend);
        the_run.screen = &con->screen();
        the_run.version_at_key = 0;
        the_run.version_checked = ~std::uint64_t{0};
        the_run.pauses_since_key = 0;
        const int keys_before = backend->keys_read;

        const int status = run_program(*con, program_entry);
        check_end(status, con->screen(), *backend);
        the_run.screen = nullptr;
        delete con;

        if (status == 1 || backend->keys_left() == 0)
            break;
        check(backend->keys_read > keys_before, "ended without reading a key");
    }
    the_run.backend = nullptr;
    delete backend;
    return 0;
}

}  // namespace fuzz
