#!/usr/bin/python3
"""Finds and closes top-level X11 windows by title, as a window manager would.

  x11_window.py wait-mapped TITLE SECONDS   prints WIDTHxHEIGHT once a window titled TITLE is viewable
  x11_window.py close TITLE                 sends WM_DELETE_WINDOW to it
"""
import sys
import time

from Xlib import X, display, protocol


def find(d, title):
    pending = [d.screen().root]
    while pending:
        window = pending.pop()
        try:
            name = window.get_wm_name()
            attributes = window.get_attributes()
        except Exception:
            continue
        if name == title and attributes.map_state == X.IsViewable:
            return window
        try:
            pending.extend(window.query_tree().children)
        except Exception:
            pass
    return None


def wait_mapped(title, seconds):
    d = display.Display()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        window = find(d, title)
        if window is not None:
            g = window.get_geometry()
            print(f"{g.width}x{g.height}")
            return 0
        time.sleep(0.1)
    print(f"no viewable window titled {title!r}", file=sys.stderr)
    return 1


def close(title):
    d = display.Display()
    window = find(d, title)
    if window is None:
        print(f"no viewable window titled {title!r}", file=sys.stderr)
        return 1
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    d.flush()
    return 0


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "wait-mapped":
        sys.exit(wait_mapped(sys.argv[2], float(sys.argv[3])))
    if command == "close":
        sys.exit(close(sys.argv[2]))
    sys.exit(f"unknown command {command}")
