#!/usr/bin/python3
"""What Orca speaks over a hand of the game, from Orca's own debug log.

Starts the accessibility stack of a11y_session.py, the Orca screen reader with
its debug log, and the game; plays the first hand from the keyboard as
atspi_test.py does; then reads the lines Orca logged as "SPEECH OUTPUT" and
checks that they hold every play, "Your turn." and the score. The spoken
lines are written to OUTPUT_FOLDER/orca-spoken.txt and the log kept as
OUTPUT_FOLDER/orca-debug.out.

Orca is started through its own modules, not /usr/bin/orca, whose start-up
refuses to run beside another Orca of the same user on the machine (and
whose --replace would end that other one). Exits 77 (skipped) when Orca or
the stack is missing.

usage: orca_test.py BRIVOLA OUTPUT_FOLDER
"""
import importlib.util
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_session import Failure, HandDriver, run_session, skip, wait_until  # noqa: E402
from atspi_test import PLAY  # noqa: E402

ORCA_LAUNCHER = """
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""
# A spoken text, which may run over several lines of the log, followed by
# the voice it was spoken with.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(?P<text>.*?)'(?: voice=\w+)? ?(?:\{'|None)", re.S)


def spoken_lines(log_path):
    with open(log_path, errors="replace") as log:
        return [found["text"] for found in SPOKEN.finditer(log.read())
                if found["text"].strip()]


def hear(session, pyatspi, failures):
    out = session.out
    log_path = os.path.join(out, "orca-debug.out")
    # A log left by an earlier run must not pass for this Orca's.
    if os.path.exists(log_path):
        os.remove(log_path)
    prefs = os.path.join(session.work, "orca-prefs")
    os.makedirs(prefs)
    session.spawn([sys.executable, "-c", ORCA_LAUNCHER, log_path, prefs], "orca")
    wait_until(lambda: os.path.exists(log_path) and "ORCA: Starting ATSPI registry." in
               open(log_path, errors="replace").read(), 90, "Orca to start")
    driver = HandDriver(session, pyatspi, pause=1.0)
    driver.run()
    if driver.error:
        session.screenshot("orca-timeout")
        if "TIMEOUT: something has hung" in open(log_path, errors="replace").read():
            # Orca's own watchdog gave up on Orca (a start-up under heavy
            # load): nothing was heard, so nothing can be checked.
            skip(f"Orca hung and stopped itself (see {log_path}); {driver.error}")
        raise Failure(f"{driver.error}; announcements so far: {driver.notes}")
    # Orca works through its queue of events after the game's last one.
    score = [note for note in driver.notes if " this hand, " in note]
    wait_until(lambda: score and any(score[0] in line for line in spoken_lines(log_path)),
               180, "Orca to speak the score")
    time.sleep(1)
    spoken = spoken_lines(log_path)
    with open(os.path.join(out, "orca-spoken.txt"), "w") as listing:
        listing.write("".join(f"SPEECH OUTPUT: {line!r}\n" for line in spoken))
    plays = [note for note in driver.notes if PLAY.match(note)]
    missing = [play for play in plays if not any(play in line for line in spoken)]
    if len(plays) != 40 or missing:
        failures.append(f"{len(plays)} plays announced; Orca did not speak {missing}")
    # The plays, turns and last cards were spoken in the order they were
    # announced.
    told = lambda lines: [line for line in lines if PLAY.match(line) or line == "Your turn."
                          or " takes the last cards: " in line]
    heard, said = told(spoken), told(driver.notes)
    if heard != said:
        at = next(i for i, pair in enumerate(zip(heard + [None], said + [None]))
                  if pair[0] != pair[1])
        failures.append(f"Orca spoke {heard[at - 1:at + 2]} where the game announced "
                        f"{said[at - 1:at + 2]}")
    turns = sum(line.strip() == "Your turn." for line in spoken)
    if turns < 10:
        failures.append(f"Orca spoke 'Your turn.' {turns} times, not 10")
    if any(line.startswith("Card table.") for line in spoken):
        failures.append("Orca spoke an announcement with the 'Card table.' prefix")
    print(f"Orca spoke {len(spoken)} lines ({os.path.join(out, 'orca-spoken.txt')})")


def main():
    brivola, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    for module in ("pyatspi", "orca"):
        if importlib.util.find_spec(module) is None:
            skip(f"{module} is not installed for {sys.executable} (package "
                 f"{'python3-pyatspi' if module == 'pyatspi' else 'orca'})")
    # A pace a listener could follow: computer players take half a second,
    # the user a second to answer.
    return run_session(brivola, out, hear,
                       "Orca spoke every play, every 'Your turn.' and the score", time_scale=5)


if __name__ == "__main__":
    sys.exit(main())
