// Weighing the ways to draw a screen: trial draws of each way that could win
// into counting sinks, cut short once they cost more than the best so far.
#include "terminal/terminal_plan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The bytes drawing `screen` by `plan` would send, counted, not sent; at
// least `limit` when it would send that many or more.
std::size_t cost_of(const DrawState& state, const Capabilities& caps, int rows, int columns,
                    const Screen& screen, const OutputBuffer& buffer, const Plan& plan,
                    std::size_t limit)
{
    DrawState trial = state;
    CountingSink counter(buffer, caps.line_feed_returns, limit);
    Painter<CountingSink> painter(trial, caps, rows, columns, counter);
    painter.render(screen, plan);
    // A typed character is echoed next in the colours of the cell under the
    // cursor: a way that leaves the attributes right for it saves them then.
    painter.set_pen(caps.pen_of(screen.cell(screen.cursor_column(), screen.cursor_row())));
    return counter.count();
}

// The two blanks that most cells of `screen` from `row` down hold (the
// second one only when there is another).
struct CommonBlanks {
    std::array<Cell, 2> blank;
    int kinds = 0;
};

CommonBlanks commonest_blanks(const Screen& screen, int row)
{
    std::array<std::array<int, 8>, 16> count{};
    CommonBlanks found;
    for (int r = row + 1; r <= Screen::rows; ++r)
        for (int c = 1; c <= Screen::columns; ++c) {
            const Cell& cell = screen.cell(c, r);
            if (cell.ch == ' ')
                ++count[cell.fg & 15][cell.bg & 7];
        }
    std::array<int, 2> most{0, 0};
    for (int fg = 0; fg < 16; ++fg)
        for (int bg = 0; bg < 8; ++bg) {
            const int n = count[fg][bg];
            Cell blank;
            blank.fg = static_cast<std::uint8_t>(fg);
            blank.bg = static_cast<std::uint8_t>(bg);
            if (n > most[0]) {
                most = {n, most[0]};
                found.blank = {blank, found.blank[0]};
            } else if (n > most[1]) {
                most[1] = n;
                found.blank[1] = blank;
            }
        }
    found.kinds = most[1] > 0 ? 2 : most[0] > 0 ? 1 : 0;
    if (found.kinds == 0)
        found.kinds = 1;  // no blank at all: any erase will do
    return found;
}

}  // namespace

// A way is only tried when it could beat the best so far, which it cannot
// when the cells it must write at least (those not blank) cost as much.
Plan cheapest_plan(const DrawState& state, const Capabilities& caps, int rows, int columns,
                   const Screen& screen, const OutputBuffer& buffer)
{
    const bool can_erase_all = erases_in_pen(caps) && grid_fills_terminal(rows, columns);
    const bool can_clear = can_erase_all && caps[Cap::clear];
    if (!state.shown_valid && !can_clear)
        return {};
    Plan best;
    if (state.shown_valid && !can_erase_all)
        return best;  // nothing to weigh it against
    // Drawing only the changes costs at most a move, the attributes and the
    // character for each changed cell; an erase must be followed by every
    // cell that is not blank: when it cannot win, it is not tried.
    std::size_t changed = 0, not_blank_below[Screen::rows + 1] = {};
    int first_changed = Screen::rows;
    for (int row = Screen::rows - 1; row >= 0; --row) {
        not_blank_below[row] = not_blank_below[row + 1];
        for (int column = 0; column < Screen::columns; ++column) {
            const Cell& cell = screen.cell(column + 1, row + 1);
            not_blank_below[row] += cell.ch != ' ';
            if (state.shown_valid && !(state.shown[row * Screen::columns + column] == cell)) {
                ++changed;
                first_changed = row;
            }
        }
    }
    constexpr std::size_t most_per_cell = 48;
    const std::size_t changes_at_most =
        state.shown_valid ? changed * most_per_cell + most_per_cell : SIZE_MAX;
    std::size_t best_cost = SIZE_MAX;
    auto cost = [&](const Plan& plan, std::size_t limit) {
        return cost_of(state, caps, rows, columns, screen, buffer, plan, limit);
    };
    // Tried with what it must write at least, against the best so far (and
    // the most drawing the changes can cost); a try stops once it has lost.
    auto weigh = [&](const Plan& plan, std::size_t at_least) {
        if (at_least >= std::min(best_cost, changes_at_most))
            return;
        const std::size_t weighed = cost(plan, best_cost);
        if (weighed < best_cost) {
            best = plan;
            best_cost = weighed;
        }
    };
    auto weigh_erase = [&](Start start, int row, const char* erase) {
        const std::size_t at_least = not_blank_below[row] + std::strlen(erase);
        if (at_least >= changes_at_most)
            return;
        const CommonBlanks common = commonest_blanks(screen, row);
        for (int k = 0; k < common.kinds; ++k)
            weigh(Plan{start, row, common.blank[k]}, at_least);
    };
    if (can_clear)
        weigh_erase(Start::clear_all, 0, caps[Cap::clear]);
    if (can_erase_all && caps[Cap::ed] && first_changed > 0 && first_changed < Screen::rows)
        weigh_erase(Start::erase_below, first_changed, caps[Cap::ed]);
    // Drawing the changes is tried last, so it stops early where an erase
    // does better; when nothing else was tried it needs no try.
    if (state.shown_valid && best_cost != SIZE_MAX) {
        const Plan changes;
        if (cost(changes, best_cost) < best_cost)
            best = changes;
    }
    return best;
}
