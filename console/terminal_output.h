#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/screen.h"
#include "console/terminal_session.h"

// A terminfo string, or null where the terminal has none.
const char* terminal_capability(const char* name);
// A parameterised terminfo string that takes numbers only, or null where the
// terminal has none or it would format a parameter as text.
const char* numeric_terminal_capability(const char* name);

// Drawing the screen model on the terminal through its terminfo strings (see
// terminal_output.cpp).
class TerminalOutput {
public:
    TerminalOutput(Terminal& tty, TerminalSession& session) : tty_(tty), session_(session) {}

    // Reads the capabilities of the terminal terminfo has loaded.
    void read_capabilities();
    // A terminfo string into the output buffer, with its padding.
    void out_cap(const char* s);
    void flush_output();
    // The terminal's default attributes.
    void reset_pen();
    // What the terminal shows, its attributes and its cursor are unknown: the
    // next draw starts from a cleared terminal.
    void forget_drawn();
    // Brings the terminal up to date with `screen`.
    void draw(const Screen& screen);
    // Draws the last screen presented again in full.
    void repaint_all();
    // The terminal's own screen as the exit leaves it.
    void leave_screen();

    // The attributes the terminal is writing with: colour numbers as the
    // terminal's colour strings take them, -1 for the terminal's default.
    struct Pen {
        short fg = -1;
        short bg = -1;
        bool bold = false;
        friend bool operator==(const Pen&, const Pen&) = default;
    };

    // What the terminal shows of the grid, so only changed cells are drawn,
    // and what is kept across flushes: the attributes in force and where the
    // cursor is (0-based; -1 when not known; at_margin after writing the
    // last column of a terminal whose margins wait).
    struct Drawn {
        std::array<Cell, Screen::columns * Screen::rows> shown{};
        bool shown_valid = false;
        Pen pen;
        bool pen_known = false;
        int cursor_row = -1;
        int cursor_column = -1;
    };

    // Strings and facts only the drawing uses, beside the shared
    // capabilities.
    struct DrawingTraits {
        const char* cud = nullptr;  // cursor down n
        const char* cuu = nullptr;  // cursor up n
        const char* cuu1 = nullptr;
        const char* el = nullptr;   // erase to the end of the row
        const char* ed = nullptr;   // erase to the end of the screen
        const char* rep = nullptr;  // a character repeated n times
        // Where writing the last column leaves the cursor: at the start of
        // the next row (automatic margins), or at the margin of the same row
        // until the next character (margins that wait); without margins, not
        // known.
        bool wraps = false;
        bool wrap_waits = false;
        std::size_t cup_shortest = 0;  // the length of the absolute move to the top left
        // The output modes send a line feed as carriage return and line
        // feed: it costs two bytes and also goes to the first column. The
        // terminal's move down may be that line feed.
        bool line_feed_returns = false;
        bool feeds_return = false;
    };

    // A parameterised string formatted once, when the terminal is taken
    // over, rather than on every move tried.
    struct Formatted {
        std::array<char, 16> text{};  // empty: none, or longer than any kept
    };
    template <std::size_t N>
    using Table = std::array<Formatted, N>;
    // For each column, row, distance or colour its text, empty where the
    // terminal has none.
    struct Tables {
        Table<Screen::columns> hpa, cuf, cub;  // by column, by distance
        Table<Screen::rows> vpa, cud, cuu;
        Table<Screen::columns + 1> ech;  // by count of cells
        Table<16> setaf, setab;          // by colour number
    };

    // How a draw starts: from what the terminal shows, from a cleared
    // terminal, or with everything from the first column of a row down
    // erased.
    enum class Start { as_shown, clear_all, erase_below };
    struct Plan {
        Start start = Start::as_shown;
        int row = 0;  // erase_below: the first row erased
        Cell blank;   // what the erase leaves
    };

private:
    void out_byte(char c);
    void out_attribute(const char* s);
    Pen pen_for(const Cell& cell) const;
    void work_out_pens();
    const Pen& pen_of(const Cell& cell) const { return pens_[cell.fg & 15][cell.bg & 7]; }
    void set_pen(const Pen& want);
    bool can_write_over(const Screen* screen, int row, int from, int to) const;
    template <class Choice>
    void consider_along_row(Choice& choice, const char* first, const char* then, int from,
                            int to) const;
    void move_cursor(const Screen* screen, int row, int column);
    void advance_cursor(int row, int column, int count);
    void write_cell(const Screen* screen, int row, int column, const Cell& cell);
    int write_run(const Screen* screen, int row, int column, const Cell& cell, int count);
    void clear_terminal();
    void draw_notice();
    bool erases_in_pen() const;
    bool grid_fills_terminal() const;
    void render(const Screen& screen, const Plan& plan);
    std::size_t cost_of(const Screen& screen, const Plan& plan, std::size_t limit);
    Plan cheapest_plan(const Screen& screen);
    void leave_screen_blue();
    void leave_screen_plain();

    Terminal& tty_;
    TerminalSession& session_;

    Drawn drawn_;
    DrawingTraits strings_;
    Tables tables_;
    // The same attributes for every pair of colours, worked out once.
    std::array<std::array<Pen, 8>, 16> pens_{};

    // Everything drawn goes through this buffer and leaves in one write() per
    // flush. While the ways of drawing a screen are weighed, bytes are only
    // counted, as they will leave the terminal's output modes.
    char out_buffer_[16384];
    std::size_t out_size_ = 0;
    bool counting_ = false;
    // While counting: where the count started, and the count at which the
    // way being weighed has lost and need not be drawn to its end.
    std::size_t count_start_ = 0;
    std::size_t count_limit_ = SIZE_MAX;
    // Where the last plain attribute sequence ("ESC [ digits m") ended, so
    // one that follows it at once can be joined to it.
    std::size_t sgr_end_ = SIZE_MAX;
};
