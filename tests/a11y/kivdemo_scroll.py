# kivdemo's scroll widgets as assistive technology sees them: the control's table sits in a
# scroll pane beside its vertical bar; the bar's Value reads its position and range, a value set
# from the client scrolls the rows (the first row leaves the screen, the last comes in), and a
# scroll by the user's wheel is told as a change of the value.
#   /usr/bin/python3 kivdemo_scroll.py <pid of kivdemo>
import subprocess
import sys

import pyatspi

from atspi_client import Checks, Events, find_application, find_role, has_state, wait_until

pid = int(sys.argv[1])
checks = Checks()
check = checks.check
events = Events(pid, "object:property-change:accessible-value")

app = find_application(pid)
if not check("kivdemo registers on the accessibility bus", app is not None):
    checks.finish()
frame = wait_until(lambda: app.childCount == 1 and app[0])
pane = find_role(frame, pyatspi.ROLE_SCROLL_PANE, 2)
if not check("the control's scroll pane is in the frame", pane is not None):
    checks.finish()
roles = [c.getRole() for c in pane]
check("the pane holds the table and a scroll bar",
      pyatspi.ROLE_TREE_TABLE in roles and pyatspi.ROLE_SCROLL_BAR in roles, str(roles))
table = pane[roles.index(pyatspi.ROLE_TREE_TABLE)]
t = table.queryTable()
bars = [c for c in pane if c.getRole() == pyatspi.ROLE_SCROLL_BAR]
vertical = next((b for b in bars if has_state(b, pyatspi.STATE_VERTICAL)), None)
if not check("a vertical bar", vertical is not None):
    checks.finish()
value = vertical.queryValue()
check("the bar starts at the top", value.currentValue == 0 and value.minimumValue == 0,
      "%s %s" % (value.currentValue, value.minimumValue))
check("its range is the rows below the view", value.maximumValue > 100, str(value.maximumValue))
check("its step is the arrow's", value.minimumIncrement > 0, str(value.minimumIncrement))

first = t.getAccessibleAt(0, 0)
last = t.getAccessibleAt(t.nRows - 1, 0)
check("the first row shows, the last does not",
      has_state(first, pyatspi.STATE_SHOWING) and not has_state(last, pyatspi.STATE_SHOWING))
top_before = first.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[1]
value.currentValue = value.maximumValue
check("setting the value moves the bar",
      wait_until(lambda: value.currentValue == value.maximumValue), str(value.currentValue))
check("the rows scroll: the last row comes into view",
      wait_until(lambda: has_state(last, pyatspi.STATE_SHOWING)))
check("the first row leaves it", not has_state(first, pyatspi.STATE_SHOWING))
top_after = first.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[1]
check("the first row's place moved up by the value",
      top_before - top_after == int(value.maximumValue), "%d %d" % (top_before, top_after))

# The user's wheel over the table scrolls back up; the bar tells its new value.
x, y, w, h = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
events.clear()
subprocess.run(["xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click", "4"],
               check=False)
check("the wheel moves the value", wait_until(lambda: value.currentValue < value.maximumValue))
check("the value's change is told",
      wait_until(lambda: events.has("object:property-change:accessible-value")))
checks.finish()
