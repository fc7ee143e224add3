#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "console/backend.h"

// The scripted back end: keys come from a script, the screen stays a value to
// inspect, and the services only record what they were asked to do. Tests,
// fuzzers and benchmarks build one for each run.
class ScriptedBackend : public Backend {
public:
    struct Print {
        std::array<char, 4096> data{};
        std::size_t size = 0;
        std::string_view text() const { return {data.data(), size}; }
    };

    // A copy of a text of a result, cut at its capacity.
    struct Text {
        std::array<char, 32> data{};
        std::size_t size = 0;
        std::string_view view() const { return {data.data(), size}; }
        void assign(std::string_view text);
    };
    struct KeptItem {
        int item = 0;
        Text expected;
        Text typed;
        bool right = false;
    };
    // A copy of one result, and how far the run had gone when it came.
    struct KeptResult {
        Text chapter;
        Text id;
        Text title;
        bool scored = false;
        int items = 0;
        int right = 0;
        int missed = 0;
        std::array<KeptItem, 32> answers{};
        std::size_t answer_count = 0;
        int keys_read = 0;  // keys delivered before the result
        int presents = 0;   // presents before the result
    };

    // Queues keys: every byte is one key code.
    void type(std::string_view keys);
    void type_key(int code);
    std::size_t keys_left() const { return count_ - next_; }
    std::size_t key_capacity() const { return keys_.size(); }
    // Forgets the keys not yet read.
    void drop_keys() { next_ = count_ = 0; }

    // What the latest key wait said it accepts.
    Accepts accepts() const { return {{accepted_letters_.data(), accepted_size_}, accepted_typing_}; }

    // What the program asked for.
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
    std::array<char, 256> report_line{};

    // The results handed over, oldest first; copies beyond the capacity are
    // counted, not kept.
    int result_calls = 0;
    std::array<KeptResult, 4> results{};

    // Called on every key wait with the screen as it stands; a test can look
    // at intermediate screens here.
    std::function<void(const Screen&)> on_wait;

    void present(const Screen& screen) override;
    int next_key(const Screen& screen, const Accepts& accepts) override;
    void pause(int milliseconds) override;
    // A successful start throws ProgramEnded with status -1.
    int start_program(const Screen& screen, const char* name, const char* const* argv) override;
    bool print(const Screen& screen, const char* data, std::size_t size) override;
    void report(const Screen& screen, const char* line) override;
    bool program_available(const Screen& screen, const char* name) override;
    void record_result(const Screen& screen, const ExerciseResult& result) override;

private:
    // Keys still to be delivered, oldest first.
    std::array<unsigned char, 65536> keys_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;

    std::array<char, 32> accepted_letters_{};
    std::size_t accepted_size_ = 0;
    bool accepted_typing_ = false;
};
