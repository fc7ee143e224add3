/*
 * Starts a program on the far side of a pseudo-terminal and plays both keyboard and screen for it.
 * Bytes go in through send; output comes back through pump, which hands it to feed, and feed
 * stores it raw and gives it to the libvterm emulator that the screen queries read. Nothing is
 * read in the background, so the screen advances just while a call such as wait_until, settle or
 * wait_exit is pumping. The child is reaped once, with exited_ and status_ recording it, and a
 * master_ of -1 marks a terminal that has been hung up.
 */
#include "tests/e2e/pty_harness.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <vterm.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "console/clock.h"
#include "tests/e2e/vterm_colour.h"

namespace e2e {

namespace {

// Runs in the forked child, so it leaves with _exit: exit would run the parent's exit handlers and
// flush its copied buffers a second time. 127 is the code shells use for a command that could not
// be run.
[[noreturn]] void child_fails(const char* what)
{
    std::fprintf(stderr, "pty harness: %s: %s\n", what, strerror(errno));
    _exit(127);
}

// `fd` must be open already, as login_tty leaves 0, 1 and 2. Then open returns a different number,
// and closing it does not undo the dup2.
void redirect(int fd, int flags)
{
    int null_fd = open("/dev/null", flags);
    if (null_fd < 0 || dup2(null_fd, fd) < 0)
        child_fails("cannot open /dev/null");
    close(null_fd);
}

}  // namespace

// Plain static functions, because libvterm takes C callbacks; `user` is the Session given at
// registration.
struct SessionCallbacks {
    static int settermprop(VTermProp prop, VTermValue* value, void* user)
    {
        if (prop == VTERM_PROP_CURSORVISIBLE)
            static_cast<Session*>(user)->cursor_visible_ = value->boolean != 0;
        return 1;
    }
    static void output(const char* bytes, std::size_t size, void* user)
    {
        // Answers to the program's queries go back as if typed.
        static_cast<Session*>(user)->send(std::string_view(bytes, size));
    }
};

Session::Session(const Options& options) : columns_(options.columns), rows_(options.rows)
{
    struct winsize ws {};
    ws.ws_col = static_cast<unsigned short>(options.columns);
    ws.ws_row = static_cast<unsigned short>(options.rows);
    int slave = -1;
    // The size is set as the terminal is created, so the program finds it right at its first
    // query.
    if (openpty(&master_, &slave, nullptr, nullptr, &ws) != 0)
        throw std::runtime_error("openpty failed");
    if (options.modes) {
        struct termios modes {};
        tcgetattr(slave, &modes);
        options.modes(modes);
        tcsetattr(slave, TCSANOW, &modes);
    }
    // Read after the caller's changes, so the baseline for a restored terminal includes them.
    tcgetattr(slave, &initial_modes_);

    // Everything the child needs is made before fork.
    std::vector<std::string> argv_text;
    argv_text.push_back(options.argv0.empty() ? options.program : options.argv0);
    for (const std::string& a : options.args)
        argv_text.push_back(a);
    // Pointers are taken once argv_text is complete. A later push_back could move the strings and
    // leave these dangling.
    std::vector<char*> argv;
    for (std::string& a : argv_text)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        close(master_);
        // Starts a new session with this terminal as its controlling one and puts it on
        // descriptors 0, 1 and 2. The redirections below must come after it.
        if (login_tty(slave) != 0)
            child_fails("login_tty");
        // The signal mask and ignored signals pass through exec. Both are set from scratch, so the
        // program does not inherit what the test runner happened to block or ignore.
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int sig : options.blocked_signals)
            sigaddset(&blocked, sig);
        sigprocmask(SIG_SETMASK, &blocked, nullptr);
        for (int sig = 1; sig < NSIG; ++sig)
            if (sig != SIGKILL && sig != SIGSTOP)
                ::signal(sig, SIG_DFL);
        for (int sig : options.ignored_signals)
            ::signal(sig, SIG_IGN);
        struct rlimit no_core {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        // The caller's own terminal may take direct colour; the emulated one
        // says so only where a test sets COLORTERM.
        unsetenv("COLORTERM");
        if (options.term.empty())
            unsetenv("TERM");
        else
            setenv("TERM", options.term.c_str(), 1);
        for (const auto& [name, value] : options.env)
            setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& name : options.unset_env)
            unsetenv(name.c_str());
        if (!options.stdin_is_terminal)
            redirect(STDIN_FILENO, O_RDONLY);
        if (!options.stdout_is_terminal)
            redirect(STDOUT_FILENO, O_WRONLY);
        if (!options.stderr_path.empty()) {
            int fd = open(options.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0)
                child_fails("cannot open the standard error file");
            close(fd);
        }
        // Comes after the error file is opened and before exec: a relative stderr_path is taken
        // from the caller's folder, a relative program path from the new one.
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0)
            child_fails("chdir");
        // Returns only on failure, so reaching the next line means the program did not start.
        execv(options.program.c_str(), argv.data());
        child_fails("exec");
    }
    // While the parent kept this side open, the master would never report that the program had
    // closed the terminal.
    close(slave);
    // pump reads until nothing is left and send must notice a full terminal; both would block
    // without this.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    vt_ = vterm_new(rows_, columns_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, SessionCallbacks::output, this);
    screen_ = vterm_obtain_screen(vt_);
    // Static because libvterm keeps the pointer rather than a copy. The members go by position,
    // and the fourth is the one for terminal properties.
    static const VTermScreenCallbacks callbacks = {
        nullptr, nullptr, nullptr, SessionCallbacks::settermprop, nullptr, nullptr, nullptr, nullptr,
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, options.alternate_screen ? 1 : 0);
    vterm_screen_reset(screen_, 1);
}

