#include "pty.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace pty {
namespace {

using Clock = std::chrono::steady_clock;

struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset(int f = -1) {
        if (fd >= 0) ::close(fd);
        fd = f;
    }
};

std::string temp_file(Fd& fd) {
    char name[] = "/tmp/pty-runner-XXXXXX";
    fd.reset(::mkstemp(name));
    return fd.fd >= 0 ? name : "";
}

std::string slurp(const std::string& path) {
    std::string out;
    Fd fd(::open(path.c_str(), O_RDONLY));
    if (fd.fd < 0) return out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd.fd, buf, sizeof buf)) > 0;) out.append(buf, n);
    return out;
}

// Reads what is there without blocking; false once the other side is gone.
bool drain(int fd, std::string& into) {
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && errno == EAGAIN;
    }
}

void nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Files made in the folders the steps wait on, told by the kernel as they
// are made and watched from the start of the run: a file that is there for
// a few milliseconds (a sheet being written) can come and go between two
// looks at the folder, or before its step is reached, but not unseen. A
// folder that is not there yet is looked for on every turn; files made in
// the moment it appears can be missed, so a test that must see them makes
// the folder first.
class FolderWatch {
public:
    explicit FolderWatch(const std::vector<Step>& steps) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        for (const Step& s : steps)
            if (!s.file_in.empty()) folders_.push_back({s.file_in, -1, {}});
        refresh();
    }
    int fd() const { return folders_.empty() ? -1 : fd_.fd; }

    // Reads what the kernel has told so far.
    void read() {
        refresh();
        alignas(inotify_event) char buf[4096];
        ssize_t n;
        while (fd() >= 0 && (n = ::read(fd_.fd, buf, sizeof buf)) > 0)
            for (char* p = buf; p < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                for (Folder& f : folders_)
                    if (e->wd == f.wd && e->len) f.seen.emplace_back(e->name);
                p += sizeof(inotify_event) + e->len;
            }
    }

    bool watching(const std::string& folder) const {
        for (const Folder& f : folders_)
            if (f.path == folder && f.wd >= 0) return true;
        return false;
    }

    // True when a file whose name begins with prefix was made in folder
    // since the run began (or was there when the watch began).
    bool made(const std::string& folder, const std::string& prefix) const {
        for (const Folder& f : folders_)
            if (f.path == folder)
                for (const std::string& name : f.seen)
                    if (name.starts_with(prefix)) return true;
        return false;
    }

private:
    struct Folder {
        std::string path;
        int wd = -1;
        std::vector<std::string> seen;
    };

    void refresh() {
        if (fd_.fd < 0) return;
        for (Folder& f : folders_) {
            if (f.wd >= 0) continue;
            f.wd = ::inotify_add_watch(fd_.fd, f.path.c_str(), IN_CREATE | IN_MOVED_TO);
            if (f.wd < 0) continue;
            if (DIR* d = ::opendir(f.path.c_str())) {  // what was made before the watch
                while (const dirent* e = ::readdir(d)) f.seen.emplace_back(e->d_name);
                ::closedir(d);
            }
        }
    }

    Fd fd_;
    std::vector<Folder> folders_;
};

bool has_file(const std::string& folder, const std::string& prefix) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return false;
    bool found = false;
    while (const dirent* e = ::readdir(d))
        if (std::string_view(e->d_name).starts_with(prefix)) found = true;
    ::closedir(d);
    return found;
}

// A redirected channel as the child will see it, set up before the fork.
struct Channel {
    Output kind = Output::Terminal;
    Fd child_end;   // what the child dup2()s
    Fd parent_end;  // a pipe's read end
    std::string path;
    std::string text;

