#pragma once

#include <cstddef>

// Counts calls of the global operator new in the benchmark binary, so each
// benchmark can report the heap allocations one iteration makes.
namespace bench {

std::size_t allocations();

}  // namespace bench
