#include "emulator/terminal/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/select.h>
#include <termios.h>

#include "emulator/terminal/process_guards.h"

namespace monopanel {

namespace {

// Static so that the signal handlers can reach them.
termios saved_settings;    // what the terminal is given back
termios applied_settings;  // the emulator's mode
int saved_fd = -1;
volatile sig_atomic_t settings_saved = 0;  // between setup and restore
volatile sig_atomic_t mode_applied = 0;    // the emulator's mode is on the terminal

// The fatal ones would otherwise leave the user's shell without echo after
// a crash. A broken pipe is left to the writer (see process_guards.h).
const int restoring_signals[] = {SIGINT, SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS, SIGFPE,
                                 SIGILL, SIGABRT, SIGTRAP, SIGSYS,  SIGXCPU, SIGXFSZ};
// Every other signal whose default action ends the program (the real-time
// ones too). These are taken only while their action is the default: a
// program that handles one of them for its own use keeps its handler.
const int other_ending_signals[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                    SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};

template <typename Action>
void for_each_other_ending_signal(Action action) {
    for (int sig : other_ending_signals) action(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) action(sig);
}

constexpr tcflag_t mode_flags = ICANON | ECHO;

// Everything compared field by field: the record may hold padding.
bool same_settings(const termios& a, const termios& b) {
    if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag ||
        a.c_lflag != b.c_lflag)
        return false;
    for (unsigned i = 0; i < NCCS; ++i)
        if (a.c_cc[i] != b.c_cc[i]) return false;
    return true;
}

// The same but for canonical input and echo.
bool same_settings_but_mode(termios a, termios b) {
    a.c_lflag &= ~mode_flags;
    b.c_lflag &= ~mode_flags;
    return same_settings(a, b);
}

// Takes settings as the ones to give back, and the emulator's mode as those
// without canonical input and echo. Settings already without both are those
// of another emulator running on the same terminal (no shell starts a
// program that way): what is given back then has both on again, which is
// what the other one gives back too, so the terminal ends as the shell had it
// whichever of the two ends first.
void adopt(const termios& settings) {
    saved_settings = settings;
    if ((settings.c_lflag & mode_flags) == 0) saved_settings.c_lflag |= mode_flags;
    applied_settings = settings;
    applied_settings.c_lflag &= ~mode_flags;
}

// These three run inside signal handlers: only tcgetattr and tcsetattr, which
// are async-signal-safe.
void apply_mode() {
    if (tcsetattr(saved_fd, TCSANOW, &applied_settings) == 0) mode_applied = 1;
}

void give_back() {
    if (!mode_applied) return;
    tcsetattr(saved_fd, TCSANOW, &saved_settings);
    mode_applied = 0;
}

// From the background the terminal belongs to the shell; the mode is
// applied when the job is brought to the foreground and continued again. A
// terminal that is not the controlling one has no foreground to ask.
bool in_foreground() {
    const pid_t foreground = tcgetpgrp(saved_fd);
    return foreground == -1 || foreground == getpgrp();
}

void take_over() {
    if (!in_foreground()) return;
    termios current;
    if (tcgetattr(saved_fd, &current) != 0) return;
    // Settings other than our own are what the shell wants back at the end;
    // our own mean nobody touched the terminal while the program was stopped.
    if (!same_settings(current, applied_settings)) adopt(current);
    apply_mode();
}

extern "C" void restore_and_reraise(int sig) {
    give_back();
    // SA_RESETHAND has put the default action back; the signal stays blocked
    // until this handler returns and then ends the program as usual (a fault
    // also repeats when its instruction runs again).
    raise(sig);
}

extern "C" void suspend(int) {
    const int saved_errno = errno;
    give_back();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);  // stops here until continued
    sigprocmask(SIG_BLOCK, &tstp, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    // Also when the stop was discarded, as it is for a process group that
    // no shell controls; the SIGCONT that follows a real stop then finds
    // the mode in place.
    take_over();
    errno = saved_errno;
}

extern "C" void resume(int) {
    const int saved_errno = errno;
    if (settings_saved) take_over();
    errno = saved_errno;
}

void install_if_default(int sig) {
    struct sigaction previous {};
    sigaction(sig, nullptr, &previous);
    if ((previous.sa_flags & SA_SIGINFO) || previous.sa_handler != SIG_DFL) return;
    sigset_t none;
    sigemptyset(&none);
    install_unless_ignored(sig, restore_and_reraise, SA_RESETHAND, none);
}

// A handler someone else installed since stays.
void reset_if_ours(int sig) {
    struct sigaction current {};
    sigaction(sig, nullptr, &current);
    if (current.sa_handler != restore_and_reraise && current.sa_handler != suspend &&
        current.sa_handler != resume)
        return;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
}

sigset_t job_control_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGCONT);
    return set;
}

