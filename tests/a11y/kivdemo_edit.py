# kivdemo's in-place editor as a screen reader reads it: the "edit" action opens it on a cell,
# the field is a focused, editable text holding the cell's text (its frame, holding the focus
# now, is activated); what is typed is told as text-changed and caret-moved and read back;
# EditableText sets the text; Enter keeps it in the cell and the field goes.
#   /usr/bin/python3 kivdemo_edit.py <pid of kivdemo>
import subprocess
import sys

import pyatspi

from atspi_client import Checks, Events, find_application, find_role, has_state, wait_until

pid = int(sys.argv[1])
checks = Checks()
check = checks.check
events = Events(pid, "object:text-changed", "object:text-caret-moved")
windows = Events(pid, "window:activate", "object:state-changed:active")

app = find_application(pid)
if not check("kivdemo registers on the accessibility bus", app is not None):
    checks.finish()
frame = wait_until(lambda: app.childCount == 1 and app[0])
table = find_role(frame, pyatspi.ROLE_TREE_TABLE)
if not check("the tree table", table is not None):
    checks.finish()
t = table.queryTable()
cell = t.getAccessibleAt(0, 0)
check("the cell is editable", has_state(cell, pyatspi.STATE_EDITABLE))
check("no field before the edit", find_role(frame, pyatspi.ROLE_TEXT, 2) is None)

action = cell.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
action.doAction(names.index("edit"))
field = wait_until(lambda: find_role(frame, pyatspi.ROLE_TEXT, 2))
if not check("edit opens a text field in the frame", field is not None):
    checks.finish()
text = field.queryText()
check("it holds the cell's text", text.getText(0, -1) == "Emma Larsen", text.getText(0, -1))
check("it has the focus", wait_until(lambda: has_state(field, pyatspi.STATE_FOCUSED)))
check("the frame, now holding the focus, is activated",
      wait_until(lambda: windows.has("window:activate", "Kiv Control")) and
      windows.has("object:state-changed:active", "Kiv Control", 1) and
      has_state(frame, pyatspi.STATE_ACTIVE))
check("it is editable and single-line", has_state(field, pyatspi.STATE_EDITABLE) and
      has_state(field, pyatspi.STATE_SINGLE_LINE))
check("the whole text is selected", tuple(text.getSelection(0)) == (0, 11),
      str(text.getSelection(0)))

events.clear()
subprocess.run(["xdotool", "key", "End"], check=False)
subprocess.run(["xdotool", "type", "--delay", "20", "sen"], check=False)
check("typing reads back", wait_until(lambda: text.getText(0, -1) == "Emma Larsensen"),
      text.getText(0, -1))
check("text-changed:insert is told where the typing went",
      wait_until(lambda: events.has("object:text-changed:insert", detail1=11)))
check("the caret follows", wait_until(lambda: text.caretOffset == 14), str(text.caretOffset))
check("caret-moved is told", events.has("object:text-caret-moved", detail1=14))
events.clear()
subprocess.run(["xdotool", "key", "BackSpace"], check=False)
check("text-changed:delete is told",
      wait_until(lambda: events.has("object:text-changed:delete", detail1=13)))
check("a word is read at an offset",
      text.getTextAtOffset(2, pyatspi.TEXT_BOUNDARY_WORD_START)[0] == "Emma")

field.queryEditableText().setTextContents("Emma Berg")
check("EditableText sets the text", wait_until(lambda: text.getText(0, -1) == "Emma Berg"))
subprocess.run(["xdotool", "key", "Return"], check=False)
check("Enter keeps it in the cell", wait_until(lambda: cell.name == "Emma Berg"), cell.name)
check("the field goes", wait_until(lambda: find_role(frame, pyatspi.ROLE_TEXT, 2) is None))
checks.finish()
