#!/usr/bin/python3
"""What Orca says of the configurator, driven by the keyboard alone.

Runs the real Orca (speech into its debug file through speech-dispatcher's dummy module)
against the real Gaming and hid (simulated mouse) on a virtual X server with an accessibility
bus of its own, presses keys and checks what Orca said after each one, in English and in
Czech: roles, states and places (radio buttons, page tabs, check boxes), slider values as shown
(DPI, Hz), menus as menus, warnings as alerts. Run it inside a private session bus:

    dbus-run-session -- /usr/bin/python3 OrcaSpeech.py BUILD/program
"""

import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "accessibility"))
sys.path.insert(0, HERE)

import ScreenReaderView as view  # noqa: E402  (its Session: Xvfb, the bus, hid, Gaming)
from OrcaRun import Orca  # noqa: E402

TEXTS = {
    "English": {"picture 2": "Picture of profile 2", "function 1": "Function of button 1",
                "left click": "Left click", "warning": "Warning", "must stay": "must keep the left click",
                "dpi": "DPI stages", "polling": "Polling rate", "precision": "Enhanced pointer precision",
                "stage off": "Stage off", "picture 1": "Picture of profile 1", "sensitivity": "Sensitivity",
                "new": "New", "name": "Name", "macro": "Macro"},
    "Czech": {"picture 2": "Obrázek profilu 2", "function 1": "Funkce tlačítka 1",
              "left click": None, "warning": "Upozornění", "must stay": None,
              "dpi": "Stupně DPI", "polling": None, "precision": None,
              "stage off": "Stupeň vypnut", "picture 1": "Obrázek profilu 1", "sensitivity": "Citlivost",
              "new": "Nové", "name": "Název", "macro": "Makro"},
}
DPI_FIGURES = range(100, 26001)
POLLING_FIGURES = {"125", "250", "500", "1000"}


class Speech:
    def __init__(self, orca, language, errors):
        self.orca = orca
        self.language = language
        self.errors = errors
        self.heard = []

    def key(self, key, want=None, seconds=4):
        """Presses a key; returns the utterances joined. want: a text Orca must say for it."""
        said = self.orca.press(key, seconds, until=(lambda t: want is None or any(want in s for s in t)))
        line = " | ".join(said)
        self.heard.append("%s: %s" % (key, line))
        print("  %-10s %s" % (key, line), flush=True)
        if want is not None and want not in line:
            self.fail("%s: expected %r, heard %r" % (key, want, line))
        return line

    def until(self, key, want, presses=40):
        """Presses a key until Orca says `want`; returns that utterance."""
        for _ in range(presses):
            line = self.key(key, seconds=2)
            if want in line:
                return line
        self.fail("%s never reached %r" % (key, want))
        return ""

    def fail(self, message):
        self.errors.append("%s: %s" % (self.language, message))

    def check(self, ok, message):
        if not ok:
            self.fail(message)


def numbers(line):
    return re.findall(r"\b\d+\b", line)


