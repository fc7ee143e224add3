// The steps every typed-answer exercise shares: reading an answer, the compare
// rule, choosing a rung of the feedback ladder and the Z prompt.
#include "console/prompts.h"
#include "exercise/exercise.h"

static constexpr char fold_letter(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool answer_matches(std::string_view typed, std::string_view key)
{
    if (typed.size() != key.size())
        return false;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (fold_letter(typed[i]) != fold_letter(key[i]))
            return false;
    return true;
}

int choose_rung(int score, const LadderRanges& ranges)
{
    for (std::size_t rung = 0; rung < ranges.size(); ++rung)
        if (score >= ranges[rung])
            return static_cast<int>(rung) + 1;
    return 6;
}

void read_item_answer(Console& console, int column, int row, std::string_view label,
                      char* buffer, int capacity)
{
    do {
        console.move_to(column, row);
        console.put_string(label);
        console.read_answer(buffer, capacity);
    } while (buffer[0] == '\0');
}

void wait_for_summary_key(Console& console, int column, int row, std::string_view prompt)
{
    console.set_text_colour(Colour::green);
    for (;;) {
        console.move_to(column, row);
        console.put_string(prompt);
        if (is_letter(console.read_key({.letters = "Z"}), 'Z'))
            return;
    }
}
