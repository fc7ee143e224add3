#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "terminal/terminal_capabilities.h"

// Choosing cursor moves: of the moves a terminal offers from one cell to
// another (absolute, along the row, down or up then along, carriage return
// and line feeds), the one that costs the fewest bytes. No state and no I/O:
// the same capabilities and cells give the same move.

// The cursor's column while the terminal waits at the right margin to wrap:
// only a carriage return or an absolute move puts it anywhere for sure.
inline constexpr int at_margin = -2;

// The cheapest of the cursor moves offered to it, as the bytes to send.
class MoveChoice {
public:
    explicit MoveChoice(bool line_feed_returns) : line_feed_returns_(line_feed_returns) {}

    // The parts sent one after the other; a missing part rules the move out.
    void consider(std::initializer_list<const char*> parts);
    std::size_t cost() const { return cost_; }
    const char* text() const { return cost_ == SIZE_MAX ? nullptr : text_; }
    // The cost of the cheapest move relative to where the cursor was, before
    // the absolute move was weighed; SIZE_MAX when there was none.
    std::size_t relative_cost() const { return relative_cost_; }

private:
    friend MoveChoice choose_move(const Capabilities&, int, int, int, int);

    bool line_feed_returns_;
    char text_[96] = {};
    std::size_t cost_ = SIZE_MAX;
    std::size_t relative_cost_ = SIZE_MAX;
};

// The cheapest move from (from_row, from_column) to (row, column), 0-based;
// from_row or from_column -1 where the cursor is not known, from_column
// at_margin where it waits at the right margin. text() is null only where no
// move, not even the absolute one, fits the choice.
MoveChoice choose_move(const Capabilities& caps, int from_row, int from_column, int row, int column);
