#pragma once

#include <cstdint>

// Turns the bytes a terminal sends into the character codes the console
// delivers. Keys that send an escape sequence and have no character on the PC
// keyboard (cursor keys, function keys, Home, mouse reports) are swallowed
// whole, so none of their letters reach a prompt: an up-arrow's "A" or a
// ctrl-arrow's "\e[1;5A" must never choose a Table of Contents entry.
// Alt held with a key (ESC and the key within the escape delay, or xterm's
// eight-bit meta Backspace) has no character either and is swallowed too.
// The strings a terminal sends in reply to a query (OSC, DCS, APC, PM and
// SOS, with their 7- or 8-bit introducers) are swallowed whole, up to their
// terminator or a bound. Enter sent as CR LF or CR NUL (newline mode, telnet,
// serial lines) is one Enter. No I/O here: the terminal feeds bytes and tells
// when the delay it was asked to wait ran out.
namespace terminal_keys {

// How long to wait for the next byte: after a lone ESC, before it counts as
// the Escape key (short, so Escape and Alt with a key are told apart as they
// are typed); once ESC [ or ESC O has come, for the rest of the sequence
// (long, for bytes that a remote login delivers apart; no key of any screen
// starts with those two). A `[` or `O` that comes after the Escape key was
// delivered but within the long wait of its ESC still begins a sequence, so
// a link that splits an arrow after its ESC delivers no letter.
inline constexpr int escape_delay_ms = 25;
inline constexpr int sequence_delay_ms = 1000;
// The most of a terminal's string reply swallowed; the input also gives up
// on one after sequence_delay_ms from its introducer. Bytes after either are
// keys again, so a stray introducer cannot hold the typing back for long.
inline constexpr int string_limit = 4096;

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
        // ESC alone is the Escape key, and the rest of the long wait is
        // watched for a `[` or `O` a slow link held back; a sequence or a
        // string cut short is dropped.
        if (was == State::escape) {
            state_ = State::escape_delivered;
            return one(27);
        }
        return {};
    }

    // Inside a sequence: the terminal should wait only delay_ms() for the
    // next byte and then call expire().
    bool pending() const { return state_ != State::ground; }
    // Inside a terminal's string reply, which the terminal also bounds in time.
    bool in_string() const { return state_ == State::string || state_ == State::string_escape; }
    // The wait for the next byte in milliseconds; -1 outside a sequence.
    int delay_ms() const
    {
        switch (state_) {
        case State::ground:
            return -1;
        case State::escape:
            return escape_delay_ms;
        case State::escape_delivered:
            return sequence_delay_ms - escape_delay_ms;
        default:
            return sequence_delay_ms;
        }
    }

private:
    enum class State : std::uint8_t {
        ground,
        escape,
        escape_delivered,  // a lone ESC given as the Escape key, within its long wait
        csi_first,
        csi,
        ss3,
        raw_bytes,
        string,         // a terminal's string reply
        string_escape,  // ESC inside it: ST, or the start of something else
    };

    static Keys one(int a) { return Keys{1, {a, 0}}; }
    // The continuation bytes a UTF-8 character that starts with `byte` has.
    static int continuations_after(std::uint8_t byte)
    {
        if (byte >= 0xc2 && byte <= 0xdf)
            return 1;
        if (byte >= 0xe0 && byte <= 0xef)
            return 2;
        return byte >= 0xf0 && byte <= 0xf4 ? 3 : 0;
    }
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
            if (opens_sequence(byte))
                return {};
            if (byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X')
                return start_string();
            state_ = State::ground;
            // ESC and a printable character, Backspace or DEL within the
            // escape delay: Alt held with that key, which has no character
            // on the PC keyboard.
            if ((byte >= 0x20 && byte <= 0x7e) || byte == 0x7f || byte == 8)
                return {};
            // ESC and another control or a non-ASCII byte: a lone Escape
            // typed before that key, which keeps its character.
            return two(27, byte);
        case State::escape_delivered:
            state_ = State::ground;
            return opens_sequence(byte) ? Keys{} : ground(byte);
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
        case State::string:
            return in_string_reply(byte);
        case State::string_escape:
            // ESC \ ends the string; ESC and anything else begins a new
            // sequence, the string being cut short.
            if (byte == '\\') {
                state_ = State::ground;
                return {};
            }
            state_ = State::escape;
            return step(byte);
        }
        return {};
    }

    // After ESC: `[` begins a control sequence, `O` a key in application mode.
    bool opens_sequence(std::uint8_t byte)
    {
        if (byte == '[')
            state_ = State::csi_first;
        else if (byte == 'O')
            state_ = State::ss3;
        return byte == '[' || byte == 'O';
    }

    Keys ground(std::uint8_t byte)
    {
        if (byte == 27) {
            utf8_left_ = 0;
            state_ = State::escape;
            return {};
        }
        // Inside a UTF-8 character, bytes 0x80 to 0xBF are its own and no C1
        // controls.
        if (utf8_left_ > 0 && byte >= 0x80 && byte <= 0xbf) {
            --utf8_left_;
            return one(byte);
        }
        utf8_left_ = continuations_after(byte);
        switch (byte) {
        case 0x9b:  // CSI in eight bits
            state_ = State::csi_first;
            return {};
        case 0x90:  // DCS
        case 0x98:  // SOS
        case 0x9d:  // OSC
        case 0x9e:  // PM
        case 0x9f:  // APC
            return start_string();
        case 0x88:  // Alt with ctrl-H and Alt with Backspace as xterm's
        case 0xff:  // eight-bit meta sends them
            return {};
        default:
            return one(byte);
        }
    }

    Keys start_string()
    {
        state_ = State::string;
        string_bytes_ = 0;
        utf8_left_ = 0;
        return {};
    }

    // A byte of a terminal's string reply: BEL or ST (ESC \, or 0x9c outside
    // a UTF-8 character) ends it, and so does the bound.
    Keys in_string_reply(std::uint8_t byte)
    {
        const bool continues_character = utf8_left_ > 0 && byte >= 0x80 && byte <= 0xbf;
        utf8_left_ = continues_character ? utf8_left_ - 1 : continuations_after(byte);
        if (byte == 7 || (byte == 0x9c && !continues_character) || ++string_bytes_ >= string_limit) {
            utf8_left_ = 0;
            state_ = State::ground;
        } else if (byte == 27) {
            state_ = State::string_escape;
        }
        return {};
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
    int utf8_left_ = 0;     // continuation bytes the UTF-8 character under way still has
    int string_bytes_ = 0;  // of the string reply under way
    bool after_cr_ = false;  // the last key delivered was a carriage return
};

}  // namespace terminal_keys