    bool prepare(Output k) {
        kind = k;
        int p[2];
        switch (k) {
        case Output::Terminal: case Output::Closed: return true;
        case Output::File: path = temp_file(child_end); return child_end.fd >= 0;
        case Output::Full: child_end.reset(::open("/dev/full", O_WRONLY)); return child_end.fd >= 0;
        case Output::Pipe:
            if (::pipe2(p, O_CLOEXEC) != 0) return false;
            parent_end.reset(p[0]);
            child_end.reset(p[1]);
            nonblocking(p[0]);
            return true;
        case Output::Broken:  // the first write meets no reader, however soon it comes
            if (::pipe2(p, O_CLOEXEC) != 0) return false;
            ::close(p[0]);
            child_end.reset(p[1]);
            return true;
        }
        return false;
    }
    void finish() {
        if (kind == Output::Pipe && parent_end.fd >= 0) drain(parent_end.fd, text);
        if (kind == Output::File) {
            text = slurp(path);
            ::unlink(path.c_str());
        }
    }
};

[[noreturn]] void child(const Options& o, int slave, int capture, int out, int err, char** argv,
                        char** envp) {
    ::setsid();
    int term = capture;
    if (!o.no_tty) {
        ::ioctl(slave, TIOCSCTTY, 0);
        term = slave;
    }
    int in = (o.no_tty || o.stdin_null) ? ::open("/dev/null", O_RDONLY) : term;
    ::dup2(in, 0);
    ::dup2(out >= 0 ? out : term, 1);
    ::dup2(err >= 0 ? err : term, 2);
    if (o.stdout_to == Output::Closed) ::close(1);
    for (int fd = 3; fd < 1024; ++fd) ::close(fd);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGTTOU, SIGTTIN, SIGXFSZ,
                    SIGSEGV, SIGABRT})
        ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // A program a test kills leaves no core file behind.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    if (o.file_size_limit >= 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const auto limit = static_cast<rlim_t>(o.file_size_limit);
        const rlimit fsize{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &fsize);
    }
    if (!o.cwd.empty() && ::chdir(o.cwd.c_str()) != 0) ::_exit(126);
    ::execvpe(argv[0], argv, envp);
    ::_exit(127);
}

}  // namespace

