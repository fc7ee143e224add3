// Keys from the terminal: bytes are read from standard input one at a time and
// run through the key decoder of terminal_keys.h, which swallows keys without
// a character and says how long to wait for the rest of a sequence.
// Keys decoded but not yet asked for wait in a small queue, and bytes not yet
// read stay in the terminal for whoever reads next. Only a paste at an answer
// prompt (hundreds of bytes waiting) is read in bulk, as a read a byte would
// cost a system call for every refused byte of it.
#include "terminal/terminal_input.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/clock.h"

void TerminalInput::push_keys(const terminal_keys::Keys& keys)
{
    for (int i = 0; i < keys.count; ++i) {
        if (queue_count_ == static_cast<int>(queue_.size()))
            return;
        int at = (queue_head_ + queue_count_++) % static_cast<int>(queue_.size());
        queue_[at] = keys.key[i];
    }
}

int TerminalInput::pop_key()
{
    int key = queue_[queue_head_];
    queue_head_ = (queue_head_ + 1) % static_cast<int>(queue_.size());
    --queue_count_;
    return key;
}

int TerminalInput::end_of_input()
{
    session_.note_terminal_closed();
    return -1;
}

namespace {

// Bytes read in a row without a wait before the terminal is asked how many
// more are waiting: typing never comes so fast, a paste does.
constexpr int burst_to_ask = 16;

}  // namespace

int TerminalInput::next_key(bool typing)
{
    bool hung_up = false;  // the poll said so: the read takes what is left
    for (;;) {
        session_.handle_events();
        if (tty_.too_small) {
            session_.wait_for_event(-1);
            continue;
        }
        if (queue_count_ > 0)
            return pop_key();

        // A terminal's string reply is given up a while after its
        // introducer, however its bytes keep coming.
        int timeout = decoder_.delay_ms();
        if (decoder_.in_string()) {
            if (string_deadline_ < 0)
                string_deadline_ = now_ms() + terminal_keys::sequence_delay_ms;
            const long long left = string_deadline_ - now_ms();
            if (left <= 0) {
                push_keys(decoder_.expire());
                continue;
            }
            timeout = static_cast<int>(left < timeout ? left : timeout);
        } else {
            string_deadline_ = -1;
        }

        if (bytes_at_ < bytes_count_) {
            push_keys(decoder_.feed(bytes_[static_cast<std::size_t>(bytes_at_++)]));
            continue;
        }

        // One byte at a time: keys typed after the last one the program asks
        // for stay in the terminal for the next program. At an answer prompt,
        // a paste of a whole buffer's worth is read in bulk: its bytes answer
        // this prompt and the next ones. The read returns at once (the raw
        // modes ask for no byte at least), so a byte already waiting costs no
        // poll; with none, the poll waits for one.
        std::size_t want = 1;
        int waiting = 0;
        if (typing && burst_ >= burst_to_ask) {
            // Asked again after as many bytes more (at once after a bulk
            // read): a shorter paste is read a byte at a time.
            burst_ = 0;
            if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting >= static_cast<int>(bytes_.size()))
                want = bytes_.size();
        }
        ssize_t got = read(STDIN_FILENO, bytes_.data(), want);
        if (got > 0) {
            burst_ = want > 1 ? burst_to_ask : burst_ + 1;
            bytes_at_ = 0;
            bytes_count_ = static_cast<int>(got);
            continue;
        }
        burst_ = 0;
        if ((got < 0 && errno != EINTR && errno != EAGAIN) || (got <= 0 && hung_up))
            return end_of_input();

        struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {TerminalSession::wake_fd(), POLLIN, 0}};
        int ready = poll(fds, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return end_of_input();
        }
        if (ready == 0) {
            push_keys(decoder_.expire());
            continue;
        }
        if (fds[1].revents != 0) {
            TerminalSession::drain_wake();
            continue;
        }
        // A byte to read, or a terminal that hung up.
        hung_up = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    }
}
