#!/usr/bin/env python3
"""Runs one test command in folders and, when asked, on a display of its own, so that test programs run side
by side (or two suites at once) share nothing, and the user's own folders, display (and choice of display
server: SDL_VIDEODRIVER, GDK_BACKEND) and session bus stay out of the run.

Usage: run_isolated.py [--display [WxHxD] | --wayland [WxH]] [--] COMMAND [ARG...]

A fresh folder under $TMPDIR (else /tmp) holds the command's HOME, its XDG config, cache, data, state and
runtime folders and its TMPDIR; it goes when the command ends, whatever it left. The command's exit status is
the launcher's (128 + N when signal N ended it).

--display starts a virtual X server (Xvfb) for the command alone, on a screen of WxHxD (by default
1280x1024x24, as xvfb-run gives). The server picks a free display number itself (-displayfd) and holds it
from the moment it is picked, so servers started at the same moment never pick the same one; a client needs
the run's own cookie. Without --display or --wayland the command sees no display at all.

--wayland gives the command a Wayland desktop of its own instead, as Debian's desktop is by default: weston
with its desktop shell and Xwayland, so that WAYLAND_DISPLAY and DISPLAY are both set, as in a desktop
session. Weston shows its desktop (WxH, by default 1280x1024) in a window of a virtual X server of the run's
own, as above: its headless backend has no seat, and without one SDL's Wayland driver crashes and GTK's
complains, while every desktop has one. The compositor's socket lies in the run's own runtime folder;
Xwayland's display number is the first free one, which the compositor takes (its lock) before it names it,
and it starts Xwayland at the first X client. Xwayland asks no cookie; the virtual server stays the
compositor's.
"""
import os
import re
import secrets
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

DEFAULT_SCREEN = "1280x1024x24"
DEFAULT_DESKTOP = "1280x1024"
WAYLAND_SOCKET = "wayland-kelvarin"
# A server that ends before naming its display (another server took the lock of the number it picked, a
# moment after it bound the number's socket) is started once more.
SERVER_TRIES = 5
# The server's start is a wait on its own answer; this only keeps a server that never answers from hanging
# the run.
SERVER_START_LIMIT = 120.0


def usage(message):
    sys.stderr.write("run_isolated.py: %s\nusage: run_isolated.py [--display [WxHxD] | --wayland [WxH]] [--] "
                     "COMMAND [ARG...]\n" % message)
    sys.exit(2)


def parse(argv):
    """(kind, size, command): kind None, "display" or "wayland"."""
    kind = None
    screen = None
    i = 0
    if i < len(argv) and argv[i] in ("--display", "--wayland"):
        kind = argv[i][2:]
        screen = DEFAULT_SCREEN if kind == "display" else DEFAULT_DESKTOP
        i += 1
        if i < len(argv) and argv[i][:1].isdigit():
            screen = argv[i]
            i += 1
        if kind == "wayland" and not re.fullmatch(r"[0-9]+x[0-9]+", screen):
            usage("--wayland takes a size WxH, not %s" % screen)
    if i < len(argv) and argv[i] == "--":
        i += 1
    if i >= len(argv):
        usage("no command")
    return kind, screen, argv[i:]


def write_cookie(path):
    """An authority file whose one entry fits any display and host: the server loads every entry of the file,
    and the clients find this one whatever number the server picks."""
    def counted(data):
        return struct.pack(">H", len(data)) + data
    family_wild = 0xFFFF
    entry = struct.pack(">H", family_wild) + counted(b"") + counted(b"") + counted(b"MIT-MAGIC-COOKIE-1") + \
        counted(secrets.token_bytes(16))
    with open(path, "wb") as out:
        out.write(entry)
    os.chmod(path, 0o600)


