#pragma once

#include <cstddef>

// Calls of the global operator new (every form) since the program started.
// allocation_counter.cpp replaces the operator in the test or benchmark
// binary that links it; a check reads the count before and after a run.
std::size_t heap_allocations();
