#pragma once

#include <array>
#include <cstdint>

#include "console/backend.h"
#include "console/screen.h"

class Console;

// The browser back end: the screen is copied into the page's grid, keys come
// from the page's key queue, and the services are the page's own (print
// dialog, navigation to another page). Key waits and pauses give control back
// to the browser meanwhile.
class BrowserBackend final : public Backend {
public:
    // Runs `program` against a console drawn into the page, tells the page
    // when the program has ended and returns its exit status.
    int run(void (*program)(Console&));

    void present(const Screen& screen) override;
    int next_key(const Screen& screen, const Accepts& accepts) override;
    void pause(int milliseconds) override;
    int start_program(const Screen& screen, const char* name, const char* const* argv) override;
    bool print(const Screen& screen, const char* data, std::size_t size) override;
    void report(const Screen& screen, const char* line) override;
    bool program_available(const Screen& screen, const char* name) override;
    void record_result(const Screen& screen, const ExerciseResult& result) override;

    // The most items of one result handed to the page.
    static constexpr std::size_t max_result_items = 32;

    const char* failure_reason(int error) const override;

private:
    // Two bytes a cell, character then colours (text colour in the low four
    // bits, background in the next three), as the page's grid reads them.
    std::array<std::uint8_t, Screen::columns * Screen::rows * 2> cells_{};
    std::uint64_t shown_version_ = ~std::uint64_t{0};
    // A result as the page reads it: eleven fields, then six for each item
    // (record_result lays them out).
    std::array<std::int32_t, 11 + 6 * max_result_items> result_fields_{};

    bool main_menu_failed_ = false;  // the last failed start was the main menu's
};
