# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end tests share: finding the application and its controls
in the accessibility tree, clicking and choosing menu items as a person does,
closing a window as a window manager does, and the tool's view of the
library. The test's folders come from tests/e2e/run."""
import os
import subprocess
import sys
import time

import pyatspi
from Xlib import X, display, protocol

APP = os.environ["E2E_APP"]
CLI = os.environ["E2E_CLI"]
WORK = os.environ["E2E_WORK"]
DATA = os.path.join(WORK, "data")


def wait_for(what, condition, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        try:
            value = condition()
            if value:
                return value
        except Exception:  # the tree changes under us while it fills
            pass
        time.sleep(0.2)
    sys.exit(f"FAIL: {what}")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Marjolen":
            return app
    return None


def find(node, role, name):
    """The first node of the role and name, depth first."""
    if node is None:
        return None
    if node.getRoleName() == role and node.name == name:
        return node
    if node.getRoleName() == "table":
        return None  # its cells are many and never what we look for
    for child in node:
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def click(node):
    """A left click in the middle of the node, as a person's mouse does."""
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "b1c")


def menu_item(app, *path):
    """The menu item at the path of titles, from the menu bar down."""
    node = find(app, "menu bar", "")
    for title in path:
        node = find(node, "menu item", title) or find(node, "menu", title)
        if node is None:
            return None
    return node


# X key codes of the keys the tests press.
TAB, RETURN, DELETE, DOWN = 23, 36, 119, 116


def key(code):
    """One key pressed and released, as a person's keyboard does."""
    pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_PRESSRELEASE)


def choose(app, *path):
    item = wait_for("the menu item " + " > ".join(path), lambda: menu_item(app, *path))
    item.queryAction().doAction(0)


def close_window(title):
    """Asks the window to close, as a window manager's close button does."""
    screen = display.Display()
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")

    def find_window(window):
        for child in window.query_tree().children:
            # The shown window, not the hidden one that leads the application's.
            if (child.get_wm_name() == title
                    and child.get_attributes().map_state == X.IsViewable):
                return child
            found = find_window(child)
            if found is not None:
                return found
        return None

    window = find_window(screen.screen().root)
    if window is None:
        sys.exit(f"FAIL: no window titled {title}")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    screen.flush()


def rows(table):
    return table.queryTable().nRows


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
           HOME=os.path.join(WORK, "home"), XDG_CONFIG_HOME=os.path.join(WORK, "config"))
env.pop("QT_QPA_PLATFORM", None)  # the real X server, not the offscreen one


def start():
    return subprocess.Popen([APP, "--data-dir", DATA], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def cli(*arguments):
    return subprocess.run([CLI, "--data-dir", DATA, *arguments], env=env, check=True,
                          capture_output=True, text=True).stdout.splitlines()
