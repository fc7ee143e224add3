#pragma once

#include <cstddef>

// Hands `data` to the system's default print queue as one plain-text job.
// Never writes to the terminal. False when no queue took the job.
bool print_to_default_queue(const char* data, std::size_t size);
