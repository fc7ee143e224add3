/*
 * Runs ncurses on the slave side of a pseudo-terminal and collects what it writes from the master
 * side. A draw puts a whole grid into stdscr, refreshes once and reads up to a marker written
 * after the refresh. The bytes ahead of the marker are the cost of the change, and they also feed
 * a libvterm screen from which the shown grid is read back. Both ncurses and the emulator keep
 * their state between draws, so a count is the cost of going from the previous grid to this one,
 * and the order of draws matters.
 */
#include "bench/curses_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <vterm.h>

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include <curses.h>

#include "terminal/terminal_capabilities.h"
#include "tests/e2e/vterm_colour.h"

namespace bench {

namespace {

// Written on the terminal after each refresh, so the reader knows where
// ncurses' bytes for the change end.
constexpr std::string_view marker = "\x01\x02" "end of refresh" "\x02\x01";

// PC palette order to the terminal's ANSI order, and back.
constexpr int ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

CursesPeer::CursesPeer(const std::string& term)
{
    winsize ws{};
    ws.ws_col = Grid::columns;
    ws.ws_row = Grid::rows;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0)
        throw std::runtime_error("openpty failed");
    // With a non-blocking master, read_to_marker can read until nothing is left and then go back
    // to poll.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    // The size comes from the terminal, not from the caller's environment.
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    // Each stream owns a duplicate of the slave, so closing it leaves slave_ open for the marker.
    FILE* out = fdopen(dup(slave_), "w");
    FILE* in = fdopen(dup(slave_), "r");
    out_ = out;
    in_ = in;
    curses_ = newterm(term.c_str(), out, in);
    if (curses_ == nullptr)
        throw std::runtime_error("ncurses does not know the terminal type " + term);
    set_term(curses_);
    raw();
    noecho();
    nonl();
    // Stops ncurses from looking for typed input during a refresh and cutting the update short.
    typeahead(-1);
    start_color();
    // COLORS has its value only once start_color has run.
    sixteen_ = COLORS >= 16;

    vt_ = vterm_new(Grid::rows, Grid::columns);
    vterm_set_utf8(vt_, 1);
    vt_screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(vt_screen_, 1);
}

CursesPeer::~CursesPeer()
{
    // endwin writes to the current screen's stream, so it comes before the streams are closed.
    if (curses_) {
        set_term(curses_);
        endwin();
        delscreen(curses_);
    }
    if (out_)
        std::fclose(static_cast<FILE*>(out_));
    if (in_)
        std::fclose(static_cast<FILE*>(in_));
    close(slave_);
    close(master_);
    if (vt_)
        vterm_free(vt_);
}

int CursesPeer::pair_of(int fg, int bg)
{
    // Zero means no pair yet, as curses keeps pair 0 for itself; a pair is set up on first use and
    // then kept.
    int& pair = pairs_[fg][bg];
    if (pair == 0) {
        if (next_pair_ >= COLOR_PAIRS)
            throw std::runtime_error("ncurses ran out of colour pairs");
        pair = next_pair_++;
        const bool bright = fg >= 8;
        // With 256 or direct colours, the palette's own values, as the back
        // end sends them.
        auto direct = [](const Rgb& rgb) { return rgb.r << 16 | rgb.g << 8 | rgb.b; };
        // Foreground 12 shows the last case: ansi_of_pc[4] is 1, and with 16 colours 8 is added to
        // give 9. With 8 colours it stays 1 and draw adds A_BOLD.
        if (COLORS >= 0x1000000)
            init_extended_pair(pair, direct(pc_palette[fg]), direct(pc_palette[bg & 7]));
        else if (COLORS >= 256)
            init_pair(static_cast<short>(pair), static_cast<short>(nearest_256_colour(pc_palette[fg])),
                      static_cast<short>(nearest_256_colour(pc_palette[bg & 7])));
        else
            init_pair(static_cast<short>(pair),
                      static_cast<short>(ansi_of_pc[fg & 7] + (bright && sixteen_ ? 8 : 0)),
                      static_cast<short>(ansi_of_pc[bg & 7]));
    }
    return pair;
}

long CursesPeer::draw(const Grid& grid, std::string* bytes)
{
    set_term(curses_);
    for (int row = 1; row <= Grid::rows; ++row)
        for (int column = 1; column <= Grid::columns; ++column) {
            const GridCell& c = grid.at(column, row);
            // The default colour, -1, becomes palette 7 on 0, since a pair needs real indexes into
            // pairs_.
            const int fg = c.fg < 0 ? 7 : c.fg, bg = c.bg < 0 ? 0 : c.bg & 7;
            chtype attributes = COLOR_PAIR(pair_of(fg, bg));
            if (fg >= 8 && !sixteen_)
                attributes |= A_BOLD;
            // The bottom right cell is stored although the cursor cannot
            // move past it, which ncurses reports as an error.
            mvwaddch(stdscr, row - 1, column - 1, static_cast<unsigned char>(c.ch) | attributes);
        }
    wmove(stdscr, grid.cursor_row - 1, grid.cursor_column - 1);
    wrefresh(stdscr);
    // Anything still buffered must leave before the marker, which goes straight to slave_ and not
    // through this stream.
    std::fflush(static_cast<FILE*>(out_));
    const std::string wrote = read_to_marker();
    vterm_input_write(vt_, wrote.data(), wrote.size());
    vterm_screen_flush_damage(vt_screen_);
    if (bytes)
        *bytes = wrote;
    return static_cast<long>(wrote.size());
}

std::string CursesPeer::read_to_marker()
{
    if (write(slave_, marker.data(), marker.size()) != static_cast<ssize_t>(marker.size()))
        throw std::runtime_error("cannot write to the peer's terminal");
    std::string got;
    for (;;) {
        pollfd fd{master_, POLLIN, 0};
        // The five seconds apply to each wait for more output, not to the whole read.
        if (poll(&fd, 1, 5000) <= 0)
            throw std::runtime_error("ncurses' output did not arrive");
        char buffer[8192];
        for (;;) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        // The marker may arrive split over two reads; the test then fails and the outer loop polls
        // for the rest.
        if (got.size() >= marker.size() &&
            std::string_view(got).substr(got.size() - marker.size()) == marker) {
            got.resize(got.size() - marker.size());
            return got;
        }
    }
}

Grid CursesPeer::shown() const
{
    Grid g;
    for (int row = 1; row <= Grid::rows; ++row)
        for (int column = 1; column <= Grid::columns; ++column) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(vt_screen_, VTermPos{row - 1, column - 1}, &cell);
            const uint32_t ch = cell.chars[0];
            GridCell& c = g.at(column, row);
            // An empty cell reads as a blank and a character past ASCII as '?', as grid_of does
            // for the model.
            c.ch = ch == 0 ? ' ' : ch < 128 ? static_cast<char>(ch) : '?';
            c.fg = e2e::pc_colour(cell.fg, true, cell.attrs.bold);
            c.bg = e2e::pc_colour(cell.bg, false, false);
        }
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    g.cursor_column = pos.col + 1;
    g.cursor_row = pos.row + 1;
    return g;
}

}  // namespace bench
