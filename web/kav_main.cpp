#include <cstring>

#include "browser/browser.h"
#include "main_menu/main_menu.h"

// A chapter's page opens this one with the argument list "KAV.EXE" alone (the
// page's argv parameters); anything else is a person, who sees the title.
int main(int argc, char** argv)
{
    bool from_chapter = argc == 1 && std::strcmp(argv[0], "KAV.EXE") == 0;
    BrowserBackend browser;
    return browser.run(from_chapter ? main_menu_program_after_chapter : main_menu_program);
}
