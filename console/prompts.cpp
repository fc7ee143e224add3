/*
 * Draws a key prompt, then reads keys through Console until one matches.
 */
#include "console/prompts.h"

int wait_for_letter(Console& console, std::string_view letters)
{
    // Empty `letters` match no key, so only the end of input stops the wait.
    for (;;) {
        int key = console.read_key({.letters = letters});
        for (char letter : letters)
            if (is_letter(key, letter))
                return key;
    }
}

int prompt_for_letter(Console& console, int column, int row, std::string_view text,
                      std::string_view letters)
{
    console.move_to(column, row);
    console.set_text_colour(Role::prompt);
    console.put_string(text);
    return wait_for_letter(console, letters);
}
