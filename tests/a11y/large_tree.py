# kivdemo with a million more rows under KivFlagLargeTree (--rows 1000000 --large-tree): the
# client reads the row count, the last rows' cells and a row's position without iterating
# rows, and selecting the last row through Selection reaches the control.
#   /usr/bin/python3 large_tree.py <pid of kivdemo>
import sys
import time

import pyatspi

from atspi_client import Checks, find_application, find_role, has_state, wait_until

EXTRA = 1000000
pid = int(sys.argv[1])
checks = Checks()
check = checks.check

app = find_application(pid, 60)
if not check("kivdemo registers on the accessibility bus", app is not None):
    checks.finish()
frame = wait_until(lambda: app.childCount == 1 and app[0], 30)
table = find_role(frame, pyatspi.ROLE_TREE_TABLE)
if not check("the tree table", table is not None):
    checks.finish()
t = table.queryTable()
rows = t.nRows
check("every laid-out row counts", rows > EXTRA, str(rows))
started = time.monotonic()
last = t.getAccessibleAt(rows - 1, 0)
name = last.name
print("reading the last row's cell: %.1f ms" % ((time.monotonic() - started) * 1000), flush=True)
# The demo's numbered rows come last: "Test<n>" with n in the second column.
number = int(name[4:]) if name.startswith("Test") and name[4:].isdigit() else -1
check("the last row's cell", number >= EXTRA - 1, name)
check("the same row's second cell", t.getAccessibleAt(rows - 1, 1).name == str(number))
check("its neighbour", t.getAccessibleAt(rows - 2, 0).name == "Test%d" % (number - 1))
position = last.queryTableCell().get_position()
check("the last cell knows its place", tuple(position)[-2:] == (rows - 1, 0), str(position))
check("the last row is out of view", not has_state(last, pyatspi.STATE_SHOWING))
table.querySelection().selectChild((rows - 1) * t.nColumns)
check("Selection selects the last row",
      wait_until(lambda: has_state(last, pyatspi.STATE_SELECTED), 10))
check("the first row is still the first", t.getAccessibleAt(0, 0).name == "Emma Larsen")
checks.finish()
