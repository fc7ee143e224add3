// Review Exercises C and D: the screens they lay out their own way, for the
// exercise engine that runs them (records in review_data.cpp).
#include <algorithm>
#include <cstring>
#include <string_view>

#include "interjection/interjection.h"
#include "interjection/review_data.h"

namespace {

// The width of one answer field in the black column; the longest key, interjection, takes 12 of
// these 20 columns.
constexpr std::string_view blanks_20 = "                    ";

// --- Review Exercise C ------------------------------------------------------

void draw_directions_c(Console& con, const Exercise& review)
{
    con.set_background(Role::page);
    con.set_text_colour(Role::text);
    con.clear_screen();
    con.set_text_colour(Role::title);
    con.move_to(1, 3);
    con.put_string(review.title);
    con.set_text_colour(Role::text);
    con.put_runs(review.directions);

    con.set_background(Role::band);
    for (int row = 10; row <= 12; ++row)
        con.put_blank_row();

    con.set_background(Role::page);
    con.set_text_colour(Role::prompt);
    con.move_to(1, 14);
    for (const SideTrip& trip : review.side_trips)
        con.put_string(trip.line);
    con.move_to(5, 24);
    con.put_string(review.continue_line);
}

void draw_answer_screen_c(Console& con, const Exercise& review)
{
    con.set_text_colour(Role::text);
    con.set_background(Role::page);
    con.clear_screen();
    for (int row = 1; row <= 4; ++row)
        con.put_blank_row();
    con.move_to(1, 1);
    con.put_runs(review.header);

    con.set_background(Role::band);
    con.set_text_colour(Role::emphasis);
    for (int row = 5; row <= 13; ++row)
        con.put_blank_row();
    con.move_to(1, 6);
    con.put_runs(review.passage);
    con.set_text_colour(Role::text);
}

// Four groups of five, at columns 1, 20, 40 and 60 on rows 16 to 20. A label
// is its number right-aligned in six columns, a point and two blanks; its
// leading blanks are written only where the answer to its left has not
// reached, so they never wipe a typed letter. The answer starts in the
// group's tenth column and its echo keeps to the cells before the next
// group's number, with a blank between, or before column 80 in the last
// group.
AnswerPlace place_c(const Exercise& review, int index, const ExerciseAnswers& answers)
{
    static constexpr int columns[] = {1, 20, 40, 60};
    auto answer_column = [](int i) { return columns[i / 5] + 9; };
    auto echo_width = [&](int i) {
        const int last_cell = i + 5 < review.item_count()
                                  ? columns[(i + 5) / 5] + (i + 6 < 10 ? 5 : 4) - 2
                                  : Screen::columns - 1;
        return last_cell - answer_column(i) + 1;
    };
    AnswerPlace at{columns[index / 5], 16 + index % 5, echo_width(index)};
    if (index >= 5) {
        const int left = index - 5;
        const int shown = std::min(static_cast<int>(std::strlen(answers.text[left])), echo_width(left));
        at.label_skip = std::max(0, answer_column(left) + shown - at.column);
    }
    return at;
}

void show_summary_c(Console& con, const Exercise& review, const ExerciseAnswers& answers)
{
    con.set_text_colour(Role::emphasis);
    con.set_background(Role::page);
    con.clear_screen();
    con.move_to(1, 3);
    for (std::string_view line : review.summary_header)
        con.put_string(line);
    con.set_background(Role::band);
    con.put_blank_row();
    con.put_blank_row();
    con.set_background(Role::page);

    const int count = review.item_count();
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

    // Typed answers last, over the right list; the right-hand column's stop
    // at the screen's edge rather than run onto the next row.
    con.set_text_colour(Role::subdued);
    for (int i = 0; i < count; ++i) {
        const int column = i < 10 ? 24 : 60;
        con.move_to(column, 11 + i % 10);
        con.put_string(number_label(i + 1, 2, ".  ").view());
        const std::string_view typed = answers.text[i];
        con.put_string(typed.substr(0, static_cast<std::size_t>(Screen::columns - column - 4)));
    }
}

// --- Review Exercise D ------------------------------------------------------

void draw_directions_d(Console& con, const Exercise& review)
{
    con.set_background(Role::page);
    con.clear_screen();
    con.move_to(1, 4);
    con.set_text_colour(Role::title);
    con.put_string(review.title);
    con.put_runs(review.directions);

    con.set_background(Role::band);
    con.move_to(1, 10);
    for (int row = 10; row <= 16; ++row)
        con.put_blank_row();
    con.set_text_colour(Role::emphasis);
    int row = 11;
    for (const SideTrip& trip : review.side_trips) {
        con.move_to(1, row++);
        con.put_string(trip.line);
    }

    con.set_background(Role::page);
    con.move_to(5, 21);
    con.set_text_colour(Role::prompt);
    con.put_string(review.continue_line);
}

void draw_answer_screen_d(Console& con, const Exercise& review)
{
    con.set_text_colour(Role::text);
    con.set_background(Role::band);
    con.clear_screen();
    con.move_to(1, 1);
    con.set_background(Role::page);
    con.set_text_colour(Role::prompt);
    con.put_blank_row();
    con.put_blank_row();
    con.move_to(1, 1);
    con.put_runs(review.header);

    con.set_background(Role::band);
    con.set_text_colour(Role::emphasis);
    for (int i = 0; i < review.item_count(); ++i)
        con.put_runs(review.items[static_cast<std::size_t>(i)].runs);

    con.set_background(Role::shadow);
    con.set_text_colour(Role::emphasis);
    for (int row = 3; row <= 22; ++row) {
        con.move_to(55, row);
        con.put_string(blanks_20);
    }
}

// The black answer column at column 55, one row per item from row 3.
AnswerPlace place_d(const Exercise&, int index, const ExerciseAnswers&) { return {55, 3 + index}; }

void show_summary_d(Console& con, const Exercise& review, const ExerciseAnswers& answers)
{
    con.set_background(Role::page);
    con.clear_screen();
    con.set_text_colour(Role::emphasis);
    con.move_to(1, 1);
    for (std::string_view line : review.summary_header)
        con.put_string(line);

    const int count = review.item_count();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            con.put_string("\n");
        con.put_string(number_label(i + 1, 11, ".  ").view());
        con.put_string(review.items[static_cast<std::size_t>(i)].key);
    }

    con.set_text_colour(Role::subdued);
    con.set_background(Role::page);
    for (int i = 0; i < count; ++i) {
        con.move_to(32, 5 + i);
        con.put_string(number_label(i + 1, 2, ".  ").view());
        con.put_string(answers.text[i]);
    }
}

}  // namespace

const ReviewScreens review_c_screens = {
    draw_directions_c,
    draw_answer_screen_c,
    place_c,
    show_summary_c,
};

const ReviewScreens review_d_screens = {
    draw_directions_d,
    draw_answer_screen_d,
    place_d,
    show_summary_d,
};

// The record holds a pointer to its screens, which is how the engine reaches the drawing functions
// above.
void review_exercise_c(Console& con) { run_exercise(con, review_c_record); }

void review_exercise_d(Console& con) { run_exercise(con, review_d_record); }
