#!/usr/bin/env python3
"""The built program in a window of a virtual display, against a development world of its own: a first
start that a player's click on "Play as guest" takes through the platform's guest login, the patch and the
game server's login into the village. The world's game server must see the road's requests, the window must
show a picture (not one colour), and the run must make no access through an empty reference.

Usage: program_road_test.py PROGRAM DEVWORLD   (run on a display of its own,
as tests/run_isolated.py --display 568x320x24 gives it, with xdotool and xwd installed)
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

# The requests of the road up to the village: the title's version look, the platform login of the guest,
# the auth login, entering the game server and the village's first requests.
ROAD_REQUESTS = [5, 3500, 20, 50, 2050, 2503]
# Every wait below ends at its event (a request the server saw, a window, a picture, the program's exit);
# the limit only keeps a broken run from hanging.
STEP_LIMIT = 240.0
# "Play as guest" on the title, in the window's own pixels (the window is 568 x 320).
GUEST_BUTTON = (284, 129)


def fail(message, log=None):
    print("FAIL: " + message)
    if log:
        print(log)
    sys.exit(1)


class LeakCheckerCrashed(Exception):
    """The sanitizer's leak check at the program's exit crashed in its own thread (a fault of the checker
    under load, seen now and then): the run proved nothing either way."""

    def __init__(self, output):
        super().__init__("the leak checker crashed at the program's exit")
        self.output = output


def check_exit(status, output):
    """Fails the test unless the program exited with 0; a crash of the leak checker itself (its tracer
    thread caught a signal, no leak report) is told apart so that the run can be made once more."""
    if status == 0:
        return
    if "Tracer caught signal" in output and "LeakSanitizer has encountered a fatal error" in output and \
            "detected memory leaks" not in output:
        raise LeakCheckerCrashed(output)
    fail("the program exited with %d" % status, output)


def run_in_own_folder(prefix, program, devworld, drive_game=None):
    """`run` in a fresh folder, made once more only when the leak checker crashed at the first run's exit."""
    for attempt in (1, 2):
        work = tempfile.mkdtemp(prefix=prefix)
        try:
            run(program, devworld, work, drive_game)
            return
        except LeakCheckerCrashed as crash:
            if attempt == 2:
                fail("the leak checker crashed at the program's exit twice", crash.output)
            print("the leak checker crashed at the program's exit; the run is made once more")
        finally:
            shutil.rmtree(work, ignore_errors=True)


def wait_for(condition, limit=STEP_LIMIT, pause=0.2):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(pause)
    return condition()


def received(world_log):
    ids = []
    with open(world_log, encoding="utf-8", errors="replace") as log:
        for line in log:
            words = line.split()
            if line.startswith("kelvarin_devworld: game server received") and words[-1].isdigit():
                ids.append(int(words[-1]))
    return ids


