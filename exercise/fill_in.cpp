// The fill-in-the-blank exercise: directions, one word per sentence, the
// sentence view with its printer offer, and the printed listing.
#include <algorithm>

#include "console/prompts.h"
#include "exercise/exercise.h"

namespace {

using Words = char[fill_in_sentences][max_word_capacity];

// Both notices start at this column on this row: the 40 characters of the failure text fill
// columns 11 to 50, well short of column 80.
constexpr std::string_view print_failed_notice = "Printer not ready - nothing was printed.";
constexpr int notice_column = 11;
constexpr int notice_row = 25;

// "     1.  " to "    10.  ": the number ends in column 6, the text starts in column 10.
NumberLabel sentence_label(int index) { return number_label(index + 1, 6, ".  "); }

// Every loop over sentences takes its bound from here, so an index below the count fits both the
// exercise's list and the fixed Words array. Sentences past fill_in_sentences are ignored, and an
// empty list gives 0.
int sentence_count(const FillInExercise& exercise)
{
    return static_cast<int>(std::min<std::size_t>(exercise.sentences.size(), fill_in_sentences));
}

// Does no bounds check; callers keep index from 0 up to, but not including, sentence_count.
const FillInSentence& sentence_at(const FillInExercise& exercise, int index)
{
    return exercise.sentences[static_cast<std::size_t>(index)];
}

// Searches no further than the array, so a word that fills it without a terminating zero yields
// max_word_capacity characters instead of running on into the next word.
std::string_view word_text(const char (&word)[max_word_capacity])
{
    return {word, static_cast<std::size_t>(std::find(word, word + max_word_capacity, '\0') - word)};
}

// The wording after the word can differ on the view screen. An empty view_after means that the
// ordinary ending serves there too; the entry echo and the printed listing use the ordinary ending
// directly.
std::string_view view_after(const FillInSentence& sentence)
{
    return sentence.view_after.empty() ? sentence.after : sentence.view_after;
}

void show_directions(Console& console, const FillInExercise& exercise)
{
    console.set_text_colour(Role::title);
    console.clear_screen();
    console.move_to(1, 3);
    console.put_string(exercise.title);
    console.put_runs(exercise.directions);
    console.move_to(exercise.continue_column, 24);
    console.set_text_colour(Role::prompt);
    console.put_string(exercise.continue_line);
    while (!is_letter(console.read_key({.letters = "N"}), 'N')) {
    }
}

// Leaves the cursor on row 3, below one page row and one shadow row. read_words does no
// positioning of its own and starts writing there, so it has to run straight after this.
void draw_entry_screen(Console& console)
{
    console.set_background(Role::band);
    console.set_text_colour(Role::text);
    console.clear_screen();
    console.move_to(1, 1);
    console.set_background(Role::page);
    console.put_blank_row();
    console.set_background(Role::shadow);
    console.put_blank_row();
    console.set_background(Role::band);
    console.set_text_colour(Role::emphasis);
}

// Each template is followed by its word read at the cursor; Enter leaves the
// cursor at column 1 of the row below, where the echo line goes.
void read_words(Console& console, const FillInExercise& exercise, Words& words)
{
    // The exercise's capacity is forced into 1 to max_word_capacity, so the length passed to
    // read_answer cannot exceed a row of words.
    int capacity = std::clamp(exercise.capacity, 1, max_word_capacity);
    for (int i = 0; i < sentence_count(exercise); ++i) {
        const FillInSentence& sentence = sentence_at(exercise, i);
        console.set_text_colour(Role::emphasis);
        // The echo line ends without a newline, so the next sentence supplies it. With one row for
        // the template and one for the echo, ten sentences starting on row 3 end on row 22, clear
        // of the prompt on row 24.
        if (i > 0)
            console.put_string("\n");
        console.put_string(sentence_label(i).view());
        console.put_string(sentence.before);
        console.put_string(sentence.blank);
        console.put_string(sentence.after);
        // Moves the cursor on past the end of the template before the word is read.
        for (int b = 0; b < sentence.trailing_blanks; ++b)
            console.put_string(" ");

        console.read_answer(words[i], capacity);

        console.set_text_colour(Role::text);
        // Nine blanks, the width of a sentence label such as "     1.  ", so the echoed sentence
        // lines up under its template.
        console.put_string("         ");
        console.put_string(sentence.before);
        console.put_string(word_text(words[i]));
        console.put_string(sentence.after);
    }
}

// Sentences flow from row 3, one row each. The lower part is placed by absolute rows: a page
// stripe on 14, band on 15 to 18, panel on 19 to 21 and pale on 22 to 24, with row 25 left for
// write_notice. Each block is painted before its text, since blank rows written later would wipe
// the text out.
void draw_view_screen(Console& console, const FillInExercise& exercise, const Words& words)
{
    console.set_text_colour(Role::text);
    console.clear_screen();
    console.move_to(1, 1);
    console.set_background(Role::page);
    console.put_blank_row();
    console.set_background(Role::band);
    console.set_text_colour(Role::text);
    console.move_to(1, 3);
    for (int i = 0; i < sentence_count(exercise); ++i) {
        const FillInSentence& sentence = sentence_at(exercise, i);
        if (i > 0)
            console.put_string("\n");
        console.put_string(sentence_label(i).view());
        console.put_string(sentence.before);
        console.put_string(word_text(words[i]));
        console.put_string(view_after(sentence));
    }

    console.move_to(1, 14);
    console.set_background(Role::page);
    console.put_blank_row();

    console.set_background(Role::band);
    console.move_to(1, 15);
    for (int row = 15; row <= 18; ++row)
        console.put_blank_row();
    console.move_to(1, 16);
    console.set_text_colour(Role::prompt);
    console.put_string("          For a printout of your sentences, turn your \n");
    console.put_string("          printer on and type the letter P for PRINTER.\n\n");

    console.set_background(Role::panel);
    for (int row = 19; row <= 21; ++row)
        console.put_blank_row();
    console.move_to(1, 20);
    console.put_string("          To continue without printing, type N. \n\n");

    console.set_background(Role::pale);
    for (int row = 22; row <= 24; ++row)
        console.put_blank_row();
    console.set_background(Role::band);
    console.move_to(11, 23);
    console.put_string("To return to INDEX, type I.  ");
}

// Writes `text` on row 25, the one free row of the view screen, green on red
// like the screen's other lines, then puts the cursor and colours back, so
// the screen otherwise stays as drawn. Never reaches column 80, which would
// scroll the screen.
void write_notice(Console& console, std::string_view text)
{
    // Position and colours are read before anything changes, because the calls below overwrite all
    // four.
    Screen& screen = console.screen();
    int column = screen.cursor_column();
    int row = screen.cursor_row();
    int fg = screen.text_colour();
    int bg = screen.background();

    console.move_to(notice_column, notice_row);
    console.set_text_colour(Role::prompt);
    console.set_background(Role::band);
    console.put_string(text);

    console.move_to(column, row);
    console.set_text_colour(fg);
    console.set_background(bg);
}

void clear_notice(Console& console)
{
    constexpr std::string_view blanks = "                                                  ";
    // substr would quietly return fewer blanks if the notice outgrew them, and the tail of the
    // notice would stay on the screen; this stops the build instead.
    static_assert(print_failed_notice.size() <= blanks.size());
    write_notice(console, blanks.substr(0, print_failed_notice.size()));
}

// The sentence view's keys: P prints another copy, N or I ends the run and
// is returned.
int run_view_keys(Console& console, const FillInExercise& exercise, const Words& words)
{
    bool notice_shown = false;
    for (;;) {
        int key = console.read_key({.letters = "NIP"});
        if (notice_shown) {
            clear_notice(console);
            notice_shown = false;
        }
        if (is_letter(key, 'N') || is_letter(key, 'I'))
            return key;
        // The && keeps print_sentences from running on other keys. A successful print shows no
        // message and the loop waits for the next key.
        if (is_letter(key, 'P') && !print_sentences(console, exercise, words)) {
            write_notice(console, print_failed_notice);
            notice_shown = true;
        }
    }
}

// A fixed buffer for the listing; pieces that do not fit are cut.
struct Listing {
    // Left uninitialised; just the first size bytes hold text, so readers must pass size along
    // with data.
    char data[4096];
    std::size_t size = 0;

