#!/usr/bin/env python3
"""Runs the cross-built Windows host under Wine inside its own Xvfb display and checks what the test
engine and the stand-in dwmapi.dll recorded. One scenario per CTest test; exit code 77 means the tools
that the scenario needs are missing and the test is skipped."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
SCREEN = "2560x1600x24"  # larger than the window at 150 % so that nothing clamps it
PERSONALIZE = r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize"
DESKTOP = r"HKEY_CURRENT_USER\Control Panel\Desktop"
LAUNCHER_ARGUMENTS = ["plain", "two words", "Zo\u00eb", "\u0645\u0631\u062d\u0628\u0627", "\U0001F5F3", "", "last"]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Wine:
    def __init__(self, prefix):
        self.env = dict(os.environ)
        self.env.update({
            "WINEPREFIX": prefix,
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            # No Mono or Gecko prompts; the host's dwmapi.dll is the recording stand-in beside it.
            "WINEDLLOVERRIDES": "mscoree,mshtml=;dwmapi=n",
        })
        self.registry = None
        for name in ("ROLLVANE_HOST_REPORT", "ROLLVANE_TEST_VIEW_ACTIONS", "ROLLVANE_TEST_ENGINE_FAIL"):
            self.env.pop(name, None)

    def run(self, arguments, extra_env=None, timeout=60):
        env = dict(self.env)
        env.update(extra_env or {})
        return subprocess.run(["wine"] + arguments, env=env, capture_output=True, timeout=timeout)

    def set_registry(self, dpi, light_theme):
        """Sets the DPI and the theme value (None removes it) with one start of Wine's reg."""
        if self.registry == (dpi, light_theme):
            return
        theme = "-" if light_theme is None else f"dword:{light_theme:08x}"
        content = ("Windows Registry Editor Version 5.00\r\n\r\n"
                   f"[{DESKTOP}]\r\n\"LogPixels\"=dword:{dpi:08x}\r\n\r\n"
                   f"[{PERSONALIZE}]\r\n\"AppsUseLightTheme\"={theme}\r\n")
        with tempfile.NamedTemporaryFile("w", suffix=".reg", delete=False) as file:
            file.write(content)
        try:
            result = self.run(["reg", "import", file.name])
        finally:
            os.unlink(file.name)
        check(result.returncode == 0, "could not set the registry: " + result.stderr.decode(errors="replace"))
        self.registry = (dpi, light_theme)

    def stop(self):
        # A wineserver left running would keep a desktop bound to this test's display.
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=self.env, capture_output=True)


class HostRun:
    """One start of the host with a given DPI, theme value and view actions."""

    def __init__(self, wine, binaries, dpi=96, light_theme=None, actions=(), fail=None, launcher=False,
                 arguments=()):
        wine.set_registry(dpi, light_theme)
        with tempfile.TemporaryDirectory() as folder:
            report = os.path.join(folder, "report.txt")
            env = {"ROLLVANE_HOST_REPORT": report, "ROLLVANE_TEST_VIEW_ACTIONS": ";".join(actions)}
            if fail:
                env["ROLLVANE_TEST_ENGINE_FAIL"] = fail
            host = os.path.join(binaries, "rollvane_desk.exe")
            command = [os.path.join(binaries, "argument_launcher.exe"), host] if launcher else [host]
            result = wine.run(command + list(arguments), env)
            self.exit_code = result.returncode
            self.stderr = result.stderr.decode("utf-8", errors="replace")
            self.lines = []
            if os.path.exists(report):
                with open(report, "rb") as file:
                    self.lines = file.read().decode("utf-8").splitlines()

    def values(self, key):
        return [line[len(key) + 1:] for line in self.lines if line == key or line.startswith(key + " ")]

    def value(self, key):
        found = self.values(key)
        check(len(found) >= 1, f"nothing recorded for {key}:\n" + "\n".join(self.lines))
        return found[0]

    def describe(self):
        return f"exit {self.exit_code}\nreport:\n" + "\n".join(self.lines) + f"\nstderr:\n{self.stderr}"


