#!/usr/bin/python3
"""The game as a screen reader hears it, on the real accessibility stack.

Starts the game on its own display, session bus and accessibility bus (see
a11y_session.py) and listens through pyatspi while a hand is played from the
keyboard. Checks:
  - the first-start Option dialog: its fields are named by their labels, and
    Tab lands on the checked button of a group of radio buttons;
  - every announcement arrives once, with its own text: the forty plays (each
    card of the deck once, ten per seat), "Your turn." before each of the
    user's plays, the score in short form last, and no "Card table" prefix;
  - after each of the user's plays the focus moves to another card with an
    event of its own;
  - the keys T, S, L and W read the table, the score so far, the last plays
    and whose turn it is;
  - the question at the end of the hand carries the score as its description.
Exits 77 (skipped) when the stack cannot start.

usage: atspi_test.py BRIVOLA OUTPUT_FOLDER
"""
import importlib.util
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_session import Failure, HandDriver, run_session, skip  # noqa: E402

PLAY = re.compile(r"^(?P<seat>[^:]+?) plays (?P<card>.+? of \w+)( and takes .*|\.)( Sweep!)?$")


def expect(failures, condition, what):
    if not condition:
        failures.append(what)


def check_dialog(driver, failures):
    fields = driver.dialogs.get("fields", {})
    named = lambda role, label: any(label in [name] + by for name, by in fields.get(role, []))
    expect(failures, named("combo box", "Language"),
           f"the language box is not called Language: {fields.get('combo box')}")
    expect(failures, named("text", "Name"),
           f"the name field is not called Name: {fields.get('text')}")
    tab = driver.dialogs.get("tab", [])
    checked = driver.dialogs.get("checked", [])
    expect(failures, bool(tab) and tab[0][0] == "radio button" and tab[0][1] in checked,
           f"Tab from the language box landed on {tab[:1]}, the checked buttons are {checked}")


def check_announcements(driver, failures):
    notes = driver.notes
    plays = [PLAY.match(note) for note in notes]
    plays = [play for play in plays if play]
    cards = {play["card"] for play in plays}
    seats = {}
    for play in plays:
        seats[play["seat"]] = seats.get(play["seat"], 0) + 1
    expect(failures, len(plays) == 40, f"{len(plays)} plays announced, not 40")
    expect(failures, len(cards) == 40, f"{len(cards)} different cards announced as played")
    expect(failures, sorted(seats.values()) == [10, 10, 10, 10], f"plays per seat: {seats}")
    # "Your turn." once before each of the user's ten plays, and once more
    # for the W key.
    expect(failures, notes.count("Your turn.") == 11,
           f"{notes.count('Your turn.')} times 'Your turn.', not 10 and the W key's")
    for i, note in enumerate(notes[:-1]):
        if note == "Your turn." and notes[i + 1] not in driver.state_notes.values():
            following = PLAY.match(notes[i + 1])
            expect(failures, following and following["seat"] == "user",
                   f"'Your turn.' is followed by {notes[i + 1]!r}")
    expect(failures, not any(note.startswith("Card table") for note in notes),
           "an announcement starts with 'Card table'")
    score = [note for note in notes if " this hand, " in note]
    expect(failures, len(score) == 1, f"the score was announced {len(score)} times")
    last_play = max(i for i, note in enumerate(notes) if PLAY.match(note)) if plays else -1
    expect(failures, score and notes.index(score[0]) > last_play,
           "the score was not announced after the last play")
    expect(failures, score and re.match(r"^Team .+: \d+ points? this hand, \d+ in all\. "
                                        r"Team .+: \d+ points? this hand, \d+ in all\.$", score[0]),
           f"the score in short form reads {score[:1]}")
    print(f"{len(notes)} announcements; the last ones: {notes[-3:]}")


def check_state_keys(driver, failures):
    said = driver.state_notes
    expect(failures, "Your cards: " in said.get("t", ""), f"T read {said.get('t')!r}")
    expect(failures, re.search(r"\d+ cards? taken", said.get("s", "")), f"S read {said.get('s')!r}")
    expect(failures, said.get("l", "").startswith(("Last plays: ", "No card played yet.")),
           f"L read {said.get('l')!r}")
    expect(failures, said.get("w") == "Your turn.", f"W read {said.get('w')!r}")


def check_focus(driver, failures):
    plays = driver.plays_by_user
    expect(failures, len(plays) == 10, f"{len(plays)} plays by the user recorded")
    for played, after in plays[:-1]:
        expect(failures, played is not None and after is not None and after != played,
               f"after playing {played} the focus event named {after}")


def check_question(driver, failures):
    text, description = driver.question or ("", "")
    expect(failures, " this hand, " in (description or ""),
           f"the question {text!r} carries the description {description!r}")


def listen(session, pyatspi, failures):
    driver = HandDriver(session, pyatspi)
    driver.run()
    session.screenshot("atspi-end-of-hand")
    if driver.error:
        raise Failure(f"{driver.error}; announcements so far: {driver.notes}")
    check_dialog(driver, failures)
    check_announcements(driver, failures)
    check_state_keys(driver, failures)
    check_focus(driver, failures)
    check_question(driver, failures)
    if driver.errors:
        print("events that could not be read:", driver.errors[:5])


def main():
    brivola, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    if importlib.util.find_spec("pyatspi") is None:
        skip(f"pyatspi is not installed for {sys.executable} (package python3-pyatspi)")
    return run_session(brivola, out, listen, "the accessibility stack heard the whole hand")


if __name__ == "__main__":
    sys.exit(main())
