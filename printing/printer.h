#pragma once

#include <cstddef>
#include <functional>

// Hands `data` to the system's default print queue as one plain-text job.
// Never writes to the terminal. False when no queue took the job, also when
// the scheduler has not taken it within about 6 s from the start.
bool print_to_default_queue(const char* data, std::size_t size);

// What else a print watches while it waits for the job: when `wake_fd`
// becomes readable or `terminal_fd` hangs up, it asks `give_up`, and on true
// kills the job and returns false at once. Keys typed on the terminal are
// left unread. -1 watches nothing.
struct PrintWatch {
    int wake_fd = -1;
    int terminal_fd = -1;
    std::function<bool()> give_up;
};

bool print_to_default_queue(const char* data, std::size_t size, const PrintWatch& watch);
