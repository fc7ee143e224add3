#pragma once

// A terminal with xterm's strings, set by hand, for the drawing's tests.

#include "terminal/terminal_capabilities.h"

namespace test {

// Cursor moves, erases and colours as xterm has them, with back-colour
// erase; `along` false takes away the absolute column and row moves,
// `returns` makes the output modes send a line feed as carriage return and
// line feed.
inline Capabilities xterm_like(bool along, bool returns)
{
    Capabilities caps;
    caps[Cap::cup] = "\x1b[%i%p1%d;%p2%dH";
    caps[Cap::hpa] = along ? "\x1b[%i%p1%dG" : nullptr;
    caps[Cap::vpa] = along ? "\x1b[%i%p1%dd" : nullptr;
    caps[Cap::cuf] = "\x1b[%p1%dC";
    caps[Cap::cuf1] = "\x1b[C";
    caps[Cap::cub] = "\x1b[%p1%dD";
    caps[Cap::cub1] = "\b";
    caps[Cap::cuu] = "\x1b[%p1%dA";
    caps[Cap::cuu1] = "\x1b[A";
    caps[Cap::cud] = "\x1b[%p1%dB";
    caps[Cap::cud1] = "\n";
    caps[Cap::cr] = "\r";
    caps[Cap::clear] = "\x1b[H\x1b[2J";
    caps[Cap::el] = "\x1b[K";
    caps[Cap::ed] = "\x1b[J";
    caps[Cap::ech] = "\x1b[%p1%dX";
    caps[Cap::sgr0] = "\x1b(B\x1b[m";
    caps[Cap::bold] = "\x1b[1m";
    caps[Cap::setaf] = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    caps[Cap::setab] = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    caps.bce = true;
    caps.wraps = caps.wrap_waits = true;
    caps.line_feed_returns = returns;
    caps.colours = 256;
    prepare_capabilities(caps);
    return caps;
}

}  // namespace test
