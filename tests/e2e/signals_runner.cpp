/*
 * Starts a program in a child process, under a new pseudo-terminal or with no terminal at all, and
 * plays a script of actions against it while collecting what it prints. RunProgram prepares the
 * descriptors, forks, and then loops: it reads new output, runs the actions that are due, and
 * checks for the child's end and the deadline. The offsets of earlier matches carry over from one
 * action to the next, so the script depends on its order. Output sent to a temporary file is read
 * back only after the child has ended.
 */
#include "signals_runner.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace faults {
namespace {

using Clock = std::chrono::steady_clock;

// RunProgram's loop reads until nothing is left, so a blocking descriptor would stall it while the
// program is silent.
void nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Stops at end of file, on an error, or when a non-blocking descriptor is empty. A descriptor of
// -1 is skipped, which lets callers pass a pipe that is unused or already closed.
void drain(int fd, std::string& into) {
    if (fd < 0) return;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) into.append(buf, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR) continue;
        else return;
    }
}

std::string slurp(const std::string& path) {
    std::string out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    drain(fd, out);
    if (fd >= 0) ::close(fd);
    return out;
}

// A folder that cannot be opened counts as holding no match, so an action waiting on it keeps
// waiting. An empty prefix matches any entry, "." included.
bool has_file(const std::string& folder, const std::string& prefix) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return false;
    bool found = false;
    while (const dirent* e = ::readdir(d))
        if (std::string_view(e->d_name).starts_with(prefix)) found = true;
    ::closedir(d);
    return found;
}

int temp_file(std::string& path) {
    char name[] = "/tmp/faults-out-XXXXXX";
    const int fd = ::mkstemp(name);
    // mkstemp fills in the X's in place, so the name is copied only after the call.
    path = name;
    return fd;
}

}  // namespace

bool SameModes(const termios& a, const termios& b) {
    const tcflag_t l = ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
    const tcflag_t i = ICRNL | INLCR | IGNCR | IXON;
    return (a.c_lflag & l) == (b.c_lflag & l) && (a.c_iflag & i) == (b.c_iflag & i) &&
           (a.c_oflag & OPOST) == (b.c_oflag & OPOST) && a.c_cc[VMIN] == b.c_cc[VMIN] &&
           a.c_cc[VTIME] == b.c_cc[VTIME];
}

