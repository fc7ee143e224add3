#pragma once

#include <cstddef>

// The services a chapter program needs from its surroundings, injected so that
// a whole program can run in-process under tests and fuzzers.
struct Platform {
    // Waits this many milliseconds. Keys typed meanwhile stay pending.
    void (*pause)(int milliseconds);
    // Replaces the running program by `name` from the folder that holds the
    // running program, with the argument list `argv` (null-terminated) and the
    // inherited environment. Returns only on failure, with an errno value.
    int (*start_program)(const char* name, const char* const* argv);
    // Hands one listing to the default print queue. False when nothing could
    // be printed.
    bool (*print)(const char* data, std::size_t size);
    // A line for the error output, shown once the terminal is restored.
    void (*report)(const char* line);
    // Ends the program with this exit status. Never returns.
    void (*end)(int status);
    // True when `name` could be started by start_program: the terminal looks
    // for an executable regular file of that name in the folder that holds
    // the running program.
    bool (*program_available)(const char* name);
};

// Thrown by an `end` that unwinds the program instead of exiting at once.
struct ProgramEnded {
    int status;
};
