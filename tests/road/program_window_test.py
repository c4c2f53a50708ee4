#!/usr/bin/env python3
"""The built program's window on a 1280 x 800 virtual display, against a development world of its own: the
first window is twice the design size (1136 x 640); resized to a narrower shape the game is letterboxed
inside the window, resized to the whole display it fills it; and a click on "Play as guest" where the button
is drawn at that size is answered (the platform login reaches the game server).

Usage: program_window_test.py PROGRAM DEVWORLD   (run on a 1280x800x24 display of its own, as
tests/run_isolated.py --display 1280x800x24 gives it, with xdotool and xwd installed)
"""
import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_road_test import (STEP_LIMIT, click_until_sent, close, fail, geometry, received,  # noqa: E402
                               run_in_own_folder, title_window, wait_for)

DISPLAY_SIZE = (1280, 800)
FIRST_WINDOW = (1136, 640)
# A shape narrower than 3:2: the game keeps the full width and centres a 3:2 viewport between bands.
NARROW_WINDOW = (960, 760)
# The layouts' units: the UI screen is 6.25 units high; "Play as guest" is centred 0.6 units above the
# middle, 4 units wide and 0.8 high, blue (40, 110, 220) with a white label in its middle; the title's page
# is a dark panel over the whole design screen.
UI_HEIGHT = 6.25
GUEST_CENTRE_Y = 0.6
GUEST_HALF_WIDTH = 2.0
BUTTON_BLUE = (40, 110, 220)


class Picture:
    """An XWD dump of the root window (ZPixmap, 24 or 32 bits a pixel)."""

    def __init__(self, shot):
        header = struct.unpack(">25I", shot[:100])
        self.width, self.height = header[4], header[5]
        self.little = header[7] == 0
        self.step = header[11] // 8
        self.stride = header[12]
        self.masks = header[14:17]
        self.start = header[0] + header[19] * 12
        self.data = shot

    def at(self, x, y):
        offset = self.start + y * self.stride + x * self.step
        value = int.from_bytes(self.data[offset:offset + self.step], "little" if self.little else "big")
        colour = []
        for mask in self.masks:
            shift = (mask & -mask).bit_length() - 1
            colour.append((value & mask) >> shift)
        return tuple(colour)


def take_picture():
    shot = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=False).stdout
    if len(shot) < 100:
        fail("no screenshot of the display")
    return Picture(shot)


def resize(window, size):
    subprocess.run(["xdotool", "windowmove", window, "0", "0"], check=False)
    subprocess.run(["xdotool", "windowsize", window, str(size[0]), str(size[1])], check=False)
    return wait_for(lambda: geometry(window) == (0, 0, size[0], size[1]))


def layout(size):
    """Where the game puts its screens in a window of `size`: the viewport's top and height (the full width
    always; shapes narrower than 3:2 are letterboxed between bands), the layouts' scale (screens narrower
    than 5:3 are shrunk by their aspect over 5:3) and pixels per unit."""
    width, height = size
    view_height = height
    if width / height < 1.5:
        view_height = int(width / 1.5)
    top = height - (height - view_height) // 2 - view_height
    scale = min(1.0, (width / view_height) / (5.0 / 3.0))
    return top, view_height, scale, view_height / UI_HEIGHT * scale


def guest_button(size):
    """The middle of "Play as guest" and a point on its blue left of the label, in the window's pixels."""
    top, view_height, _, unit = layout(size)
    x = size[0] // 2
    y = int(top + view_height / 2 - GUEST_CENTRE_Y * unit)
    return (x, y), (int(x - 0.8 * GUEST_HALF_WIDTH * unit), y)


