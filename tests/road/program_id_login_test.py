#!/usr/bin/env python3
"""The built program's first window on a 1280 x 800 virtual display, against a development world of its own:
a player's click on "Log in with id", where the title draws it over the id box's first text, logs in with
that text and ends in the village. The world's game server sees the auth login and then the village's first
requests, and no platform login; the display then shows the village's button where the village draws it, and
the title's login button no more.

Usage: program_id_login_test.py PROGRAM DEVWORLD   (run on a 1280x800x24 display of its own, as
tests/run_isolated.py --display 1280x800x24 gives it, with xdotool and xwd installed)
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_road_test import (STEP_LIMIT, click_until_sent, close, fail, geometry, received,  # noqa: E402
                               run_in_own_folder, title_window, wait_for)
from program_window_test import BUTTON_BLUE, near, take_picture  # noqa: E402

# The first window: twice the design size, centred on the display; the UI screen is 6.25 units high over it.
FIRST_WINDOW = (1136, 640)
UNIT = FIRST_WINDOW[1] / 6.25
# The title's "Log in with id": centred, 2.4 units below the middle. The village's "World map": 3.8 units
# right of the middle and 2.5 below, 3 units wide, its label in its middle; blue 1.2 units left of its centre.
LOGIN_BUTTON = (0.0, -2.4)
WORLD_MAP_BLUE = (3.8 - 1.2, -2.5)
# The auth login, then what only the village asks: the quest list and the mail check.
VILLAGE_REQUESTS = [20, 50, 2050, 2503]


def at(origin, units):
    """A point of the window given in the layouts' units from its middle (y up), in the display's pixels."""
    return (int(origin[0] + FIRST_WINDOW[0] / 2 + units[0] * UNIT),
            int(origin[1] + FIRST_WINDOW[1] / 2 - units[1] * UNIT))


def drive(game, world_log, program_log):
    def program_output():
        return open(program_log, encoding="utf-8", errors="replace").read()

    place = geometry(title_window(game, world_log, program_output))
    if place is None or place[2:] != FIRST_WINDOW:
        fail("the first window is %s, not %dx%d" % (place, FIRST_WINDOW[0], FIRST_WINDOW[1]), program_output())
    origin = place[:2]

    # The title's login button, drawn once the brand has ended.
    login = at(origin, LOGIN_BUTTON)
    if not wait_for(lambda: near(take_picture().at(login[0] - int(1.3 * UNIT), login[1]), BUTTON_BLUE, 40),
                    STEP_LIMIT, 0.5):
        fail("no \"Log in with id\" drawn at %s" % (login,), program_output())

    # Clicked until the auth login reaches the game server.
    if not click_until_sent(lambda: login, 20, game, world_log):
        fail("the id login never reached the game server; it saw %s" % received(world_log), program_output())
    if not wait_for(lambda: all(i in received(world_log) for i in VILLAGE_REQUESTS) or game.poll() is not None):
        fail("the id login stopped before the village; the server saw %s" % received(world_log),
             program_output())
    if game.poll() is not None:
        fail("the program ended early", program_output())
    if 3500 in received(world_log):
        fail("a platform login went out on the way: %s" % received(world_log), program_output())

    # What the player sees: the village's button, and the title's button gone.
    world_map = at(origin, WORLD_MAP_BLUE)
    last = [None]

    def village_shown():
        picture = take_picture()
        last[0] = (picture.at(*world_map), picture.at(login[0] - int(1.3 * UNIT), login[1]))
        return near(last[0][0], BUTTON_BLUE, 40) and not near(last[0][1], BUTTON_BLUE, 40)
    if not wait_for(village_shown, STEP_LIMIT, 0.5):
        fail("the display does not show the village: %s at the village's button, %s at the title's" %
             (last[0][0], last[0][1]), program_output())

    close(game, program_output)
    print("the id login reached the village; the server saw %s" % received(world_log))


def main():
    if len(sys.argv) != 3:
        fail("usage: program_id_login_test.py PROGRAM DEVWORLD")
    for tool in ("xdotool", "xwd"):
        if shutil.which(tool) is None:
            fail(tool + " is not installed (scripts/install-deps.sh installs it)")
    run_in_own_folder("kelvarin-id-login-", sys.argv[1], sys.argv[2], drive)


if __name__ == "__main__":
    main()
