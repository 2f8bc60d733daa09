# kivdemo's cells and their widgets driven by their actions, as a UI-test tool drives them: the
# group row's named buttons, a check box ticked by "toggle" (its state and its pixels), the lock
# button locking the rows below it, and the search button's box, an alert read and answered
# through the client (the call that opens it is answered first).
#   /usr/bin/python3 kivdemo_acts.py <pid of kivdemo>
import os
import subprocess
import sys
import tempfile

import pyatspi

from atspi_client import Checks, Events, find_application, find_role, has_state, wait_until

pid = int(sys.argv[1])
checks = Checks()
check = checks.check
events = Events(pid, "object:state-changed")

app = find_application(pid)
if not check("kivdemo registers on the accessibility bus", app is not None):
    checks.finish()
frame = wait_until(lambda: app.childCount == 1 and app[0])
table = find_role(frame, pyatspi.ROLE_TREE_TABLE)
if not check("the tree table", table is not None):
    checks.finish()
t = table.queryTable()


def row_named(name, rows=20):
    for r in range(min(rows, t.nRows)):
        if t.getAccessibleAt(r, 0).name == name:
            return r
    return -1


def actions(obj):
    a = obj.queryAction()
    return [a.getName(i) for i in range(a.nActions)]


def do(obj, name):
    a = obj.queryAction()
    return a.doAction(actions(obj).index(name))


# ---- the group row's widgets: an image and two named buttons ----
library = row_named("Library")
check("the group row is there", library >= 0)
cell = t.getAccessibleAt(library, 0)
widgets = [(c.getRole(), c.name) for c in cell]
check("the strip's widgets are the cell's children",
      widgets == [(pyatspi.ROLE_IMAGE, ""), (pyatspi.ROLE_PUSH_BUTTON, "Search"),
                  (pyatspi.ROLE_TOGGLE_BUTTON, "Lock")], str(widgets))
check("a tree cell's actions", actions(cell) == ["expand or contract", "click", "activate",
                                                 "edit"], str(actions(cell)))
search, lock = cell[1], cell[2]
check("a button clicks", actions(search) == ["click"], str(actions(search)))

# ---- a check box ticked by its action ----
boxed = next((r for r in range(library, min(library + 12, t.nRows))
              if has_state(t.getAccessibleAt(r, 0), pyatspi.STATE_CHECKABLE)), -1)
check("a row with a check box", boxed >= 0)
box_cell = t.getAccessibleAt(boxed, 0)
box = next(c for c in box_cell if c.getRole() == pyatspi.ROLE_CHECK_BOX)
x, y, w, h = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def shoot(path):
    subprocess.run(["import", "-window", "root", path], check=False)


with tempfile.TemporaryDirectory() as folder:
    before = os.path.join(folder, "before.png")
    after = os.path.join(folder, "after.png")
    shoot(before)
    events.clear()
    check("the cell toggles", "toggle" in actions(box_cell), str(actions(box_cell)))
    do(box_cell, "toggle")
    check("toggle ticks the cell", wait_until(lambda: has_state(box_cell, pyatspi.STATE_CHECKED)))
    check("and its check box", has_state(box, pyatspi.STATE_CHECKED))
    check("state-changed:checked is sent",
          wait_until(lambda: events.has("object:state-changed:checked", box_cell.name, 1)))

    def drawn():
        shoot(after)
        out = subprocess.run([os.environ["KIV_PROBE"], "differ", before, after, str(x), str(y),
                              str(w), str(h), "40"], capture_output=True, text=True).stdout
        return int(out.strip() or 0) >= 4
    check("the tick shows on screen", wait_until(drawn), str((x, y, w, h)))
    do(box, "toggle")
    check("the box's own toggle clears it",
          wait_until(lambda: not has_state(box_cell, pyatspi.STATE_CHECKED)))

# ---- the lock button locks the rows below the group row ----
below = t.getAccessibleAt(library + 1, 0)
check("the row below is sensitive", has_state(below, pyatspi.STATE_SENSITIVE))
do(lock, "click")
check("the lock button is pressed", wait_until(lambda: has_state(lock, pyatspi.STATE_CHECKED)))
check("the rows below are locked",
      wait_until(lambda: not has_state(below, pyatspi.STATE_SENSITIVE)))
do(lock, "click")
check("clicked again, it unlocks", wait_until(lambda: has_state(below, pyatspi.STATE_SENSITIVE)))

# ---- the search button opens its box, read and answered through the client ----
windows = Events(pid, "window:activate", "window:deactivate")
do(search, "click")
check("the search box opens as a second window", wait_until(lambda: app.childCount == 2))
alert = app[1]
check("the box is an alert named by its title",
      alert.getRole() == pyatspi.ROLE_ALERT and alert.name == "List of Library",
      "%s %s" % (alert.getRoleName(), alert.name))
check("window:activate is sent for it",
      wait_until(lambda: windows.has("window:activate", "List of Library")))
check("it is active and modal",
      has_state(alert, pyatspi.STATE_ACTIVE) and has_state(alert, pyatspi.STATE_MODAL))
parts = [(c.getRole(), c.name) for c in alert]
check("its message is a label", parts[0][0] == pyatspi.ROLE_LABEL and
      parts[0][1].split("\n")[:2] == ["Documents", "Pictures"], str(parts[:1]))
check("its button is a push button", parts[1:] == [(pyatspi.ROLE_PUSH_BUTTON, "OK")],
      str(parts[1:]))
do(alert[1], "click")
check("OK's click answers the box", wait_until(lambda: app.childCount == 1))
check("the box's object is gone", wait_until(lambda: has_state(alert, pyatspi.STATE_DEFUNCT)))
checks.finish()
