# What every client of these tests shares: finding the program on the accessibility bus,
# waiting for a condition while the client's own events arrive, recording events, reading
# pixels off the screen, and the tally it prints as "N passed, N failed".
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, what, ok, detail=""):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL: %s %s" % (what, detail), flush=True)
        return ok

    def finish(self):
        print("%d passed, %d failed" % (self.passed, self.failed), flush=True)
        sys.exit(1 if self.failed or self.passed == 0 else 0)


def pump(seconds=0.0):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_until(condition, seconds=5.0):
    """Polls `condition` (pumping events) until it is true or time is up; its last value."""
    end = time.monotonic() + seconds
    while True:
        pump()
        try:
            value = condition()
        except Exception:  # the object may be on its way; ask again
            value = None
        if value or time.monotonic() >= end:
            return value
        time.sleep(0.02)


def find_application(pid, seconds=10.0):
    """Registration is asynchronous: the application appears on the desktop some time after
    the program starts."""
    def found():
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        return None
    return wait_until(found, seconds)


def find_role(root, role, depth=4):
    """The first object of a role below `root`, looking `depth` levels down (never into a table's
    cells, which a client must not iterate)."""
    if root.getRole() == role:
        return root
    if depth == 0 or root.getRole() == pyatspi.ROLE_TREE_TABLE:
        return None
    for child in root:
        if child is None:
            continue
        hit = find_role(child, role, depth - 1)
        if hit is not None:
            return hit
    return None


class Events:
    """Records the events of the given types that come from one application."""

    def __init__(self, pid, *types):
        self.pid = pid
        self.seen = []
        for t in types:
            pyatspi.Registry.registerEventListener(self._heard, t)

    def _heard(self, event):
        try:
            if event.source.get_process_id() != self.pid:
                return
            name = event.source.name
        except Exception:
            name = None
        self.seen.append((event.type, name, event.detail1, event.detail2))

    def clear(self):
        self.seen = []

    def has(self, prefix, name=None, detail1=None):
        return any(t.startswith(prefix) and (name is None or n == name) and
                   (detail1 is None or d1 == detail1) for (t, n, d1, _) in self.seen)


def has_state(obj, state):
    return obj.getState().contains(state)


def count_colour(x, y, width, height, rgb, tolerance):
    """How many pixels of a screen rectangle are within `tolerance` of `rgb`, read by the
    end-to-end tests' probe ($KIV_PROBE) from a screenshot."""
    with tempfile.NamedTemporaryFile(suffix=".png") as shot:
        subprocess.run(["import", "-window", "root", shot.name], check=False)
        out = subprocess.run([os.environ["KIV_PROBE"], "count", shot.name, str(x), str(y),
                              str(width), str(height), "%06X" % rgb, str(tolerance)],
                             capture_output=True, text=True, check=False).stdout
    try:
        return int(out.strip())
    except ValueError:
        return -1
