// Ctrl-Z at a key prompt: the shell must get its terminal back as it gave it
// while the program is stopped, and the program its key mode once resumed.
// The test plays a job-control shell: the program runs in its own foreground
// process group with the test as its parent, so the terminal's stop signal
// really stops it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

std::string ReadFor(int fd, int ms) {
    std::string out;
    char buf[4096];
    for (int waited = 0; waited < ms; waited += 20) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) out.append(buf, static_cast<std::size_t>(n));
        }
    }
    return out;
}

// Starts `argv` under a little job-control shell on a fresh terminal; the
// shell reports each stop with the terminal's echo flag as it stands then
// ("[STOPPED restored]" or "[STOPPED raw]") and lets the program go on, and
// exits with the program's exit code. Returns the shell's pid, -1 on failure.
pid_t StartUnderLittleShell(std::vector<const char*> argv, int& master) {
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return -1;
    argv.push_back(nullptr);
    pid_t child = ::fork();
    if (child != 0) {
        ::close(slave);
        return child;
    }
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    ::close(master);
    ::close(slave);
    pid_t program = ::fork();
    if (program == 0) {
        ::setpgid(0, 0);
        std::signal(SIGTTOU, SIG_IGN);
        ::tcsetpgrp(0, ::getpgrp());
        std::signal(SIGTTOU, SIG_DFL);
        ::execv(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    for (;;) {
        int status = 0;
        if (::waitpid(program, &status, WUNTRACED) < 0) ::_exit(126);
        if (WIFSTOPPED(status)) {
            ::usleep(300000);
            termios now{};
            ::tcgetattr(0, &now);
            const char* msg = (now.c_lflag & ECHO) && (now.c_lflag & ICANON) ? "\n[STOPPED restored]\n"
                                                                              : "\n[STOPPED raw]\n";
            ::write(1, msg, std::strlen(msg));
            ::kill(program, SIGCONT);
            continue;
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
    }
}

int ExitCode(pid_t shell) {
    int status = 0;
    if (::waitpid(shell, &status, 0) != shell || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(JobControl, StopGivesTheTerminalBackAndResumeTakesKeyModeAgain) {
    int master = -1;
    const pid_t shell = StartUnderLittleShell({KALEIDO_EXE, DRIVERS_DIR "MEMORY.BGI", "1"}, master);
    ASSERT_GT(shell, 0);

    std::string seen = ReadFor(master, 1500);
    ASSERT_NE(seen.find("Esc aborts or press a key ..."), std::string::npos) << seen;
    termios t{};
    ::tcgetattr(master, &t);
    EXPECT_FALSE(t.c_lflag & ECHO) << "the prompt waits in key mode";

    ::write(master, "\x1a", 1);  // Ctrl-Z
    seen = ReadFor(master, 1500);
    EXPECT_NE(seen.find("[STOPPED restored]"), std::string::npos) << seen;
    ::tcgetattr(master, &t);
    EXPECT_FALSE(t.c_lflag & ECHO) << "key mode again after the program was resumed";

    ::write(master, "\x1b", 1);  // Esc ends the run at the go-ahead prompt
    ReadFor(master, 500);
    EXPECT_EQ(0, ExitCode(shell));
    ::close(master);
}

// On the terminal device the shell gets its own screen back too, and the
// program takes it again and redraws once resumed.
TEST(JobControl, StopGivesTheScreenBackAndResumeTakesItAgain) {
    int master = -1;
    const pid_t shell = StartUnderLittleShell(
        {KALEIDO_EXE, DRIVERS_DIR "WIN256.BGI", "(screen=terminal,term=symbols)", "3"}, master);
    ASSERT_GT(shell, 0);
    std::string seen = ReadFor(master, 1500);
    ASSERT_NE(seen.find("Esc aborts or press a key ..."), std::string::npos) << seen;
    ::write(master, "x", 1);
    seen = ReadFor(master, 1500);
    ASSERT_NE(seen.find("\x1b[?1049h"), std::string::npos) << "the page was not shown";

    ::write(master, "\x1a", 1);  // Ctrl-Z
    seen = ReadFor(master, 1500);
    const std::size_t stopped = seen.find("[STOPPED restored]");
    ASSERT_NE(stopped, std::string::npos) << seen;
    const std::size_t left = seen.rfind("\x1b[?1049l", stopped);
    ASSERT_NE(left, std::string::npos) << "the screen was not given back";
    const std::size_t taken = seen.find("\x1b[?1049h", left);
    ASSERT_NE(taken, std::string::npos) << "not taken again once resumed";
    EXPECT_GT(taken, stopped) << "taken while stopped";
    EXPECT_NE(std::string::npos, seen.find("\x1b[1;", taken)) << "not drawn again";

    ::write(master, "\x1b", 1);
    seen = ReadFor(master, 1000);
    EXPECT_NE(std::string::npos, seen.rfind("\x1b[?1049l"));
    EXPECT_EQ(0, ExitCode(shell));
    ::close(master);
}

}  // namespace