    void add(std::string_view text)
    {
        // size cannot exceed the array, so the subtraction does not wrap. With 4090 bytes used, a
        // 10-character piece is cut to 6 and later pieces add nothing.
        std::size_t n = std::min(text.size(), sizeof data - size);
        text.copy(data + size, n);
        size += n;
    }
};

// The result of a run whose sentence view was reached: completed, not
// scored, with the word typed for each sentence.
void record_words(Console& console, const FillInExercise& exercise, const Words& words)
{
    // The entries hold views into words, not copies, so words must outlive the record_result call.
    std::array<ItemResult, fill_in_sentences> items{};
    int count = sentence_count(exercise);
    for (int i = 0; i < count; ++i)
        items[static_cast<std::size_t>(i)] = {i + 1, {}, word_text(words[i]), false};
    record_result(console, exercise.name, false, {},
                  std::span(items).first(static_cast<std::size_t>(count)));
}

}  // namespace

int run_fill_in_exercise(Console& console, const FillInExercise& exercise)
{
    Words words{};

    show_directions(console, exercise);
    draw_entry_screen(console);
    read_words(console, exercise, words);

    console.move_to(14, 24);
    console.set_text_colour(Role::prompt);
    console.put_string("Type Z to view your sentences. ");
    while (!is_letter(console.read_key({.letters = "Z"}), 'Z')) {
    }

    draw_view_screen(console, exercise, words);
    record_words(console, exercise, words);
    return run_view_keys(console, exercise, words);
}

// Builds the whole listing in memory and sends it in one call, so each P prints a full copy. The
// result of console.print is passed back, and run_view_keys shows its notice on false.
bool print_sentences(Console& console, const FillInExercise& exercise,
                     const char (&words)[fill_in_sentences][max_word_capacity])
{
    Listing listing;
    int count = sentence_count(exercise);
    for (int i = 0; i < count; ++i) {
        const FillInSentence& sentence = sentence_at(exercise, i);
        listing.add(sentence_label(i).view());
        listing.add(sentence.before);
        listing.add(word_text(words[i]));
        listing.add(sentence.after);
        // Newlines go between sentences; the last one gets its line ending from the feed added
        // after the loop.
        if (i < count - 1)
            listing.add("\n");
    }
    listing.add("\n\n\n");
    listing.add("\n ");
    listing.add("\n ");
    return console.print(listing.data, listing.size);
}
