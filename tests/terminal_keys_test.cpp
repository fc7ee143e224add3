#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/terminal_keys.h"

namespace {

using namespace std::string_view_literals;

// Feeds `bytes` to a fresh decoder; with `then_quiet` the delays run out
// after the last byte. Returns every key delivered.
std::vector<int> decode(std::string_view bytes, bool then_quiet)
{
    terminal_keys::KeyDecoder decoder;
    std::vector<int> keys;
    auto take = [&](const terminal_keys::Keys& k) {
        for (int i = 0; i < k.count; ++i)
            keys.push_back(k.key[i]);
    };
    for (char c : bytes)
        take(decoder.feed(static_cast<std::uint8_t>(c)));
    while (then_quiet && decoder.pending())
        take(decoder.expire());
    EXPECT_FALSE(then_quiet && decoder.pending());
    return keys;
}

struct Case {
    const char* what;
    std::string_view bytes;
    bool then_quiet;
    std::vector<int> keys;
};

TEST(KeyDecoder, DeliversCharactersAndSwallowsKeysWithout)
{
    const Case cases[] = {
        {"letters and controls as they are", "aZ\x03\r\x7f", false, {'a', 'Z', 3, 13, 127}},
        {"up-arrow, normal cursor mode", "\x1b[Ax", false, {'x'}},
        {"up-arrow, application mode", "\x1bOAx", false, {'x'}},
        {"Home in both modes", "\x1b[H\x1bOH\x1b[1~", false, {}},
        {"F1 and F5", "\x1bOP\x1b[15~", false, {}},
        {"ctrl-arrow and shift-Home", "\x1b[1;5A\x1b[1;2H", false, {}},
        {"linux console F1", "\x1b[[Ab", false, {'b'}},
        {"mouse report with raw bytes", "\x1b[M !!c", false, {'c'}},
        {"keypad digits and Enter", "\x1bOq\x1bOM", false, {'1', 13}},
        {"Escape alone once the delay runs out", "\x1b", true, {27}},
        {"Alt with a letter, a digit, a blank", "\x1bn\x1bH\x1b" "1\x1b ", false, {}},
        {"Alt with a letter, then the letter alone", "\x1bii", false, {'i'}},
        {"Escape then Enter keeps the key", "\x1b\r", false, {27, 13}},
        {"Alt with Backspace, DEL or ctrl-H, erases nothing", "\x1b\x7f\x1b\ba", false, {'a'}},
        {"eight-bit meta Backspace", "\x88\xff" "a", false, {'a'}},
        {"Escape twice, then an arrow", "\x1b\x1b[A", false, {27}},
        {"sequence cut short is dropped", "\x1b[1;", true, {}},
        {"control byte breaks a sequence off", "\x1b[1\x03", false, {3}},
        {"Enter as CR LF and as CR NUL", "a\r\nb\r\0c"sv, false, {'a', 13, 'b', 13, 'c'}},
        {"line feed and NUL alone stay keys", "\n\0\n"sv, false, {10, 0, 10}},
        {"only the first line feed after CR", "\r\n\n\r\r\n", false, {13, 10, 13, 13}},
        {"Escape then Enter as CR LF", "\x1b\r\n", false, {27, 13}},
        {"keypad Enter keeps a line feed after it", "\x1bOM\n", false, {13, 10}},
        // A terminal's string replies, whole, with either terminator.
        {"colour reply ended by BEL", "\x1b]11;rgb:0000/0000/aaaa\x07" "a", false, {'a'}},
        {"colour reply ended by ESC \\", "\x1b]4;1;rgb:aa/00/00\x1b\\a", false, {'a'}},
        {"capability reply, DCS", "\x1bP1+r636f6c6f7273=323536\x1b\\a", false, {'a'}},
        {"APC, PM and SOS", "\x1b_Gi=1;OK\x1b\\\x1b^pm\x07\x1bXsos\x1b\\a", false, {'a'}},
        {"eight-bit introducers and ST", "\x9d" "0;title\x9c\x90q\x9c\x9f" "z\x07" "a", false, {'a'}},
        {"UTF-8 in a string: its 0x9c is no ST", "\x1b]2;\xc5\x9c" "A\x07" "a", false, {'a'}},
        {"ESC and another byte cut a string short", "\x1b]2;t\x1b[Aa", false, {'a'}},
        {"string cut short by the delay", "\x1b]11;rgb", true, {}},
        {"8-bit CSI arrow and function key", "\x9b" "A\x9b" "15~a", false, {'a'}},
        // UTF-8 characters keep their bytes, C1 values among them.
        {"UTF-8 with C1-valued continuations", "\xc4\x9b\xc5\x9d" "A", false, {0xc4, 0x9b, 0xc5, 0x9d, 'A'}},
        {"a lone continuation byte is C1", "\xc4\x9b\x9b" "A", false, {0xc4, 0x9b}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.bytes, c.then_quiet), c.keys) << c.what;
}

// A lone ESC is the Escape key once the short delay runs out. What follows
// within the long wait is a key of its own, but a `[` or `O` that a slow
// link held back still begins the sequence; after the long wait too, `[` is
// a key.
TEST(KeyDecoder, LoneEscapeThenAKeyAfterTheDelay)
{
    const std::vector<int> escape_only = {27};
    const std::pair<std::string_view, std::vector<int>> cases[] = {
        {"n", {'n'}},
        {"[A", {}},
        {"OA", {}},
        {"[1;5Ax", {'x'}},
        {"\x7f", {127}},
    };
    for (const auto& [later, keys] : cases) {
        terminal_keys::KeyDecoder decoder;
        EXPECT_EQ(decoder.feed(27).count, 0);
        const terminal_keys::Keys escape = decoder.expire();
        EXPECT_EQ(std::vector<int>(escape.key, escape.key + escape.count), escape_only);
        std::vector<int> got;
        for (char c : later) {
            const terminal_keys::Keys k = decoder.feed(static_cast<std::uint8_t>(c));
            got.insert(got.end(), k.key, k.key + k.count);
        }
        EXPECT_EQ(got, keys) << testing::PrintToString(later);
    }
    terminal_keys::KeyDecoder decoder;
    decoder.feed(27);
    decoder.expire();
    EXPECT_EQ(decoder.expire().count, 0);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.feed('[').key[0], '[');
}