def die_with_parent():
    """The server ends with the launcher, even when the launcher is killed outright."""
    try:
        import ctypes
        libc = ctypes.CDLL(None, use_errno=True)
        pr_set_pdeathsig = 1
        libc.prctl(pr_set_pdeathsig, signal.SIGTERM, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def start_server(screen, authority, log_path, env):
    """Starts Xvfb on a free display; returns (process, display number). Its messages go to `log_path`."""
    xvfb = shutil.which("Xvfb")
    if xvfb is None:
        usage("--display needs Xvfb (Debian package xvfb)")
    for _ in range(SERVER_TRIES):
        read_end, write_end = os.pipe()
        with open(log_path, "wb") as log:
            server = subprocess.Popen(
                [xvfb, "-displayfd", str(write_end), "-auth", authority, "-nolisten", "tcp", "-screen", "0",
                 screen],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log, env=env,
                preexec_fn=die_with_parent)
        os.close(write_end)
        answer = b""
        with os.fdopen(read_end, "rb") as reader:
            # The server writes its number and a line end once it takes connections; an end of file before
            # that means it stopped.
            while not answer.endswith(b"\n"):
                chunk = reader.read(16)
                if not chunk:
                    break
                answer += chunk
        if answer.strip().isdigit():
            return server, int(answer)
        try:
            server.wait(timeout=SERVER_START_LIMIT)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
    with open(log_path, "rb") as log:
        errors = log.read().decode(errors="replace")
    sys.stderr.write("run_isolated.py: the virtual X server did not start:\n%s\n" % errors)
    sys.exit(1)


def start_desktop(size, base, runtime, env):
    """Starts weston with Xwayland in a window of a virtual X server; returns (virtual server, compositor,
    Wayland socket name, Xwayland's display number). Their logs go to `base`."""
    weston = shutil.which("weston")
    if weston is None or shutil.which("Xwayland") is None:
        usage("--wayland needs weston and Xwayland (Debian packages weston and xwayland)")
    width, height = size.split("x")
    authority = os.path.join(base, "Xauthority")
    write_cookie(authority)
    screen, number = start_server(size + "x24", authority, os.path.join(base, "Xvfb.log"), env)
    log_path = os.path.join(base, "weston.log")
    output_path = os.path.join(base, "weston.out")
    with open(output_path, "wb") as output:
        compositor = subprocess.Popen(
            [weston, "--backend=x11-backend.so", "--use-pixman", "--xwayland", "--socket=" + WAYLAND_SOCKET,
             "--no-config", "--idle-time=0", "--width=" + width, "--height=" + height, "--log=" + log_path],
            stdin=subprocess.DEVNULL, stdout=output, stderr=output,
            env=dict(env, DISPLAY=":%d" % number, XAUTHORITY=authority), preexec_fn=die_with_parent)
    # The compositor names the X display once it listens there, after its own socket is up; the wait ends at
    # that line (or at the compositor's end), read from the log it writes.
    listening = re.compile(r"xserver listening on display :([0-9]+)")
    deadline = time.monotonic() + SERVER_START_LIMIT
    xwayland = None
    while xwayland is None and compositor.poll() is None and time.monotonic() < deadline:
        try:
            with open(log_path, encoding="utf-8", errors="replace") as log:
                found = listening.search(log.read())
        except FileNotFoundError:
            found = None
        if found is not None and os.path.exists(os.path.join(runtime, WAYLAND_SOCKET)):
            xwayland = int(found.group(1))
        else:
            time.sleep(0.01)
    if xwayland is None:
        stop(compositor)
        stop(screen)
        errors = ""
        for path in (log_path, output_path):
            if os.path.exists(path):
                with open(path, encoding="utf-8", errors="replace") as log:
                    errors += log.read()
        sys.stderr.write("run_isolated.py: the Wayland compositor did not start:\n%s\n" % errors)
        sys.exit(1)
    return screen, compositor, WAYLAND_SOCKET, xwayland


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    kind, screen, command = parse(sys.argv[1:])
    parent = os.environ.get("TMPDIR") or None
    base = tempfile.mkdtemp(prefix="kelvarin-run-", dir=parent)
    server = None
    compositor = None
    child = None

    # A stop asked of the launcher (CTest's time-out, ^C) goes to the command once it runs, and ends the
    # launcher before that; either way the launcher cleans up.
    def forward(signum, _frame):
        if child is None:
            raise SystemExit(128 + signum)
        if child.poll() is None:
            child.send_signal(signum)
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, forward)
    try:
        folders = {}
        for name in ("home", "config", "cache", "data", "state", "runtime", "tmp"):
            folders[name] = os.path.join(base, name)
            os.mkdir(folders[name], 0o700)
        env = dict(os.environ)
        env.update(HOME=folders["home"], XDG_CONFIG_HOME=folders["config"], XDG_CACHE_HOME=folders["cache"],
                   XDG_DATA_HOME=folders["data"], XDG_STATE_HOME=folders["state"],
                   XDG_RUNTIME_DIR=folders["runtime"], TMPDIR=folders["tmp"])
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE",
                     "SDL_VIDEODRIVER", "GDK_BACKEND"):
            env.pop(name, None)
        if kind == "display":
            authority = os.path.join(base, "Xauthority")
            write_cookie(authority)
            server, number = start_server(screen, authority, os.path.join(base, "Xvfb.log"), env)
            env.update(DISPLAY=":%d" % number, XAUTHORITY=authority)
        elif kind == "wayland":
            server, compositor, socket, number = start_desktop(screen, base, folders["runtime"], env)
            env.update(WAYLAND_DISPLAY=socket, DISPLAY=":%d" % number, XDG_SESSION_TYPE="wayland")

        try:
            child = subprocess.Popen(command, env=env)
        except OSError as error:
            sys.stderr.write("run_isolated.py: cannot run %s: %s\n" % (command[0], error))
            return 127
        status = child.wait()
        return 128 - status if status < 0 else status
    finally:
        if child is not None and child.poll() is None:
            child.kill()
            child.wait()
        # The compositor before the X server it shows on.
        if compositor is not None:
            stop(compositor)
        if server is not None:
            stop(server)
        shutil.rmtree(base, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
