// The browser back end: the screen is copied into the page's grid, keys come
// from the page's key queue, and the platform services are the page's own
// (print dialog, navigation to another page). The page's side of every call
// is in web/site/tutorial.js; this is the only file that talks to it.
#include "console/browser.h"

#include <emscripten.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "console/console.h"
#include "console/device.h"
#include "console/screen.h"

namespace {

// Two bytes a cell, character then colours (text colour in the low four bits,
// background in the next three), as the page's grid reads them.
std::array<std::uint8_t, Screen::columns * Screen::rows * 2> cells;
std::uint64_t shown_version = ~std::uint64_t{0};

// The running program's console: the services that wait (the look-up of
// another page, the print dialog, the error line) bring the page's grid up
// to date first, as the key reads and pauses do.
Console* running = nullptr;

void show_screen()
{
    if (running)
        device::present(running->screen());
}

}  // namespace

EM_JS(void, page_present, (const std::uint8_t* cells, int size, int column, int row), {
    tutorial.present(HEAPU8.subarray(cells, cells + size), column, row);
});

EM_ASYNC_JS(int, page_next_key, (), { return await tutorial.nextKey(); });

EM_ASYNC_JS(int, page_print, (const char* data, int size), {
    return await tutorial.print(HEAPU8.slice(data, data + size));
});

// `argv` is a null-terminated list of 32-bit pointers to strings.
EM_ASYNC_JS(int, page_start_program, (const char* name, const char* const* argv), {
    const args = [];
    for (let p = argv; HEAPU32[p >> 2] !== 0; p += 4) args.push(UTF8ToString(HEAPU32[p >> 2]));
    return await tutorial.startProgram(UTF8ToString(name), args);
});

EM_ASYNC_JS(int, page_program_available, (const char* name), {
    return await tutorial.programAvailable(UTF8ToString(name));
});

EM_ASYNC_JS(void, page_report, (const char* line), { await tutorial.report(UTF8ToString(line)); });

EM_JS(void, page_ended, (int status), { tutorial.ended(status); });

namespace device {

void present(const Screen& screen)
{
    if (screen.version() == shown_version)
        return;
    shown_version = screen.version();
    std::size_t i = 0;
    for (int row = 1; row <= Screen::rows; ++row)
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& cell = screen.cell(column, row);
            cells[i++] = static_cast<std::uint8_t>(cell.ch);
            cells[i++] = static_cast<std::uint8_t>(cell.fg | cell.bg << 4);
        }
    page_present(cells.data(), static_cast<int>(cells.size()), screen.cursor_column(),
                 screen.cursor_row());
}

// The page always has a keyboard, so a key always comes in the end.
int next_key(const Screen& screen)
{
    present(screen);
    return page_next_key();
}

}  // namespace device

namespace {

void pause(int milliseconds) { emscripten_sleep(static_cast<unsigned>(milliseconds)); }

// The page finds the program's page beside itself and opens it with the
// argument list. On success the page is replaced and this never returns; on
// failure the page's reason becomes the errno value whose description the
// error line shows.
int start_program(const char* name, const char* const* argv)
{
    show_screen();
    static const char* const no_arguments[] = {nullptr};
    switch (page_start_program(name, argv ? argv : no_arguments)) {
    case 1: return ENOENT;
    case 2: return EACCES;
    default: return EIO;
    }
}

bool print(const char* data, std::size_t size)
{
    show_screen();
    return page_print(data, static_cast<int>(size)) != 0;
}

// The line is already on the screen: the page shows it for at least one
// frame and keeps it for the end screen.
void report(const char* line)
{
    show_screen();
    page_report(line);
}

[[noreturn]] void end(int status) { throw ProgramEnded{status}; }

// Whether the program's page is there beside this one, as start_program
// would look for it.
bool program_available(const char* name)
{
    show_screen();
    return page_program_available(name) != 0;
}

const Platform services{pause, start_program, print, report, end, program_available};

}  // namespace

namespace browser {

int run(void (*program)(Console&))
{
    static Console console{services};
    running = &console;
    int status = run_program(console, program);
    device::present(console.screen());
    page_ended(status);
    return status;
}

}  // namespace browser