def near(colour, expected, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def fill_problem(picture, size):
    """What is wrong with the title's page (a full design screen, 6.25 units high) in a window of `size`, or
    None when it lies where the game lays it out: across the whole width, and from its top to its bottom
    edge, which are the window's own edges unless the shape is letterboxed or shrunk; above and below it
    nothing of it shows."""
    top, view_height, scale, _ = layout(size)
    page_top = int(top + view_height / 2 * (1 - scale))
    page_bottom = int(top + view_height / 2 * (1 + scale)) - 1
    inset = 6
    middle = size[1] // 2
    page = picture.at(inset, middle)
    if sum(page) < 30:
        return "the window's left edge is undrawn: %s" % (page,)
    column = size[0] // 4
    inside = [(size[0] - 1 - inset, middle), (column, max(page_top, 0) + 2), (column, page_bottom - 2)]
    if page_top <= 0:
        inside += [(inset, inset), (size[0] - 1 - inset, inset), (inset, size[1] - 1 - inset),
                   (size[0] - 1 - inset, size[1] - 1 - inset)]
    for x, y in inside:
        if not near(picture.at(x, y), page, 8):
            return "(%d, %d) shows %s, not the page's %s" % (x, y, picture.at(x, y), page)
    if page_top >= 4:
        for x, y in ((column, page_top - 3), (column, page_bottom + 3)):
            if near(picture.at(x, y), page, 8):
                return "the page shows at (%d, %d), outside where the game puts it" % (x, y)
    return None


def button_problem(picture, size):
    """What is wrong with "Play as guest" at this size, or None when its blue is drawn where it belongs."""
    _, blue = guest_button(size)
    if not near(picture.at(*blue), BUTTON_BLUE, 40):
        return "no button drawn at (%d, %d): %s" % (blue[0], blue[1], picture.at(*blue))
    return None


def wait_for_picture(what, problems, program_output):
    """Takes pictures of the display until none of `problems` finds fault with one: the game draws a new
    size on a later frame, and the title's buttons once its brand has ended."""
    last = ["no picture taken"]

    def shown():
        picture = take_picture()
        for problem in problems:
            found = problem(picture)
            if found is not None:
                last[0] = found
                return False
        return True
    if not wait_for(shown, STEP_LIMIT, 0.5):
        fail("%s: %s" % (what, last[0]), program_output())


def drive(game, world_log, program_log):
    def program_output():
        return open(program_log, encoding="utf-8", errors="replace").read()

    window = title_window(game, world_log, program_output)

    # The first window: the largest whole multiple of 568 x 320 on the display, centred.
    first = geometry(window)
    if first is None or first[2:] != FIRST_WINDOW:
        fail("the first window is %s, not %dx%d" % (first, FIRST_WINDOW[0], FIRST_WINDOW[1]), program_output())

    if not resize(window, NARROW_WINDOW):
        fail("the window did not take %dx%d: %s" % (NARROW_WINDOW + (geometry(window),)), program_output())
    wait_for_picture("narrow window", [lambda picture: fill_problem(picture, NARROW_WINDOW)], program_output)

    # The whole display, as a maximised or full-screen window.
    if not resize(window, DISPLAY_SIZE):
        fail("the window did not take the display's size: %s" % (geometry(window),), program_output())
    wait_for_picture("window over the display", [lambda picture: fill_problem(picture, DISPLAY_SIZE),
                                                 lambda picture: button_problem(picture, DISPLAY_SIZE)],
                     program_output)
    middle, _ = guest_button(DISPLAY_SIZE)

    # A click where the button is drawn is the button's, repeated until the login reaches the server.
    if not click_until_sent(lambda: middle, 3500, game, world_log):
        fail("a click on the button at the new size was not answered; the server saw %s" % received(world_log),
             program_output())
    if game.poll() is not None:
        fail("the program ended early", program_output())

    close(game, program_output)
    print("the window opened at %dx%d, filled %dx%d letterboxed and %dx%d, and the click at %s was answered" %
          (FIRST_WINDOW + NARROW_WINDOW + DISPLAY_SIZE + (middle,)))


def main():
    if len(sys.argv) != 3:
        fail("usage: program_window_test.py PROGRAM DEVWORLD")
    for tool in ("xdotool", "xwd"):
        if shutil.which(tool) is None:
            fail(tool + " is not installed (scripts/install-deps.sh installs it)")
    run_in_own_folder("kelvarin-window-", sys.argv[1], sys.argv[2], drive)


if __name__ == "__main__":
    main()
