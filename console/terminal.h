#pragma once

class Console;

// The terminal back end's entry: checks that standard input and output are
// terminals, takes over the terminal, runs `program` against a console on it
// and restores the terminal on every way out. Returns the exit status.
namespace terminal {
int run(int argc, char** argv, void (*program)(Console&));
}
