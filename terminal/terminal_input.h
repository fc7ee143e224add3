#pragma once

#include <array>

#include "terminal/terminal_keys.h"
#include "terminal/terminal_session.h"

// Keys from the terminal (see terminal_input.cpp).
class TerminalInput {
public:
    TerminalInput(Terminal& tty, TerminalSession& session) : tty_(tty), session_(session) {}

    // The next key; -1 when no more input can come. Signals are acted on
    // meanwhile, and a terminal too small waits until it is large enough.
    // `typing`: an answer is being typed, and a paste may be read in bulk.
    int next_key(bool typing);

private:
    void push_keys(const terminal_keys::Keys& keys);
    int pop_key();
    int end_of_input();

    Terminal& tty_;
    TerminalSession& session_;
    terminal_keys::KeyDecoder decoder_;
    // Keys decoded but not yet asked for.
    std::array<int, 16> queue_{};
    int queue_head_ = 0;
    int queue_count_ = 0;
    long long string_deadline_ = -1;  // when the string reply under way is given up
    // A paste read in bulk at an answer prompt, not yet decoded.
    std::array<unsigned char, 256> bytes_{};
    int bytes_at_ = 0;
    int bytes_count_ = 0;
    int burst_ = 0;  // bytes read in a row without a wait
};
