#pragma once

#include <cstdint>

#include "terminal/terminal_draw.h"
#include "terminal/terminal_sink.h"
#include "terminal/terminal_state.h"

// What the terminal shows and the buffer that goes to it (see
// terminal_output.cpp). Each flush leaves through `path`.
class TerminalOutput {
public:
    TerminalOutput(Terminal& tty, OutputBuffer::Path path) : tty_(tty), buffer_(path) {}

    // Brings a terminal large enough for the grid up to date with `screen`.
    void draw(const Screen& screen);
    void flush() { buffer_.flush(); }

    DrawState& state() { return drawn_; }
    OutputBuffer& buffer() { return buffer_; }
    // Draws straight into the buffer, for what is not the grid.
    Painter<OutputBuffer> painter()
    {
        return Painter<OutputBuffer>(drawn_, tty_.caps, tty_.rows, tty_.columns, buffer_);
    }

private:
    Terminal& tty_;
    DrawState drawn_;
    OutputBuffer buffer_;
    // The screen and its version last drawn: a key that changes nothing
    // (refused at a prompt, a paste's thousands of them) costs no weighing.
    const Screen* drawn_screen_ = nullptr;
    std::uint64_t drawn_version_ = 0;
};