void wait_us(long us) {
    timeval timeout{0, us};
    select(0, nullptr, nullptr, nullptr, &timeout);
}

}  // namespace

void terminal_setup(int fd) {
    termios settings;
    if (tcgetattr(fd, &settings) != 0) return;
    // exit() from anywhere (a screen's "quit" command, say) gives the
    // terminal back too; after a normal restore the hook does nothing.
    static bool exit_hook = false;
    if (!exit_hook) exit_hook = std::atexit(terminal_restore) == 0;
    const sigset_t job_control = job_control_signals();
    sigprocmask(SIG_BLOCK, &job_control, nullptr);
    adopt(settings);
    saved_fd = fd;
    settings_saved = 1;

    sigset_t none;
    sigemptyset(&none);
    for (int sig : restoring_signals)
        install_unless_ignored(sig, restore_and_reraise, SA_RESETHAND, none);
    for_each_other_ending_signal(install_if_default);
    // Each blocks the other so that a stop and its continuation never
    // interleave.
    install_unless_ignored(SIGTSTP, suspend, SA_RESTART, job_control);
    install_unless_ignored(SIGCONT, resume, SA_RESTART, job_control);

    apply_mode();
    sigprocmask(SIG_UNBLOCK, &job_control, nullptr);
}

void terminal_restore() {
    if (!settings_saved) return;
    const sigset_t job_control = job_control_signals();
    sigprocmask(SIG_BLOCK, &job_control, nullptr);
    give_back();
    settings_saved = 0;
    for (int sig : restoring_signals) reset_if_ours(sig);
    for_each_other_ending_signal(reset_if_ours);
    reset_if_ours(SIGTSTP);
    reset_if_ours(SIGCONT);
    sigprocmask(SIG_UNBLOCK, &job_control, nullptr);
}

void terminal_keep_mode() {
    if (!settings_saved || !mode_applied) return;
    const sigset_t job_control = job_control_signals();
    sigprocmask(SIG_BLOCK, &job_control, nullptr);
    termios current;
    if (in_foreground() && tcgetattr(saved_fd, &current) == 0 &&
        !same_settings(current, applied_settings) && (current.c_lflag & mode_flags) == mode_flags &&
        same_settings_but_mode(current, applied_settings))
        apply_mode();
    sigprocmask(SIG_UNBLOCK, &job_control, nullptr);
}

int open_private_nonblocking(int fd, int flags) {
    if (!isatty(fd)) return -1;
    const char* device = ttyname(fd);
    if (device == nullptr) return -1;
    return ::open(device, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

TerminalInput::TerminalInput(int input_fd)
    : fd(input_fd), private_fd(open_private_nonblocking(input_fd, O_RDONLY)), open(input_fd >= 0) {}

TerminalInput::~TerminalInput() {
    if (private_fd >= 0) close(private_fd);
}

bool TerminalInput::poll(char& c) {
    if (!open) {
        wait_us(poll_timeout_us);
        return false;
    }
    fd_set read_set;
    FD_ZERO(&read_set);
    FD_SET(fd, &read_set);
    timeval timeout{0, poll_timeout_us};
    if (select(fd + 1, &read_set, nullptr, nullptr, &timeout) <= 0) return false;

    unsigned char byte;
    const ssize_t n = read(private_fd >= 0 ? private_fd : fd, &byte, 1);
    if (n == 1) {
        c = static_cast<char>(byte);
        return true;
    }
    // Someone else sharing the terminal took the byte first, or a signal
    // came: nothing this time.
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return false;
    // End of input, or an error that will not go away (a hung-up terminal).
    open = false;
    return false;
}

}  // namespace monopanel