def screen_colours(shot):
    """The number of distinct colours of an XWD screen dump (ZPixmap, 24 or 32 bits a pixel)."""
    header = struct.unpack(">25I", shot[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, colormap_entries = header[11], header[12], header[19]
    step = bits_per_pixel // 8
    start = header_size + colormap_entries * 12
    colours = set()
    for y in range(0, height, 2):
        row = shot[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        for x in range(0, width * step, step * 2):
            colours.add(row[x:x + 3])
    return len(colours)


def main():
    if len(sys.argv) != 3:
        fail("usage: program_road_test.py PROGRAM DEVWORLD")
    program, devworld = sys.argv[1], sys.argv[2]
    for tool in ("xdotool", "xwd"):
        if shutil.which(tool) is None:
            fail(tool + " is not installed (scripts/install-deps.sh installs it)")
    run_in_own_folder("kelvarin-road-", program, devworld)


def run(program, devworld, work, drive_game=None):
    """Starts the world and the program in `work`, then hands both to `drive_game` (the road's drive by
    default) with the game's process, the world's log and the program's log."""
    # The program's package is the folder it runs from: a link of it into a folder of this test's own, so
    # the world writes no file beside the build's program that other tests read.
    app = os.path.join(work, "app")
    os.makedirs(app)
    copy = os.path.join(app, os.path.basename(program))
    try:
        os.link(program, copy)
    except OSError:
        shutil.copy2(program, copy)
    env = dict(os.environ)
    for name in ("config", "cache", "data"):
        os.makedirs(os.path.join(work, name))
    env.update(XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_CACHE_HOME=os.path.join(work, "cache"),
               XDG_DATA_HOME=os.path.join(work, "data"))
    settings = os.path.join(work, "config", "kelvarin", "servers.txt")
    world_log = os.path.join(work, "world.log")
    program_log = os.path.join(work, "program.log")
    with open(world_log, "w") as out:
        world = subprocess.Popen([devworld, "--package", app, "--content", os.path.join(work, "content"),
                                  "--settings", settings, "--watch", str(os.getpid())],
                                 stdout=out, stderr=subprocess.STDOUT, env=env)
    try:
        if not wait_for(lambda: os.path.exists(settings) or world.poll() is not None, 60):
            fail("the development world did not start")
        if world.poll() is not None:
            fail("the development world ended", open(world_log).read())
        with open(program_log, "w") as out:
            game = subprocess.Popen([copy, "--frames", "1000000"], stdout=out, stderr=subprocess.STDOUT,
                                    env=env)
        try:
            (drive_game or drive)(game, world_log, program_log)
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
    finally:
        world.terminate()
        world.wait()


def drive(game, world_log, program_log):
    def program_output():
        return open(program_log, encoding="utf-8", errors="replace").read()

    # The title has asked the game server for its versions; its buttons show once the brand has ended.
    title_window(game, world_log, program_output)

    def guest():
        x, y = window_origin()
        return x + GUEST_BUTTON[0], y + GUEST_BUTTON[1]
    if not click_until_sent(guest, 3500, game, world_log):
        fail("the guest login never reached the game server", program_output())
    if not wait_for(lambda: all(i in received(world_log) for i in ROAD_REQUESTS) or game.poll() is not None):
        fail("the road stopped before the village; the server saw %s" % received(world_log), program_output())
    if game.poll() is not None:
        fail("the program ended early", program_output())
    # The screen is the window's size (a 568x320 virtual screen): the root's picture is the window's.
    colours = 0

    def drawn():
        nonlocal colours
        shot = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=False).stdout
        if len(shot) < 100:
            fail("no screenshot of the window")
        colours = screen_colours(shot)
        return colours >= 2
    wait_for(drawn)
    output = close(game, program_output)
    if colours < 2:
        fail("the window shows one colour", output)
    print("the road reached the village; the server saw %s; the screen has %d colours" %
          (received(world_log), colours))


def title_window(game, world_log, program_output):
    """The game's window once the title has asked the game server for its versions; the program's dialogs
    have the display it has."""
    if not wait_for(lambda: 5 in received(world_log) or game.poll() is not None):
        fail("the title never asked the game server", program_output())
    window = ""
    if wait_for(lambda: game.poll() is not None or find_window() != ""):
        window = find_window()
    if not window:
        fail("no window of the program's class on screen", program_output())
    check_dialogs(program_output())
    return window


def click_until_sent(point, request, game, world_log):
    """Clicks at `point()` until the world's game server receives `request` (or the program ends): a click
    goes to whatever is on screen, which may not yet be the button."""
    def clicked():
        x, y = point()
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=False)
        time.sleep(0.2)
        subprocess.run(["xdotool", "click", "1"], check=False)
        return wait_for(lambda: request in received(world_log) or game.poll() is not None, 3.0)
    return wait_for(clicked, STEP_LIMIT, 0)


def close(game, program_output):
    """Ends the program as a window manager's close does and checks how it ended: cleanly, and with no
    access through an empty reference. Returns its output."""
    game.send_signal(signal.SIGTERM)
    try:
        status = game.wait(STEP_LIMIT)
    except subprocess.TimeoutExpired:
        fail("the program did not close on SIGTERM", program_output())
    output = program_output()
    check_exit(status, output)
    if "kelvarin: 0 accesses through an empty reference" not in output:
        fail("the run made accesses through an empty reference", output)
    return output


def geometry(window):
    """The window's position and size as the X server has them."""
    shown = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True,
                           check=False).stdout
    values = dict(line.split("=", 1) for line in shown.split() if "=" in line)
    try:
        return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))
    except (KeyError, ValueError):
        return None


def find_window():
    """The game's window: the largest window of the program's class on screen. Its name is no help: the
    game's window carries only a UTF-8 name, which xdotool's name search does not read, and the window a
    name search finds is the dialog toolkit's hidden leader, there only when the toolkit started."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "^kelvarin$"], capture_output=True,
                           text=True, check=False)
    best, area = "", 0
    for window in found.stdout.split():
        shape = geometry(window)
        if shape is not None and shape[2] * shape[3] > area:
            best, area = window, shape[2] * shape[3]
    return best


def check_dialogs(output):
    """The program's dialogs had the display its window has (the toolkit starts before the window)."""
    if "no display for native dialogs" in output:
        fail("the program's dialogs found no display beside its window", output)


def window_origin():
    """The window's top left corner: the program centres its 568 x 320 window on the screen."""
    shown = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=False)
    width, height = (int(value) for value in shown.stdout.split()[:2])
    return (width - 568) // 2, (height - 320) // 2

if __name__ == "__main__":
    main()
