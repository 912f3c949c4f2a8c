#!/usr/bin/env python3
"""Whole online games through the real game server, end to end.

Starts brivola-server on free loopback ports and brivola-bot programs that
find it through its web page, plays the tables below at once on that server,
and checks what every program printed:
  - four bots at one table, several hands on the same connections;
  - one bot with three computer seats; two bots with two computer seats;
  - a table owner leaving after the first hand: the guest is told, with no
    score (the table ended between hands), and goes back to the lobby;
  - a table owner leaving at once after the hand's last card, which it played:
    the guest plays out the moves it had received, shows the hand's score in
    the message that the table ended, and back in the lobby, still registered,
    opens a table of its own and plays a hand there;
  - a table owner that deals other cards than the agreed seed gives (a test
    double): every other program tells its user, and its history fails
    brivola-sim --verify;
  - a guest killed in the middle of a hand: the others are told that the
    computer plays for it, the owner's computer player plays its seat on, and
    the table finishes that hand and every later one, all programs agreeing;
    the server then serves a new table;
  - with --window, the real program in a window on its own virtual display
    accepts a bot's invitation; a bot guest at the table is killed and the
    window is told the computer plays for it; the window plays its hand by
    mouse clicks, and the bot must have seen its ten cards arrive; the owner
    leaves right after the last card, the window is told with the hand's
    score, asked nothing, and is back in the lobby, still registered,
    where a double-click on an empty seat must open the Select Users dialog
    once; a bot's invitation that expires unanswered closes the window's
    question with a note; the window's own invitation to a bot that does not
    answer shows its countdown, and its Cancel withdraws it, which the bot is
    told (skipped, saying so, when no virtual display can start); its
    pictures go to BUILD_DIR/e2e-screenshots.
Every program at a table must report the same deal, seed, moves, leftovers and
scores for every hand; every honest program's history (commitments, reveals,
deal, moves) passes brivola-sim --verify, and every default-level bot played
the exact computer player's choice (brivola-sim --exact); logs of clean games
hold no warnings or errors; the failure cases show exactly the warning the
program gives when a player goes.

usage: e2e.py BUILD_DIR [--speed F] [--window] [--measure TABLES HANDS]
--measure plays TABLES tables of one bot and three computer seats, HANDS hands
each, at clock speed F, and prints hands per minute and the server's memory
and processor time (not part of the test command).
"""

