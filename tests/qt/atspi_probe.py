#!/usr/bin/env python3
"""What a screen reader finds in a running program, through AT-SPI.

    atspi_probe.py PID tree          one line per object, depth first
    atspi_probe.py PID focused       the name of the object with the focus
    atspi_probe.py PID press NAME    the Press action of the object NAME

A tree line: depth, role (one name per role whatever the release: at-spi2-core
2.56 calls the push button "button"), name, states (focusable, focused, default, active), the
text its text interface gives ("-" without one), its actions, its description,
separated by tabs. Exit status 2 while the program is not (yet) on the accessibility bus,
1 when the object asked for is not there.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

STATES = [("focusable", Atspi.StateType.FOCUSABLE), ("focused", Atspi.StateType.FOCUSED),
          ("default", Atspi.StateType.IS_DEFAULT), ("active", Atspi.StateType.ACTIVE)]


ROLES = {Atspi.Role.PUSH_BUTTON: "push-button", Atspi.Role.LABEL: "label", Atspi.Role.IMAGE: "image",
         Atspi.Role.FRAME: "frame", Atspi.Role.FILLER: "filler", Atspi.Role.PANEL: "panel"}


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid and app.get_child_count() > 0:
            return app
    return None


def walk(node, depth=0):
    yield depth, node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def text_of(node):
    if "Text" not in node.get_interfaces():
        return "-"
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def actions_of(node):
    if "Action" not in node.get_interfaces():
        return []
    return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]


def line(depth, node):
    states = node.get_state_set()
    held = ",".join(name for name, state in STATES if states.contains(state)) or "-"
    return "\t".join([str(depth), ROLES.get(node.get_role(), node.get_role().value_nick), node.get_name(), held, text_of(node),
                      ",".join(actions_of(node)) or "-", node.get_description()])


def main():
    pid, command = int(sys.argv[1]), sys.argv[2]
    app = application(pid)
    if app is None:
        return 2
    nodes = [node for _, node in walk(app)]
    if command == "tree":
        for depth, node in walk(app):
            if depth > 0:
                print(line(depth, node))
        return 0
    if command == "focused":
        for node in nodes:
            if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                print(node.get_name())
                return 0
        return 1
    if command == "press":
        for node in nodes:
            if node.get_name() == sys.argv[3]:
                actions = actions_of(node)
                if "Press" in actions and Atspi.Action.do_action(node, actions.index("Press")):
                    return 0
        return 1
    print("unknown command " + command, file=sys.stderr)
    return 64


if __name__ == "__main__":
    sys.exit(main())
