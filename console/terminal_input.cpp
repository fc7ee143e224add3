// Keys from the terminal: bytes are read from standard input one at a time and
// run through the key decoder of terminal_keys.h, which swallows keys without
// a character and says how long to wait for the rest of a sequence.
// Keys decoded but not yet asked for wait in a small queue, and bytes not yet
// read stay in the terminal for whoever reads next.
#include "console/terminal_input.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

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

int TerminalInput::next_key()
{
    for (;;) {
        session_.handle_events();
        if (tty_.too_small) {
            session_.wait_for_event(-1);
            continue;
        }
        if (queue_count_ > 0)
            return pop_key();

        struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {TerminalSession::wake_fd(), POLLIN, 0}};
        int ready = poll(fds, 2, decoder_.delay_ms());
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return end_of_input();
        }
        if (ready == 0) {
            push_keys(decoder_.expire());
            continue;
        }
        if (fds[1].revents != 0)
            continue;
        if (fds[0].revents != 0) {
            // One byte at a time: keys typed after the last one the program
            // asks for stay in the terminal for the next program.
            unsigned char byte = 0;
            ssize_t got = read(STDIN_FILENO, &byte, 1);
            if (got == 1) {
                push_keys(decoder_.feed(byte));
                continue;
            }
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            return end_of_input();
        }
    }
}