def check_window(speech, t):
    s = speech
    # Profile pictures are one choice of six: the arrows pick, and the state is said.
    line = s.key("Right", t["picture 2"])
    s.check("radio button" in line and "not selected" not in line, "a picked picture is a selected radio button: " + line)
    s.check("2 of 6" in line, "a picture says its place among the six: " + line)
    s.key("Left", t["picture 1"])

    # The page tabs are page tabs in a list that tells each one's place; an arrow opens the next page.
    line = s.until("Tab", "page tab")
    s.check("1 of 3" in line, "the first page tab says its place: " + line)
    line = s.key("Right", "page tab")
    s.check(t["sensitivity"] in line and "2 of 3" in line, "Right opens the second page and says so: " + line)
    s.key("Left", "1 of 3")
    # The function menu: a popup menu named after its button, entries are menu items.
    line = s.until("Tab", t["function 1"])
    s.check("push button" in line, "the function button is a push button: " + line)
    line = s.key("Return", "popup menu")
    s.check(t["function 1"] in line, "the menu is named after its button: " + line)
    line = s.key("Down")
    s.check(line and "push button" not in line, "a menu entry is no push button: " + line)
    if t["left click"]:
        s.check(t["left click"] in line, "the first entry is %r: %s" % (t["left click"], line))
    # An entry with a sub-menu says so; Right goes in, Left comes back to it.
    marked = ""
    for _ in range(30):
        line = s.key("Down", seconds=2)
        if "collapsed" in line:
            marked = line
            break
    s.check(marked, "no entry says it opens a sub-menu")
    if marked:
        entry = marked.split(" collapsed")[0].split(".")[0]
        line = s.key("Right")
        s.check(line and entry not in line, "Right says the sub-menu's first entry: " + line)
        s.key("Left", entry)
    # Escape closes the menu; the focus is said back on the function button.
    line = s.key("Escape", t["function 1"])

    # A warning is an alert: its caption, the message once, then OK.
    s.key("Return", "popup menu")
    s.key("Down")
    s.key("Down")
    line = s.key("Return", "OK", seconds=6)
    s.check(t["warning"] in line and "alert" in line.lower(), "the warning is an alert named %r: %s" % (t["warning"], line))
    if t["must stay"]:
        s.check(line.count(t["must stay"]) == 1, "the message is said once: " + line)
    line = s.key("Tab", seconds=2)
    if t["must stay"]:
        s.check(t["must stay"] not in line, "Tab in the warning does not repeat the message: " + line)
    s.key("shift+Tab", "OK")
    s.key("Return", t["function 1"])

    # Sliders say the figure shown: the stage's DPI, the rate in Hz.
    # Shift+Tab reaches the last page tab (Lighting); Left opens the one before it.
    s.until("shift+Tab", "page tab")
    line = s.key("Left", "page tab")
    line = s.until("Tab", t["dpi"])
    s.check(any(int(n) in DPI_FIGURES for n in numbers(line)), "the DPI slider says a DPI: " + line)
    line = s.key("Right")
    s.check(any(int(n) in DPI_FIGURES for n in numbers(line)), "a new stage is said as its DPI: " + line)
    s.key("Left")
    # The value menu's "X" entry is said in words.
    s.key("Return", "popup menu")
    line = s.key("Down")
    s.check(t["stage off"] in line, "the first DPI entry is said as %r: %s" % (t["stage off"], line))
    s.key("Escape", t["dpi"])
    line = s.key("Tab")
    if t["polling"]:
        s.check(t["polling"] in line and set(numbers(line)) & POLLING_FIGURES, "the polling rate says Hz: " + line)
    # A switch is a check box with its state; Space changes it, says the new state and the focus stays.
    line = s.until("Tab", "check box")
    s.check("not checked" in line, "the switch starts off: " + line)
    line = s.key("space", "checked")
    s.check("not checked" not in line, "the switch says it is on: " + line)
    s.check("check box" not in line, "Space says only the new state, not the whole switch again: " + line)
    line = s.key("space", "not checked")
    s.check("check box" not in line, "and so does Space back: " + line)
    line = s.key("Tab", seconds=2)
    s.check(t["picture 1"] not in line, "Tab after the switch goes on, not back to the start: " + line)

    # The macro editor's name field: entering it says its name, role and text once, without the
    # selection said on its own first; leaving it says only where the focus went.
    s.until("Tab", t["new"] + " push button")
    s.key("Return", "dialog", seconds=6)
    line = s.key("Tab", t["name"])
    s.check(line.startswith(t["name"] + " text") and line.count("selected") == 1,
            "the name field is said once, selected: " + line)
    s.check(re.search(r"\b%s 1 selected" % t["macro"], line), "the name is said whole: " + line)
    line = s.key("Tab", "push button")
    s.check("unselected" not in line, "leaving the name field says where the focus went: " + line)
    line = s.key("shift+Tab", t["name"])
    s.check(line.startswith(t["name"] + " text") and "unselected" not in line, "back in the name field: " + line)


def run(program):
    session = view.Session(program)
    errors = []
    try:
        session.start_display()
        session.start_bus()
        # A window manager gives the focus back to the window when a dialog closes, as any desktop does.
        session.start("openbox", "--sm-disable")
        session.start_agent()
        orca = None
        for language in os.environ.get("QUILLET_ORCA_LANGUAGES", "English Czech").split():
            if language == "Czech" and session.ctl("global", "lan_id", "0") != 0:
                view.fail("quilletctl global lan_id 0 failed")
            session.start_gaming()
            if not view.wait_for(lambda: subprocess.run(
                    ["xdotool", "search", "--name", "^%s$" % view.TITLE], env=session.env,
                    stdout=subprocess.DEVNULL).returncode == 0, 20, 0.1):
                view.fail("%s: the window did not open" % language)
            if orca is None:
                orca = Orca(session)
                orca.start()
            subprocess.run(["xdotool", "search", "--name", "^%s$" % view.TITLE, "windowfocus"], env=session.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            speech = Speech(orca, language, errors)
            first = orca.wait_for_speech(lambda lines: any("profile 1" in t or "profilu 1" in t for _, t in lines), 10)
            print("%s: %s" % (language, " | ".join(t for _, t in first)), flush=True)
            check_window(speech, TEXTS[language])
            session.stop_gaming()
    finally:
        if os.environ.get("QUILLET_ORCA_LOG"):
            shutil.copy(os.path.join(session.home, "orca.log"), os.environ["QUILLET_ORCA_LOG"])
        session.close()
    if errors:
        view.fail("\n  ".join(["%d problems" % len(errors)] + errors))


def main():
    if len(sys.argv) != 2:
        print("usage: OrcaSpeech.py PROGRAM_DIR", file=sys.stderr)
        sys.exit(2)
    view.need_tools()
    if shutil.which("orca") is None:
        view.fail("missing: orca; run scripts/install-deps (orca, speech-dispatcher)")
    run(os.path.abspath(sys.argv[1]))
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