Session::~Session()
{
    // A child already reaped is left alone, since its number may by now belong to another process.
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0)
        close(master_);
    if (vt_)
        vterm_free(vt_);
}

void Session::send(std::string_view bytes)
{
    while (!bytes.empty() && master_ >= 0) {
        ssize_t n = write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // The program is not reading: take its output so it can go on.
            pump(10);
        } else {
            // Other errors drop the remaining bytes silently; a caller notices when the text it
            // expects does not appear.
            return;
        }
    }
}

void Session::feed(const char* bytes, std::size_t size)
{
    output_.append(bytes, size);
    vterm_input_write(vt_, bytes, size);
    vterm_screen_flush_damage(screen_);
}

bool Session::pump(int timeout_ms)
{
    if (master_ < 0)
        return false;
    struct pollfd fd {master_, POLLIN, 0};
    // A timeout and a poll interrupted by a signal both count as no output. The timeout covers
    // just the wait for the first bytes; the loop then takes whatever is ready.
    if (poll(&fd, 1, timeout_ms) <= 0)
        return false;
    bool got = false;
    char buffer[8192];
    for (;;) {
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) {
            feed(buffer, static_cast<std::size_t>(n));
            got = true;
            continue;
        }
        // EIO: every program on the terminal has closed it. Wait a little
        // rather than spin when polled again.
        if (n < 0 && errno == EIO && !got)
            usleep(2000);
        break;
    }
    return got;
}

bool Session::wait_until(const std::function<bool()>& done, int timeout_ms)
{
    long long deadline = now_ms() + timeout_ms;
    // The condition is tested before any reading and again after the last pump, so output arriving
    // at the deadline still counts. A timeout of 0 tests once and reads nothing.
    while (!done()) {
        long long left = deadline - now_ms();
        if (left <= 0)
            return false;
        // Short slices let a condition that does not depend on output be tested again about every
        // 20 ms. With 7 ms left, the slice is 7.
        pump(static_cast<int>(left < 20 ? left : 20));
    }
    return true;
}

bool Session::wait_for_text(int column, int row, std::string_view text, int timeout_ms)
{
    // Compares one cell per byte, so `text` must be plain ASCII; other characters on the screen
    // read back as '?'.
    bool found = wait_until([&] { return text_at(column, row, static_cast<int>(text.size())) == text; },
                            timeout_ms);
    if (found)
        settle();
    return found;
}

bool Session::wait_for_text_anywhere(std::string_view text, int timeout_ms)
{
    bool found = wait_until([&] { return this->text().find(text) != std::string::npos; }, timeout_ms);
    if (found)
        settle();
    return found;
}

void Session::settle(int quiet_ms, int timeout_ms)
{
    long long deadline = now_ms() + timeout_ms;
    // Each batch of output restarts the quiet period. The deadline ends the wait for a program
    // that never stops drawing.
    while (now_ms() < deadline && pump(quiet_ms)) {
    }
}

std::string Session::text_at(int column, int row, int length) const
{
    std::string text;
    for (int i = 0; i < length; ++i) {
        int c = column + i;
        if (c < 1 || c > columns_ || row < 1 || row > rows_) {
            // A NUL keeps positions off the screen from passing as blanks. Reading 4 cells from
            // column 79 of 80 gives two characters and two NULs.
            text += '\0';
            continue;
        }
        VTermScreenCell cell {};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell);
        uint32_t ch = cell.chars[0];
        text += ch == 0 ? ' ' : ch < 128 ? static_cast<char>(ch) : '?';
    }
    return text;
}

std::string Session::row_text(int row) const { return text_at(1, row, columns_); }

