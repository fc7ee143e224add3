// Drives the screen model and the console operations with a stream of
// operations taken from the input: moves and colours with any values, text of
// any bytes, clearing, echo, Backspace and line input of any capacity.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "scripted/scripted.h"
#include "fuzz/checks.h"

namespace {

enum Op : std::uint8_t {
    op_move_to,
    op_text_colour,
    op_background,
    op_put_text,
    op_put_string,
    op_put_run,
    op_put_filled,
    op_put_blank_row,
    op_clear_screen,
    op_echo,
    op_unecho,
    op_newline,
    op_read_answer,
    // Has to stay last: apply draws its operation from 0 to op_count - 1, so an operation added
    // after it would not be drawn.
    op_count,
};

// Reads one line through read_answer into a heap buffer of exactly
// `capacity` bytes, so a store past it lands in AddressSanitizer's red zone.
void read_line(Console& con, ScriptedBackend& backend, FuzzedDataProvider& in)
{
    const int capacity = in.ConsumeIntegralInRange<int>(0, 100);
    const std::string keys = in.ConsumeRandomLengthString(300);
    backend.drop_keys();
    backend.type(keys);
    // The closing Enter ends the line even when the random keys hold no 13 of their own.
    backend.type_key(13);

    // malloc(0) may return null, so capacity 0 still asks for one byte.
    char* buffer = static_cast<char*>(std::malloc(capacity > 0 ? capacity : 1));
    con.read_answer(buffer, capacity);
    if (capacity > 0) {
        // strnlen stops at the capacity, so a missing terminator shows as length == capacity and
        // fails the check instead of reading on. A capacity of 5 therefore allows at most 4
        // characters.
        const std::size_t length = strnlen(buffer, capacity);
        fuzz::check(length < static_cast<std::size_t>(capacity), "answer unterminated", capacity);
        for (std::size_t i = 0; i < length; ++i)
            fuzz::check(buffer[i] >= 32 && buffer[i] <= 126, "answer holds a control key",
                        static_cast<unsigned char>(buffer[i]));
    }
    std::free(buffer);
}

void apply(Console& con, ScriptedBackend& backend, FuzzedDataProvider& in)
{
    Screen& s = con.screen();
    switch (in.ConsumeIntegralInRange<int>(0, op_count - 1)) {
    case op_move_to: {
        // Column and row are drawn in separate statements because C++ leaves the order of argument
        // evaluation open; drawn inside the call, the same input could mean different moves under
        // different compilers.
        const int column = in.ConsumeIntegral<int>();
        const int row = in.ConsumeIntegral<int>();
        // Kept for the off-screen case, where the move must be ignored as a whole: column 5 with
        // row 0 may not change the column either.
        const int old_column = s.cursor_column(), old_row = s.cursor_row();
        con.move_to(column, row);
        const bool on_screen =
            column >= 1 && column <= Screen::columns && row >= 1 && row <= Screen::rows;
        if (on_screen)
            fuzz::check(s.cursor_column() == column && s.cursor_row() == row, "move_to missed",
                        column, row);
        else
            fuzz::check(s.cursor_column() == old_column && s.cursor_row() == old_row,
                        "move_to off the screen moved the cursor", column, row);
        break;
    }
    case op_text_colour: {
        const int colour = in.ConsumeIntegral<int>();
        con.set_text_colour(colour);
        // Out-of-range colours wrap to their low four bits: 16 becomes 0 and -1 becomes 15.
        fuzz::check(s.text_colour() == (colour & 15), "text colour", colour);
        break;
    }
    case op_background: {
        const int colour = in.ConsumeIntegral<int>();
        con.set_background(colour);
        // Backgrounds keep three bits, so 9 becomes 1 and -1 becomes 7.
        fuzz::check(s.background() == (colour & 7), "background", colour);
        break;
    }
    case op_put_text:
        // The input goes in as an argument, not as the format, so a '%' in it is plain text.
        // c_str() also cuts it at the first NUL, while put_string below gets the full length.
        con.put_text("%s", in.ConsumeRandomLengthString(300).c_str());
        break;
    case op_put_string:
        con.put_string(in.ConsumeRandomLengthString(300));
        break;
    case op_put_run: {
        const auto role_count = static_cast<std::uint8_t>(Role::count);
        // The remainder keeps the value below Role::count, so the cast yields one of the
        // enumerators before it if they are numbered from 0 without gaps.
        const auto role = static_cast<Role>(in.ConsumeIntegral<std::uint8_t>() % role_count);
        const std::string text = in.ConsumeRandomLengthString(100);
        con.put_run(TextRun{role, text});
        break;
    }
    case op_put_filled: {
        const int first = in.ConsumeIntegral<int>();
        const int second = in.ConsumeIntegral<int>();
        con.put_filled(in.ConsumeRandomLengthString(100), first, second);
        break;
    }
    case op_put_blank_row:
        con.put_blank_row();
        break;
    case op_clear_screen: {
        con.clear_screen();
        // Clearing must fill the grid with blanks in the current colours, not in fixed ones, so
        // the expected cell is built from the screen's own state.
        const Cell blank{' ', static_cast<std::uint8_t>(s.text_colour()),
                         static_cast<std::uint8_t>(s.background())};
        fuzz::check(s.cursor_column() == 1 && s.cursor_row() == 1, "clear_screen cursor");
        for (int row = 1; row <= Screen::rows; ++row)
            for (int column = 1; column <= Screen::columns; ++column)
                fuzz::check(s.cell(column, row) == blank, "clear_screen left a cell", column,
                            row);
        break;
    }
    case op_echo:
        s.echo(in.ConsumeIntegral<char>());
        break;
    case op_unecho:
        s.unecho();
        break;
    case op_newline:
        s.newline();
        break;
    case op_read_answer:
        read_line(con, backend, in);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    // On the heap, so AddressSanitizer guards the objects' edges.
    auto* backend = new ScriptedBackend;
    auto* con = new Console(*backend);
    fuzz::check_screen(con->screen());
    // Ends because choosing an operation uses up at least one byte. If the input runs out in the
    // middle of an operation, the provider hands back lowest values and empty strings, so the
    // operation still completes.
    while (in.remaining_bytes() > 0) {
        apply(*con, *backend, in);
        fuzz::check_screen(con->screen());
    }
    // The console was built on the backend, so it goes first.
    delete con;
    delete backend;
    return 0;
}
