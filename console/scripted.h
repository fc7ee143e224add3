#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/platform.h"

class Screen;

// The scripted back end: keys come from a script, the screen stays a value to
// inspect, and the platform services only record what they were asked to do.
// Tests and fuzzers link it instead of the terminal.
namespace scripted {

struct Print {
    std::array<char, 4096> data{};
    std::size_t size = 0;
    std::string_view text() const { return {data.data(), size}; }
};

struct State {
    // Keys still to be delivered, oldest first.
    std::array<int, 65536> keys{};
    std::size_t next = 0;
    std::size_t count = 0;

    // What the platform was asked.
    int pauses = 0;
    int paused_ms = 0;
    int presents = 0;
    const Screen* presented = nullptr;  // the screen of the latest present or key wait
    int keys_read = 0;

    int starts = 0;
    std::array<char, 64> started_name{};
    std::array<std::array<char, 64>, 4> started_argv{};
    int started_argc = 0;
    int start_errno = 2;  // what start_program returns; 0 means the start succeeded
    // The programs program_available finds; empty names are unused places.
    std::array<std::string_view, 4> available{};

    bool print_ok = true;
    int print_calls = 0;
    std::array<Print, 4> prints{};

    int reports = 0;
    std::array<char, 256> report{};

    // Called on every key wait with the screen as it stands; a test can look
    // at intermediate screens here.
    void (*on_wait)(const Screen&) = nullptr;
};

// Everything recorded since the last reset, and the keys not yet read.
State& state();
// Forgets all keys and records.
void reset();
// Queues keys: every byte is one key code.
void type(std::string_view keys);
void type_key(int code);
std::size_t keys_left();

// Services that record into state(). `end` throws ProgramEnded; a successful
// start of a program throws ProgramEnded with status -1.
const Platform& platform();

}  // namespace scripted