std::string plain(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

bool same_modes(const termios& a, const termios& b) {
    const tcflag_t l = ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN;
    const tcflag_t i = ICRNL | INLCR | IGNCR | IXON;
    return (a.c_lflag & l) == (b.c_lflag & l) && (a.c_iflag & i) == (b.c_iflag & i) &&
           (a.c_oflag & OPOST) == (b.c_oflag & OPOST) && a.c_cc[VMIN] == b.c_cc[VMIN] &&
           a.c_cc[VTIME] == b.c_cc[VTIME];
}

Result run(const Options& o) {
    Result r;
    if (o.argv.empty()) return r;

    Fd master, slave, capture_read, capture_write;
    if (o.no_tty) {
        int p[2];
        if (::pipe2(p, O_CLOEXEC) != 0) return r;
        capture_read.reset(p[0]);
        capture_write.reset(p[1]);
        nonblocking(p[0]);
    } else {
        master.reset(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        if (master.fd < 0 || ::grantpt(master.fd) != 0 || ::unlockpt(master.fd) != 0) return r;
        const char* name = ::ptsname(master.fd);
        if (!name) return r;
        slave.reset(::open(name, O_RDWR | O_NOCTTY));
        if (slave.fd < 0) return r;
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(o.rows);
        ws.ws_col = static_cast<unsigned short>(o.cols);
        ws.ws_xpixel = static_cast<unsigned short>(o.xpixel);
        ws.ws_ypixel = static_cast<unsigned short>(o.ypixel);
        ::ioctl(slave.fd, TIOCSWINSZ, &ws);
        ::tcgetattr(slave.fd, &r.before);
        nonblocking(master.fd);
    }
    Channel out, err;
    if (!out.prepare(o.stdout_to) || !err.prepare(o.stderr_to)) return r;

    std::vector<char*> argv;
    for (const std::string& a : o.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env_store;
    for (char** e = environ; *e; ++e) env_store.emplace_back(*e);
    for (const std::string& e : o.env) env_store.push_back(e);
    std::vector<char*> envp;
    for (std::string& e : env_store) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0)
        child(o, slave.fd, capture_write.fd, out.child_end.fd, err.child_end.fd, argv.data(),
              envp.data());
    // The slave end stays open here, to read the modes the program left.
    capture_write.reset();
    out.child_end.reset();
    err.child_end.reset();

    const int term_fd = o.no_tty ? capture_read.fd : master.fd;
    const auto deadline = Clock::now() + std::chrono::milliseconds(o.timeout_ms);
    // Matches start after the previous step's match, on each channel.
    std::size_t searched_from = 0, stdout_from = 0;
    std::size_t step = 0;
    auto step_started = Clock::now();
    bool matched = false;  // the current step's text has been seen
    int status = 0;
    bool exited = false;

    FolderWatch files(o.steps);
    while (!exited) {
        pollfd fds[4];
        nfds_t n = 0;
        fds[n++] = {term_fd, POLLIN, 0};
        if (out.parent_end.fd >= 0) fds[n++] = {out.parent_end.fd, POLLIN, 0};
        if (err.parent_end.fd >= 0) fds[n++] = {err.parent_end.fd, POLLIN, 0};
        // A file may be there only for a moment: look for it more often,
        // and wake as soon as the kernel tells of one.
        const bool watching = step < o.steps.size() && !o.steps[step].file_in.empty();
        if (files.fd() >= 0) fds[n++] = {files.fd(), POLLIN, 0};
        ::poll(fds, n, watching ? 1 : 5);
        files.read();
        drain(term_fd, r.terminal);
        if (out.parent_end.fd >= 0) drain(out.parent_end.fd, out.text);
        if (err.parent_end.fd >= 0) drain(err.parent_end.fd, err.text);

        while (step < o.steps.size()) {
            const Step& s = o.steps[step];
            if (!matched && !s.file_in.empty()) {
                // A folder the kernel does not watch (not there yet, no inotify) is looked at.
                if (!(files.watching(s.file_in) ? files.made(s.file_in, s.wait_for) : has_file(s.file_in, s.wait_for)))
                    break;
                matched = true;
                step_started = Clock::now();
            } else if (!matched && !s.wait_for.empty()) {
                const std::string& text = s.from_stdout ? out.text : r.terminal;
                std::size_t& from = s.from_stdout ? stdout_from : searched_from;
                const std::size_t at = text.find(s.wait_for, from);
                if (at == std::string::npos) break;
                from = at + s.wait_for.size();
                matched = true;
                step_started = Clock::now();
            }
            // The delay counts from the match (or the previous step) while
            // the output goes on being read.
            if (Clock::now() < step_started + std::chrono::milliseconds(s.delay_ms)) break;
            if (!o.no_tty && !s.send.empty()) {
                std::size_t done = 0;
                while (done < s.send.size()) {
                    ssize_t w = ::write(master.fd, s.send.data() + done, s.send.size() - done);
                    if (w > 0) done += static_cast<std::size_t>(w);
                    else if (w < 0 && errno != EAGAIN && errno != EINTR) break;
                }
            }
            if (s.signal) ::kill(pid, s.signal);
            if (s.close_reader) {
                drain(out.parent_end.fd, out.text);
                out.parent_end.reset();
            }
            ++step;
            matched = false;
            r.steps_done = static_cast<int>(step);
            step_started = Clock::now();
        }

        pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) exited = true;
        else if (Clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            r.timed_out = true;
            exited = true;
        }
    }
    drain(term_fd, r.terminal);
    if (slave.fd >= 0) ::tcgetattr(slave.fd, &r.after);
    out.finish();
    err.finish();
    r.stdout_text = std::move(out.text);
    r.stderr_text = std::move(err.text);
    if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

int shell(const std::string& command, const std::vector<std::string>& env, std::string& out, std::string* err) {
    Options o;
    o.argv = {"sh", "-c", command};
    o.env = env;
    o.no_tty = true;
    o.stdout_to = Output::Pipe;
    o.stderr_to = Output::Pipe;
    o.timeout_ms = 60000;
    const Result r = run(o);
    out = r.stdout_text + (err ? "" : r.stderr_text);
    if (err) *err = r.stderr_text;
    return r.timed_out ? -1 : r.exit_code;
}

}  // namespace pty
