// Placeholder until the real screens land.
#include "preposition/preposition.h"
void show_page_44(Console&) {}
void show_page_46(Console&) {}
void show_page_49(Console&) {}
