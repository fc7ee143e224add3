// Placeholder until the real screens land.
#include "interjection/interjection.h"
void show_page_58(Console&, int& k) { k = 0x49; }
