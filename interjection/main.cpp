/*
 * Runs the interjection program on a terminal and returns its status.
 */
#include "terminal/terminal.h"
#include "interjection/interjection.h"

int main(int argc, char** argv)
{
    TerminalBackend terminal(argc, argv);
    return terminal.run(interjection_program);
}