// If the setup or the fork fails, the result comes back with exit_code -1 and signal 0; an end by
// signal also has exit_code -1, but a nonzero signal.
RunResult RunProgram(const RunOptions& o) {
    RunResult r;
    int master = -1, slave = -1, capture[2] = {-1, -1};
    if (o.no_tty) {
        if (::pipe2(capture, O_CLOEXEC) != 0) return r;
        nonblocking(capture[0]);
    } else {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return r;
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave < 0) return r;
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        ::ioctl(slave, TIOCSWINSZ, &ws);
        ::tcgetattr(slave, &r.before);
        nonblocking(master);
    }

    std::string out_path, err_path;
    int out_fd = -1, err_fd = -1, pipe_read = -1;
    switch (o.out) {
    // out_fd stays -1 here, so the child first puts the terminal on descriptor 1; for Closed it
    // then closes it again.
    case Out::Terminal: case Out::Closed: break;
    case Out::File: out_fd = temp_file(out_path); break;
    case Out::Full: out_fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC); break;
    case Out::Pipe: {
        int p[2];
        if (::pipe2(p, O_CLOEXEC) != 0) return r;
        pipe_read = p[0];
        out_fd = p[1];
        nonblocking(pipe_read);
        break;
    }
    }
    if (o.err == Out::File) err_fd = temp_file(err_path);

    std::vector<char*> argv;
    for (const std::string& a : o.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::setsid();
        int term = o.no_tty ? capture[1] : slave;
        // Only a session leader can take a controlling terminal, so this has to follow setsid.
        if (!o.no_tty) ::ioctl(slave, TIOCSCTTY, 0);
        const int in = o.no_tty ? ::open("/dev/null", O_RDONLY) : term;
        ::dup2(in, 0);
        ::dup2(out_fd >= 0 ? out_fd : term, 1);
        ::dup2(err_fd >= 0 ? err_fd : term, 2);
        if (o.out == Out::Closed) ::close(1);
        for (int fd = 3; fd < 1024; ++fd) ::close(fd);
        // Ignored signals and the signal mask survive execve, so both are reset lest the program
        // inherit the test process's settings. The SIGXFSZ exception below must come after this
        // loop.
        for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ, SIGSEGV, SIGABRT})
            ::signal(sig, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        if (o.file_size_limit >= 0) {
            // A full disk for the files the program makes: writes past the
            // limit fail with EFBIG instead of killing it.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit fsize{static_cast<rlim_t>(o.file_size_limit), static_cast<rlim_t>(o.file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &fsize);
        }
        // The folder changes before execve, so a relative argv[0] is resolved from cwd. Exit code
        // 126 means the folder could not be entered, 127 that execve failed.
        if (!o.cwd.empty() && ::chdir(o.cwd.c_str()) != 0) ::_exit(126);
        ::execve(argv[0], argv.data(), environ);
        ::_exit(127);
    }
    if (capture[1] >= 0) ::close(capture[1]);
    // With the child's spare copies closed too, pipe_read is the pipe's only reader, and closing
    // it later really leaves the program writing to nobody.
    if (out_fd >= 0) ::close(out_fd);
    if (err_fd >= 0) ::close(err_fd);

    const int term_fd = o.no_tty ? capture[0] : master;
    const auto deadline = Clock::now() + std::chrono::milliseconds(o.timeout_ms);
    std::size_t step = 0, term_from = 0, out_from = 0;
    bool matched = false;
    auto matched_at = Clock::now();
    int status = 0;
    for (;;) {
        // The short timeout keeps delays, the child's end and the deadline checked even when
        // nothing is printed.
        pollfd fds[2] = {{term_fd, POLLIN, 0}, {pipe_read, POLLIN, 0}};
        // A file may be there only for a moment: look for it more often.
        const bool watching = step < o.actions.size() && !o.actions[step].file_in.empty();
        ::poll(fds, pipe_read >= 0 ? 2 : 1, watching ? 1 : 5);
        drain(term_fd, r.terminal);
        drain(pipe_read, r.stdout_text);
        while (step < o.actions.size()) {
            const Action& a = o.actions[step];
            if (!matched) {
                if (!a.file_in.empty()) {
                    if (!has_file(a.file_in, a.wait_for)) break;
                } else if (!a.wait_for.empty()) {
                    const std::string& text = a.from_stdout ? r.stdout_text : r.terminal;
                    std::size_t& from = a.from_stdout ? out_from : term_from;
                    const std::size_t at = text.find(a.wait_for, from);
                    if (at == std::string::npos) break;
                    // The next search starts behind this match: a 6-character text found at 100
                    // moves the offset to 106, so a later action needs a fresh occurrence.
                    from = at + a.wait_for.size();
                }
                // Remembered across passes, so the text is not searched for again while the delay
                // runs. An action with nothing to wait for matches at once; with a delay of 400 it
                // runs about 400 ms after the previous one.
                matched = true;
                matched_at = Clock::now();
            }
            if (Clock::now() < matched_at + std::chrono::milliseconds(a.delay_ms)) break;
            if (!a.send.empty() && master >= 0) {
                ssize_t ignored = ::write(master, a.send.data(), a.send.size());
                (void)ignored;
            }
            if (a.signal) ::kill(pid, a.signal);
            if (a.close_reader && pipe_read >= 0) {
                ::close(pipe_read);
                pipe_read = -1;
            }
            ++step;
            matched = false;
            r.actions_done = static_cast<int>(step);
        }
        if (::waitpid(pid, &status, WNOHANG) == pid) break;
        if (Clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            r.timed_out = true;
            break;
        }
    }
    // The program may have written between the last read and its end; this picks up the rest.
    drain(term_fd, r.terminal);
    drain(pipe_read, r.stdout_text);
    // The parent has kept its slave descriptor open, so the modes can still be read after the
    // child is gone.
    if (slave >= 0) ::tcgetattr(slave, &r.after);
    for (int fd : {master, slave, capture[0], pipe_read})
        if (fd >= 0) ::close(fd);
    if (!out_path.empty()) {
        r.stdout_text = slurp(out_path);
        ::unlink(out_path.c_str());
    }
    if (!err_path.empty()) {
        r.stderr_text = slurp(err_path);
        ::unlink(err_path.c_str());
    }
    // A program that catches SIGTERM and exits with 143 (128 + 15) is reported by exit_code, with
    // signal left at 0.
    if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

}  // namespace faults
