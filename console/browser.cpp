// The browser back end. The page's side of every call is in
// web/site/tutorial.js; this is the only file that talks to it. The services
// that wait (the look-up of another page, the print dialog, the error line)
// bring the page's grid up to date first, as the key reads and pauses do.
#include "console/browser.h"

#include <emscripten.h>

#include <cerrno>

#include "console/console.h"

EM_JS(void, page_present, (const std::uint8_t* cells, int size, int column, int row), {
    tutorial.present(HEAPU8.subarray(cells, cells + size), column, row);
});

// `letters` and `size`: the letters the wait acts on; `typing`: an answer.
// A key already typed is taken without suspending the program (a paste of
// thousands of keys is read at the speed of a loop), else -1.
EM_JS(int, page_take_key, (const char* letters, int size, int typing), {
    return tutorial.takeKey(UTF8ToString(letters, size), typing !== 0);
});

EM_ASYNC_JS(int, page_next_key, (const char* letters, int size, int typing), {
    return await tutorial.nextKey(UTF8ToString(letters, size), typing !== 0);
});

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

void BrowserBackend::present(const Screen& screen)
{
    if (screen.version() == shown_version_)
        return;
    shown_version_ = screen.version();
    std::size_t i = 0;
    for (int row = 1; row <= Screen::rows; ++row)
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& cell = screen.cell(column, row);
            cells_[i++] = static_cast<std::uint8_t>(cell.ch);
            cells_[i++] = static_cast<std::uint8_t>(cell.fg | cell.bg << 4);
        }
    page_present(cells_.data(), static_cast<int>(cells_.size()), screen.cursor_column(),
                 screen.cursor_row());
}

// The page always has a keyboard, so a key always comes in the end.
int BrowserBackend::next_key(const Screen& screen, const Accepts& accepts)
{
    present(screen);
    const auto size = static_cast<int>(accepts.letters.size());
    const int typing = accepts.typing ? 1 : 0;
    const int key = page_take_key(accepts.letters.data(), size, typing);
    return key >= 0 ? key : page_next_key(accepts.letters.data(), size, typing);
}

void BrowserBackend::pause(int milliseconds) { emscripten_sleep(static_cast<unsigned>(milliseconds)); }

// The page finds the program's page beside itself and opens it with the
// argument list. On success the page is replaced and this never returns; on
// failure the page's reason becomes the errno value whose description the
// error line shows.
int BrowserBackend::start_program(const Screen& screen, const char* name, const char* const* argv)
{
    present(screen);
    static const char* const no_arguments[] = {nullptr};
    switch (page_start_program(name, argv ? argv : no_arguments)) {
    case 1: return ENOENT;
    case 2: return EACCES;
    default: return EIO;
    }
}

bool BrowserBackend::print(const Screen& screen, const char* data, std::size_t size)
{
    present(screen);
    return page_print(data, static_cast<int>(size)) != 0;
}

// The line is already on the screen: the page shows it for at least one
// frame and keeps it for the end screen.
void BrowserBackend::report(const Screen& screen, const char* line)
{
    present(screen);
    page_report(line);
}

// Whether the program's page is there beside this one, as start_program
// would look for it.
bool BrowserBackend::program_available(const Screen& screen, const char* name)
{
    present(screen);
    return page_program_available(name) != 0;
}

int BrowserBackend::run(void (*program)(Console&))
{
    Console console(*this);
    int status = run_program(console, program);
    present(console.screen());
    page_ended(status);
    return status;
}
