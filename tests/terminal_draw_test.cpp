#include <gtest/gtest.h>

#include <string>

#include "terminal/terminal_draw.h"
#include "terminal/terminal_plan.h"
#include "terminal/terminal_sink.h"
#include "interjection/interjection.h"
#include "screen_checks.h"
#include "terminal_fixture.h"

namespace {

// What an output buffer flushes, kept.
struct Kept {
    std::string bytes;
    static void take(void* to, const char* bytes, std::size_t size)
    {
        static_cast<Kept*>(to)->bytes.append(bytes, size);
    }
};

// The bytes `bytes` cost on the wire when line feeds also return.
std::size_t wire_cost(const std::string& bytes, bool returns)
{
    std::size_t cost = bytes.size();
    if (returns)
        for (char c : bytes)
            cost += c == '\n';
    return cost;
}

// A trial is a copy of the state drawn into a counting sink: it counts
// exactly what drawing the same way sends, attribute joins and returning
// line feeds included, and leaves the state it was copied from alone.
TEST(TrialDraw, CountsWhatTheDrawSends)
{
    // The Table of Contents, then page 55.
    const std::vector<Screen> shown = test::screens_shown(run_interjection_index, "A");
    ASSERT_EQ(shown.size(), 2u);
    const Screen& before = shown[0];
    const Screen& after = shown[1];
    for (bool returns : {false, true}) {
        const Capabilities caps = test::xterm_like(true, returns);
        const Plan plans[] = {
            {},
            {Start::clear_all, 0, after.cell(1, 1)},
            {Start::erase_below, 3, after.cell(1, 25)},
        };
        for (const Plan& plan : plans) {
            SCOPED_TRACE(std::to_string(static_cast<int>(plan.start)) + (returns ? " returning" : ""));
            Kept kept;
            OutputBuffer buffer(Kept::take, &kept);
            DrawState state;
            Painter<OutputBuffer>(state, caps, Screen::rows, Screen::columns, buffer)
                .render(before, cheapest_plan(state, caps, Screen::rows, Screen::columns, before, buffer));
            buffer.flush();
            kept.bytes.clear();

            DrawState trial = state;
            CountingSink counter(buffer, caps.line_feed_returns, SIZE_MAX);
            Painter<CountingSink>(trial, caps, Screen::rows, Screen::columns, counter).render(after, plan);

            const DrawState untouched = state;
            cheapest_plan(state, caps, Screen::rows, Screen::columns, after, buffer);
            EXPECT_EQ(state.shown, untouched.shown);
            EXPECT_EQ(state.cursor_row, untouched.cursor_row);

            Painter<OutputBuffer>(state, caps, Screen::rows, Screen::columns, buffer).render(after, plan);
            buffer.flush();
            EXPECT_EQ(counter.count(), wire_cost(kept.bytes, returns));
            EXPECT_EQ(trial.shown, state.shown);
            EXPECT_EQ(trial.cursor_column, state.cursor_column);
        }
    }
}

// The PC colours as the terminal offers colours: its own eight (bright text
// bold) or sixteen, the nearest of the 256-colour cube and greys, or exact.
TEST(Capabilities, ColoursAsTheTerminalOffersThem)
{
    struct Case {
        int colours;
        ColourDepth depth;
        ConsoleColour fg, bg;
        const char* text;
        const char* background;
        bool bold;
    } cases[] = {
        {8, ColourDepth::palette, ConsoleColour::light_blue, ConsoleColour::brown, "\x1b[34m", "\x1b[43m", true},
        {16, ColourDepth::palette, ConsoleColour::light_blue, ConsoleColour::brown, "\x1b[94m", "\x1b[43m", false},
        {256, ColourDepth::cube, ConsoleColour::blue, ConsoleColour::brown, "\x1b[38;5;19m", "\x1b[48;5;130m", false},
        {256, ColourDepth::cube, ConsoleColour::yellow, ConsoleColour::light_grey, "\x1b[38;5;227m", "\x1b[48;5;248m",
         false},
        {256, ColourDepth::cube, ConsoleColour::dark_grey, ConsoleColour::black, "\x1b[38;5;240m", "\x1b[48;5;16m", false},
        {256, ColourDepth::direct, ConsoleColour::blue, ConsoleColour::brown, "\x1b[38;2;0;0;170m", "\x1b[48;2;170;85;0m",
         false},
        {8, ColourDepth::direct, ConsoleColour::yellow, ConsoleColour::black, "\x1b[38;2;255;255;85m", "\x1b[48;2;0;0;0m",
         false},
    };
    for (const Case& c : cases) {
        Capabilities caps = test::xterm_like(true, false);
        caps.colours = c.colours;
        caps.depth = c.depth;
        prepare_capabilities(caps);
        Cell cell;
        cell.fg = static_cast<std::uint8_t>(colour_number(c.fg));
        cell.bg = static_cast<std::uint8_t>(colour_number(c.bg));
        const Pen& pen = caps.pen_of(cell);
        SCOPED_TRACE(std::to_string(c.colours) + " colours, text " + std::to_string(cell.fg));
        EXPECT_STREQ(caps.formatted(Cap::setaf, pen.fg), c.text);
        EXPECT_STREQ(caps.formatted(Cap::setab, pen.bg), c.background);
        EXPECT_EQ(pen.bold, c.bold);
    }
}

TEST(OutputBuffer, JoinsPlainAttributeSequencesInARow)
{
    Kept kept;
    OutputBuffer buffer(Kept::take, &kept);
    buffer.put_attribute("\x1b[97m");
    buffer.put_attribute("\x1b[44m");
    buffer.put('x');
    buffer.put_attribute("\x1b[1m");
    buffer.put_attribute("\x1b(B\x1b[m");  // not plain: stands alone
    buffer.put_attribute("\x1b[31m");
    buffer.flush();
    EXPECT_EQ(kept.bytes, "\x1b[97;44mx\x1b[1m\x1b(B\x1b[m\x1b[31m");
}

}  // namespace
