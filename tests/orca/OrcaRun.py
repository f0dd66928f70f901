"""The real Orca reading the real configurator: Orca, its speech into its debug file, and keys.

Orca runs with speech-dispatcher's dummy output module and writes every utterance to its
debug file as a timestamped SPEECH OUTPUT line. `press` sends one key with xdotool and returns
what Orca said for it: the lines written after the key, until Orca has been quiet a while.
"""

import os
import re
import subprocess
import time
from datetime import datetime

SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\S+)?(?: ?\{[^{}]*\})?$")
# Orca writes its utterances within a few tens of milliseconds of the event; a key's speech
# is complete once the file has been quiet this long.
QUIET = 0.3


def seconds_of_day(h, m, s, micro):
    return int(h) * 3600 + int(m) * 60 + int(s) + int(micro) / 1e6


class Orca:
    def __init__(self, session):
        self.session = session
        self.log = os.path.join(session.home, "orca.log")
        self.offset = 0
        self.pending = ""
        self.process = None

    def start(self):
        home = self.session.home
        conf = os.path.join(home, "config", "speech-dispatcher")
        os.makedirs(conf, exist_ok=True)
        # Speech goes nowhere: the dummy module only, spawned by Orca's own connection.
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n'
                    'LogLevel 0\n')
        prefs = os.path.join(home, "orca")
        os.makedirs(prefs, exist_ok=True)
        # Key echo is off (what is heard is what the window says), and there is no braille display.
        # Positions ("2 of 3") are spoken, as Orca's "Speak object's position" does.
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write("import orca.settings\n"
                    "orca.settings.enableKeyEcho = False\n"
                    "orca.settings.enableBraille = False\n"
                    "orca.settings.enablePositionSpeaking = True\n")
        runner = os.path.join(os.path.dirname(os.path.abspath(__file__)), "RunOrca.py")
        self.process = self.session.start("/usr/bin/python3", runner, self.log, prefs)
        # Orca is ready when it has said that it is on.
        if not self.wait_for_speech(lambda lines: lines, 30):
            raise RuntimeError("Orca did not start speaking (see %s)" % self.log)

    def read_new(self):
        """The SPEECH OUTPUT lines written since the last call, as (time of day, text)."""
        try:
            with open(self.log, "r", encoding="utf-8", errors="replace") as f:
                f.seek(self.offset)
                chunk = f.read()
                self.offset = f.tell()
        except FileNotFoundError:
            return []
        text = self.pending + chunk
        lines = text.split("\n")
        self.pending = lines.pop()
        out = []
        for line in lines:
            m = SPEECH.match(line)
            if m:
                out.append((seconds_of_day(*m.groups()[:4]), m.group(5)))
        return out

    def wait_for_speech(self, done, seconds):
        """Collects speech until done(lines) holds and Orca has then been quiet, or the time is up."""
        lines = []
        end = time.monotonic() + seconds
        last = time.monotonic()
        while time.monotonic() < end:
            new = self.read_new()
            if new:
                lines += new
                last = time.monotonic()
            elif done(lines) and time.monotonic() - last >= QUIET:
                return lines
            time.sleep(0.03)
        return lines

    def drain(self):
        """Speech still arriving from earlier keys is dropped."""
        self.wait_for_speech(lambda lines: True, 5)

    def press(self, key, seconds=8, until=None):
        """Sends one key and returns what Orca said after it (texts in order)."""
        self.drain()
        now = datetime.now()
        sent = seconds_of_day(now.hour, now.minute, now.second, now.microsecond)
        subprocess.run(["xdotool", "key", key], env=self.session.env)
        wanted = until or (lambda texts: texts)
        lines = self.wait_for_speech(lambda ls: wanted([t for at, t in ls if at >= sent]), seconds)
        return [t for at, t in lines if at >= sent]
