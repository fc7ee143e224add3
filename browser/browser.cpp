// The browser back end. The page's side of every call is in
// web/site/tutorial.js; this is the only file that talks to it. The services
// that wait (the look-up of another page, the print dialog, the error line)
// bring the page's grid up to date first, as the key reads and pauses do.
#include "browser/browser.h"

#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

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

// `fields` as record_result lays them out. Texts are read as the grid shows
// them: printable ASCII as it is, every other byte a blank.
EM_JS(void, page_result, (const std::int32_t* fields, int count), {
    const at = (i) => HEAP32[(fields >> 2) + i];
    const text = (i) => {
        const start = HEAPU32[(fields >> 2) + i];
        let shown = "";
        for (let k = 0; k < at(i + 1); ++k) {
            const ch = HEAPU8[start + k];
            shown += ch >= 32 && ch < 127 ? String.fromCharCode(ch) : " ";
        }
        return shown;
    };
    const scored = at(6) !== 0;
    const answers = [];
    for (let k = 0; k < count; ++k) {
        const f = 11 + 6 * k;
        answers.push({item: at(f), expected: text(f + 1), typed: text(f + 3), right: at(f + 5) !== 0});
    }
    tutorial.result({chapter: text(0), id: text(2), title: text(4), scored: scored, items: at(7),
                     right: scored ? at(8) : null, missed: scored ? at(9) : null, answers: answers});
});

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
    main_menu_failed_ = std::strcmp(name, "KAV.EXE") == 0;
    switch (page_start_program(name, argv ? argv : no_arguments)) {
    case 1: return ENOENT;
    case 2: return EACCES;
    default: return EIO;
    }
}

// A page neither found missing nor refused: the server could not be reached
// or gave no page. The system's "I/O error" would tell a student nothing.
const char* BrowserBackend::failure_reason(int error) const
{
    if (error != EIO)
        return Backend::failure_reason(error);
    return main_menu_failed_ ? "the main menu page could not be reached"
                             : "the page could not be reached";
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

// The page keeps the result (its record on the device, and the school's
// system where one launched it) before the score screen is shown.
void BrowserBackend::record_result(const Screen&, const ExerciseResult& result)
{
    std::size_t n = 0;
    auto put = [this, &n](std::int32_t value) { result_fields_[n++] = value; };
    auto put_text = [&put](std::string_view text) {
        put(static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(text.data())));
        put(static_cast<std::int32_t>(text.size()));
    };
    std::size_t count = std::min(result.answers.size(), max_result_items);
    put_text(result.chapter);
    put_text(result.id);
    put_text(result.title);
    put(result.scored ? 1 : 0);
    put(result.items);
    put(result.right);
    put(result.missed);
    put(static_cast<std::int32_t>(count));
    for (const ItemResult& item : result.answers.first(count)) {
        put(item.item);
        put_text(item.expected);
        put_text(item.typed);
        put(item.right ? 1 : 0);
    }
    page_result(result_fields_.data(), static_cast<int>(count));
}

int BrowserBackend::run(void (*program)(Console&))
{
    Console console(*this);
    int status = run_program(console, program);
    present(console.screen());
    page_ended(status);
    return status;
}
