// A program on the terminal back end that crashes on request: it draws a
// screen, then dies of the signal its key names (s SIGSEGV, b SIGBUS,
// f SIGFPE, i SIGILL, a abort). Tests check that the terminal is put back.
#include <signal.h>

#include <cstdlib>

#include "console/console.h"
#include "terminal/terminal.h"

namespace {

void crash_on_key(Console& con)
{
    con.set_background(ConsoleColour::blue);
    con.set_text_colour(ConsoleColour::white);
    con.clear_screen();
    con.move_to(10, 5);
    con.put_string("crash probe ready");
    for (;;) {
        switch (con.read_key({.letters = "SBFIA"})) {
        case 's': raise(SIGSEGV); break;
        case 'b': raise(SIGBUS); break;
        case 'f': raise(SIGFPE); break;
        case 'i': raise(SIGILL); break;
        case 'a': std::abort();
        default: break;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    TerminalBackend terminal(argc, argv);
    return terminal.run(crash_on_key);
}
