/*
 * Carries out the callers' drawing and input on one Screen and one Backend. The output functions
 * change only the Screen; the back end is handed it with each key wait, pause and end. read_answer
 * takes its keys through read_key, so running out of input ends the program there too. When the
 * back end's end throws ProgramEnded, run_program turns it into a return value.
 */
#include "console/console.h"

#include <cstdarg>
#include <cstdio>

void Console::put_text(const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return;
    // vsnprintf returns the full length even when it cuts the text: 5000 characters give n = 5000,
    // but the buffer holds 4095 and the zero.
    if (n >= static_cast<int>(sizeof buffer))
        n = sizeof buffer - 1;
    screen_.write(std::string_view(buffer, static_cast<std::size_t>(n)));
}

void Console::put_run(const TextRun& run)
{
    set_text_colour(run.role);
    screen_.write(run.text);
}

void Console::put_runs(std::span<const TextRun> runs)
{
    for (const TextRun& run : runs)
        put_run(run);
}

static void write_number(Screen& screen, int value)
{
    char digits[16];
    int n = std::snprintf(digits, sizeof digits, "%d", value);
    screen.write(std::string_view(digits, static_cast<std::size_t>(n)));
}

void Console::put_filled(std::string_view text, int first, int second)
{
    int used = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' at the very end, or before anything but 'd', is written as it stands.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
            // Every place after the first takes `second`: "%d, %d, %d" with 3 and 7 gives "3, 7,
            // 7".
            write_number(screen_, used == 0 ? first : second);
            ++used;
            ++i;
        } else {
            screen_.write(text[i]);
        }
    }
}

void Console::put_blank_row()
{
    for (int i = 0; i < Screen::columns; ++i)
        screen_.write(' ');
}

void Console::clear_screen()
{
    move_to(1, 1);
    for (int i = 0; i < Screen::rows; ++i)
        put_blank_row();
    // The last blank, in column 80 of row 25, scrolled the screen once. The row that came in took
    // the colours just painted, so the screen is still uniform.
    move_to(1, 1);
}

int Console::read_key(const Accepts& accepts)
{
    int key = backend_.next_key(screen_, accepts);
    if (key < 0)
        end(1);
    return key;
}

void Console::read_answer(char* buffer, int capacity, int echo_width)
{
    const int column = screen_.cursor_column();
    const int row = screen_.cursor_row();
    int length = 0;
    // The answer runs past the echo's cells: show its end in them.
    auto show_end = [&] {
        // With length 12 and echo_width 10 this rewrites the ten cells with buffer[2] to
        // buffer[11].
        screen_.move_to(column, row);
        for (int i = length - echo_width; i < length; ++i)
            screen_.echo(buffer[i]);
    };
    const bool windowed = echo_width > 0;
    for (;;) {
        int key = read_key({.letters = {}, .typing = true});
        if (key == 13 || key == 10) {
            screen_.newline();
            break;
        }
        if (key == 8 || key == 127) {
            if (length > 0) {
                --length;
                // At width 10, going from 11 characters to 10 shifts the text and needs a redraw;
                // from 10 to 9 only the last cell changes.
                if (windowed && length >= echo_width)
                    show_end();
                else
                    screen_.unecho();
            }
            continue;
        }
        if (key < 32 || key > 126)
            continue;
        // One place stays free for the terminating zero: capacity 5 takes four characters.
        if (length >= capacity - 1)
            continue;
        buffer[length++] = static_cast<char>(key);
        if (windowed && length > echo_width)
            show_end();
        else
            screen_.echo(static_cast<char>(key));
    }
    if (capacity > 0)
        buffer[length] = '\0';
}

void Console::pause(int milliseconds)
{
    backend_.present(screen_);
    backend_.pause(milliseconds);
}

void Console::end(int status)
{
    backend_.present(screen_);
    backend_.end(status);
}

int run_program(Console& console, void (*entry)(Console&))
{
    try {
        entry(console);
        return 0;
    } catch (const ProgramEnded& ended) {
        // Other exceptions pass through to the caller.
        return ended.status;
    }
}