import argparse
import json
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Every wait ends on an event; this only bounds a wait that would hang.
EVENT_LIMIT = 120.0


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Program:
    """A started program whose standard output is read line by line."""

    def __init__(self, label, args, stdin=False):
        self.label = label
        self.lines = []
        self.events = queue.Queue()
        self.process = subprocess.Popen(
            args, stdin=subprocess.PIPE if stdin else subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))
            self.events.put(line.rstrip("\n"))
        self.events.put(None)

    def wait_line(self, matches, what):
        """The first line from now on that matches; fails when the program ends first."""
        deadline = time.monotonic() + EVENT_LIMIT
        while True:
            try:
                line = self.events.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise Failure(f"{self.label}: no {what} within {EVENT_LIMIT:.0f} s")
            if line is None:
                raise Failure(f"{self.label} ended before {what}:\n  " + "\n  ".join(self.lines[-10:]))
            if matches(line):
                return line

    def finish(self):
        try:
            status = self.process.wait(timeout=EVENT_LIMIT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure(f"{self.label} did not end")
        self.reader.join()
        return status

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Server(Program):
    def __init__(self, binary):
        super().__init__("brivola-server", [binary, "--port", "0", "--web-port", "0",
                                            "--public-host", "127.0.0.1",
                                            "--listen", "127.0.0.1",
                                            "--max-unregistered-per-address", "1000",
                                            "--max-registered-per-address", "1000"])
        found = re.search(r"game port (\d+), web port (\d+)",
                          self.wait_line(lambda l: "web port" in l, "its ports"))
        self.game_port, self.web_port = int(found.group(1)), int(found.group(2))


class Bot(Program):
    def __init__(self, binary, work, web_port, speed, name, *options):
        """binary: the program's path, or a list of it and its first arguments."""
        if isinstance(binary, str):
            binary = [binary]
        self.name = name
        self.data = os.path.join(work, name)
        args = [*binary, "--name", name, "--web-host", "127.0.0.1", "--web-port", str(web_port),
                "--clock-speed", str(speed), "--data", self.data, *options]
        super().__init__(name, args, stdin="--hold-last" in options)

    def save(self):
        """Keeps what the bot printed beside its settings and log."""
        with open(os.path.join(self.data, "bot.out"), "w") as out:
            out.write("\n".join(self.lines) + "\n")

    def records(self):
        return [json.loads(line) for line in self.lines if line.startswith("{")]

    def hands(self):
        return [r for r in self.records() if "moves" in r]

    def events_of(self, kind):
        return [r["text"] for r in self.records() if r.get("event") == kind]

    def wait_hands(self, count):
        while len(self.hands()) < count:
            self.wait_line(lambda l: '"moves"' in l, f"hand {len(self.hands())}")

    def wait_event(self, kind):
        line = self.wait_line(lambda l: f'"event":"{kind}"' in l, f"a {kind} line")
        return json.loads(line)["text"]

    def release(self):
        """Lets a bot holding before it leaves answer the last question."""
        self.process.stdin.write("\n")
        self.process.stdin.flush()

    def history(self):
        """The program's hand history files (one a day)."""
        folder = os.path.join(self.data, "Quenzar", "Brivola", "history")
        if not os.path.isdir(folder):
            return []
        return sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".jsonl"))

    def log_entries(self, colour):
        path = os.path.join(self.data, "Quenzar", "Brivola", "Brivola.html")
        try:
            with open(path, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        return re.findall(rf'<font color="{colour}"> (.*?)</font>', text, re.DOTALL)


def normalised(hand):
    """A hand as any seat sees it: seats by name, teams by their players."""
    seats = hand["seats"]
    moves = [(seats[m["seat"]], m["round"], m["card"], m["takes"], m["sweep"])
             for m in hand["moves"]]
    deal = {seats[s]: sorted(map(tuple, cards)) for s, cards in enumerate(hand["deal"])}
    teams = {
        frozenset((seats[0], seats[2])): hand["team1"],
        frozenset((seats[1], seats[3])): hand["team2"],
    }
    taker = seats[hand["last_taker"]] if hand["last_taker"] >= 0 else None
    return {"moves": moves, "leftover": hand["leftover"], "last_taker": taker,
            "teams": {tuple(sorted(k)): v for k, v in teams.items()},
            "deal": deal, "seed": hand["seed"]}


def check_agreement(table, bots, hands):
    """Every bot of the table reports the same hands; prints what was played."""
    reference = bots[0]
    for index in range(hands):
        seen = normalised(reference.hands()[index])
        check(len(seen["moves"]) == 40, f"{table}: hand {index} has {len(seen['moves'])} moves")
        check(all(len(cards) == 10 for cards in seen["deal"].values()),
              f"{table}: hand {index} does not carry the whole deal")
        check(isinstance(seen["seed"], str) and len(seen["seed"]) == 64,
              f"{table}: hand {index} does not carry the deal's seed")
        for bot in bots[1:]:
            other = normalised(bot.hands()[index])
            for key in ("moves", "leftover", "last_taker", "teams", "deal", "seed"):
                check(other[key] == seen[key],
                      f"{table}: hand {index}: {bot.name} and {reference.name} differ in {key}")
        seat_names = reference.hands()[index]["seats"]
        points = ", ".join(f"{'+'.join(team)} {record['total']}"
                           for team, record in seen["teams"].items())
        print(f"  {table}: hand {index}: seats {seat_names}, 40 moves agreed by "
              f"{len(bots)} program(s); points {points}")


def verify_history(build, bot, hands, good=True):
    """brivola-sim --verify on the bot's history: every hand checks out (or, for
    good=False, the check fails)."""
    files = bot.history()
    check(files, f"{bot.name} kept no hand history")
    sim = os.path.join(build, "tools", "sim", "brivola-sim")
    verdicts = []
    for path in files:
        result = subprocess.run([sim, "--verify", path], capture_output=True, text=True)
        verdicts += result.stdout.splitlines()
        check((result.returncode == 0) == good,
              f"{bot.name}'s history {path}: brivola-sim --verify said {result.stdout!r}")
    if good:
        check(len(verdicts) == hands, f"{bot.name}'s history holds {len(verdicts)} hands, "
              f"not {hands}")


def check_exact(build, work, bot):
    """brivola-sim --exact on the bot's hand lines: at every turn the bot played
    the exact computer player's choice."""
    lines = os.path.join(work, f"{bot.name}.hands")
    with open(lines, "w") as out:
        out.write("\n".join(l for l in bot.lines if '"moves"' in l) + "\n")
    sim = os.path.join(build, "tools", "sim", "brivola-sim")
    result = subprocess.run([sim, "--exact", lines], capture_output=True, text=True)
    check(result.returncode == 0, f"{bot.name} did not play as the exact player: {result.stdout}")


def check_clean(bots):
    for bot in bots:
        check(not bot.events_of("warning"), f"{bot.name} was warned: {bot.events_of('warning')}")
        check(not bot.events_of("error"), f"{bot.name} reported: {bot.events_of('error')}")
        for colour, level in (("red", "error"), ("green", "warning")):
            entries = bot.log_entries(colour)
            check(not entries, f"{bot.name}'s log has {level} entries: {entries}")


def ended_text(name):
    return f"{name} left the table."


def taken_over_text(name):
    return f"{name} left; the computer plays for {name}"


def check_told(bot, leaver, scored):
    """The bot was told once that the table ended because the leaver left, with
    the hand's score when it had played the hand out, and nothing went wrong."""
    ended = bot.events_of("table-ended")
    check(len(ended) == 1 and ended[0].startswith(ended_text(leaver)),
          f"{bot.name} was told {ended}")
    check((" this hand, " in ended[0]) == scored,
          f"{bot.name}'s message {'lacks' if scored else 'has'} a hand's score: {ended[0]!r}")
    check("Back to the lobby" in ended[0], f"{bot.name} was not sent to the lobby: {ended[0]!r}")
    check(not bot.events_of("warning"), f"{bot.name} was warned: {bot.events_of('warning')}")
    check(not bot.log_entries("red"), f"{bot.name}'s log has errors: {bot.log_entries('red')}")


def check_rendezvous(server):
    """The web page names the game server, enciphered: its port is not in plain view."""
    url = f"http://127.0.0.1:{server.web_port}/brivolaserver/?req=GET_ADDR"
    # Straight to loopback, whatever proxy the environment names.
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    with opener.open(url, timeout=10) as answer:
        body = answer.read().decode()
    check(body.startswith("BRIVOLA_SERVER="), f"the web page answered {body!r}")
    check(str(server.game_port) not in body, "the web page shows the game port unenciphered")


def write_settings(data, name):
    folder = os.path.join(data, "Quenzar", "Brivola")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "config.cfg"), "w") as settings:
        settings.write("#CardsType# #0#\n#OrdersCardsDecreasing# #0#\n#lang# #English#\n"
                       f"#name# #{name}#\n")


