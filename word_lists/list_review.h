#pragma once

#include "console/console.h"

// Word-list screens opened from exercise directions; each returns when R is
// typed on its last screen, leaving green on blue as the current colours.
void show_pronoun_lists(Console& console);
void show_linking_verbs_list(Console& console);
void show_helping_verbs_list(Console& console);
void show_prepositions_list(Console& console);
void show_conjunctions_lists(Console& console);

// Rows 1 to 23 of the prepositions list: the caption, the box of common
// prepositions, the compound prepositions and their box, on a cleared blue
// screen; rows 24 and 25 stay free and blue is left as the background. Page 44
// of the preposition chapter shows the same rows.
void draw_prepositions_rows(Console& console);
