#pragma once

#include <cstddef>
#include <cstdint>

// Where the drawing's bytes go: the output buffer, which leaves in one write
// per flush, or a counting sink, which only counts what a trial draw would
// send. Both take terminfo strings with their padding and join two plain
// attribute sequences in a row into one ("ESC [97m ESC [44m" is sent as
// "ESC [97;44m"), so a trial counts exactly the bytes the draw would send.

class OutputBuffer {
public:
    static constexpr std::size_t capacity = 16384;
    // Takes the bytes of each flush.
    using Writer = void (*)(void* context, const char* bytes, std::size_t size);
    // The write path the flushes go to: `writer` called with `context`.
    struct Path {
        Writer writer;
        void* context;
    };

    OutputBuffer(Writer writer, void* context) : writer_(writer), context_(context) {}
    explicit OutputBuffer(Path path) : OutputBuffer(path.writer, path.context) {}

    void put(char c)
    {
        if (size_ == capacity)
            flush();
        bytes_[size_++] = c;
    }
    // A terminfo string, with its padding as terminfo says ("$<5>").
    void put_cap(const char* s);
    // An attribute string, joined to a plain one just before it.
    void put_attribute(const char* s);
    void flush();
    // Never: the buffer writes everything it is given.
    bool lost() const { return false; }

    std::size_t size() const { return size_; }
    std::size_t attribute_end() const { return sgr_end_; }

private:
    Writer writer_;
    void* context_;
    char bytes_[capacity];
    std::size_t size_ = 0;
    // Where the last plain attribute sequence ("ESC [ digits m") ended, so
    // one that follows it at once can be joined to it.
    std::size_t sgr_end_ = SIZE_MAX;
};

class CountingSink {
public:
    // Counts on from where `buffer` stands, as the bytes will leave the
    // terminal's output modes (a line feed that returns the carriage costs
    // two); a trial that reaches `limit` has lost and may stop.
    CountingSink(const OutputBuffer& buffer, bool line_feed_returns, std::size_t limit)
        : size_(buffer.size()), start_(buffer.size()), sgr_end_(buffer.attribute_end()),
          limit_(limit), line_feed_returns_(line_feed_returns)
    {
    }

    void put(char c) { size_ += c == '\n' && line_feed_returns_ ? 2 : 1; }
    void put_cap(const char* s);
    void put_attribute(const char* s);
    bool lost() const { return count() >= limit_; }

    std::size_t count() const { return size_ - start_; }

private:
    std::size_t size_;
    std::size_t start_;
    std::size_t sgr_end_;
    std::size_t limit_;
    bool line_feed_returns_;
};
