// Placeholder until the real screens land.
#include "interjection/list_review.h"
void show_pronoun_lists(Console&) {}
void show_linking_verbs_list(Console&) {}
void show_helping_verbs_list(Console&) {}
void show_conjunctions_lists(Console&) {}
