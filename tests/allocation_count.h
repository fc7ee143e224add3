#pragma once

#include <cstddef>

// Counts calls of the global operator new (every form) made by this thread
// since the program started. The counting operator new lives in
// exercise_test.cpp; a test reads the count before and after a run.
namespace test {

std::size_t allocations();

}  // namespace test
