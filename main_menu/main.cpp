#include <cstring>

#include "terminal/terminal.h"
#include "main_menu/main_menu.h"

// A chapter hands over with the argument list "KAV.EXE" alone; anything else
// is a person starting the tutorial, who sees the title first.
int main(int argc, char** argv)
{
    bool from_chapter = argc == 1 && std::strcmp(argv[0], "KAV.EXE") == 0;
    TerminalBackend terminal(argc, argv);
    return terminal.run(from_chapter ? main_menu_program_after_chapter : main_menu_program);
}
