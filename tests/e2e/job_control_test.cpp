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

TEST(JobControl, StopGivesTheTerminalBackAndResumeTakesKeyModeAgain) {
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(slave, &before), 0);

    pid_t shell_pid = ::getpid();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        ::dup2(slave, 2);
        ::close(master);
        ::close(slave);
        (void)shell_pid;
        pid_t program = ::fork();
        if (program == 0) {
            ::setpgid(0, 0);
            std::signal(SIGTTOU, SIG_IGN);
            ::tcsetpgrp(0, ::getpgrp());
            std::signal(SIGTTOU, SIG_DFL);
            ::execl(KALEIDO_EXE, KALEIDO_EXE, DRIVERS_DIR "MEMORY.BGI", "1", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The little shell: report a stop with the terminal's echo flag as it
        // stands then, and let the program go on.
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
    ::close(slave);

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
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(master);
}

}  // namespace
