"""Prints what a screen reader finds of one application as JSON.

    accessible_tree.py APPLICATION [TIMEOUT_SECONDS [NAME]]

The output is a list of the application's showing windows, each a node
{"role", "name", "actions", "children"} with its showing descendants in tree
order; a
table also carries "rows" and "columns", and all its cells are its children,
row by row. Labels offer no text of their own to read, so a node's name is what a
screen reader speaks. An application not on the bus gives an empty list.
Exits with 2 when the walk does not end within the time.

With a NAME, it instead presses the first showing object of that name that
offers the action "Press", as a screen reader's user would, and prints
nothing; exits with 3 when there is none.
"""
import json
import signal
import sys

import pyatspi


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def node(accessible):
    is_table = accessible.getRole() == pyatspi.ROLE_TABLE
    described = {
        "role": accessible.getRoleName(),
        "name": accessible.name,
        "actions": actions(accessible),
        # A table's cells all stay, so that their places give row and column.
        "children": [node(child) for child in accessible
                     if child is not None and (is_table or showing(child))],
    }
    if is_table:
        table = accessible.queryTable()
        described["rows"] = table.nRows
        described["columns"] = table.nColumns
    return described


def windows_of(application_name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == application_name:
            return [node(window) for window in application
                    if window is not None and showing(window)]
    return []


def showing_objects(application_name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == application_name:
            pending = [window for window in application if window is not None]
            while pending:
                accessible = pending.pop(0)
                if showing(accessible):
                    yield accessible
                    pending[0:0] = [child for child in accessible if child is not None]


def press(application_name, name):
    for accessible in showing_objects(application_name):
        if accessible.name == name and "Press" in actions(accessible):
            accessible.queryAction().doAction(actions(accessible).index("Press"))
            return True
    return False


def main():
    application_name = sys.argv[1]
    timeout = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    signal.signal(signal.SIGALRM, lambda *_: sys.exit(2))
    signal.alarm(timeout)
    if len(sys.argv) > 3:
        sys.exit(0 if press(application_name, sys.argv[3]) else 3)
    json.dump(windows_of(application_name), sys.stdout, ensure_ascii=False)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
