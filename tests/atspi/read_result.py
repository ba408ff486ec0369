#!/usr/bin/python3
"""Reads Torvik's result after "Vypočítať" through AT-SPI, as a screen reader
would: finds the main window and the button by their names, presses the
button through its accessible action, listens for the events that carry the
new result lines, and reads the lines back. Exits 0 when all of it works.

Usage: read_result.py PROGRAM (run inside an X display and a D-Bus session)."""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The application as the bus names it: Qt gives it the application name, which
# is the application id (the X11 window class and the Wayland app id).
APP_NAME = "sk.torvik.torvik"
APP_WAIT = 30        # seconds for the program to appear on the bus
EVENT_WAIT = 20      # seconds for the result events after the press


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def matches(root, predicate, depth=0):
    """The nodes under root that satisfy predicate, depth first, in reading order."""
    if depth > 12:
        return
    for child in root:
        if child is None:
            continue
        if predicate(child):
            yield child
        yield from matches(child, predicate, depth + 1)


def count(number, one, few, many):
    """The Slovak noun after a number: 1 hodina, 2 to 4 hodiny, 5 hodín."""
    n = abs(int(number))
    return one if n == 1 else few if 2 <= n <= 4 else many


def find(root, predicate):
    """First node under root (depth first, in reading order) that satisfies predicate."""
    return next(matches(root, predicate), None)


def find_all(root, predicate):
    return list(matches(root, predicate))


def main():
    program = sys.argv[1]
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    proc = subprocess.Popen([program], env=env)
    try:
        run(proc)
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()


def run(proc):
    desktop = pyatspi.Registry.getDesktop(0)
    frame = None
    deadline = time.monotonic() + APP_WAIT
    while frame is None and time.monotonic() < deadline:
        if proc.poll() is not None:
            fail("the program ended early with status %s" % proc.returncode)
        for app in desktop:
            if app is not None and app.name == APP_NAME:
                frame = find(app, lambda o: o.getRole() == pyatspi.ROLE_FRAME and o.name == " Torvik")
        if frame is None:
            time.sleep(0.3)
    if frame is None:
        fail("no frame ' Torvik' on the AT-SPI bus")

    button = find(frame, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Vypočítať")
    if button is None:
        fail("no push button 'Vypočítať'")
    description = button.description
    if description != "Vypočítať východ a západ Slnka v zadanej lokalite":
        fail("the button's description is %r" % description)
    box = find(frame, lambda o: o.getRole() == pyatspi.ROLE_TEXT and o.name == "s.z.šírka")
    if box is None:
        fail("no text box named 's.z.šírka'")

    names = []          # result labels whose names changed, in order
    notices = []        # texts of notifications that appeared

    def on_event(event):
        source = event.source
        try:
            if event.type.startswith("object:property-change:accessible-name"):
                if source.getRole() == pyatspi.ROLE_LABEL:
                    names.append(source.name)
            elif event.type.startswith("object:state-changed:showing") and event.detail1:
                if source.getRole() == pyatspi.ROLE_NOTIFICATION:
                    # Its text is in its labels (a braille display shows
                    # only those), written for the ear.
                    notices.append("\n".join(child.name for child in source
                                              if child is not None and child.getRole() == pyatspi.ROLE_LABEL))
                    GLib.timeout_add(300, stop)
        except Exception as error:  # an object gone meanwhile
            print("event not read:", error, file=sys.stderr)

    def stop():
        pyatspi.Registry.stop()
        return False

    def press():
        action = button.queryAction()
        index = [action.getName(i) for i in range(action.nActions)].index("Press")
        action.doAction(index)
        return False

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name",
                                           "object:state-changed:showing")
    # The program learns of the listeners over the bus; give it a moment.
    GLib.timeout_add(1500, press)
    GLib.timeout_add(EVENT_WAIT * 1000, stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, "object:property-change:accessible-name",
                                             "object:state-changed:showing")

    # Read the result lines as a screen reader reads the window.
    labels = [o.name for o in find_all(frame, lambda o: o.getRole() == pyatspi.ROLE_LABEL)]
    times = [n for n in labels if " hod. " in n and " min. " in n]
    print("result lines read through AT-SPI:")
    for line in labels:
        if line:
            print("  " + line)
    if len(times) < 4 or not any(n.endswith(" min. UTC") for n in times) \
            or not any(n.endswith(" min. SEČ") for n in times):
        fail("no sunrise and sunset lines among the labels: %r" % labels)
    date_line = next((n for n in labels if n.startswith("Dňa ")), None)
    if date_line is None:
        fail("no date line among the labels")
    if names[:1] != [date_line]:
        fail("the name changes do not start with the date line: %r" % names)
    order = [n for n in labels if n in names]
    if [n for n in names if n] != [n for n in order if n]:
        fail("the name changes %r are not in reading order %r" % (names, order))
    if not notices:
        fail("no notification appeared after the press")
    # Each line as spoken: "7 hod. 30 min. SEČ" reads "7 hodín 30 minút SEČ".
    for line in [date_line] + times:
        spoken = re.sub(r"^(\d+) hod\. (\d+) min\. ", lambda m: "%s %s %s %s " % (
            m.group(1), count(m.group(1), "hodina", "hodiny", "hodín"),
            m.group(2), count(m.group(2), "minúta", "minúty", "minút")), line).replace("UTC", "U T C")
        if spoken not in notices[-1]:
            fail("the notification %r lacks %r" % (notices[-1], spoken))
    print("notification:", notices[-1].replace("\n", " | "))
    print("OK")


if __name__ == "__main__":
    main()
