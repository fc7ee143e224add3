// The preposition program with the fuzzer's input as its keys.

#include "fuzz/program_harness.h"
#include "preposition/preposition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::run_input(preposition_program, data, size);
}
