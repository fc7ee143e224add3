#pragma once

#include "console/backend.h"
#include "terminal/terminal_input.h"
#include "terminal/terminal_output.h"
#include "terminal/terminal_session.h"

class Console;

// The terminal back end: the session (modes, signals, taking the terminal
// and giving it back), the drawing and the keys, over terminfo and termios.
class TerminalBackend final : public Backend {
public:
    // `argc` and `argv` of main(): the program's name for messages.
    TerminalBackend(int argc, char** argv);

    // Checks that standard input and output are terminals, takes over the
    // terminal, runs `program` against a console on it and restores the
    // terminal on every way out. Returns the exit status when the terminal
    // cannot be used; otherwise ends the process.
    int run(void (*program)(Console&));

    void present(const Screen& screen) override;
    int next_key(const Screen& screen, const Accepts& accepts) override;
    void pause(int milliseconds) override;
    int start_program(const Screen& screen, const char* name, const char* const* argv) override;
    bool print(const Screen& screen, const char* data, std::size_t size) override;
    void report(const Screen& screen, const char* line) override;
    bool program_available(const Screen& screen, const char* name) override;

private:
    // Gives the terminal back and ends the process.
    [[noreturn]] void finish(int status) override;

    bool terminal_type_usable();

    char name_[64] = {};
    Terminal tty_;
    TerminalSession session_{tty_, output_};
    TerminalOutput output_{tty_, session_.write_path()};
    TerminalInput input_{tty_, session_};
};
