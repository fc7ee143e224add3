/*
 * Runs the preposition chapter as a program on the terminal.
 */
#include "terminal/terminal.h"
#include "preposition/preposition.h"

int main(int argc, char** argv)
{
    TerminalBackend terminal(argc, argv);
    return terminal.run(preposition_program);
}
