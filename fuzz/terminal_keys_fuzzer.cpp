// Runs the terminal's key decoder over any bytes, with the escape delay
// running out wherever the input says: the first byte of the input is a
// marker, and each later byte equal to it stands for the delay running out
// instead of a byte. Checks that every step delivers only the keys its byte
// can give, that bytes outside escape sequences come through unchanged but
// for the line feed or NUL right after the carriage return of Enter, which
// give nothing, and the C1 introducers and eight-bit meta Backspace, which
// may; that the wait asked for is the short one after a lone ESC, the rest
// of the long one after the Escape key it gave, and the long one inside a
// sequence; and that the complete sequences of keys without a character and
// the terminal's string replies deliver nothing.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "terminal/terminal_keys.h"
#include "fuzz/checks.h"

namespace {

using terminal_keys::KeyDecoder;
using terminal_keys::Keys;
using namespace std::string_view_literals;

// Whole sequences that must never reach a prompt: cursor, editing and
// function keys in both cursor modes, modified keys, the Linux console's F1,
// mouse reports, bracketed-paste marks, a terminal's answers to queries
// (string replies too, with 7- and 8-bit introducers and terminators), and
// Alt held with a letter, a digit, a blank or Backspace. The 8-bit ones come
// after an ESC, so no UTF-8 character is under way.
constexpr std::string_view swallowed[] = {
    "\x1b[A",      "\x1b" "OA",    "\x1b[H",      "\x1b" "OH",        "\x1b[1~",  "\x1b[4~",
    "\x1b" "OP",   "\x1b[15~",     "\x1b[24~",    "\x1b[1;5A",        "\x1b[1;2H", "\x1b[[A",
    "\x1b[M !!",   "\x1b[M\xff\x00\x1b"sv, "\x1b[<0;10;5M", "\x1b[200~", "\x1b[201~", "\x1b[?1;2c",
    "\x1b" "a",    "\x1bH",        "\x1bI",       "\x1bN",            "\x1b" "1", "\x1b ",
    "\x1b~",       "\x1b" "O~",       "\x1b\x7f",   "\x1b\b",
    "\x1b]11;rgb:0000/0000/aaaa\x07", "\x1b]4;1;rgb:aa/00/00\x1b\\", "\x1bP1+r636f\x1b\\",
    "\x1b_G;OK\x1b\\", "\x1b^p\x07",  "\x1bXs\x1b\\", "\x9b" "A",   "\x9b" "1;5D",
    "\x9d" "0;t\x9c", "\x90q\x07",  "\x9f" "a\x9c", "\x88",    "\xff",
};

// Bytes that may give nothing outside a sequence: the 8-bit introducers of
// CSI and of the string replies, and eight-bit meta Backspace.
bool is_c1_swallowed(std::uint8_t byte)
{
    return byte == 0x9b || byte == 0x90 || byte == 0x98 || byte == 0x9d || byte == 0x9e ||
           byte == 0x9f || byte == 0x88 || byte == 0xff;
}

bool is_keypad_character(int key)
{
    for (const terminal_keys::KeypadKey& k : terminal_keys::keypad_keys)
        if (static_cast<unsigned char>(k.character) == key)
            return true;
    return false;
}

void check_codes(const Keys& keys)
{
    fuzz::check(keys.count >= 0 && keys.count <= 2, "key count", keys.count);
    for (int i = 0; i < keys.count; ++i)
        fuzz::check(keys.key[i] >= 0 && keys.key[i] <= 255, "key code", keys.key[i]);
}

// The keys one byte may give: itself; a lone Escape and itself; a lone
// Escape before a second ESC; or the character of a keypad key. After a
// carriage return, a line feed or NUL gives nothing. Right after the delay
// gave the Escape key, any byte but `[` and `O` is itself.
void check_step(std::uint8_t byte, bool was_pending, bool after_escape_key, bool after_cr,
                const Keys& keys)
{
    check_codes(keys);
    if (!was_pending && after_cr && (byte == '\n' || byte == 0)) {
        fuzz::check(keys.count == 0, "line feed or NUL after CR gave a key", byte, keys.key[0]);
        return;
    }
    if ((!was_pending || after_escape_key) && byte != 27 &&
        !(after_escape_key && (byte == '[' || byte == 'O'))) {
        fuzz::check((keys.count == 1 && keys.key[0] == byte) || (keys.count == 0 && is_c1_swallowed(byte)),
                    "byte outside a sequence changed", byte, keys.count);
        return;
    }
    if (keys.count == 2)
        fuzz::check(keys.key[0] == 27 && keys.key[1] == byte && (byte < 0x20 || byte > 0x7e) &&
                        byte != 0x7f && byte != 8,
                    "two keys from one byte", keys.key[0], keys.key[1]);
    // One key: a control or non-ASCII byte that breaks a sequence off comes
    // through as itself.
    if (keys.count == 1)
        fuzz::check(keys.key[0] == 27 ? byte == 27
                                      : is_keypad_character(keys.key[0]) ||
                                            (keys.key[0] == byte && (byte < 0x20 || byte > 0x7e)),
                    "key a sequence cannot give", byte, keys.key[0]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t marker = data[0];
    KeyDecoder decoder;
    std::size_t bytes_fed = 0, keys_out = 0, same = 0, after_cr_swallowed = 0;
    bool any_escape = false, any_eight_bit = false;
    bool after_cr = false;          // the last key delivered came from a CR byte
    bool after_escape_key = false;  // the last step was a delay that gave the Escape key
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == marker) {
            Keys keys = decoder.expire();
            check_codes(keys);
            fuzz::check(keys.count <= 1 && (keys.count == 0 || keys.key[0] == 27), "delay gave keys",
                        keys.count, keys.key[0]);
            after_escape_key = keys.count == 1;
            fuzz::check(decoder.pending() == after_escape_key &&
                            (!after_escape_key || decoder.delay_ms() == terminal_keys::sequence_delay_ms -
                                                                            terminal_keys::escape_delay_ms),
                        "inside a sequence after the delay", decoder.delay_ms());
            keys_out += static_cast<std::size_t>(keys.count);
            continue;
        }
        const std::uint8_t byte = data[i];
        any_escape = any_escape || byte == 27;
        any_eight_bit = any_eight_bit || byte >= 0x80;
        const bool was_pending = decoder.pending();
        Keys keys = decoder.feed(byte);
        check_step(byte, was_pending, after_escape_key, after_cr, keys);
        after_escape_key = false;
        if (!was_pending && after_cr && (byte == '\n' || byte == 0))
            ++after_cr_swallowed;
        after_cr = byte == '\r' && keys.count > 0 && keys.key[keys.count - 1] == '\r';
        const int delay = decoder.delay_ms();
        fuzz::check(delay == -1 || delay == terminal_keys::escape_delay_ms ||
                        delay == terminal_keys::sequence_delay_ms ||
                        delay == terminal_keys::sequence_delay_ms - terminal_keys::escape_delay_ms,
                    "wait of no kind", delay);
        fuzz::check((delay >= 0) == decoder.pending(), "wait outside a sequence", delay);
        if (keys.count == 1 && keys.key[0] == byte)
            ++same;
        ++bytes_fed;
        keys_out += static_cast<std::size_t>(keys.count);
    }
    while (decoder.pending()) {
        Keys last = decoder.expire();
        check_codes(last);
        keys_out += static_cast<std::size_t>(last.count);
    }
    fuzz::check(keys_out <= bytes_fed, "more keys than bytes", static_cast<long>(keys_out),
                static_cast<long>(bytes_fed));
    if (!any_escape && !any_eight_bit)
        fuzz::check(same + after_cr_swallowed == bytes_fed && keys_out + after_cr_swallowed == bytes_fed,
                    "input without ESC changed");

    // From a quiet decoder every listed sequence gives nothing and leaves the
    // decoder ready for the next key.
    for (std::string_view sequence : swallowed) {
        for (char c : sequence) {
            Keys keys = decoder.feed(static_cast<std::uint8_t>(c));
            fuzz::check(keys.count == 0, "a listed sequence gave a key", static_cast<unsigned char>(c),
                        keys.key[0]);
        }
        fuzz::check(!decoder.pending(), "a listed sequence left the decoder waiting");
    }
    Keys after = decoder.feed('x');
    fuzz::check(after.count == 1 && after.key[0] == 'x', "key after the listed sequences");
    return 0;
}
