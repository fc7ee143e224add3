// The output buffer the drawing writes into, and the counting sink a trial
// draw writes into instead: the same strings, padding and attribute joining,
// bytes kept or only counted.
#include "terminal/terminal_sink.h"

#include <cstring>

#include <term.h>
// terminfo's capability macros would hide the screen's own names.
#undef columns
#undef lines

namespace {

// How many characters of parameters a plain attribute sequence has between
// its "ESC [" and its "m"; 0 for any other string.
std::size_t sgr_parameters(const char* s)
{
    if (s[0] != '\x1b' || s[1] != '[')
        return 0;
    std::size_t n = 2;
    while ((s[n] >= '0' && s[n] <= '9') || s[n] == ';')
        ++n;
    if (n == 2 || s[n] != 'm' || s[n + 1] != '\0')
        return 0;
    return n - 2;
}

// The sink tputs writes a padded string into: it takes a plain function.
template <class Sink>
Sink* padded_into = nullptr;

template <class Sink>
void put_string(Sink& sink, const char* s)
{
    if (s == nullptr)
        return;
    if (std::strstr(s, "$<") != nullptr) {
        padded_into<Sink> = &sink;
        tputs(s, 1, [](int c) {
            padded_into<Sink>->put(static_cast<char>(c));
            return c;
        });
        padded_into<Sink> = nullptr;
        return;
    }
    for (; *s; ++s)
        sink.put(*s);
}

// An attribute string into `sink`, whose count is `size`: a plain sequence
// right after another (`sgr_end` is where that one ended) is joined to it by
// `join`, given the parameters to add, and costs those and one separator.
template <class Sink, class Join>
void put_joined(Sink& sink, const char* s, std::size_t& size, std::size_t& sgr_end, Join join)
{
    if (s == nullptr)
        return;
    std::size_t parameters = sgr_parameters(s);
    if (parameters == 0) {
        put_string(sink, s);
        return;
    }
    if (sgr_end == size && size > 0 && size + parameters + 1 <= OutputBuffer::capacity) {
        join(s + 2, parameters);
        size += parameters + 1;
    } else {
        put_string(sink, s);
    }
    sgr_end = size;
}

}  // namespace

void OutputBuffer::put_cap(const char* s) { put_string(*this, s); }

void OutputBuffer::put_attribute(const char* s)
{
    put_joined(*this, s, size_, sgr_end_, [this](const char* parameters, std::size_t n) {
        bytes_[size_ - 1] = ';';
        std::memcpy(bytes_ + size_, parameters, n);
        bytes_[size_ + n] = 'm';
    });
}

void OutputBuffer::flush()
{
    writer_(context_, bytes_, size_);
    size_ = 0;
    sgr_end_ = SIZE_MAX;
}

void CountingSink::put_cap(const char* s) { put_string(*this, s); }

void CountingSink::put_attribute(const char* s)
{
    put_joined(*this, s, size_, sgr_end_, [](const char*, std::size_t) {});
}
