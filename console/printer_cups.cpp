// Placeholder until the real screens land.
#include "console/printer.h"
bool print_to_default_queue(const char*, std::size_t) { return false; }