// A string reply never seen to end is given up after its bound: the keys
// after it count again.
TEST(KeyDecoder, StringReplyEndsAtItsBound)
{
    terminal_keys::KeyDecoder decoder;
    decoder.feed(27);
    decoder.feed(']');
    EXPECT_TRUE(decoder.in_string());
    for (int i = 0; i < terminal_keys::string_limit; ++i)
        EXPECT_EQ(decoder.feed('x').count, 0);
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.feed('A').key[0], 'A');
}

// The wait after the bytes so far: none outside a sequence, the short one
// after a lone ESC, the long one once ESC [ or ESC O has come.
TEST(KeyDecoder, WaitsShortAfterEscapeAndLongInsideASequence)
{
    using terminal_keys::escape_delay_ms;
    using terminal_keys::sequence_delay_ms;
    const std::pair<std::string_view, int> cases[] = {
        {"a", -1},
        {"\x1b", escape_delay_ms},
        {"\x1b]11;", sequence_delay_ms},
        {"\x9b", sequence_delay_ms},
        {"\x1b[", sequence_delay_ms},
        {"\x1bO", sequence_delay_ms},
        {"\x1b[1;5", sequence_delay_ms},
        {"\x1b[M !", sequence_delay_ms},
        {"\x1b[[", sequence_delay_ms},
        {"\x1b[B", -1},
        {"\x1bOD", -1},
        {"\x1bn", -1},
        {"\r", -1},
    };
    for (const auto& [bytes, delay] : cases) {
        terminal_keys::KeyDecoder decoder;
        for (char c : bytes)
            decoder.feed(static_cast<std::uint8_t>(c));
        EXPECT_EQ(decoder.delay_ms(), delay) << testing::PrintToString(bytes);
        EXPECT_EQ(decoder.pending(), delay >= 0) << testing::PrintToString(bytes);
    }
    EXPECT_LT(escape_delay_ms, sequence_delay_ms);
}

}  // namespace
