# kivdemo (started with --keyboard) as assistive technology sees it: the application, its frame
# and the tree table; headers, cell names and states; expanding and collapsing by action;
# selecting through Selection; a click at a cell's extents and the Down key.
#   /usr/bin/python3 kivdemo_table.py <pid of kivdemo>
import subprocess
import sys

import pyatspi

from atspi_client import Checks, Events, count_colour, find_application, find_role, has_state, \
    pump, wait_until

HIGHLIGHT = 0x80BCEB  # the demo skin's selection colour

pid = int(sys.argv[1])
checks = Checks()
check = checks.check
events = Events(pid, "object:row-inserted", "object:row-deleted", "object:state-changed",
                "object:selection-changed", "object:active-descendant-changed")

app = find_application(pid)
if not check("kivdemo registers on the accessibility bus", app is not None):
    checks.finish()
check("the application is named by its program file", app.name == "kivdemo", app.name)
check("the toolkit names itself", app.get_toolkit_name() == "Kiv", app.get_toolkit_name())

frame = wait_until(lambda: app.childCount == 1 and app[0])
check("one frame, for the one window", frame is not None and frame.getRole() == pyatspi.ROLE_FRAME)
check("the frame is named by the window title", frame.name == "Kiv Control", frame.name)
table = find_role(frame, pyatspi.ROLE_TREE_TABLE)
if not check("the control is a tree table in the frame", table is not None):
    checks.finish()
check("the table is named by the program", table.name == "People", table.name)
check("the table manages its descendants", has_state(table, pyatspi.STATE_MANAGES_DESCENDANTS))
t = table.queryTable()
headers = [t.getColumnHeader(c).name for c in range(t.nColumns)]
check("column headers by title", headers == ["Name", "Age", "City", "Country"], headers)
check("the header role", t.getColumnHeader(0).getRole() == pyatspi.ROLE_COLUMN_HEADER)


def names(row):
    return [t.getAccessibleAt(row, c).name for c in range(t.nColumns)]


check("the first row's cells", names(0) == ["Emma Larsen", "12", "Copenhagen", "Denmark"],
      names(0))
check("the second row", names(1)[:2] == ["Lukas Weber", "18"], names(1))
first = t.getAccessibleAt(0, 0)
position = t.getAccessibleAt(5, 2).queryTableCell().get_position()
check("a cell knows its place", tuple(position)[-2:] == (5, 2), str(position))
check("a collapsed tree row: expandable, not expanded",
      has_state(first, pyatspi.STATE_EXPANDABLE) and not has_state(first, pyatspi.STATE_EXPANDED))
check("an expanded tree row", has_state(t.getAccessibleAt(1, 0), pyatspi.STATE_EXPANDED))
check("a leaf row is not expandable", not has_state(t.getAccessibleAt(2, 0),
                                                    pyatspi.STATE_EXPANDABLE))
check("rows in view are showing", has_state(first, pyatspi.STATE_SHOWING))
last = t.nRows - 1
check("the last row is out of view", not has_state(t.getAccessibleAt(last, 0),
                                                    pyatspi.STATE_SHOWING), str(last))
check("only tree-column cells expand", not has_state(t.getAccessibleAt(0, 2),
                                                     pyatspi.STATE_EXPANDABLE))

# ---- expand and collapse by action ----
rows = t.nRows
action = first.queryAction()
check("a tree cell's action", action.getName(0) == "expand or contract", action.getName(0))
events.clear()
action.doAction(0)
grown = wait_until(lambda: t.nRows > rows)
check("expanding adds rows", grown, "%d -> %d" % (rows, t.nRows))
added = t.nRows - rows
check("the row is expanded", wait_until(lambda: has_state(first, pyatspi.STATE_EXPANDED)))
check("row-inserted is sent", wait_until(lambda: events.has("object:row-inserted")))
check("at the place below the expanded row", events.has("object:row-inserted", detail1=1))
check("state-changed:expanded is sent",
      wait_until(lambda: events.has("object:state-changed:expanded", "Emma Larsen", 1)))
check("the rows below move down", t.getAccessibleAt(1 + added, 0).name == "Lukas Weber",
      t.getAccessibleAt(1 + added, 0).name)
child = t.getAccessibleAt(1, 0)
check("a new child row is on screen", has_state(child, pyatspi.STATE_SHOWING), child.name)
events.clear()
action.doAction(0)
check("collapsing takes the rows away", wait_until(lambda: t.nRows == rows))
check("row-deleted is sent", wait_until(lambda: events.has("object:row-deleted")))
check("from the place below the collapsed row", events.has("object:row-deleted", detail1=1))
check("a collapsed-away cell turns defunct",
      wait_until(lambda: has_state(child, pyatspi.STATE_DEFUNCT)))

# ---- selection ----
sel = table.querySelection()
columns = t.nColumns
events.clear()
sel.selectChild(2 * columns)
third = t.getAccessibleAt(2, 0)
check("Selection selects the row", wait_until(lambda: has_state(third, pyatspi.STATE_SELECTED)))
check("the row's cells count as selected", sel.nSelectedChildren == columns,
      str(sel.nSelectedChildren))
check("isChildSelected", sel.isChildSelected(2 * columns + 1))
check("selection-changed is sent", wait_until(lambda: events.has("object:selection-changed")))


def highlighted(row):
    x, y, w, h = t.getAccessibleAt(row, columns - 1).queryComponent().getExtents(
        pyatspi.DESKTOP_COORDS)
    # The right half of the last cell, where no text stands.
    n = count_colour(x + w // 2, y + 3, w // 2 - 4, h - 6, HIGHLIGHT, 12)
    return n >= (w // 2 - 4) * (h - 6) * 9 // 10


check("the selected row is highlighted on screen", wait_until(lambda: highlighted(2)),
      str(t.getAccessibleAt(2, columns - 1).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)))
check("the other rows are not", not highlighted(0))

# ---- the extents: a click at a cell selects its row; Down moves the focus ----
x, y, w, h = t.getAccessibleAt(3, 2).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
subprocess.run(["xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click", "1"],
               check=False)
fourth = t.getAccessibleAt(3, 0)
check("a click at a cell's extents selects its row",
      wait_until(lambda: has_state(fourth, pyatspi.STATE_SELECTED)))
check("the current row is focused", wait_until(lambda: has_state(fourth, pyatspi.STATE_FOCUSED)))
events.clear()
subprocess.run(["xdotool", "key", "Down"], check=False)
fifth = t.getAccessibleAt(4, 0)
check("Down moves the focus", wait_until(lambda: has_state(fifth, pyatspi.STATE_FOCUSED)))
check("the previous row loses it", not has_state(fourth, pyatspi.STATE_FOCUSED))
check("active-descendant-changed is sent",
      wait_until(lambda: events.has("object:active-descendant-changed")))
check("focus follows", wait_until(lambda: events.has("object:state-changed:focused",
                                                     fifth.name, 1)))
checks.finish()