std::string Session::text() const
{
    std::string all;
    for (int row = 1; row <= rows_; ++row)
        all += row_text(row) + '\n';
    return all;
}

int Session::fg(int column, int row) const
{
    VTermScreenCell cell {};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    // Bold is passed for the foreground alone, as it brightens the letters and not the background.
    // Unlike text_at, these colour queries do not check the position.
    return pc_colour(cell.fg, true, cell.attrs.bold);
}

int Session::bg(int column, int row) const
{
    VTermScreenCell cell {};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return pc_colour(cell.bg, false, false);
}

namespace {

// The value of an indexed colour is xterm's for the cube, libvterm's for the
// sixteen.
SentColour sent_colour(const VTermScreen* screen, VTermColor colour, bool is_fg)
{
    SentColour sent{SentColour::direct, {}};
    // Tested first, because a default colour also carries an indexed or direct form and would
    // match a later branch.
    if (is_fg ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
        sent.kind = SentColour::default_colour;
    else if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx >= 16)
        return {SentColour::cube, rgb_of_256(colour.indexed.idx)};
    else if (VTERM_COLOR_IS_INDEXED(&colour))
        sent.kind = SentColour::sixteen;
    // Overwrites the local copy with its RGB form, so the kind has to be settled before this.
    vterm_screen_convert_color_to_rgb(screen, &colour);
    sent.value = {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
    return sent;
}

}  // namespace

SentColour Session::sent_fg(int column, int row) const
{
    VTermScreenCell cell {};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return sent_colour(screen_, cell.fg, true);
}

SentColour Session::sent_bg(int column, int row) const
{
    VTermScreenCell cell {};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return sent_colour(screen_, cell.bg, false);
}

bool Session::bold(int column, int row) const
{
    VTermScreenCell cell {};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell.attrs.bold;
}

int Session::cursor_column() const
{
    VTermPos pos {};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col + 1;
}

int Session::cursor_row() const
{
    VTermPos pos {};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row + 1;
}

void Session::resize(int columns, int rows)
{
    columns_ = columns;
    rows_ = rows;
    // The emulator changes size before the program is told, so the redraw that SIGWINCH brings on
    // lands on a screen of the new size.
    vterm_set_size(vt_, rows, columns);
    vterm_screen_flush_damage(screen_);
    struct winsize ws {};
    ws.ws_col = static_cast<unsigned short>(columns);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);
}

void Session::signal(int sig)
{
    if (!exited_)
        kill(pid_, sig);
}

void Session::hang_up()
{
    // Takes output already waiting, which would be lost with the close.
    pump(0);
    if (master_ >= 0)
        close(master_);
    // From here on send and pump do nothing, and the destructor does not close the descriptor
    // again.
    master_ = -1;
}

void Session::hold_output(bool held)
{
    if (master_ < 0)
        return;
    // Flow control acts on the program's side of the terminal.
    int slave = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0)
        throw std::runtime_error("cannot open the terminal's program side");
    tcflow(slave, held ? TCOOFF : TCOON);
    close(slave);
}

std::optional<int> Session::wait_exit(int timeout_ms)
{
    long long deadline = now_ms() + timeout_ms;
    // Keeps reading while it waits, since a program blocked on a full terminal could never end.
    // Once the status is stored, a later call returns it again.
    while (!exited_) {
        int status = 0;
        pid_t got = waitpid(pid_, &status, WNOHANG);
        if (got == pid_) {
            exited_ = true;
            status_ = status;
            break;
        }
        if (now_ms() >= deadline)
            return std::nullopt;
        // After a hang-up pump returns at once, so the sleep keeps the loop from spinning.
        if (!pump(10) && master_ < 0)
            usleep(10000);
    }
    // What the program wrote last is still in the terminal.
    while (pump(20)) {
    }
    return status_;
}

bool Session::running()
{
    if (exited_)
        return false;
    int status = 0;
    // This check reaps the child, so the status is kept for a later wait_exit, which could not
    // collect it again.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        status_ = status;
    }
    return !exited_;
}

struct termios Session::modes() const
{
    struct termios now {};
    // On Linux the master side reports the modes of the program's side, so this still works after
    // the program has ended, until hang_up.
    tcgetattr(master_, &now);
    return now;
}

std::string describe_status(int status)
{
    // On Linux a status of 256 gives "exit 1", and 9 gives "signal 9 (Killed)".
    if (WIFEXITED(status))
        return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tutorial-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so path_ is taken from the buffer
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The overload with an error code does not throw on a failed removal, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::copy_in(const std::string& from, const std::string& name) const
{
    std::string to = path_ + "/" + name;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    return to;
}

}  // namespace e2e
