#include <algorithm>
#include <array>
#include <span>

#include "console/prompts.h"
#include "exercise/exercise.h"

namespace {

// Writes the sentence where the cursor stands, reads one of the answer keys
// and answers with the right or the wrong message. Returns whether the answer
// was right; `typed` gets the key.
bool ask(Console& con, const Quiz& quiz, const QuizItem& item, char& typed)
{
    con.set_text_colour(Role::text);
    con.put_string(item.before);
    con.set_text_colour(Role::marked);
    con.put_string(item.green);
    if (!item.rest.empty()) {
        con.set_text_colour(Role::text);
        con.put_string(item.rest);
    }
    int key = wait_for_letter(con, quiz.letters);
    typed = static_cast<char>(key);
    if (is_letter(key, item.key)) {
        con.set_text_colour(Role::emphasis);
        con.put_string(item.right);
        return true;
    }
    con.put_runs(item.wrong);
    return false;
}

// The prompt after the first screen of items, then the second screen with
// its red heading band on rows 2 to 4.
void take_break(Console& con, const Quiz& quiz)
{
    con.set_background(Role::band);
    con.set_text_colour(Role::banner);
    con.move_to(29, 22);
    con.put_string(quiz.continue_prompt);
    wait_for_letter(con, "C");

    con.set_background(Role::page);
    con.set_text_colour(Role::title);
    con.clear_screen();
    con.move_to(1, 2);
    con.set_background(Role::band);
    con.set_text_colour(Role::banner);
    for (int i = 0; i < 3; ++i)
        con.put_blank_row();
    con.move_to(1, 3);
    con.put_string(quiz.continued_heading);
    con.set_background(Role::page);
}

// The quiz's result: for each sentence the letter expected and the letter
// typed.
void record_quiz(Console& con, const Quiz& quiz, const Score& score, std::span<const char> typed)
{
    std::array<ItemResult, max_items> answers{};
    std::size_t count = std::min(quiz.items.size(), answers.size());
    for (std::size_t i = 0; i < count; ++i) {
        const QuizItem& item = quiz.items[i];
        answers[i] = {static_cast<int>(i) + 1, {&item.key, 1}, {&typed[i], 1},
                      is_letter(typed[i], item.key)};
    }
    record_result(con, quiz.name, true, score, std::span(answers).first(count));
}

}  // namespace

void run_quiz(Console& con, const Quiz& quiz)
{
    con.set_background(Role::page);
    con.set_text_colour(Role::title);
    con.clear_screen();
    con.move_to(1, 2);
    con.put_runs(quiz.directions);

    Score score;
    std::array<char, max_items> typed{};
    for (std::size_t i = 0; i < quiz.items.size(); ++i) {
        if (i == static_cast<std::size_t>(quiz.break_after))
            take_break(con, quiz);
        char key = 0;
        score.add(ask(con, quiz, quiz.items[i], key));
        if (i < typed.size())
            typed[i] = key;
    }

    int rung = choose_rung(score.score, quiz.result_lowest);
    con.set_text_colour(Role::note);
    write_rung(con, quiz.results[static_cast<std::size_t>(rung - 1)], score);
    con.set_text_colour(Role::subdued);
    write_rung(con, quiz.totals, score);
    record_quiz(con, quiz, score, typed);
}
