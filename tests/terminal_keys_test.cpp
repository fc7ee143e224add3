/*
 * Checks how a key decoder turns terminal bytes into key codes, one byte at a time. A table of
 * byte strings is run through a fresh decoder per row and the keys delivered are compared in
 * order. Time is never measured: a call to expire() stands for the delay running out, so the
 * results don't depend on the speed of the machine. The last test asks the decoder, after each
 * partial input, how long it wants to wait.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/terminal_keys.h"

namespace {

using namespace std::string_view_literals;

// Feeds `bytes` to a fresh decoder; with `then_quiet` the escape delay runs
// out after the last byte. Returns every key delivered.
std::vector<int> decode(std::string_view bytes, bool then_quiet)
{
    terminal_keys::KeyDecoder decoder;
    std::vector<int> keys;
    // One call can deliver several keys: the ESC of "\x1b\r" gives nothing when fed, then the
    // Enter brings out both 27 and 13.
    auto take = [&](const terminal_keys::Keys& k) {
        for (int i = 0; i < k.count; ++i)
            keys.push_back(k.key[i]);
    };
    for (char c : bytes)
        take(decoder.feed(static_cast<std::uint8_t>(c)));
    if (then_quiet)
        take(decoder.expire());
    // Once the delay has run out, nothing may stay held back. Without then_quiet an unfinished
    // sequence is not reported here.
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
    // Rows holding a NUL need the sv suffix, since a view made from a plain literal would end at
    // the NUL. The split literal "\x1b" "1" keeps the digit out of the hex escape.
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
        {"Escape then Enter or Backspace keeps the key", "\x1b\r\x1b\x7f", false, {27, 13, 27, 127}},
        {"Escape twice, then an arrow", "\x1b\x1b[A", false, {27}},
        {"sequence cut short is dropped", "\x1b[1;", true, {}},
        {"control byte breaks a sequence off", "\x1b[1\x03", false, {3}},
        {"Enter as CR LF and as CR NUL", "a\r\nb\r\0c"sv, false, {'a', 13, 'b', 13, 'c'}},
        {"line feed and NUL alone stay keys", "\n\0\n"sv, false, {10, 0, 10}},
        {"only the first line feed after CR", "\r\n\n\r\r\n", false, {13, 10, 13, 13}},
        {"Escape then Enter as CR LF", "\x1b\r\n", false, {27, 13}},
        {"keypad Enter keeps a line feed after it", "\x1bOM\n", false, {13, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.bytes, c.then_quiet), c.keys) << c.what;
}

// The same two bytes without the delay between them count as Alt with a letter and deliver
// nothing, as the table above has it.
TEST(KeyDecoder, LoneEscapeThenALetterAfterTheDelay)
{
    terminal_keys::KeyDecoder decoder;
    EXPECT_EQ(decoder.feed(27).count, 0);
    terminal_keys::Keys escape = decoder.expire();
    terminal_keys::Keys letter = decoder.feed('n');
    EXPECT_EQ(escape.count, 1);
    EXPECT_EQ(escape.key[0], 27);
    EXPECT_EQ(letter.count, 1);
    EXPECT_EQ(letter.key[0], 'n');
}

// The wait after the bytes so far: none outside a sequence, the short one
// after a lone ESC, the long one once ESC [ or ESC O has come.
TEST(KeyDecoder, WaitsShortAfterEscapeAndLongInsideASequence)
{
    using terminal_keys::escape_delay_ms;
    using terminal_keys::sequence_delay_ms;
    // -1 means no wait. "\x1b[M !" still waits because only two of the mouse report's three raw
    // bytes have come.
    const std::pair<std::string_view, int> cases[] = {
        {"a", -1},
        {"\x1b", escape_delay_ms},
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
    // The rows above would also pass if both delays were equal, so their order is checked
    // separately.
    EXPECT_LT(escape_delay_ms, sequence_delay_ms);
}

}  // namespace
