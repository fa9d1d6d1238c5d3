#!/usr/bin/env python3
"""Runs a native program on a pseudo-terminal of 80 x 25, typing keys with
pauses, and writes what it printed to a file and its exit code to stdout.

    native_run.py OUTPUT KEYS_JSON CWD PROGRAM [ARGS...]

KEYS_JSON is a list of [pause_ms, text]: each text is typed pause_ms after
the one before it. The program is stopped after 60 seconds."""
import fcntl
import json
import os
import pty
import select
import struct
import sys
import termios
import time


def main():
    out_path, keys, cwd, argv = sys.argv[1], json.loads(sys.argv[2]), sys.argv[3], sys.argv[4:]
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        os.environ["TERM"] = "xterm-256color"
        os.environ.pop("DISPLAY", None)
        os.execv(argv[0], argv)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    output = bytearray()
    start = time.monotonic()
    due = start
    pending = list(keys)
    status = None
    while time.monotonic() - start < 60:
        if pending and time.monotonic() >= due + pending[0][0] / 1000:
            due = time.monotonic()
            os.write(fd, pending.pop(0)[1].encode("latin-1"))
        ready, _, _ = select.select([fd], [], [], 0.01)
        if ready:
            try:
                data = os.read(fd, 65536)
            except OSError:
                data = b""
            if not data:
                break
            output += data
        done, st = os.waitpid(pid, os.WNOHANG)
        if done:
            status = st
            break
    if status is None:
        os.kill(pid, 9)
        _, status = os.waitpid(pid, 0)
    with open(out_path, "wb") as f:
        f.write(output)
    print(os.waitstatus_to_exitcode(status) if status is not None else -1)


main()
