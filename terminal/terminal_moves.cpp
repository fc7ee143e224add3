// Choosing cursor moves: every way the terminal offers of getting from one
// cell to another is weighed by the bytes it sends, and the cheapest kept.
#include "terminal/terminal_moves.h"

#include <cstring>

#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

namespace {

// `count` copies of `step` (null when there is no such string or they would
// be longer than any move worth sending).
const char* repeated(const char* step, int count, char (&into)[32])
{
    if (step == nullptr || count <= 0)
        return nullptr;
    std::size_t n = std::strlen(step), size = 0;
    for (int i = 0; i < count; ++i, size += n) {
        if (size + n >= sizeof into)
            return nullptr;
        std::memcpy(into + size, step, n);
    }
    into[size] = '\0';
    return into;
}

// The ways of going along one row from column `from` to `to`, after
// `first` and `then` (leaving the margin, a move to that row).
void consider_along_row(MoveChoice& choice, const Capabilities& caps, const char* first,
                        const char* then, int from, int to)
{
    char buffer[32];
    if (from == to)
        choice.consider({first, then});
    choice.consider({first, then, caps.formatted(Cap::hpa, to)});
    if (to > from) {
        if (to - from == 1)
            choice.consider({first, then, caps[Cap::cuf1]});
        choice.consider({first, then, caps.formatted(Cap::cuf, to - from)});
    } else if (to < from) {
        choice.consider({first, then, repeated(caps[Cap::cub1], from - to, buffer)});
        choice.consider({first, then, caps.formatted(Cap::cub, from - to)});
    }
    if (to == 0)
        choice.consider({first, then, caps[Cap::cr]});
    else
        choice.consider({first, then, caps[Cap::cr], caps.formatted(Cap::cuf, to)});
}

}  // namespace

void MoveChoice::consider(std::initializer_list<const char*> parts)
{
    std::size_t size = 0, cost = 0;
    for (const char* part : parts) {
        if (part == nullptr)
            return;
        for (const char* c = part; *c; ++c, ++size)
            cost += *c == '\n' && line_feed_returns_ ? 2 : 1;
    }
    if (cost >= cost_ || size >= sizeof text_)
        return;
    size = 0;
    for (const char* part : parts)
        for (const char* c = part; *c; ++c)
            text_[size++] = *c;
    text_[size] = '\0';
    cost_ = cost;
}

MoveChoice choose_move(const Capabilities& caps, int from_row, int from_column, int row, int column)
{
    MoveChoice choice(caps.line_feed_returns);
    // From the margin, relative moves start with a carriage return.
    const char* start = "";
    if (from_row >= 0 && from_column == at_margin && caps[Cap::cr]) {
        start = caps[Cap::cr];
        from_column = 0;
    }
    if (from_row == row && from_column >= 0) {
        consider_along_row(choice, caps, start, "", from_column, column);
    } else if (from_row >= 0 && from_column >= 0) {
        // First to the row, then along it.
        const int down = row - from_row;
        char vertical[32];
        consider_along_row(choice, caps, start, caps.formatted(Cap::vpa, row), from_column, column);
        if (down > 0) {
            consider_along_row(choice, caps, start, caps.formatted(Cap::cud, down), from_column,
                               column);
            // Line feeds, where the terminal has them as its move down; when
            // the output modes make them return the carriage too, the row is
            // crossed from its first column, and they need no carriage return
            // to leave the margin.
            const char* feeds = repeated(caps[Cap::cud1], down, vertical);
            if (caps.feeds_return) {
                consider_along_row(choice, caps, "", feeds, 0, column);
            } else {
                consider_along_row(choice, caps, start, feeds, from_column, column);
                // Carriage return first where the line feed keeps the column.
                if (column == 0 && !*start)
                    choice.consider({caps[Cap::cr], feeds});
            }
        } else {
            consider_along_row(choice, caps, start, caps.formatted(Cap::cuu, -down), from_column,
                               column);
            consider_along_row(choice, caps, start, repeated(caps[Cap::cuu1], -down, vertical),
                               from_column, column);
        }
    }
    choice.relative_cost_ = choice.cost();
    // The absolute move last, and only formatted when it could be shorter.
    if (choice.cost() > caps.cup_shortest)
        choice.consider({tiparm(caps[Cap::cup], row, column)});
    return choice;
}
