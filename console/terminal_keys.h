#pragma once

#include <cstdint>

// Turns the bytes a terminal sends into the character codes the console
// delivers. Keys that send an escape sequence and have no character on the PC
// keyboard (cursor keys, function keys, Home, mouse reports) are swallowed
// whole, so none of their letters reach a prompt: an up-arrow's "A" or a
// ctrl-arrow's "\e[1;5A" must never choose a Table of Contents entry.
// Alt held with a letter or another printable key (ESC and the character
// within the escape delay) has no character either and is swallowed too.
// Enter sent as CR LF or CR NUL (newline mode, telnet, serial lines) is one
// Enter. No I/O here: the terminal feeds bytes and tells when the delay it
// was asked to wait ran out.
namespace terminal_keys {

// How long to wait for the next byte: after a lone ESC, before it counts as
// the Escape key (short, so Escape and Alt with a key are told apart as they
// are typed); once ESC [ or ESC O has come, for the rest of the sequence
// (long, for bytes that a remote login delivers apart; no key of any screen
// starts with those two).
inline constexpr int escape_delay_ms = 25;
inline constexpr int sequence_delay_ms = 1000;

// The keys produced by one step: none, one or two.
struct Keys {
    int count = 0;
    int key[2] = {0, 0};
};

// Keys of the numeric keypad in application mode (keypad on), sent as SS3
// (ESC O) and a letter. They carry a character and are delivered as it.
struct KeypadKey {
    char final;
    char character;
};

inline constexpr KeypadKey keypad_keys[] = {
    {'M', 13},  // keypad Enter ends a line like Enter
    {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'},
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
    {'X', '='}, {' ', ' '}, {'I', 9},
};

class KeyDecoder {
public:
    // One byte from the terminal.
    Keys feed(std::uint8_t byte)
    {
        // The line feed or NUL some terminals and lines send after the
        // carriage return of Enter.
        bool after_cr = after_cr_;
        after_cr_ = false;
        if (after_cr && state_ == State::ground && (byte == '\n' || byte == 0))
            return {};
        Keys keys = step(byte);
        after_cr_ = byte == '\r' && keys.count > 0 && keys.key[keys.count - 1] == '\r';
        return keys;
    }

    // No further byte came within the delay.
    Keys expire()
    {
        State was = state_;
        state_ = State::ground;
        // ESC alone is the Escape key; a sequence cut short is dropped.
        return was == State::escape ? one(27) : Keys{};
    }

    // Inside a sequence: the terminal should wait only delay_ms() for the
    // next byte and then call expire().
    bool pending() const { return state_ != State::ground; }
    // The wait for the next byte in milliseconds; -1 outside a sequence.
    int delay_ms() const
    {
        return state_ == State::ground ? -1 : state_ == State::escape ? escape_delay_ms : sequence_delay_ms;
    }

private:
    enum class State : std::uint8_t { ground, escape, csi_first, csi, ss3, raw_bytes };

    static Keys one(int a) { return Keys{1, {a, 0}}; }
    static Keys two(int a, int b) { return Keys{2, {a, b}}; }

    Keys step(std::uint8_t byte)
    {
        switch (state_) {
        case State::ground:
            return ground(byte);
        case State::escape:
            // Another ESC: the first was a lone Escape key.
            if (byte == 27)
                return one(27);
            if (byte == '[') {
                state_ = State::csi_first;
                return {};
            }
            if (byte == 'O') {
                state_ = State::ss3;
                return {};
            }
            state_ = State::ground;
            // ESC and a printable character within the escape delay: Alt held
            // with that key, which has no character on the PC keyboard.
            if (byte >= 0x20 && byte <= 0x7e)
                return {};
            // ESC and a control or non-ASCII byte: a lone Escape typed before
            // that key, which keeps its character.
            return two(27, byte);
        case State::csi_first:
            // X10 mouse report: ESC [ M and three raw bytes, any values.
            if (byte == 'M') {
                state_ = State::raw_bytes;
                raw_left_ = 3;
                return {};
            }
            // Linux console F1 to F5: ESC [ [ and one letter.
            if (byte == '[') {
                state_ = State::raw_bytes;
                raw_left_ = 1;
                return {};
            }
            state_ = State::csi;
            return csi(byte);
        case State::csi:
            return csi(byte);
        case State::ss3:
            state_ = State::ground;
            for (const KeypadKey& k : keypad_keys)
                if (k.final == static_cast<char>(byte))
                    return one(static_cast<std::uint8_t>(k.character));
            return {};  // cursor and function keys in application mode
        case State::raw_bytes:
            if (--raw_left_ == 0)
                state_ = State::ground;
            return {};
        }
        return {};
    }

    Keys ground(std::uint8_t byte)
    {
        if (byte == 27) {
            state_ = State::escape;
            return {};
        }
        return one(byte);
    }

    // Parameter and intermediate bytes (0x20 to 0x3F) go on; a final byte
    // (0x40 to 0x7E) ends the sequence, which is dropped. Anything else
    // breaks it off and counts as a key of its own.
    Keys csi(std::uint8_t byte)
    {
        if (byte >= 0x20 && byte <= 0x3f)
            return {};
        state_ = State::ground;
        if (byte >= 0x40 && byte <= 0x7e)
            return {};
        return ground(byte);
    }

    State state_ = State::ground;
    int raw_left_ = 0;
    bool after_cr_ = false;  // the last key delivered was a carriage return
};

}  // namespace terminal_keys