def check_window(run, rect, dpi):
    check(run.exit_code == 0, "closing the window must end the program with 0\n" + run.describe())
    check(run.value("monitor_dpi") == str(dpi), run.describe())
    check(run.value("window_class") == "ROLLVANE_HOST_WINDOW", run.describe())
    check(run.value("window_title") == "Rollvane", run.describe())
    check(run.value("window_rect") == rect, f"expected the window at {rect}\n" + run.describe())
    client = run.value("client_rect").split()
    check(run.value("view_requested").split() == client[2:], "view must be created at the client size\n"
          + run.describe())


def check_view_fills_client(run):
    clients, views = run.values("client_rect"), run.values("view_rect")
    check(clients and clients == views, "the view must cover the whole client area\n" + run.describe())
    check(run.values("view_client_rect") == clients, "the view keeps no frame of its own\n" + run.describe())
    check(all(v == "child=1 framed=0 visible=1" for v in run.values("view_style")),
          "the view must be a visible child without a frame\n" + run.describe())
    check(all(v == "1" for v in run.values("view_parent_is_window")), run.describe())
    check(all(v == "1" for v in run.values("view_has_focus")), "the view must hold the focus\n" + run.describe())


def scenario_window_96dpi(wine, binaries):
    run = HostRun(wine, binaries, dpi=96, actions=["record", "resize 800 600", "record", "close"])
    check_window(run, "10 10 1290 730", 96)
    check(run.value("com_apartment") == "main_sta", "COM must be a single-threaded apartment\n" + run.describe())
    check_view_fills_client(run)
    check(run.values("window_rect")[1] == "10 10 810 610", "resize did not apply\n" + run.describe())
    check(run.values("client_rect")[0] != run.values("client_rect")[1], run.describe())
    check(run.lines[-2:] == ["view_released", "engine_released"], "the view goes before the engine at close\n"
          + run.describe())
    folder = run.value("assets").rsplit("/", 2)[0]
    check(run.value("assets") == folder + "/data/assets", run.describe())
    check(run.value("icu_data") == folder + "/data/icudtl.dat", run.describe())
    check(run.value("app_module") == folder + "/data/app.dll", run.describe())


def scenario_window_144dpi(wine, binaries):
    run = HostRun(wine, binaries, dpi=144, actions=["record", "close"])
    check_window(run, "15 15 1935 1095", 144)
    check_view_fills_client(run)


def scenario_shown_at_first_frame(wine, binaries):
    run = HostRun(wine, binaries, actions=["record", "close"])
    check(run.exit_code == 0, run.describe())
    order = [line.split()[0] for line in run.lines]
    check(order.index("frame_callback_set") < order.index("redraw_forced") < order.index("frame_drawn"),
          "the callback is set before the forced redraw\n" + run.describe())
    check("visible=0" in run.value("frame_callback_set"), "hidden while waiting\n" + run.describe())
    check("visible=0" in run.value("frame_drawn"), "hidden until the callback\n" + run.describe())
    check(run.value("frame_callback_done") == "visible=1 show_command=1", "shown normally\n" + run.describe())
    check(run.value("window_state") == "visible=1 show_command=1", run.describe())


def scenario_window_messages(wine, binaries):
    run = HostRun(wine, binaries,
                  actions=["fontchange", "dpichange 144 100 120 1060 660", "activate", "record", "close"])
    check(run.exit_code == 0, run.describe())
    check(run.values("fonts_reloaded") == [""], "a font change reloads the engine's fonts\n" + run.describe())
    check(run.values("offered_dpi_changed") == [""], "messages go to the engine first\n" + run.describe())
    check(run.value("window_rect") == "100 120 1060 660", "DPI change moves to the suggested rectangle\n"
          + run.describe())
    check_view_fills_client(run)


