#!/usr/bin/python3
"""Starts Orca as /usr/bin/orca does, for a test: RunOrca.py DEBUG_FILE PREFS_DIR.

/usr/bin/orca looks for other Orca processes of the same user anywhere on the machine and
either refuses to start or (with --replace) kills them: a test would end a user's own screen
reader, or another test's. Started here, this Orca keeps to the test's own buses and display
and leaves every other one alone. Its debug file is written line by line, so that the test
reads each utterance as it comes.
"""

import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca  # noqa: E402  (after the debug file: Orca logs while it loads)

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
