// The select-and-type exercise: directions, answer screen, answers, feedback
// ladder, Z prompt and summary, all driven by one Exercise record.
#include <algorithm>

#include "console/prompts.h"
#include "exercise/exercise.h"

namespace {

// A stock of blanks one screen row wide, from which blank_run cuts its pieces.
constexpr std::string_view blanks =
    "                                                                                ";

// A width below 0 gives an empty run and one above 80 gives 80 blanks, so a layout value cannot
// ask for more than a row.
std::string_view blank_run(int width)
{
    return blanks.substr(0, static_cast<std::size_t>(std::clamp(width, 0, 80)));
}

// An item's own capacity wins when it is above 0; 0 or less falls back to the exercise's. The
// choice is then held between 2 and max_answer_capacity: an item capacity of 1 becomes 2, and an
// oversized one cannot outgrow the answer buffer.
int answer_capacity(const Exercise& exercise, const ExerciseItem& item)
{
    int capacity = item.capacity > 0 ? item.capacity : exercise.capacity;
    return std::clamp(capacity, 2, max_answer_capacity);
}

void draw_directions(Console& console, const Exercise& exercise)
{
    console.set_background(Role::page);
    console.clear_screen();
    console.move_to(1, 8);
    console.set_text_colour(exercise.layout.title_colour);
    console.put_string(exercise.title);
    console.put_runs(exercise.directions);

    console.set_background(Role::band);
    console.move_to(1, 16);
    for (int row = 16; row <= 18; ++row)
        console.put_blank_row();

    console.move_to(1, 17);
    // With side trips, their lines take the band from row 17 and the continue line moves to column
    // 5 of row 21 on the page colour. Without them the continue line itself stands in the band on
    // row 17.
    if (!exercise.side_trips.empty()) {
        console.set_text_colour(Role::emphasis);
        for (const SideTrip& trip : exercise.side_trips)
            console.put_string(trip.line);
        console.set_background(Role::page);
        console.move_to(5, 21);
    }
    console.set_text_colour(Role::prompt);
    console.put_string(exercise.continue_line);
}

void draw_answer_screen(Console& console, const Exercise& exercise)
{
    console.set_text_colour(Role::text);
    console.set_background(Role::page);
    console.clear_screen();
    console.move_to(1, 1);
    // An exercise without its own header gets a band row and a bar row. The items are placed by
    // absolute row afterwards, so the height of the header does not shift them.
    if (exercise.header.empty()) {
        console.set_background(Role::band);
        console.put_blank_row();
        console.set_background(Role::bar);
        console.put_blank_row();
        console.set_background(Role::page);
    } else {
        console.put_runs(exercise.header);
    }

    int count = exercise.item_count();
    const StandardLayout& layout = exercise.layout;
    console.move_to(1, layout.first_item_row);
    // No newline is added between items, so each item's text must itself bring the cursor to the
    // start of the next row. The answer fields below count one row per item and would drift from
    // their texts otherwise.
    for (int i = 0; i < count; ++i) {
        const ExerciseItem& item = exercise.items[static_cast<std::size_t>(i)];
        if (item.runs.empty()) {
            console.set_text_colour(layout.item_colour);
            console.put_string(item.line);
        } else {
            console.put_runs(item.runs);
        }
    }

    const AnswerField& field = layout.field;
    console.set_background(field.background);
    console.set_text_colour(field.text);
    // Fields are painted after all the item texts, so they cover whatever an item wrote in those
    // columns.
    for (int i = 0; i < count; ++i) {
        console.move_to(field.column, layout.first_item_row + i);
        console.put_string(blank_run(field.width));
    }
}

// The label starts one cell inside the field, leaving its first cell blank as a margin. The
// place's remaining members keep their defaults.
AnswerPlace answer_place(const Exercise& exercise, int index)
{
    return {exercise.layout.field.column + 1, exercise.layout.first_item_row + index};
}

void show_summary(Console& console, const Exercise& exercise, const ExerciseAnswers& answers)
{
    bool framed = exercise.layout.summary_layout == SummaryLayout::framed;
    // The framed layout sets no colours here, so its clear_screen works with those left by the
    // caller.
    if (!framed) {
        console.set_background(Role::page);
        console.set_text_colour(Role::subdued);
    }
    console.clear_screen();
    console.set_text_colour(Role::emphasis);
    // Expected answers follow wherever the header ends, while the student's start at a fixed row,
    // 8 framed or 5 plain. The header must therefore fill four rows (4 to 7, or 1 to 4) for the
    // two lists to stand side by side.
    console.move_to(1, framed ? 4 : 1);
    for (std::string_view line : exercise.summary_header)
        console.put_string(line);

    int count = exercise.item_count();
    for (int i = 0; i < count; ++i) {
        const ExerciseItem& item = exercise.items[static_cast<std::size_t>(i)];
        // Ten blanks before a one-digit number, nine before two digits: the
        // points stand in column 12 and the answers begin in column 15.
        console.put_string(number_label(i + 1, 11, ".  ").view());
        console.put_string(item.shown.empty() ? item.key : item.shown);
        console.put_string("\n");
    }

    // The frame spans columns 3 to 68 and rows 2 to 19, with sides two cells wide at columns 3 and
    // 67. Student answers start on row 8, so eleven fit above the bottom edge; a twelfth would
    // land on row 19.
    if (framed) {
        // Drawn after the texts, over blank cells only.
        console.set_background(Role::band);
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

    console.set_text_colour(Role::subdued);
    console.set_background(Role::page);
    int column = framed ? 30 : exercise.layout.student_column;
    int first_row = framed ? 8 : 5;
    for (int i = 0; i < count; ++i) {
        console.move_to(column, first_row + i);
        // The number ends in the second cell and the text starts in the sixth: framed, at column
        // 30, numbers end in column 31 and answers begin in column 35.
        console.put_string(number_label(i + 1, 2, ".  ").view());
        console.put_string(answers.text[i]);
    }
}

void show_closing_prompt(Console& console, const Exercise& exercise)
{
    console.move_to(53, 19);
    console.set_background(Role::band);
    console.set_text_colour(Role::text);
    console.put_string(exercise.closing_prompt);
    while (!is_letter(console.read_key({.letters = "I"}), 'I')) {
    }
}

// Shows the directions until N; a side trip's key opens its screen and the
// directions are drawn again from the start when it returns.
void show_directions(Console& console, const Exercise& exercise)
{
    std::span<const SideTrip> trips =
        exercise.side_trips.first(std::min(exercise.side_trips.size(), max_side_trips));
    // N and the trips' keys, in alphabetical order.
    std::array<char, max_side_trips + 1> keys{'N'};
    for (std::size_t i = 0; i < trips.size(); ++i)
        keys[i + 1] = trips[i].key;
    // Sorts just the filled part; the unused places hold zeros, which would otherwise move to the
    // front. Trips on S and G give "GNS".
    std::sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(trips.size() + 1));
    const std::string_view letters(keys.data(), trips.size() + 1);

    for (;;) {
        if (exercise.review_screens)
            exercise.review_screens->directions(console, exercise);
        else
            draw_directions(console, exercise);
        int key = wait_for_letter(console, letters);
        // N is tested before the trips, so a trip given the key N could not be opened.
        if (is_letter(key, 'N'))
            return;
        for (const SideTrip& trip : trips) {
            if (is_letter(key, trip.key)) {
                // A trip without a screen to show still ends the search, and the directions are
                // simply drawn again.
                if (trip.show)
                    trip.show(console);
                break;
            }
        }
    }
}

// Writes the item's label at its place and reads an answer right after it;
// an empty answer writes the label again and is read again.
void read_item_answer(Console& console, AnswerPlace at, std::string_view label, char* buffer,
                      int capacity)
{
    do {
        // Skipping label_skip characters while moving right by the same number leaves the rest of
        // the label in its usual columns: " 1.  " with a skip of 1 is written as "1.  " one column
        // further on. The skip must not exceed the label's length, or substr throws.
        console.move_to(at.column + at.label_skip, at.row);
        console.put_string(label.substr(static_cast<std::size_t>(at.label_skip)));
        console.read_answer(buffer, capacity, at.echo_width);
    } while (buffer[0] == '\0');
}

// Starts from a zero score and handles the items in order. The review screens' answer_place
// receives the answers so far, so it can depend on earlier items but not on the current one.
void read_answers(Console& console, const Exercise& exercise, ExerciseAnswers& answers)
{
    answers.score = {};
    for (int i = 0; i < exercise.item_count(); ++i) {
        const ExerciseItem& item = exercise.items[static_cast<std::size_t>(i)];
        const AnswerPlace at = exercise.review_screens
                                   ? exercise.review_screens->answer_place(exercise, i, answers)
                                   : answer_place(exercise, i);
        read_item_answer(console, at,
                         number_label(i + 1, exercise.label_width, exercise.label_tail).view(),
                         answers.text[i], answer_capacity(exercise, item));
        answers.score.add(answer_matches(answers.text[i], item.key));
    }
}

// Writes the rung for the score in black on blue; returns the row after its
// last line.
int write_feedback(Console& console, const Exercise& exercise, const Score& score)
{
    console.set_background(Role::page);
    console.set_text_colour(Role::subdued);
    const LadderRows& rows = exercise.ladder_rows;
    // Clears the message area before choosing where to write, starting from the one-line row and
    // going down for `blanked` rows.
    console.move_to(1, rows.one_line);
    for (int i = 0; i < rows.blanked; ++i)
        console.put_blank_row();

    const Rung& rung =
        (*exercise.ladder)[static_cast<std::size_t>(choose_rung(score.score, exercise.ranges) - 1)];
    int lines = rung_lines(rung);
    // Two-line rungs have a starting row of their own; other lengths use the one-line row. A
    // one-line rung on row 20 returns 21, which run_exercise may use for the Z prompt.
    int first_row = lines == 2 ? rows.two_lines : rows.one_line;
    console.move_to(1, first_row);
    write_rung(console, rung, score, exercise.go_back);
    return first_row + lines;
}

// Writes `prompt` at (column, row) in green and reads keys until Z or z,
// writing the prompt again after every other key.
void wait_for_summary_key(Console& console, int column, int row, std::string_view prompt)
{
    console.set_text_colour(Role::prompt);
    for (;;) {
        console.move_to(column, row);
        console.put_string(prompt);
        if (is_letter(console.read_key({.letters = "Z"}), 'Z'))
            return;
    }
}

// The result of the run: each item's number, the answer the summary shows
// for it, the answer typed and whether it matched.
void record_answers(Console& console, const Exercise& exercise, const ExerciseAnswers& answers)
{
    std::array<ItemResult, max_items> items{};
    int count = exercise.item_count();
    for (int i = 0; i < count; ++i) {
        const ExerciseItem& item = exercise.items[static_cast<std::size_t>(i)];
        // The recorded answer is the text the summary shows, but matching is done against key, as
        // in read_answers, so the marks agree with the score.
        items[static_cast<std::size_t>(i)] = {i + 1, item.shown.empty() ? item.key : item.shown,
                                              answers.text[i], answer_matches(answers.text[i], item.key)};
    }
    record_result(console, exercise.name, true, answers.score,
                  std::span(items).first(static_cast<std::size_t>(count)));
}

}  // namespace

