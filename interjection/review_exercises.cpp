// Review Exercises C and D: the part of speech of twenty yellow words, on
// screens of their own but with the engine's answer entry, compare rule,
// ladder ranges and Z prompt.
#include <algorithm>
#include <string_view>

#include "console/prompts.h"
#include "interjection/interjection.h"
#include "word_lists/list_review.h"
#include "interjection/review_data.h"

namespace {

constexpr std::string_view blanks_20 = "                    ";

// The typed answers and the two counters of one run.
struct ReviewAnswers {
    char text[review_item_count][review_capacity];
    int score = 0;
    int missed = 0;
};

// Where an item's label goes on the answer screen.
struct Place {
    int column;
    int row;
};

int item_count(const ReviewExercise& review)
{
    return static_cast<int>(std::min<std::size_t>(review.items.size(), review_item_count));
}

// Waits on the directions for N; A to E open their list screens, after which
// the directions are drawn again from the start.
void show_directions(Console& con, void (*draw)(Console&, const ReviewExercise&),
                     const ReviewExercise& review)
{
    static constexpr void (*lists[])(Console&) = {
        show_pronoun_lists,     show_linking_verbs_list, show_helping_verbs_list,
        show_prepositions_list, show_conjunctions_lists,
    };
    for (;;) {
        draw(con, review);
        int key = wait_for_letter(con, "ABCDEN");
        if (is_letter(key, 'N'))
            return;
        for (char letter = 'A'; letter <= 'E'; ++letter)
            if (is_letter(key, letter))
                lists[letter - 'A'](con);
    }
}

// Reads the answers in item order at their places and scores them.
void read_answers(Console& con, const ReviewExercise& review, Place (*place)(int), int label_width,
                  std::string_view label_tail, ReviewAnswers& answers)
{
    answers.score = 0;
    answers.missed = 0;
    for (int i = 0; i < item_count(review); ++i) {
        Place at = place(i);
        read_item_answer(con, at.column, at.row,
                         number_label(i + 1, label_width, label_tail).view(), answers.text[i],
                         review_capacity);
        if (answer_matches(answers.text[i], review.items[static_cast<std::size_t>(i)].key))
            ++answers.score;
        answers.missed = i + 1 - answers.score;
    }
}

const ReviewRung& chosen_rung(const ReviewExercise& review, const ReviewAnswers& answers)
{
    return review
        .ladder[static_cast<std::size_t>(choose_rung(answers.score, ladder_ranges_20) - 1)];
}

int line_count(std::string_view text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void write_rung(Console& con, const ReviewRung& rung, const ReviewAnswers& answers)
{
    auto value = [&answers](Count count) {
        return count == Count::score ? answers.score : answers.missed;
    };
    con.put_filled(rung.text, value(rung.first), value(rung.second));
}

// --- Review Exercise C ------------------------------------------------------

void draw_directions_c(Console& con, const ReviewExercise& review)
{
    con.set_background(Colour::blue);
    con.set_text_colour(Colour::yellow);
    con.clear_screen();
    con.set_text_colour(Colour::magenta);
    con.move_to(1, 3);
    con.put_string(review.title);
    con.set_text_colour(Colour::yellow);
    con.put_runs(review.directions);

    con.set_background(Colour::red);
    for (int row = 10; row <= 12; ++row)
        con.put_blank_row();

    con.set_background(Colour::blue);
    con.set_text_colour(Colour::green);
    con.move_to(1, 14);
    for (std::string_view line : review.side_trip_lines)
        con.put_string(line);
    con.move_to(5, 24);
    con.put_string(review.continue_line);
}

void draw_answer_screen_c(Console& con, const ReviewExercise& review)
{
    con.set_text_colour(Colour::yellow);
    con.set_background(Colour::blue);
    con.clear_screen();
    for (int row = 1; row <= 4; ++row)
        con.put_blank_row();
    con.move_to(1, 1);
    con.put_runs(review.header);

    con.set_background(Colour::red);
    con.set_text_colour(Colour::white);
    for (int row = 5; row <= 13; ++row)
        con.put_blank_row();
    con.move_to(1, 6);
    con.put_runs(review.paragraph);
    con.set_text_colour(Colour::yellow);
}

// Four groups of five, at columns 1, 20, 40 and 60 on rows 16 to 20.
Place place_c(int index)
{
    static constexpr int columns[] = {1, 20, 40, 60};
    return {columns[index / 5], 16 + index % 5};
}

void write_feedback_c(Console& con, const ReviewExercise& review, const ReviewAnswers& answers)
{
    con.set_background(Colour::blue);
    con.set_text_colour(Colour::black);
    const ReviewRung& rung = chosen_rung(review, answers);
    con.move_to(1, line_count(rung.text) == 2 ? 21 : 22);
    write_rung(con, rung, answers);
}

void show_summary_c(Console& con, const ReviewExercise& review, const ReviewAnswers& answers)
{
    con.set_text_colour(Colour::white);
    con.set_background(Colour::blue);
    con.clear_screen();
    con.move_to(1, 3);
    for (std::string_view line : review.summary_header)
        con.put_string(line);
    con.set_background(Colour::red);
    con.put_blank_row();
    con.put_blank_row();
    con.set_background(Colour::blue);

    const int count = item_count(review);
    con.move_to(1, 11);
    for (int i = 0; i < std::min(count, 10); ++i) {
        if (i > 0)
            con.put_string("\n");
        con.put_string(number_label(i + 1, 8, ".  ").view());
        con.put_string(review.items[static_cast<std::size_t>(i)].key);
    }
    for (int i = 10; i < count; ++i) {
        con.move_to(43, 1 + i);
        con.put_string(number_label(i + 1, 2, ".  ").view());
        con.put_string(review.items[static_cast<std::size_t>(i)].key);
    }

    con.set_text_colour(Colour::black);
    for (int i = 0; i < count; ++i) {
        con.move_to(i < 10 ? 24 : 60, 11 + i % 10);
        con.put_string(number_label(i + 1, 2, ".  ").view());
        con.put_string(answers.text[i]);
    }
}

// --- Review Exercise D ------------------------------------------------------

void draw_directions_d(Console& con, const ReviewExercise& review)
{
    con.set_background(Colour::blue);
    con.clear_screen();
    con.move_to(1, 4);
    con.set_text_colour(Colour::magenta);
    con.put_string(review.title);
    con.put_runs(review.directions);

    con.set_background(Colour::red);
    con.move_to(1, 10);
    for (int row = 10; row <= 16; ++row)
        con.put_blank_row();
    con.set_text_colour(Colour::white);
    int row = 11;
    for (std::string_view line : review.side_trip_lines) {
        con.move_to(1, row++);
        con.put_string(line);
    }

    con.set_background(Colour::blue);
    con.move_to(5, 21);
    con.set_text_colour(Colour::green);
    con.put_string(review.continue_line);
}

void draw_answer_screen_d(Console& con, const ReviewExercise& review)
{
    con.set_text_colour(Colour::yellow);
    con.set_background(Colour::red);
    con.clear_screen();
    con.move_to(1, 1);
    con.set_background(Colour::blue);
    con.set_text_colour(Colour::green);
    con.put_blank_row();
    con.put_blank_row();
    con.move_to(1, 1);
    con.put_runs(review.header);

    con.set_background(Colour::red);
    con.set_text_colour(Colour::white);
    for (int i = 0; i < item_count(review); ++i)
        con.put_runs(review.items[static_cast<std::size_t>(i)].runs);

    con.set_background(Colour::black);
    con.set_text_colour(Colour::white);
    for (int row = 3; row <= 22; ++row) {
        con.move_to(55, row);
        con.put_string(blanks_20);
    }
}

// The black answer column at column 55, one row per item from row 3.
Place place_d(int index) { return {55, 3 + index}; }

// Returns the row after the rung's last line, where the Z prompt goes.
int write_feedback_d(Console& con, const ReviewExercise& review, const ReviewAnswers& answers)
{
    con.set_background(Colour::blue);
    con.set_text_colour(Colour::black);
    con.move_to(1, 23);
    con.put_blank_row();
    con.put_blank_row();
    con.move_to(1, 23);
    const ReviewRung& rung = chosen_rung(review, answers);
    write_rung(con, rung, answers);
    return 23 + line_count(rung.text);
}

void show_summary_d(Console& con, const ReviewExercise& review, const ReviewAnswers& answers)
{
    con.set_background(Colour::blue);
    con.clear_screen();
    con.set_text_colour(Colour::white);
    con.move_to(1, 1);
    for (std::string_view line : review.summary_header)
        con.put_string(line);

    const int count = item_count(review);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            con.put_string("\n");
        con.put_string(number_label(i + 1, 11, ".  ").view());
        con.put_string(review.items[static_cast<std::size_t>(i)].key);
    }

    con.set_text_colour(Colour::black);
    con.set_background(Colour::blue);
    for (int i = 0; i < count; ++i) {
        con.move_to(32, 5 + i);
        con.put_string(number_label(i + 1, 2, ".  ").view());
        con.put_string(answers.text[i]);
    }
}

}  // namespace

void review_exercise_c(Console& con)
{
    ReviewAnswers answers;
    show_directions(con, draw_directions_c, review_c_record);
    draw_answer_screen_c(con, review_c_record);
    read_answers(con, review_c_record, place_c, 6, ".  ", answers);
    write_feedback_c(con, review_c_record, answers);
    wait_for_summary_key(con, 3, 23, review_c_record.summary_prompt);
    show_summary_c(con, review_c_record, answers);
    con.flush_input();
}

void review_exercise_d(Console& con)
{
    ReviewAnswers answers;
    show_directions(con, draw_directions_d, review_d_record);
    draw_answer_screen_d(con, review_d_record);
    read_answers(con, review_d_record, place_d, 2, ". ", answers);
    int prompt_row = write_feedback_d(con, review_d_record, answers);
    wait_for_summary_key(con, 1, prompt_row, review_d_record.summary_prompt);
    show_summary_d(con, review_d_record, answers);
    con.flush_input();
}
