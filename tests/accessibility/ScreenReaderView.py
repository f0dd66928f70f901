#!/usr/bin/python3
"""What a screen reader reads of the configurator, through AT-SPI.

Runs the real Gaming and hid (simulated mouse) in a fresh home on a virtual X server, with an
accessibility bus of its own (at-spi-bus-launcher), and checks on every page, in English and
in Czech: every shown control has a name in the window's language, sliders are sliders with
their value, the lists are lists, the RGB fields are named edits, and the accessible focus
follows Tab. Run it inside a private session bus:

    dbus-run-session -- /usr/bin/python3 ScreenReaderView.py BUILD/program
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
TITLE = "Norvale Quillet"


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def need_tools():
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if not os.access(LAUNCHER, os.X_OK):
        missing.append(LAUNCHER)
    try:
        import gi  # noqa: F401
        import pyatspi  # noqa: F401  (only checks that it is there; imported for use below)
    except ImportError as e:
        missing.append("pyatspi (%s)" % e)
    if missing:
        fail("missing: %s; run scripts/install-deps (at-spi2-core, python3-pyatspi, xvfb, xdotool)"
             % ", ".join(missing))
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        fail("run inside dbus-run-session: the test never uses the desktop's bus")


def wait_for(condition, seconds, step=0.1):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(step)
    return condition()


def end_processes(processes):
    """Terminates each that still runs, last started first; kills what does not end in 5 s."""
    for p in reversed(processes):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()


class Session:
    """Xvfb, the accessibility bus, hid and Gaming in a private home."""

    def __init__(self, program):
        self.program = program
        self.home = tempfile.mkdtemp(prefix="quillet-a11y-")
        os.chmod(self.home, 0o700)
        self.processes = []
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        env.update(HOME=self.home, XDG_CONFIG_HOME=self.home + "/config", XDG_RUNTIME_DIR=self.home,
                   XDG_STATE_HOME=self.home + "/state", QUILLET_DEVICE="simulated",
                   QUILLET_DEVICE_STATE=self.home + "/mouse", LANG="C.UTF-8",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", NO_AT_BRIDGE="0")
        self.env = env

    def start(self, *args, **kwargs):
        p = subprocess.Popen(list(args), env=self.env, stdout=subprocess.DEVNULL,
                             stderr=kwargs.get("stderr", subprocess.DEVNULL))
        self.processes.append(p)
        return p

    def start_display(self):
        read, write = os.pipe()
        p = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                             pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(p)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as f:
            number = f.readline().strip()
        if not number:
            fail("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number.decode()
        os.environ["DISPLAY"] = self.env["DISPLAY"]

    def start_bus(self):
        self.start(LAUNCHER, "--launch-immediately")
        # pyatspi reads the bus address when it is first imported: only after the launcher.
        ok = wait_for(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0, 10)
        if not ok:
            fail("the accessibility bus did not start")

    def ctl(self, *args):
        return subprocess.run([self.program + "/quilletctl", *args], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode

    def start_agent(self):
        self.start(self.program + "/hid")
        if not wait_for(lambda: self.ctl("status") == 0, 15):
            fail("the agent did not start")

    def start_gaming(self):
        self.gaming = self.start(self.program + "/Gaming", stderr=None)

    def stop_gaming(self):
        self.gaming.terminate()
        try:
            self.gaming.wait(10)
        except subprocess.TimeoutExpired:
            self.gaming.kill()
            self.gaming.wait()

    def close(self):
        end_processes(self.processes)
        shutil.rmtree(self.home, ignore_errors=True)


def run_checks(program):
    session = Session(program)
    try:
        session.start_display()
        session.start_bus()
        session.start_agent()
        import pyatspi
        from gi.repository import GLib
        view = View(session, pyatspi, GLib)
        view.check_language("English", {"Preferences": "Preferences", "Close": "Close",
                                        "rgb": ("Red", "Green", "Blue"), "second": "Picture of profile 3",
                                        "Sensitivity": "Sensitivity", "swatch": "Colour of DPI stage 1",
                                        "New": "New", "Recoil": "Recoil", "Cancel": "Cancel",
                                        "recoil entry": "Recoil pattern", "Buttons": "Buttons",
                                        "function of": "Function of button"})
        # Czech: any language id but English's.
        if session.ctl("global", "lan_id", "0") != 0:
            fail("quilletctl global lan_id 0 failed")
        view.check_language("Czech", {"Preferences": "Předvolby", "Close": "Zavřít",
                                      "rgb": ("Červená", "Zelená", "Modrá"), "second": "Obrázek profilu 3",
                                      "Sensitivity": "Citlivost", "swatch": "Barva 1. stupně DPI",
                                      "New": "Nové", "Recoil": "Zpětný ráz", "Cancel": "Zrušit",
                                      "recoil entry": "Kompenzace zpětného rázu", "Buttons": "Tlačítka",
                                      "function of": "Funkce tlačítka"})
    finally:
        session.close()


class View:
    def __init__(self, session, pyatspi, glib):
        self.session = session
        self.a = pyatspi
        self.glib = glib
        self.focus_events = []
        self.a.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")
        r = self.a
        self.pressable = (r.ROLE_PUSH_BUTTON, r.ROLE_TOGGLE_BUTTON, r.ROLE_CHECK_BOX, r.ROLE_RADIO_BUTTON,
                          r.ROLE_PAGE_TAB, r.ROLE_MENU_ITEM)
        self.named_roles = {
            r.ROLE_PUSH_BUTTON, r.ROLE_TOGGLE_BUTTON, r.ROLE_CHECK_BOX, r.ROLE_RADIO_BUTTON, r.ROLE_SLIDER,
            r.ROLE_LIST, r.ROLE_LIST_BOX, r.ROLE_TEXT, r.ROLE_ENTRY, r.ROLE_COMBO_BOX, r.ROLE_SPIN_BUTTON,
            r.ROLE_PAGE_TAB, r.ROLE_MENU_ITEM, r.ROLE_SCROLL_BAR, r.ROLE_TABLE, r.ROLE_TREE,
        }

    def on_focus(self, event):
        if event.detail1:
            try:
                self.focus_events.append(event.source.name)
            except Exception:
                pass

    def pump(self, seconds, quiet=0.25):
        """Serves GLib's main loop, through which the listener's events arrive, until what the
        last step caused has arrived: once events came and then none for `quiet` seconds, or
        at the latest after `seconds`."""
        context = self.glib.MainContext.default()
        end = time.monotonic() + seconds
        last_event = None
        while time.monotonic() < end:
            while context.pending():
                context.iteration(False)
                last_event = time.monotonic()
            if last_event is not None and time.monotonic() - last_event >= quiet:
                return
            time.sleep(0.02)

    def window(self):
        desktop = self.a.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for child in app:
                if child is not None and child.name == TITLE:
                    return child
        return None

    def other_windows(self):
        """The configurator's shown windows besides the main window (dialogs, editors, menus)."""
        main = self.window()
        if main is None:
            return []
        found = []
        for child in main.getApplication():
            if child is not None and child.name != TITLE and self.shown(child):
                found.append(child)
        return found

    def check_dialog(self, language, what, open_it, close_it, errors):
        """Opens a dialog, checks that every shown control of it has a name, and closes it."""
        before = len(self.other_windows())
        open_it()
        dialogs = wait_for(lambda: [w for w in self.other_windows() if self.controls(w)][before:] or None, 10, 0.3)
        if not dialogs:
            errors.append("%s: the %s did not open" % (language, what))
            return
        dialog = dialogs[-1]
        self.pump(0.5)
        shown = self.check_unnamed(dialog, "%s %s" % (language, what), errors)
        if not shown:
            errors.append("%s: the %s shows no controls" % (language, what))
        close_it(dialog)
        if not wait_for(lambda: len(self.other_windows()) <= before, 10, 0.3):
            errors.append("%s: the %s did not close" % (language, what))
        self.pump(0.3)

    def key(self, *keys):
        subprocess.run(["xdotool", "key", *keys], env=self.session.env)
        self.pump(0.5)

    def walk(self, node, out):
        for child in node:
            if child is None:
                continue
            out.append(child)
            self.walk(child, out)
        return out

    def shown(self, acc):
        states = acc.getState()
        return states.contains(self.a.STATE_SHOWING) and states.contains(self.a.STATE_VISIBLE)

    def controls(self, win):
        return [acc for acc in self.walk(win, []) if acc.getRole() in self.named_roles]

    def press(self, win, name):
        for acc in self.walk(win, []):
            if not self.shown(acc):
                continue
            if acc.name == name and acc.getRole() in self.pressable:
                action = acc.queryAction()
                for i in range(action.nActions):
                    if action.getName(i) == "Press":
                        action.doAction(i)
                        self.pump(0.8)
                        return
        fail("no button named %r" % name)

    def check_unnamed(self, win, where, errors):
        shown = [acc for acc in self.controls(win) if self.shown(acc)]
        unnamed = ["%s at %s" % (acc.getRoleName(), acc.queryComponent().getExtents(self.a.DESKTOP_COORDS))
                   for acc in shown if not acc.name.strip()]
        print("%s: %d shown controls, %d without a name" % (where, len(shown), len(unnamed)), flush=True)
        errors += ["%s: no name: %s" % (where, u) for u in unnamed]
        return shown

    def check_language(self, language, texts):
        errors = []
        s = self.session
        s.start_gaming()
        win = wait_for(self.window, 20, 0.3)
        if win is None:
            fail("%s: the configurator's window is not on the accessibility bus" % language)
        self.pump(1.5)
        tabs = [acc.name for acc in self.walk(win, []) if acc.getRole() in self.pressable and self.shown(acc)]

        # Buttons page (first shown), and the frame's icon buttons in the window's language.
        shown = self.check_unnamed(win, language + " buttons page", errors)
        names = {acc.name for acc in shown}
        for key in ("Preferences", "Close"):
            if texts[key] not in names:
                errors.append("%s: no control named %r" % (language, texts[key]))
        lists = [acc for acc in self.walk(win, []) if acc.getRole() in (self.a.ROLE_LIST, self.a.ROLE_LIST_BOX)
                 and self.shown(acc)]
        if not lists:
            errors.append("%s: the name list is not a list (%s)" % (language, [
                (acc.getRoleName(), acc.name, self.shown(acc)) for acc in self.walk(win, [])
                if acc.name in ("Macros", "Makra")]))

        # The focus follows Tab: the first Tab reaches the first profile's picture.
        subprocess.run(["xdotool", "search", "--name", "^%s$" % TITLE, "windowfocus"], env=s.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pump(0.5)
        self.focus_events.clear()
        subprocess.run(["xdotool", "key", "Tab"], env=s.env)
        self.pump(1.0)
        subprocess.run(["xdotool", "key", "Tab"], env=s.env)
        self.pump(1.0)
        focused = [acc.name for acc in self.walk(win, []) if acc.getState().contains(self.a.STATE_FOCUSED)]
        print("%s: focus events %s, focused now %s" % (language, self.focus_events, focused), flush=True)
        # The window starts on the first profile's picture; two Tabs reach the third.
        if len(self.focus_events) < 2 or self.focus_events[-1] != texts["second"] or focused != [texts["second"]]:
            errors.append("%s: Tab did not move the accessible focus to %r (events %s, focused %s)"
                          % (language, texts["second"], self.focus_events, focused))

        # The other pages, opened as a screen reader user would: the tab's press action.
        page_names = [n for n in tabs if n in ("Sensitivity", "Citlivost")]
        if not page_names:
            errors.append("%s: no Sensitivity page tab among %s" % (language, tabs))
        else:
            self.press(win, page_names[0])
            self.check_unnamed(win, language + " sensitivity page", errors)
            sliders = [acc for acc in self.walk(win, []) if acc.getRole() == self.a.ROLE_SLIDER and self.shown(acc)]
            if len(sliders) != 5:
                errors.append("%s: %d sliders on the sensitivity page, not 5" % (language, len(sliders)))
            for acc in sliders:
                try:
                    value = acc.queryValue()
                except NotImplementedError:
                    errors.append("%s: slider %r has no value" % (language, acc.name))
                    continue
                if not (value.minimumValue <= value.currentValue <= value.maximumValue) or value.minimumIncrement <= 0:
                    errors.append("%s: slider %r value %s in %s..%s step %s" % (
                        language, acc.name, value.currentValue, value.minimumValue, value.maximumValue,
                        value.minimumIncrement))
            stage = [acc for acc in sliders if acc.name in ("DPI stages", "Stupně DPI")]
            if not stage:
                errors.append("%s: no DPI stage slider" % language)
            else:
                # Its value is the current stage's DPI; another stage's DPI picks that stage.
                value = stage[0].queryValue()
                wanted = value.maximumValue if value.currentValue != value.maximumValue else value.minimumValue
                value.currentValue = wanted
                self.pump(0.5)
                if stage[0].queryValue().currentValue != wanted:
                    errors.append("%s: setting the DPI through AT-SPI gave %s, not %s"
                                  % (language, stage[0].queryValue().currentValue, wanted))
        light = [n for n in tabs if n in ("Lighting", "Osvětlení")]
        if not light:
            errors.append("%s: no Lighting page tab" % language)
        else:
            self.press(win, light[0])
            self.check_unnamed(win, language + " lighting page", errors)
            edits = {acc.name for acc in self.walk(win, []) if acc.getRole() in (self.a.ROLE_TEXT, self.a.ROLE_ENTRY)}
            for name in texts["rgb"]:
                if name not in edits:
                    errors.append("%s: no edit named %r (edits: %s)" % (language, name, sorted(edits)))

        # The dialogs and editors, each opened as a screen reader user would and walked.
        # Escape closes the small dialogs; the editors keep Escape and close with Cancel.
        escape = lambda dialog: self.key("Escape")
        cancel = lambda dialog: self.press(dialog, texts["Cancel"])
        self.check_dialog(language, "preferences", lambda: self.press(win, texts["Preferences"]), escape, errors)
        self.press(win, texts["Sensitivity"])
        self.check_dialog(language, "colour picker", lambda: self.press(win, texts["swatch"]), escape, errors)
        self.check_dialog(language, "macro editor", lambda: self.press(win, texts["New"]), cancel, errors)
        self.press(win, texts["Recoil"])
        self.check_dialog(language, "pattern editor", lambda: self.press(win, texts["New"]), cancel, errors)

        def open_pattern_selection():
            # The function menu of a button, then its recoil entry.
            self.press(win, texts["Buttons"])
            functions = [acc for acc in self.walk(win, []) if self.shown(acc) and acc.description.startswith(
                texts["function of"])]
            if not functions:
                errors.append("%s: no function button" % language)
                return
            self.press(win, functions[1].name)
            menus = wait_for(lambda: [w for w in self.other_windows() if self.controls(w)] or None, 5, 0.2)
            if not menus:
                errors.append("%s: the function menu did not open" % language)
                return
            self.press(menus[-1], texts["recoil entry"])
        self.check_dialog(language, "pattern selection", open_pattern_selection, escape, errors)
        s.stop_gaming()
        if errors:
            fail("\n  ".join(["%d problems" % len(errors)] + errors))


def main():
    if len(sys.argv) != 2:
        print("usage: ScreenReaderView.py PROGRAM_DIR", file=sys.stderr)
        sys.exit(2)
    need_tools()
    run_checks(os.path.abspath(sys.argv[1]))
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