def run_window_table(build, work, speed, server, bot):
    """The program's window joins a bot's table and plays its hand by clicks."""
    sys.path.insert(0, os.path.join(ROOT, "tests", "app"))
    import window_test
    try:
        display_server, display = window_test.start_display()
    except SystemExit:
        print("  window: SKIPPED (no virtual display); the bots' tables were played")
        return
    # The pictures stay in the build tree for a person to look at.
    shots = os.path.join(build, "e2e-screenshots")
    os.makedirs(shots, exist_ok=True)
    session = window_test.Session(display, shots)
    data = os.path.join(work, "win")
    write_settings(data, "win")
    env = dict(session.env, APPDATA=data, BRIVOLA_TIME_SCALE=str(int(speed)),
               BRIVOLA_WEB_HOST="127.0.0.1", BRIVOLA_WEB_PORT=str(server.web_port))
    log = open(os.path.join(work, "win.out"), "w")
    game = None
    try:
        game = subprocess.Popen([os.path.join(build, "app", "brivola")], cwd=work, env=env,
                                stdout=log, stderr=subprocess.STDOUT)
        session.window("Brivola")
        session.menu(["Down", "Down", "Return"])  # File, New Game Online
        server.wait_line(lambda l: "win registered" in l, "the window's registration")
        # vic, a bot guest at seat 1, leads the hand and is killed after its first card. ola
        # deals, so it plays the hand's last card, and leaves at once.
        guest = bot("vic", "--accept", "--hands", "1")
        server.wait_line(lambda l: "vic registered" in l, "vic's registration")
        owner = bot("ola", "--invite", "1=vic", "--invite", "2=win", "--invite",
                    "3=PlayerIA", "--hands", "1")
        session.key(session.window("Invitation"), "Return")
        owner.wait_event("playing")
        layout = window_test.dealt_table(session)
        guest.process.send_signal(signal.SIGKILL)
        guest.finish()
        session.window("INFO")
        session.screenshot("window-seat-taken-over")
        session.key(session.window("INFO"), "Return")
        session.window_gone("INFO")
        # The window is told once the hand is played out, with its score, and asked nothing.
        window_test.play_hand(session, layout, end="Table ended")
        session.screenshot("window-table-ended")
        check(owner.finish() == 0, "ola did not end cleanly")
        hand = owner.hands()[0]
        played = [m for m in hand["moves"] if hand["seats"][m["seat"]] == "win"]
        check(len(played) == 10, f"the bot saw {len(played)} cards of the window's")
        check(owner.events_of("notice") == [taken_over_text("vic")],
              f"ola was told {owner.events_of('notice')}")
        check(not session.has_window("Continue\\?"), "the window asked to go on at a table gone")
        session.key(session.window("Table ended"), "Return")
        session.window_gone("Table ended")
        time.sleep(0.5)
        session.screenshot("window-back-in-lobby")
        print(f"  window 'win' at ola's table: told \"{taken_over_text('vic')}\" when vic was "
              f"killed; its 10 cards arrived at the bot; told \"{ended_text('ola')}\" with the "
              "hand's score when ola left after the last card, and back in the lobby")
        check_double_click(session, server)
        check_invitation_expiry(session, bot)
        # The window's own 30 s for an answer on the real clock: long enough to click Cancel.
        game.kill()
        game.wait()
        game = subprocess.Popen([os.path.join(build, "app", "brivola")], cwd=work,
                                env=dict(env, BRIVOLA_TIME_SCALE="1"), stdout=log,
                                stderr=subprocess.STDOUT)
        session.window("Brivola")
        session.menu(["Down", "Down", "Return"])  # File, New Game Online
        server.wait_line(lambda l: "win registered" in l, "the window's registration again")
        check_cancelled_invitation(session, server, bot)
    except window_test.Failure as failure:
        session.screenshot("window-failure")
        raise Failure(f"window: {failure}")
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        log.close()
        display_server.terminate()
        display_server.wait()


