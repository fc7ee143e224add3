// Seeded random key walks through both chapters and the main menu, run
// in-process on the scripted back end. Prints one hash over every screen
// shown (text, colours, cursor) at each present and key wait, the keys each
// wait accepts, the keys sent, every pause, program start, report and print
// listing, and how each walk ended. Two builds whose hashes agree showed the
// same screens and took the same keys on the same walks.
//
//   walk_digest [walks per program, default 600] [first seed, default 1]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>

#include "console/console.h"
#include "scripted/scripted.h"
#include "console/screen.h"
#include "interjection/interjection.h"
#include "main_menu/main_menu.h"
#include "preposition/preposition.h"

namespace {

// 64-bit FNV-1a.
struct Digest {
    std::uint64_t value = 14695981039346656037ull;
    void add(const void* data, std::size_t size)
    {
        for (const unsigned char* p = static_cast<const unsigned char*>(data); size--; ++p)
            value = (value ^ *p) * 1099511628211ull;
    }
    void add(std::string_view text)
    {
        add_number(static_cast<long long>(text.size()));
        add(text.data(), text.size());
    }
    void add_number(long long n) { add(&n, sizeof n); }
    void add(const Screen& s)
    {
        for (int row = 1; row <= Screen::rows; ++row)
            for (int column = 1; column <= Screen::columns; ++column) {
                const Cell& cell = s.cell(column, row);
                const unsigned char bytes[3] = {static_cast<unsigned char>(cell.ch), cell.fg, cell.bg};
                add(bytes, sizeof bytes);
            }
        add_number(s.cursor_column());
        add_number(s.cursor_row());
        add_number(s.text_colour());
        add_number(s.background());
    }
};

// Words a typed answer is sometimes drawn from, so that some answers are
// right and the higher rungs of the ladders are reached too.
constexpr std::string_view words[] = {
    "well", "oops", "alas", "wow", "ouch", "hey", "oh", "in", "on", "at", "by", "with", "to",
    "of", "for", "from", "into", "under", "over", "after", "before", "behind", "beside",
    "across", "around", "through", "noun", "verb", "adverb", "adjective", "pronoun",
    "preposition", "conjunction", "interjection", "N", "P", "A",
};

// A scripted back end that chooses each key when the program waits for one
// and records everything the program shows and asks for.
class Walker : public ScriptedBackend {
public:
    Walker(unsigned seed, int key_budget, Digest& digest)
        : random_(seed), budget_(key_budget), digest_(digest)
    {
        on_wait = [this](const Screen& s) { choose_key(s); };
    }

    void present(const Screen& screen) override
    {
        ScriptedBackend::present(screen);
        digest_.add_number(1);
        digest_.add(screen);
    }
    void pause(int milliseconds) override
    {
        ScriptedBackend::pause(milliseconds);
        digest_.add_number(2);
        digest_.add_number(milliseconds);
    }
    int start_program(const Screen& screen, const char* name, const char* const* argv) override
    {
        digest_.add_number(3);
        digest_.add(screen);
        digest_.add(name);
        for (int i = 0; argv[i]; ++i)
            digest_.add(argv[i]);
        digest_.add_number(start_errno);
        return ScriptedBackend::start_program(screen, name, argv);
    }
    bool print(const Screen& screen, const char* data, std::size_t size) override
    {
        digest_.add_number(4);
        digest_.add(screen);
        digest_.add(std::string_view(data, size));
        return ScriptedBackend::print(screen, data, size);
    }
    void report(const Screen& screen, const char* line) override
    {
        digest_.add_number(5);
        digest_.add(line);
        ScriptedBackend::report(screen, line);
    }
    bool program_available(const Screen& screen, const char* name) override
    {
        const bool found = ScriptedBackend::program_available(screen, name);
        digest_.add_number(6);
        digest_.add(name);
        digest_.add_number(found);
        return found;
    }

    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    long waits = 0;

private:
    void choose_key(const Screen& screen)
    {
        ++waits;
        const Accepts now = accepts();
        digest_.add_number(7);
        digest_.add(screen);
        digest_.add(now.letters);
        digest_.add_number(now.typing);
        if (budget_ <= 0 || keys_left() > 0)
            return;  // out of keys: the wait ends the program; or keys still queued
        --budget_;
        int key;
        if (now.typing)
            key = typing_key();
        else if (!now.letters.empty() && !chance(0.1))
            key = letter(now.letters);
        else
            key = pick(256);  // most waits ignore it
        if (key < 0)
            return;  // a whole word was queued
        digest_.add_number(8);
        digest_.add_number(key);
        type_key(key);
    }

    int letter(std::string_view letters)
    {
        const char c = letters[static_cast<std::size_t>(pick(static_cast<int>(letters.size())))];
        return (c >= 'A' && c <= 'Z' && chance(0.3)) ? c - 'A' + 'a' : c;
    }

    // One key of an answer, or a whole word and Enter (then -1).
    int typing_key()
    {
        const int roll = pick(100);
        if (roll < 30) {
            const std::string_view word = words[pick(static_cast<int>(std::size(words)))];
            digest_.add_number(9);
            digest_.add(word);
            type(word);
            type_key(13);
            return -1;
        }
        if (roll < 50)
            return 13;
        if (roll < 58)
            return chance(0.5) ? 8 : 127;
        if (roll < 62)
            return pick(256);
        return 'a' + pick(26);
    }

    std::mt19937 random_;
    int budget_;
    Digest& digest_;
};

struct Program {
    const char* name;
    void (*entry)(Console&);
};

void main_menu_entry(Console& con) { main_menu_program(con); }
void main_menu_after_chapter(Console& con) { main_menu_program_after_chapter(con); }

constexpr Program programs[] = {
    {"interjection", interjection_program},
    {"preposition", preposition_program},
    {"main menu", main_menu_entry},
    {"main menu after a chapter", main_menu_after_chapter},
};

}  // namespace

int main(int argc, char** argv)
{
    const long walks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    const unsigned first_seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    Digest all;
    for (const Program& program : programs) {
        Digest digest;
        long waits = 0;
        long prints = 0;
        for (long i = 0; i < walks; ++i) {
            const unsigned seed = first_seed + static_cast<unsigned>(i);
            std::mt19937 lengths(seed);
            const int budget = std::uniform_int_distribution<int>(50, 1500)(lengths);
            Walker backend(seed * 7919u + 13u, budget, digest);
            backend.start_errno = backend.chance(0.5) ? 0 : 2;
            if (backend.chance(0.8))
                backend.available[0] = "preposition";
            if (backend.chance(0.8))
                backend.available[1] = "interjection";
            Console con(backend);
            const int status = run_program(con, program.entry);
            digest.add_number(10);
            digest.add_number(status);
            digest.add(con.screen());
            digest.add_number(backend.print_calls);
            waits += backend.waits;
            prints += backend.print_calls;
        }
        std::printf("%-26s %ld walks, %ld waits, %ld prints: %016llx\n", program.name, walks,
                    waits, prints, static_cast<unsigned long long>(digest.value));
        all.add_number(static_cast<long long>(digest.value));
    }
    std::printf("all: %016llx\n", static_cast<unsigned long long>(all.value));
    return 0;
}
