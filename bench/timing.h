#pragma once

#include <time.h>

// The monotonic clock in milliseconds with the fraction, for measuring.
inline double now_ms_fine()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}