def check_double_click(session, server):
    """Back in the lobby after the table ended, a double-click on the empty seat opposite asks
    the server once: one Select Users dialog, and none again after it is cancelled."""
    import window_test
    # Still registered: no second registration is needed.
    check(sum("win registered" in l for l in server.lines) == 1,
          "the window registered again after its table ended")
    main = session.window("Brivola")
    left, _, width, _ = session.geometry(main)
    time.sleep(0.5)
    top = window_test.table_top(session, main)
    # The opposite seat's label lies 4 to 64 pixels below the table's top.
    session.xdotool("mousemove", str(left + width // 2), str(top + 34))
    session.xdotool("click", "--repeat", "2", "--delay", "1", "1")
    dialog = session.window("Select Users")
    session.screenshot("window-select-users")
    session.key(dialog, "Escape")

    def shown_dialogs():
        found = session.xdotool("search", "--onlyvisible", "--name", "^Select Users$",
                                check=False)
        return set(found.split())
    # A second dialog would be a new window the moment the first one closes.
    window_test.wait_until(lambda: dialog not in shown_dialogs(), window_test.WAIT_SECONDS,
                           "the Select Users dialog to close")
    deadline = time.monotonic() + 3.0
    while time.monotonic() < deadline:
        check(not session.has_window("Select Users"),
              "a double-click on a seat opened the Select Users dialog twice")
        time.sleep(0.1)
    print("  window 'win': a double-click on an empty seat asked the server once")


def invitation_windows(session):
    return set(session.xdotool("search", "--onlyvisible", "--name", "^Invitation$",
                               check=False).split())


def check_invitation_expiry(session, bot):
    """A bot invites the window and its invitation expires unanswered (the bot's own 30 s of
    its clock): the window's question closes by itself and a note says so."""
    import window_test
    # A slower clock: the question stays up for seconds, long enough to be seen.
    pam = bot("pam", "--invite", "2=win", "--hands", "1", speed=5.0)
    question = session.window("Invitation")
    session.screenshot("window-invitation")
    check("expired" in pam.wait_event("notice"), "pam's invitation did not expire")
    # pam would ask again: it leaves, which withdraws any later invitation too.
    pam.stop()
    window_test.wait_until(lambda: question not in invitation_windows(session),
                           window_test.WAIT_SECONDS, "the expired question to close")
    window_test.wait_until(lambda: invitation_windows(session) - {question},
                           window_test.WAIT_SECONDS, "the note of the expired invitation")
    session.screenshot("window-invitation-ended")
    # Every note (one per invitation pam sent) is answered; the window is back in the lobby.
    quiet_since = time.monotonic()
    while time.monotonic() - quiet_since < 2.0:
        shown = invitation_windows(session)
        if shown:
            session.key(next(iter(shown)), "Return")
            quiet_since = time.monotonic()
        time.sleep(0.2)
    print("  window 'win': pam's invitation expired; the question closed with a note")


def check_cancelled_invitation(session, server, bot):
    """The window invites a bot that does not answer: the lobby shows the pending invitation
    with its countdown, and its Cancel withdraws it, which the bot is told."""
    import window_test
    quo = bot("quo", "--hold-invitations")
    server.wait_line(lambda l: "quo registered" in l, "quo's registration")
    main = session.window("Brivola")
    left, top, width, height = session.geometry(main)
    table = window_test.table_top(session, main)
    session.click(left + width // 2, table + 34)
    dialog = session.window("Select Users")
    # From the list to the name field, then OK.
    session.key(dialog, "Tab")
    session.xdotool("type", "quo")
    session.xdotool("key", "Return")
    quo.wait_event("invited")
    session.window_gone("Select Users")
    time.sleep(1.0)
    session.screenshot("window-pending-invitation")
    face = (230, 230, 230)

    def cancel_button():
        screen = session.pixels()
        spots = [(x, y) for y in range(top, top + height) for x in range(left, left + width)
                 if screen[y][x] == face]
        if not spots:
            return None
        xs, ys = zip(*spots)
        return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2
    x, y = window_test.wait_until(cancel_button, window_test.WAIT_SECONDS,
                                  "the pending invitation's Cancel")
    session.click(x, y)
    note = quo.wait_event("notice")
    check("no longer open" in note, f"quo was told {note!r}")
    quo.stop()
    print("  window 'win': its invitation to quo showed its countdown; Cancel withdrew it and "
          "quo's question closed with a note")


def run_scenarios(build, work, speed, window):
    server = Server(os.path.join(build, "server", "brivola-server"))
    binary = [os.path.join(build, "tools", "bot", "brivola-bot")]
    cheater = [os.path.join(build, "tests", "tools", "bot", "brivola-cheating-owner"),
               "--install", os.path.join(build, "tools", "bot")]
    started = []

    def bot(name, *options, program=binary, speed=speed):
        started.append(Bot(program, work, server.web_port, speed, name, *options))
        return started[-1]

    try:
        check_rendezvous(server)
        hands = 3
        # Guests first, so that their owners find them listed as free.
        quartet = [bot(n, "--accept", "--hands", str(hands), "--hold-last")
                   for n in ("bea", "carl", "dora")]
        duo_guest = bot("gus", "--accept", "--hands", "2", "--hold-last")
        stayer = bot("ivo", "--accept", "--hands", "3")
        victims = [bot(n, "--accept", "--hands", "3", "--hold-last") for n in ("kim", "lea")]
        # oli, back in the lobby when ned's table ends, opens its own table.
        quick_guest = bot("oli", "--accept", "--hands", "2", "--own-after-end", "--invite",
                          "1=PlayerIA", "--invite", "2=PlayerIA", "--invite", "3=PlayerIA")
        cheated = [bot(n, "--accept", "--hands", "1", "--hold-last") for n in ("pia", "quin", "rex")]
        quartet.insert(0, bot("ann", "--invite", "1=bea", "--invite", "2=carl", "--invite",
                              "3=dora", "--hands", str(hands), "--hold-last"))
        solo = bot("eva", "--invite", "1=PlayerIA", "--invite", "2=PlayerIA", "--invite",
                   "3=PlayerIA", "--hands", "2")
        # fay plays the expert level: her seat and her table's computer seats.
        duo = [bot("fay", "--invite", "1=PlayerIA", "--invite", "2=gus", "--invite",
                   "3=PlayerIA", "--hands", "2", "--hold-last", "--level", "expert"), duo_guest]
        leaver = bot("hal", "--invite", "1=PlayerIA", "--invite", "2=ivo", "--invite",
                     "3=PlayerIA", "--hands", "1", "--hold-last")
        owner_of_victims = bot("jon", "--invite", "1=kim", "--invite", "2=PlayerIA",
                               "--invite", "3=lea", "--hands", "3", "--hold-last")
        # ned deals the first hand, so it plays its last card, and leaves at once.
        quick = bot("ned", "--invite", "1=PlayerIA", "--invite", "2=oli", "--invite",
                    "3=PlayerIA", "--hands", "1")
        cheat_owner = bot("zed", "--invite", "1=pia", "--invite", "2=quin", "--invite", "3=rex",
                          "--hands", "1", "--hold-last", program=cheater)

        # The killed guest: the others are told, the computer plays for it, and
        # the server goes on.
        victims[0].wait_event("playing")
        victims[0].process.send_signal(signal.SIGKILL)
        victims[0].finish()
        players_on = [owner_of_victims, victims[1]]
        for player in players_on:
            player.wait_hands(3)
        for player in players_on:
            player.release()
        for told in players_on:
            check(told.finish() == 0, f"{told.name} did not play the table out:\n  " +
                  "\n  ".join(told.lines[-5:]))
            notices = told.events_of("notice")
            check(notices == [taken_over_text("kim")], f"{told.name} was told {notices}")
        after = bot("max", "--invite", "1=PlayerIA", "--invite", "2=PlayerIA", "--invite",
                    "3=PlayerIA", "--hands", "1")

        # Tables that end by everyone leaving once every hand is reported.
        for table, count in ((quartet, hands), (duo, 2)):
            for player in table:
                player.wait_hands(count)
            for player in table:
                player.release()
        leaver.wait_hands(1)
        stayer.wait_hands(1)
        leaver.release()
        for player in cheated + [cheat_owner]:
            player.wait_hands(1)
        for player in cheated + [cheat_owner]:
            player.release()

        for player in quartet + duo + cheated + [solo, after, leaver, quick, cheat_owner]:
            check(player.finish() == 0, f"{player.name} did not end cleanly:\n  " +
                  "\n  ".join(player.lines[-5:]))
        check(stayer.finish() == 3, "ivo did not leave when its table ended")
        check_told(stayer, leaver.name, scored=False)
        check(quick_guest.finish() == 0, "oli did not play its own table after ned's ended:\n  " +
              "\n  ".join(quick_guest.lines[-5:]))
        check_told(quick_guest, quick.name, scored=True)
        registered = [l for l in server.lines if "oli registered" in l]
        check(len(registered) == 1, f"oli registered {len(registered)} times: {registered}")
        own = quick_guest.hands()[1]["seats"]
        check(own[0] == "oli" and all(n.startswith("PlayerIA_") for n in own[1:]),
              f"oli's second hand was not at its own table: {own}")

        check_agreement("table ann/bea/carl/dora", quartet, hands)
        check_agreement("table eva + 3 computer seats", [solo], 2)
        check_agreement("table fay/gus + 2 expert computer seats", duo, 2)
        check_agreement("table hal/ivo + 2 computer seats", [leaver, stayer], 1)
        print(f"  table hal/ivo: hal left after hand 0; ivo told \"{ended_text('hal')}\", "
              "back to the lobby")
        check_agreement("table jon/kim/lea, kim's seat played by the computer from hand 0",
                        players_on, 3)
        seats = [h["seats"][1] for h in owner_of_victims.hands()]
        check(seats[0] == "kim" and all(n.startswith("PlayerIA_") for n in seats[1:]),
              f"jon's seat 1 was {seats}")
        print(f"  table jon/kim/lea: kim killed in hand 0; jon and lea told "
              f"\"{taken_over_text('kim')}\" and played the table out (3 hands)")
        check_agreement("table max after the kill", [after], 1)
        check_agreement("table ned/oli + 2 computer seats", [quick, quick_guest], 1)
        print(f"  table ned/oli: ned played the last card and left at once; oli played the hand "
              f"out, was told \"{ended_text('ned')}\" with its score, and back in the lobby "
              "opened a table of its own without registering again")
        check_clean(quartet + duo + players_on + [solo, leaver, after, quick])
        for player, count in [(p, hands) for p in quartet] + [(p, 2) for p in duo] + [
                (solo, 2), (after, 1), (leaver, 1), (stayer, 1), (quick, 1), (quick_guest, 2)] + [
                (p, 3) for p in players_on]:
            verify_history(build, player, count)
        print("  every honest program's history: commitments, reveals, seed, deal and "
              "moves verified by brivola-sim --verify")
        default_level = quartet + players_on + [duo_guest, solo, after, leaver, stayer, quick,
                                                quick_guest]
        for player in default_level:
            check_exact(build, work, player)
        print(f"  {len(default_level)} bots at the default level played the exact computer "
              "player's choice at every turn (brivola-sim --exact)")
        for guest in cheated:
            notices = guest.events_of("notice")
            check(any("may have cheated" in notice for notice in notices),
                  f"{guest.name} was not told of the owner's deal: {notices}")
            verify_history(build, guest, 1, good=False)
        print("  table zed/pia/quin/rex: zed dealt other cards than the seed gives; pia, quin "
              "and rex were told, and their histories fail the check")
        check(server.process.poll() is None, "the server ended")
        if window:
            run_window_table(build, work, speed, server, bot)
    finally:
        for program in started:
            program.stop()
            program.save()
        server.process.send_signal(signal.SIGTERM)
        try:
            server.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.stop()


def server_usage(pid):
    with open(f"/proc/{pid}/status") as status:
        rss = int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1))
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return rss, (int(fields[11]) + int(fields[12])) / ticks


def measure(build, work, speed, tables, hands):
    server = Server(os.path.join(build, "server", "brivola-server"))
    binary = [os.path.join(build, "tools", "bot", "brivola-bot")]
    rss_before, cpu_before = server_usage(server.process.pid)
    began = time.monotonic()
    bots = [Bot(binary, work, server.web_port, speed, f"m{i}", "--invite", "1=PlayerIA",
                "--invite", "2=PlayerIA", "--invite", "3=PlayerIA", "--hands", str(hands))
            for i in range(tables)]
    peak = rss_before
    try:
        while any(b.process.poll() is None for b in bots):
            peak = max(peak, server_usage(server.process.pid)[0])
            time.sleep(0.2)
        elapsed = time.monotonic() - began
        rss_after, cpu_after = server_usage(server.process.pid)
        for b in bots:
            check(b.finish() == 0, f"{b.name} failed: {b.lines[-3:]}")
        played = sum(len(b.hands()) for b in bots)
        print(f"{tables} table(s) x {hands} hand(s) at clock speed {speed}: {played} hands in "
              f"{elapsed:.1f} s = {played / elapsed * 60:.0f} hands/min; server RSS "
              f"{rss_before} kB idle, peak {peak} kB; server CPU {cpu_after - cpu_before:.2f} s")
    finally:
        for b in bots:
            b.stop()
        server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--speed", type=float, default=25.0)
    parser.add_argument("--window", action="store_true")
    parser.add_argument("--measure", nargs=2, type=int, metavar=("TABLES", "HANDS"))
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    work = tempfile.mkdtemp(prefix="brivola-e2e-")
    try:
        if args.measure:
            measure(args.build, work, args.speed, *args.measure)
        else:
            began = time.monotonic()
            run_scenarios(args.build, work, args.speed, args.window)
            print(f"e2e: every table agreed ({time.monotonic() - began:.1f} s)")
    except Failure as failure:
        print(f"e2e: FAILED: {failure}", file=sys.stderr)
        print(f"e2e: the programs' folders are kept in {work}", file=sys.stderr)
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
