#!/usr/bin/python3
"""Start-up benchmark of rollvane_desk: time from process start to its window being shown (the launcher
shows it at the first drawn frame of the first page), and resident memory at that moment.

Runs the program RUNS times in the X server named by $DISPLAY, closes it each time, and prints the median
and the spread. Usage: startup.py BIN_DIR [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol


def viewable_window(d, title):
    pending = [d.screen().root]
    while pending:
        window = pending.pop()
        try:
            if window.get_wm_name() == title and window.get_attributes().map_state == X.IsViewable:
                return window
            pending.extend(window.query_tree().children)
        except Exception:
            continue
    return None


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def close(d, window):
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                                   data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    d.flush()


def one_run(program, d, home):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", HOME=home, XDG_DATA_HOME=os.path.join(home, "data"))
    started = time.perf_counter()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while True:
        window = viewable_window(d, "Rollvane")
        if window is not None:
            elapsed = (time.perf_counter() - started) * 1000
            memory = resident_mib(process.pid)
            break
        if process.poll() is not None or time.perf_counter() - started > 30:
            raise SystemExit("rollvane_desk did not show its window")
        time.sleep(0.002)
    close(d, window)
    process.wait(timeout=30)
    return elapsed, memory


def main():
    program = os.path.join(sys.argv[1], "rollvane_desk")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    d = display.Display()
    with tempfile.TemporaryDirectory() as home:
        one_run(program, d, home)  # warm the file cache once, not counted
        results = [one_run(program, d, home) for _ in range(runs)]
    times = [t for t, _ in results]
    memories = [m for _, m in results]
    print(f"runs: {runs}")
    print(f"start to first frame: median {statistics.median(times):.0f} ms (min {min(times):.0f}, max {max(times):.0f})")
    print(f"resident memory at first frame: median {statistics.median(memories):.1f} MiB")


if __name__ == "__main__":
    main()
