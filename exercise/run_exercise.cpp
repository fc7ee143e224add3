// The select-and-type exercise: directions, answer screen, answers, feedback
// ladder, Z prompt and summary, all driven by one Exercise record.
#include <algorithm>

#include "console/prompts.h"
#include "exercise/exercise.h"

namespace {

constexpr std::string_view blanks =
    "                                                                                ";

std::string_view blank_run(int width)
{
    return blanks.substr(0, static_cast<std::size_t>(std::clamp(width, 0, 80)));
}

// Which number fills a "%d" of a ladder line.
enum class Fill { none, score, missed, item_count };

struct LadderLine {
    std::string_view text;  // ends with its line end
    Fill first = Fill::none;
    Fill second = Fill::none;
    // The go-back line, built from the record's page and topic.
    bool go_back = false;
};

struct Rung {
    LadderLine lines[2];
    int line_count;
};

constexpr Rung rungs[6] = {
    {{{"       That is excellent work.  You got all %d correct.\n", Fill::item_count}}, 1},
    {{{"       Very good work!  You got %d correct and only missed %d.\n", Fill::score,
       Fill::missed}},
     1},
    {{{"       That is good work.  You got %d correct and missed %d.\n", Fill::score,
       Fill::missed}},
     1},
    {{{"       You did well.  You got %d correct.\n", Fill::score}}, 1},
    {{{"       You are getting some of these.  You missed %d,\n", Fill::missed},
      {"       but you got %d correct.\n", Fill::score}},
     2},
    {{{"       You got %d correct.  However, you missed %d.\n", Fill::score, Fill::missed},
      {"", Fill::none, Fill::none, true}},
     2},
};

constexpr std::string_view summary_header[] = {
    "     The correct answers are in white on the left.  Your answers\n",
    "     are in black on the right. Compare the two lists carefully \n",
    "     to see what you missed.\n\n",
};

// What one run owns: the typed answers and the two counters.
struct Answers {
    char text[max_items][max_answer_capacity];
    int count;
    int score;
    int missed;
};

int item_count(const Exercise& exercise)
{
    return static_cast<int>(std::min<std::size_t>(exercise.items.size(), max_items));
}

int answer_capacity(const Exercise& exercise, const ExerciseItem& item)
{
    int capacity = item.capacity > 0 ? item.capacity : exercise.capacity;
    return std::clamp(capacity, 2, max_answer_capacity);
}

char upper_case(char letter)
{
    return (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
}

void draw_directions(Console& console, const Exercise& exercise)
{
    console.set_background(Colour::blue);
    console.clear_screen();
    console.move_to(1, 8);
    console.set_text_colour(exercise.title_colour);
    console.put_string(exercise.title);
    console.put_runs(exercise.directions);

    console.set_background(Colour::red);
    console.move_to(1, 16);
    for (int row = 16; row <= 18; ++row)
        console.put_blank_row();

    console.move_to(1, 17);
    if (exercise.side_trip.key != 0) {
        console.set_text_colour(Colour::white);
        console.put_string(exercise.side_trip.line);
        console.set_background(Colour::blue);
        console.move_to(5, 21);
    }
    console.set_text_colour(Colour::green);
    console.put_string(exercise.continue_line);
}

// Shows the directions until N; the side-trip key opens its screen and the
// directions are drawn again from the start when it returns.
void show_directions(Console& console, const Exercise& exercise)
{
    const SideTrip& trip = exercise.side_trip;
    const char letters[] = {'N', trip.key != 0 ? upper_case(trip.key) : '\0', '\0'};
    for (;;) {
        draw_directions(console, exercise);
        for (;;) {
            int key = console.read_key({.letters = letters});
            if (is_letter(key, 'N'))
                return;
            if (trip.key != 0 && is_letter(key, upper_case(trip.key))) {
                if (trip.show)
                    trip.show(console);
                break;
            }
        }
    }
}

void draw_answer_screen(Console& console, const Exercise& exercise)
{
    console.set_text_colour(Colour::yellow);
    console.set_background(Colour::blue);
    console.clear_screen();
    console.move_to(1, 1);
    if (exercise.header_text.empty()) {
        console.set_background(Colour::red);
        console.put_blank_row();
        console.set_background(Colour::green);
        console.put_blank_row();
        console.set_background(Colour::blue);
    } else {
        console.set_text_colour(exercise.header_colour);
        console.put_string(exercise.header_text);
    }

    int count = item_count(exercise);
    console.move_to(1, exercise.first_item_row);
    for (int i = 0; i < count; ++i) {
        const ExerciseItem& item = exercise.items[static_cast<std::size_t>(i)];
        if (item.runs.empty()) {
            console.set_text_colour(exercise.item_colour);
            console.put_string(item.line);
        } else {
            console.put_runs(item.runs);
        }
    }

    const AnswerField& field = exercise.field;
    console.set_background(field.background);
    console.set_text_colour(field.text);
    for (int i = 0; i < count; ++i) {
        console.move_to(field.column, exercise.first_item_row + i);
        console.put_string(blank_run(field.width));
    }
}

void read_answers(Console& console, const Exercise& exercise, Answers& answers)
{
    answers.count = item_count(exercise);
    answers.score = 0;
    answers.missed = 0;
    for (int i = 0; i < answers.count; ++i) {
        const ExerciseItem& item = exercise.items[static_cast<std::size_t>(i)];
        read_item_answer(console, exercise.field.column + 1, exercise.first_item_row + i,
                         number_label(i + 1, 2, ". ").view(), answers.text[i],
                         answer_capacity(exercise, item));
        if (answer_matches(answers.text[i], item.key))
            ++answers.score;
        answers.missed = i + 1 - answers.score;
    }
}

int fill_value(Fill fill, const Answers& answers)
{
    switch (fill) {
    case Fill::score: return answers.score;
    case Fill::missed: return answers.missed;
    case Fill::item_count: return answers.count;
    case Fill::none: break;
    }
    return 0;
}

// Writes one ladder line; the rung's last line keeps its line end only in
// the standard layout.
void write_ladder_line(Console& console, const Exercise& exercise, const LadderLine& line,
                       const Answers& answers, bool line_end)
{
    if (line.go_back) {
        console.put_string("       You should go back to page ");
        console.put_string(exercise.go_back_page);
        console.put_string(" and study ");
        console.put_string(exercise.go_back_topic);
        console.put_string(line_end ? " again.\n" : " again.");
        return;
    }
    std::string_view text = line.text;
    if (!line_end && text.ends_with('\n'))
        text.remove_suffix(1);
    console.put_filled(text, fill_value(line.first, answers), fill_value(line.second, answers));
}

void write_feedback(Console& console, const Exercise& exercise, const Answers& answers)
{
    console.set_background(Colour::blue);
    console.set_text_colour(Colour::black);
    console.move_to(1, 23);

    const Rung& rung = rungs[choose_rung(answers.score, exercise.ranges) - 1];
    bool from_row_22 = exercise.ladder_layout == LadderLayout::high ||
                       (exercise.ladder_layout == LadderLayout::standard && rung.line_count == 2);
    if (from_row_22)
        console.move_to(1, 22);

    for (int i = 0; i < rung.line_count; ++i) {
        bool last = i == rung.line_count - 1;
        bool line_end = !last || exercise.ladder_layout == LadderLayout::standard;
        write_ladder_line(console, exercise, rung.lines[i], answers, line_end);
    }
}

void show_summary(Console& console, const Exercise& exercise, const Answers& answers)
{
    bool framed = exercise.summary_layout == SummaryLayout::framed;
    if (!framed) {
        console.set_background(Colour::blue);
        console.set_text_colour(Colour::black);
    }
    console.clear_screen();
    console.set_text_colour(Colour::white);
    console.move_to(1, framed ? 4 : 1);
    for (std::string_view line : summary_header)
        console.put_string(line);

    for (int i = 0; i < answers.count; ++i) {
        const ExerciseItem& item = exercise.items[static_cast<std::size_t>(i)];
        // Ten blanks before a one-digit number, nine before two digits: the
        // points stand in column 12 and the answers begin in column 15.
        console.put_string(number_label(i + 1, 11, ".  ").view());
        console.put_string(item.shown.empty() ? item.key : item.shown);
        console.put_string("\n");
    }

    if (framed) {
        // Drawn after the texts, over blank cells only.
        console.set_background(Colour::red);
        console.move_to(3, 2);
        console.put_string(blank_run(66));
        console.move_to(3, 19);
        console.put_string(blank_run(66));
        for (int row = 3; row <= 18; ++row) {
            console.move_to(3, row);
            console.put_string(blank_run(2));
        }
        for (int row = 3; row <= 18; ++row) {
            console.move_to(67, row);
            console.put_string(blank_run(2));
        }
    }

    console.set_text_colour(Colour::black);
    console.set_background(Colour::blue);
    int column = framed ? 30 : exercise.student_column;
    int first_row = framed ? 8 : 5;
    for (int i = 0; i < answers.count; ++i) {
        console.move_to(column, first_row + i);
        console.put_string(number_label(i + 1, 2, ".  ").view());
        console.put_string(answers.text[i]);
    }
}

void show_closing_prompt(Console& console, const Exercise& exercise)
{
    console.move_to(53, 19);
    console.set_background(Colour::red);
    console.set_text_colour(Colour::yellow);
    console.put_string(exercise.closing_prompt);
    while (!is_letter(console.read_key({.letters = "I"}), 'I')) {
    }
}

}  // namespace

void run_exercise(Console& console, const Exercise& exercise)
{
    Answers answers;

    show_directions(console, exercise);
    draw_answer_screen(console, exercise);
    read_answers(console, exercise, answers);
    write_feedback(console, exercise, answers);
    wait_for_summary_key(console, 1, exercise.summary_prompt_row, exercise.summary_prompt);
    show_summary(console, exercise, answers);
    if (!exercise.closing_prompt.empty())
        show_closing_prompt(console, exercise);
    console.flush_input();
}
