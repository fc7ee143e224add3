// Placeholder until the real screens land.
#include "interjection/interjection.h"
void show_page_55(Console&) {}
