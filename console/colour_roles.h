#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "console/colour.h"

// What a colour marks on the screens. Screen code and course data name a
// role; the scheme below gives each role its palette colour, so a colour
// changes in one place. Several roles may share a colour.
enum class Role : std::uint8_t {
    // Text colours.
    text,           // the explaining text of a page, the item lines
    emphasis,       // text set apart from it: examples, headings, entries
    highlight,      // a word picked out from the text around it
    marked,         // the part of an example a page is about
    prompt,         // what to type next: key prompts, continue lines
    footnote,       // the footnote screens' text
    title,          // an exercise's title and labels such as "Example,"
    note,           // lines beside the main text: return prompts, results
    subdued,        // dark text: extra exercises' titles, frames, asides
    banner,         // text on a coloured band
    answer,         // a typed answer, in its field
    // Background colours (palette 0 to 7 only).
    page,           // the screen behind the text
    band,           // bands, bars and the red screens
    bar,            // the green bar under a band
    panel,          // the magenta screens and bands
    shadow,         // black fields and rows
    pale,           // the light grey band
    answer_field,   // the field an answer is typed into
    count           // the number of roles, not a role
};

// The scheme: one row per role, in the order of the enum.
struct RoleColour {
    Role role;
    ConsoleColour colour;
};

inline constexpr RoleColour colour_scheme[] = {
    {Role::text, ConsoleColour::yellow},
    {Role::emphasis, ConsoleColour::white},
    {Role::highlight, ConsoleColour::red},
    {Role::marked, ConsoleColour::green},
    {Role::prompt, ConsoleColour::green},
    {Role::footnote, ConsoleColour::green},
    {Role::title, ConsoleColour::magenta},
    {Role::note, ConsoleColour::light_blue},
    {Role::subdued, ConsoleColour::black},
    {Role::banner, ConsoleColour::blue},
    {Role::answer, ConsoleColour::white},
    {Role::page, ConsoleColour::blue},
    {Role::band, ConsoleColour::red},
    {Role::bar, ConsoleColour::green},
    {Role::panel, ConsoleColour::magenta},
    {Role::shadow, ConsoleColour::black},
    {Role::pale, ConsoleColour::light_grey},
    {Role::answer_field, ConsoleColour::red},
};

constexpr std::size_t role_index(Role role) { return static_cast<std::size_t>(role); }

constexpr bool scheme_in_role_order()
{
    for (std::size_t i = 0; i < std::size(colour_scheme); ++i)
        if (role_index(colour_scheme[i].role) != i)
            return false;
    return std::size(colour_scheme) == role_index(Role::count);
}
static_assert(scheme_in_role_order(), "one row per role, in the enum's order");

constexpr ConsoleColour colour_of(Role role) { return colour_scheme[role_index(role)].colour; }

// The background roles, from `page` on, take only palette colours 0 to 7.
constexpr bool backgrounds_in_first_eight()
{
    for (std::size_t i = role_index(Role::page); i < std::size(colour_scheme); ++i)
        if (colour_number(colour_scheme[i].colour) >= 8)
            return false;
    return true;
}
static_assert(backgrounds_in_first_eight(), "a background is one of colours 0 to 7");