def scenario_title_bar_theme(wine, binaries):
    cases = [
        (0, ["record", "close"], ["20 1 host_window"]),
        (1, ["record", "close"], ["20 0 host_window"]),
        # Missing at start: nothing is requested. A switch while running is applied when the system
        # announces it.
        (None, ["record", "theme dark", "theme light", "close"], ["20 1 host_window", "20 0 host_window"]),
    ]
    for light, actions, expected in cases:
        run = HostRun(wine, binaries, light_theme=light, actions=actions)
        check(run.exit_code == 0, run.describe())
        check(run.values("dwm_attribute") == expected,
              f"AppsUseLightTheme={light} actions={actions}: expected {expected}\n" + run.describe())


def scenario_arguments(wine, binaries):
    direct = HostRun(wine, binaries, actions=["close"], arguments=["Zo\u00eb", "a b", "\u65e5\u672c"])
    check(direct.exit_code == 0, direct.describe())
    check(direct.values("argument") == ["Zo\u00eb", "a b", "\u65e5\u672c"], direct.describe())

    launched = HostRun(wine, binaries, actions=["close"], launcher=True)
    check(launched.exit_code == 0, launched.describe())
    check(launched.values("argument") == LAUNCHER_ARGUMENTS,
          "arguments in UTF-8, in order, an invalid one empty\n" + launched.describe())


def scenario_engine_failure(wine, binaries):
    view = HostRun(wine, binaries, fail="view")
    check(view.exit_code == 1, view.describe())
    check("Failed to create view controller." in view.stderr, view.describe())
    check(not view.values("frame_callback_set"), view.describe())

    engine = HostRun(wine, binaries, fail="engine")
    check(engine.exit_code == 1, engine.describe())
    check(not engine.values("view_requested"), engine.describe())


def create_prefix(wine, prefix):
    if os.path.exists(os.path.join(prefix, "system.reg")):
        return
    result = subprocess.run(["wineboot", "-i"], env=wine.env, capture_output=True, timeout=240)
    check(result.returncode == 0, "wineboot failed: " + result.stderr.decode(errors="replace"))


SCENARIOS = {
    "window_96dpi": scenario_window_96dpi,
    "window_144dpi": scenario_window_144dpi,
    "shown_at_first_frame": scenario_shown_at_first_frame,
    "window_messages": scenario_window_messages,
    "title_bar_theme": scenario_title_bar_theme,
    "arguments": scenario_arguments,
    "engine_failure": scenario_engine_failure,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=["prefix"] + sorted(SCENARIOS))
    parser.add_argument("--binaries", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--mingw", default="ON", help="whether mingw-w64 was found to build the host")
    options = parser.parse_args()

    missing = [tool for tool in ("wine", "wineserver") if not shutil.which(tool)]
    if options.mingw.upper() in ("OFF", "FALSE", "0", ""):
        missing.append("mingw-w64")
    if missing:
        print("skipped, missing: " + ", ".join(missing))
        return SKIP
    if options.scenario != "prefix" and not os.path.exists(os.path.join(options.binaries, "rollvane_desk.exe")):
        print(f"FAIL: the host was not built in {options.binaries}")
        return 1

    if "ROLLVANE_HOST_DISPLAY" not in os.environ:
        # Everything of one test, registry edits included, shares one display and one wineserver.
        env = dict(os.environ, ROLLVANE_HOST_DISPLAY="1")
        command = ["xvfb-run", "-a", "-s", f"-screen 0 {SCREEN}", sys.executable] + sys.argv
        return subprocess.run(command, env=env).returncode

    wine = Wine(os.path.abspath(options.prefix))
    wine.stop()
    try:
        if options.scenario == "prefix":
            create_prefix(wine, wine.env["WINEPREFIX"])
        else:
            SCENARIOS[options.scenario](wine, os.path.abspath(options.binaries))
    except Failure as failure:
        print(f"FAIL {options.scenario}: {failure}")
        return 1
    finally:
        wine.stop()
    print(f"PASS {options.scenario}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
