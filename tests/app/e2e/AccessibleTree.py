"""Walks Halvix's window as a screen reader sees it, through the accessibility bus.

Usage: AccessibleTree.py check TITLE     every control that can take the focus has a role
                                          and a name; prints the ones that do not
       AccessibleTree.py press TITLE NAME presses the button of that name by its action
Waits up to 30 s for the program's window of that title to appear on the bus.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def window(title):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            for j in range(app.get_child_count() if app else 0):
                frame = app.get_child_at_index(j)
                if frame and frame.get_name() == title:
                    return frame
        time.sleep(0.1)
    sys.exit(f"no window '{title}' on the accessibility bus")


def walk(node, path=""):
    here = f"{path}/{node.get_role_name()}:{node.get_name()}"
    yield node, here
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, here)


def check(title):
    focusable = faults = 0
    for node, path in walk(window(title)):
        if not node.get_state_set().contains(Atspi.StateType.FOCUSABLE):
            continue
        focusable += 1
        if node.get_role() in (Atspi.Role.INVALID, Atspi.Role.UNKNOWN) or not node.get_name().strip():
            print(f"no role or no name: {path}")
            faults += 1
    print(f"{focusable} controls take the focus, {faults} without a role or a name")
    return 1 if faults or not focusable else 0


def press(title, name):
    for node, path in walk(window(title)):
        if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == name:
            names = [node.get_action_name(i) for i in range(node.get_n_actions())]
            if "Press" not in names:
                sys.exit(f"{path} offers no Press action, only {names}")
            node.do_action(names.index("Press"))
            return 0
    sys.exit(f"no button named '{name}'")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "check":
        sys.exit(check(sys.argv[2]))
    if len(sys.argv) == 4 and sys.argv[1] == "press":
        sys.exit(press(sys.argv[2], sys.argv[3]))
    sys.exit(__doc__)
