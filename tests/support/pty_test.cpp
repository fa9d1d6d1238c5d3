// The runner itself: the child really has the pty as its controlling
// terminal, typed input reaches it, redirections and the timeout work.
#include "pty.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

pty::Options sh(const char* script) {
    pty::Options o;
    o.argv = {"/bin/sh", "-c", script};
    o.timeout_ms = 5000;
    return o;
}

// The script prints "ready" only if its stdin is a terminal, so the typing starts once the shell
// is up. Reading from /dev/tty works only with a controlling terminal. The search is for "got
// hello" because the echo of the typed bytes alone would already show "hello".
TEST(PtyRunner, TypesIntoTheControllingTerminal) {
    pty::Options o = sh("test -t 0 && echo ready; read x </dev/tty; echo \"got $x\"; exit 3");
    o.steps = {pty::after("ready", "hello\n")};
    pty::Result r = pty::run(o);
    EXPECT_EQ(3, r.exit_code);
    EXPECT_EQ(1, r.steps_done);
    EXPECT_NE(std::string::npos, pty::plain(r.terminal).find("got hello\n"));
}

TEST(PtyRunner, RedirectsStandardOutputAndError) {
    for (pty::Output kind : {pty::Output::File, pty::Output::Pipe}) {
        // With stdout redirected, test -t 1 fails and the shell writes "notty" to the terminal,
        // where it must follow "err" with "\r\n" endings.
        pty::Options o = sh("echo out; echo err >&2; test -t 1 || echo notty >/dev/tty");
        o.stdout_to = kind;
        pty::Result r = pty::run(o);
        EXPECT_EQ(0, r.exit_code);
        EXPECT_EQ("out\n", r.stdout_text);
        EXPECT_EQ("err\r\nnotty\r\n", r.terminal);
    }
    pty::Options o = sh("echo err >&2");
    o.stderr_to = pty::Output::File;
    EXPECT_EQ("err\n", pty::run(o).stderr_text);
}

TEST(PtyRunner, RunsWithoutAnyTerminal) {
    // The subshell confines the failed redirection, which may end a shell outright when it is on
    // the builtin ":".
    pty::Options o = sh("test -t 0 || echo no-stdin; (: </dev/tty) 2>/dev/null || echo no-ctty");
    o.no_tty = true;
    pty::Result r = pty::run(o);
    EXPECT_EQ(0, r.exit_code);
    EXPECT_EQ("no-stdin\nno-ctty\n", r.terminal);
}

TEST(PtyRunner, KillsOnTimeoutAndReportsSignals) {
    pty::Options o = sh("sleep 20");
    o.timeout_ms = 200;
    pty::Result r = pty::run(o);
    EXPECT_TRUE(r.timed_out);
    EXPECT_EQ(SIGKILL, r.signal);

    // The shell signals itself, so the status the runner collects is a death by SIGTERM, not an
    // exit code.
    r = pty::run(sh("kill -TERM $$"));
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(-1, r.exit_code);
    EXPECT_EQ(SIGTERM, r.signal);
}

}  // namespace