// Review screens, when present, replace the directions, the answer screen, the answer places and
// the summary; key handling, scoring, feedback and recording stay shared. The result is recorded
// before the Z prompt, so it does not wait for the summary to be opened.
void run_exercise(Console& console, const Exercise& exercise)
{
    ExerciseAnswers answers;

    show_directions(console, exercise);
    if (exercise.review_screens)
        exercise.review_screens->answer_screen(console, exercise);
    else
        draw_answer_screen(console, exercise);
    read_answers(console, exercise, answers);
    int after_rung = write_feedback(console, exercise, answers.score);
    record_answers(console, exercise, answers);
    // A prompt row of 0 means none was set, and the prompt then goes right under the feedback,
    // wherever that ended.
    int prompt_row = exercise.summary_prompt_row != 0 ? exercise.summary_prompt_row : after_rung;
    wait_for_summary_key(console, exercise.summary_prompt_column, prompt_row,
                         exercise.summary_prompt);
    if (exercise.review_screens)
        exercise.review_screens->summary(console, exercise, answers);
    else
        show_summary(console, exercise, answers);
    // Without a closing prompt the function returns as soon as the summary is drawn, leaving it on
    // the screen for the caller.
    if (!exercise.closing_prompt.empty())
        show_closing_prompt(console, exercise);
}
