#!/usr/bin/env python3
"""The game in a real window on a virtual display, driven like a user.

Starts `brivola` with a fresh data folder on its own Xvfb display, answers the
first-run Option dialog (which proposes the Modern view), plays a whole hand by
clicking the user's cards (their places found by the layout rules from the
picture on screen) while catching a capture in flight, answers the buttons of
the score table with Enter, tries the shortcuts (Ctrl+N asks before leaving
the hand, F1 opens the help page through a stand-in xdg-open, Alt+F and Escape
give the keys back to the table), switches the language to Italiano in the
Option dialog, resizes the window, exits from the menu (confirming that the
hand is left), starts again in the Classic view to see the window's kept size,
plays a hand there and answers its continue question (Escape must leave it
open), sees the translated menu, exits with the Italian access keys, and
starts on a damaged settings file: it is set aside, the user is told, and the
Option dialog asks again. Then, with the tests' recording text library
(GLYPHON_LIBRARY, its libGlyphon.so) and the real clock, a held-open menu must
hold the game, and the program must have used the library to create fonts and
draw. Last, online through a game server it starts, under a name someone else
holds: Escape in the Name dialog goes back to an offline game, a new name is
kept in the settings and the next start goes online under it without asking.
Screenshots go to the output folder. Exits 77 (skipped) when no virtual
display can start.

usage: window_test.py BRIVOLA OUTPUT_FOLDER GLYPHON_LIBRARY
"""
import os
import select
import socket
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
BACKGROUND = (0, 102, 36)
TIME_SCALE = "25"
# The Modern hand runs slower, so a capture's motion (600 ms of the game's
# clock) stays on screen long enough to be caught.
MODERN_TIME_SCALE = "1"
# The Modern table's outline of a capture and its score table's heading.
OUTLINE = bytes((255, 220, 0))
HEADING = bytes((255, 130, 120))
# Generous: the machine may be busy with builds.
XVFB_START_SECONDS = 60
XDOTOOL_SECONDS = 30
# Upper bounds on waiting for a window or a picture; a loaded machine may
# take long to start the program.
WAIT_SECONDS = 60.0


class Failure(Exception):
    pass


def start_display():
    """A new Xvfb server and its display name. The server picks a free display
    number itself and writes it to a pipe once it accepts connections
    (-displayfd), so tests running side by side never pick the same number nor
    talk to each other's server."""
    if not shutil.which("Xvfb") or not shutil.which("xdotool") or not shutil.which("import"):
        print("SKIPPED: Xvfb, xdotool or ImageMagick's import is not installed")
        sys.exit(SKIP)
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as announced:
        # Readable once the server is ready, or at its exit (end of file).
        if select.select([announced], [], [], XVFB_START_SECONDS)[0]:
            number = announced.readline().strip()
    if not number.isdigit():
        server.kill()
        server.wait()
        print("SKIPPED: Xvfb could not start (it announced no display number)")
        sys.exit(SKIP)
    return server, f":{number.decode()}"


def wait_until(ready, timeout, what):
    """Polls `ready` until it gives a true value, which it returns."""
    deadline = time.time() + timeout
    while True:
        value = ready()
        if value:
            return value
        if time.time() > deadline:
            raise Failure(f"waited {timeout} s for {what}")
        time.sleep(0.1)


class Session:
    def __init__(self, display, out):
        self.env = dict(os.environ, DISPLAY=display)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.out = out

    def xdotool(self, *args, check=True):
        # A bound on every call: "--sync" waits for the server without end.
        try:
            done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                                  text=True, timeout=XDOTOOL_SECONDS)
        except subprocess.TimeoutExpired:
            if not check:
                return ""
            raise Failure(f"xdotool {' '.join(args)} did not end within {XDOTOOL_SECONDS} s")
        if check and done.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)} failed: {done.stderr.strip()}")
        return done.stdout.strip()

    def window(self, name, timeout=WAIT_SECONDS):
        """The id of the visible window with that exact title, waiting for it."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", f"^{name}$", check=False)
            if found:
                return found.split()[0]
            time.sleep(0.1)
        raise Failure(f"no window '{name}' within {timeout} s")

    def has_window(self, name):
        return bool(self.xdotool("search", "--onlyvisible", "--name", f"^{name}$", check=False))

    def window_gone(self, name, timeout=WAIT_SECONDS):
        wait_until(lambda: not self.has_window(name), timeout, f"the window '{name}' to close")

    def geometry(self, window):
        fields = dict(line.split("=") for line in
                      self.xdotool("getwindowgeometry", "--shell", window).splitlines())
        return int(fields["X"]), int(fields["Y"]), int(fields["WIDTH"]), int(fields["HEIGHT"])

    def screenshot(self, name):
        path = os.path.join(self.out, name + ".png")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)
        return path

    def grab(self):
        """The screen as a binary PPM."""
        return subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                              env=self.env, check=True, capture_output=True).stdout

    def save(self, ppm, name):
        """Writes a grabbed screen as a PNG."""
        path = os.path.join(self.out, name + ".png")
        subprocess.run(["convert", "ppm:-", path], input=ppm, check=True)
        return path

    def pixels(self):
        """The screen as rows of RGB triples."""
        ppm = self.grab()
        parts = ppm.split(maxsplit=4)
        width, height = int(parts[1]), int(parts[2])
        data = parts[4]
        return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]

    def key(self, window, *keys):
        # Typed into the focused window: programs may ignore sent key events.
        self.xdotool("windowfocus", "--sync", window, check=False)
        for key in keys:
            self.xdotool("key", key)

    def click(self, x, y):
        self.xdotool("mousemove", str(x), str(y), "click", "1")

    def visible_windows(self):
        return set(self.xdotool("search", "--onlyvisible", "--name", "", check=False).split())

    def menu(self, item_keys):
        """Opens the first menu of the menu bar, waits for its popup to show
        (keys typed before that would reach the table) and walks it by keys."""
        main = self.window("Brivola")
        x, y, _, _ = self.geometry(main)
        before = self.visible_windows()
        self.click(x + 15, y + 8)
        self.popups = wait_until(lambda: self.visible_windows() - before, WAIT_SECONDS,
                                 "the menu to open")
        for key in item_keys:
            self.xdotool("key", key)

    def close_menu(self):
        self.xdotool("key", "Escape")
        wait_until(lambda: not self.popups & self.visible_windows(), WAIT_SECONDS,
                   "the menu to close")


def table_top(session, window):
    """The first row of the table below the window's menu bar."""
    left, top, _, height = session.geometry(window)
    screen = session.pixels()
    return next(y for y in range(top, top + height) if screen[y][left + 2] == BACKGROUND)


def still_open(session, name, seconds=1.5):
    """True when the window of that name stays on screen for that long."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        if not session.has_window(name):
            return False
        time.sleep(0.1)
    return True


def table_layout(session):
    """The table's place on screen and the user's row: its top, the card cell
    and the width the row is spread over, read from the picture."""
    main = session.window("Brivola")
    left, top, width, height = session.geometry(main)
    screen = session.pixels()
    client_top = next(y for y in range(top, top + height) if screen[y][left + 2] == BACKGROUND)
    bottom = top + height
    # The row's cards end 10 pixels above the bottom; look 5 pixels higher.
    row = screen[bottom - 15]
    x = left
    while x < left + width and row[x] == BACKGROUND:
        x += 1
    first = x
    while x < left + width and row[x] != BACKGROUND:
        x += 1
    cell_width = x - first
    middle = first + cell_width // 2
    y = bottom - 15
    while y > client_top and screen[y][middle] != BACKGROUND:
        y -= 1
    hand_top = y + 1
    cell_height = bottom - 10 - hand_top
    if cell_width < 20 or cell_height < 20:
        raise Failure(f"no row of cards found (cell {cell_width} x {cell_height})")
    return {"left": left, "width": width, "hand_top": hand_top, "client_top": client_top,
            "cell_width": cell_width, "cell_height": cell_height}


def dealt_table(session, timeout=WAIT_SECONDS):
    """The table's layout once the dealt row of cards is on screen."""
    def layout():
        try:
            return table_layout(session)
        except (Failure, StopIteration, IndexError):
            return None
    return wait_until(layout, timeout, "the dealt row of cards")


def card_centre(layout, count, index):
    """Where card `index` of a row of `count` lies: the gap is spread evenly."""
    gap = int((layout["width"] - count * layout["cell_width"]) / (count + 1))
    x = layout["left"] + gap + index * (layout["cell_width"] + gap) + layout["cell_width"] // 2
    y = layout["hand_top"] + layout["cell_height"] // 2
    return x, y


def play_hand(session, layout, timeout=120.0, end="Continue\\?"):
    """Clicks the first card of every possible row length until the hand ends
    (the window named `end` shows); clicks while it is not the user's turn are
    ignored by the game."""
    deadline = time.time() + timeout
    choices = 0
    while time.time() < deadline:
        if session.has_window(end):
            return choices
        for title in ("Select", "Scelta della presa"):
            if session.has_window(title):
                dialog = session.window(title)
                session.key(dialog, "Down", "Return")
                choices += 1
                print("chose a capture in", title, flush=True)
        for count in range(10, 0, -1):
            session.click(*card_centre(layout, count, 0))
        time.sleep(0.15)
    windows = session.xdotool("search", "--onlyvisible", "--name", ".", check=False).split()
    names = [session.xdotool("getwindowname", w, check=False) for w in windows]
    raise Failure(f"the hand did not end; windows on screen: {names}")


def fake_opener(work):
    """A stand-in xdg-open first on PATH: it writes what it was asked to open
    into a file, so the test sees the help page requested without a browser."""
    folder = os.path.join(work, "bin")
    os.makedirs(folder)
    opened = os.path.join(work, "opened")
    script = os.path.join(folder, "xdg-open")
    with open(script, "w") as out:
        out.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{opened}"\n')
    os.chmod(script, 0o755)
    return folder, opened


def table_holds(ppm, layout, colour):
    """Whether the table's rectangle (68 pixels in from the client's edges and
    from the user's row) shows that colour anywhere."""
    parts = ppm.split(maxsplit=4)
    width = int(parts[1])
    data = parts[4]
    left = layout["left"] + 68
    right = layout["left"] + layout["width"] - 68
    for y in range(layout["client_top"] + 72, layout["hand_top"] - 72):
        row = data[(y * width + left) * 3:(y * width + right) * 3]
        at = row.find(colour)
        while at != -1:
            if at % 3 == 0:
                return True
            at = row.find(colour, at + 1)
    return False


def play_modern_hand(session, layout, timeout=240.0):
    """Plays a hand of the Modern view as play_hand does, until the score table
    shows on the table; screenshots mid-hand and of a capture in flight."""
    deadline = time.time() + timeout
    started = time.time()
    mid_hand = caught = False
    while time.time() < deadline:
        screen = session.grab()
        if table_holds(screen, layout, HEADING):
            if not caught:
                raise Failure("no capture was seen in flight during the hand")
            return
        if not caught and table_holds(screen, layout, OUTLINE):
            session.save(screen, "3-modern-capture-in-flight")
            caught = True
            print("caught a capture in flight", flush=True)
        elif not mid_hand and time.time() - started > 8:
            session.save(screen, "2-modern-mid-hand")
            mid_hand = True
        for title in ("Select", "Scelta della presa"):
            if session.has_window(title):
                session.key(session.window(title), "Down", "Return")
        for count in range(10, 0, -1):
            session.click(*card_centre(layout, count, 0))
    raise Failure("the Modern hand did not end")


def run_game(session, brivola, data, cwd, log, **extra):
    env = dict(session.env, APPDATA=data, BRIVOLA_TIME_SCALE=TIME_SCALE)
    env.update(extra)
    env["PATH"] = os.path.join(cwd, "bin") + os.pathsep + env.get("PATH", "")
    # No desktop environment: Qt's desktop services use xdg-open from PATH.
    for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                 "GNOME_DESKTOP_SESSION_ID"):
        env.pop(name, None)
    return subprocess.Popen([brivola], cwd=cwd, env=env, stdout=log, stderr=subprocess.STDOUT)


def hand_area(session, layout):
    """The pixels of the user's row of cards."""
    screen = session.pixels()
    top = layout["hand_top"] - 6
    bottom = top + layout["cell_height"] + 12
    return [row[layout["left"]:layout["left"] + layout["width"]] for row in screen[top:bottom]]


def file_menu_by_keys(session):
    """Opens the File menu with Alt+F and waits for it; its popups are returned."""
    before = session.visible_windows()
    session.key(session.window("Brivola"), "alt+f")
    return wait_until(lambda: session.visible_windows() - before, WAIT_SECONDS,
                      "Alt+F to open the File menu")


def try_shortcuts(session, layout, opened):
    """Ctrl+N during a hand asks first (No keeps it), F1 opens the help page,
    and after Alt+F and Escape the keys go to the table again."""
    main = session.window("Brivola")
    session.key(main, "ctrl+n")
    question = session.window("Leave the hand\\?")
    session.screenshot("5-leave-question")
    session.key(question, "n")
    session.window_gone("Leave the hand\\?")

    session.key(session.window("Brivola"), "F1")
    asked = wait_until(lambda: os.path.exists(opened) and open(opened).read(), WAIT_SECONDS,
                       "the help page to be opened")
    if "help/English.html" not in asked:
        raise Failure("F1 opened something else: " + asked)

    popups = file_menu_by_keys(session)
    session.xdotool("key", "Escape")
    wait_until(lambda: not popups & session.visible_windows(), WAIT_SECONDS,
               "the menu to close")
    unfocused = hand_area(session, layout)
    # The first card takes the keyboard focus, which is drawn round it.
    session.xdotool("key", "1")
    wait_until(lambda: hand_area(session, layout) != unfocused, WAIT_SECONDS,
               "the key after the menu to reach the table")
    session.screenshot("6-focus-after-menu")


def window_picture(session, window, masked):
    """The window's pixels as one byte string per row, with the rectangles in `masked`
    (x, y, width, height on screen) blanked."""
    left, top, width, height = session.geometry(window)
    screen = session.pixels()
    rows = []
    for y in range(top, top + height):
        row = list(screen[y][left:left + width])
        for mx, my, mw, mh in masked:
            if my <= y < my + mh:
                for x in range(max(mx, left), min(mx + mw, left + width)):
                    row[x - left] = (0, 0, 0)
        rows.append(row)
    return rows


def menu_holds_game(session, hold_seconds=5.0):
    """Opens the File menu, holds it open and says whether the table stayed as it was."""
    main = session.window("Brivola")
    session.menu([])
    time.sleep(0.3)
    masked = [session.geometry(popup) for popup in session.popups]
    before = window_picture(session, main, masked)
    time.sleep(hold_seconds)
    after = window_picture(session, main, masked)
    session.close_menu()
    return before == after


def check_menu_and_text_library(session, brivola, glyphon, work, log):
    """On the real clock, where a computer seat takes 2.5 s to play: the File menu held open at
    the deal, and again just after a click on the user's first card (which plays it when it is
    the user's turn), must hold the game; at least one of the two holds has a computer seat due.
    With the recording library, the program must create its fonts and draw through it."""
    data = os.path.join(work, "library-data")
    folder = os.path.join(data, "Quenzar", "Brivola")
    os.makedirs(folder)
    with open(os.path.join(folder, "config.cfg"), "w") as settings:
        settings.write("#CardsType# #0#\n#OrdersCardsDecreasing# #0#\n#lang# #English#\n"
                       "#name# #Marta#\n")
    record = os.path.join(work, "glyphon-calls")
    game = run_game(session, brivola, data, work, log, BRIVOLA_TIME_SCALE="1",
                    LD_LIBRARY_PATH=os.path.dirname(glyphon), GLYPHON_RECORD=record)
    try:
        session.window("Brivola")
        layout = dealt_table(session)
        if not menu_holds_game(session):
            raise Failure("the game went on under the menu opened at the deal")
        session.click(*card_centre(layout, 10, 0))
        if not menu_holds_game(session):
            raise Failure("the game went on under the menu opened after the user's click")
        session.screenshot("7-after-menu-holds")
        session.menu(["Up", "Return"])
        session.key(session.window("Leave the hand\\?"), "Return")
        if game.wait(timeout=WAIT_SECONDS) != 0:
            raise Failure(f"exit code {game.returncode} after Exit")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    calls = open(record).read().splitlines() if os.path.exists(record) else []
    print("text library calls:", len(calls), "first", calls[:3])
    for needed in ("Startup", "createFont ", "drawFont ", "Shutdown"):
        if not any(call.startswith(needed) for call in calls):
            raise Failure(f"the text library never saw {needed.strip()}: {calls[:10]}")


def start_game_server(brivola):
    """The game server built beside the program, on free loopback ports, as the end-to-end
    test runs it (its ports and the lines it logs)."""
    binary = os.path.join(os.path.dirname(os.path.dirname(brivola)), "server", "brivola-server")
    if not os.path.isfile(binary):
        raise Failure(f"no game server at {binary}")
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                    "scripts"))
    import e2e
    return e2e.Server(binary)


def registered(server, name):
    import e2e
    try:
        server.wait_line(lambda l: f" {name} registered" in f" {l}", f"{name}'s registration")
    except e2e.Failure as failure:
        raise Failure(str(failure))


def check_name_dialog(session, brivola, work, log):
    """Online under a name someone else holds: the Name dialog's Cancel (Escape) goes back to
    an offline game without any error; a new name is registered, kept in the settings, and the
    next start goes online under it without asking."""
    server = start_game_server(brivola)
    holder = socket.create_connection(("127.0.0.1", server.game_port))
    game = None
    try:
        holder.sendall(b"NAME\r\nann\r\n")
        if not holder.recv(64).startswith(b"OK"):
            raise Failure("the name 'ann' could not be taken first")
        data = os.path.join(work, "named")
        folder = os.path.join(data, "Quenzar", "Brivola")
        os.makedirs(folder)
        settings_file = os.path.join(folder, "config.cfg")
        with open(settings_file, "w") as settings:
            settings.write("#CardsType# #0#\n#OrdersCardsDecreasing# #0#\n#lang# #English#\n"
                           "#name# #ann#\n#View# #0#\n")
        web = {"BRIVOLA_WEB_HOST": "127.0.0.1", "BRIVOLA_WEB_PORT": str(server.web_port)}
        game = run_game(session, brivola, data, work, log, **web)
        session.window("Brivola")
        dealt_table(session)
        session.menu(["Down", "Down", "Return"])  # File, New Game Online
        name = session.window("Name")
        session.screenshot("11-name-in-use")
        session.key(name, "Escape")
        session.window_gone("Name")
        # Back to an offline hand, and no message about a game that did not start.
        dealt_table(session)
        shown = session.xdotool("search", "--onlyvisible", "--name", "^[Bb]rivola$", check=False)
        if len(shown.split()) != 1:
            raise Failure("cancelling the name showed a message box")
        session.menu(["Down", "Down", "Return"])
        name = session.window("Name")
        session.key(name, "ctrl+a")
        session.xdotool("type", "bea")
        session.screenshot("12-name-typed")
        session.xdotool("key", "Return")
        registered(server, "bea")
        wait_until(lambda: "#name# #bea#" in open(settings_file).read(), WAIT_SECONDS,
                   "the new name in the settings")
        session.screenshot("12-registered-as-bea")
        session.key(session.window("Brivola"), "ctrl+q")
        if game.wait(timeout=WAIT_SECONDS) != 0:
            raise Failure(f"exit code {game.returncode} after Ctrl+Q online")
        # The next start proposes the kept name: it registers without a Name dialog.
        game = run_game(session, brivola, data, work, log, **web)
        session.window("Brivola")
        dealt_table(session)
        session.menu(["Down", "Down", "Return"])
        registered(server, "bea")
        if session.has_window("Name"):
            raise Failure("the kept name was not proposed")
        session.key(session.window("Brivola"), "ctrl+q")
        if game.wait(timeout=WAIT_SECONDS) != 0:
            raise Failure(f"exit code {game.returncode} after the second Ctrl+Q")
        game = None
        print("name dialog: Escape went back offline; 'bea' was kept and used at the next start")
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        holder.close()
        server.stop()


def tear_down(game, server, work):
    """Kills the game if it is still running, stops the display, removes the work folder."""
    if game and game.poll() is None:
        game.kill()
        game.wait()
    server.terminate()
    server.wait()
    shutil.rmtree(work, ignore_errors=True)


def main():
    brivola, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    glyphon = os.path.abspath(sys.argv[3])
    os.makedirs(out, exist_ok=True)
    server, display = start_display()
    session = Session(display, out)
    work = tempfile.mkdtemp(prefix="brivola-window-")
    data = os.path.join(work, "data")
    os.makedirs(data)
    _, opened = fake_opener(work)
    game = None
    try:
        with open(os.path.join(out, "brivola.out"), "w") as log:
            game = run_game(session, brivola, data, work, log,
                            BRIVOLA_TIME_SCALE=MODERN_TIME_SCALE)
            option = session.window("Option")
            session.screenshot("1-first-run-option")
            session.key(option, "Return")
            main_window = session.window("Brivola")
            layout = dealt_table(session)
            print("layout:", layout)
            play_modern_hand(session, layout)
            session.screenshot("4-modern-score-table-with-buttons")
            if session.has_window("Continue\\?"):
                raise Failure("the Modern view asked in a message box")
            # Enter answers Continue: the next hand is dealt.
            session.key(main_window, "Return")
            wait_until(lambda: not table_holds(session.grab(), layout, HEADING), WAIT_SECONDS,
                       "the score table to go")
            layout = dealt_table(session)
            session.screenshot("4-next-hand")
            try_shortcuts(session, layout, opened)

            # File ▸ Option by its access keys: the items above it depend on the game.
            file_menu_by_keys(session)
            session.xdotool("key", "o")
            option = session.window("Option")
            session.key(option, "Down")
            session.key(session.window("Info"), "Return")
            session.screenshot("7-option-italiano")
            session.key(session.window("Option"), "Return")
            session.window_gone("Option")
            main = session.window("Brivola")
            session.xdotool("windowsize", main, "900", "640")
            wait_until(lambda: session.geometry(main)[2:] == (900, 640), WAIT_SECONDS,
                       "the window to take its new size")
            session.menu(["Up", "Return"])
            session.key(session.window("Leave the hand\\?"), "Return")
            if game.wait(timeout=WAIT_SECONDS) != 0:
                raise Failure(f"exit code {game.returncode} after Exit")

            settings_file = os.path.join(data, "Quenzar/Brivola/config.cfg")
            settings = open(settings_file).read()
            if "#lang# #Italiano#" not in settings:
                raise Failure("the settings file does not hold Italiano: " + settings)
            if "#View# #1#" not in settings:
                raise Failure("the first start did not keep the Modern view: " + settings)
            # The second start shows the Classic view, as the settings now say.
            with open(settings_file, "w") as changed:
                changed.write(settings.replace("#View# #1#", "#View# #0#"))

            game = run_game(session, brivola, data, work, log)
            main = session.window("Brivola")
            layout = dealt_table(session)
            if session.geometry(main)[2:] != (900, 640):
                raise Failure(f"the window came back at {session.geometry(main)[2:]}, "
                              "not at 900 x 640")
            session.screenshot("6-classic-dealt")
            choices = play_hand(session, layout)
            print("captures chosen in the Select dialog:", choices)
            session.screenshot("6-classic-score-table")
            # Only Yes or No answers the question: Escape leaves it open.
            session.key(session.window("Continue\\?"), "Escape")
            if not still_open(session, "Continue\\?"):
                raise Failure("Escape closed the continue question")
            session.key(session.window("Continue\\?"), "Return")
            session.window_gone("Continue\\?")
            dealt_table(session)
            session.menu([])
            session.screenshot("8-menu-italiano")
            session.close_menu()
            # The Italian access keys: File, then Esci; Enter confirms leaving.
            file_menu_by_keys(session)
            session.xdotool("key", "e")
            session.key(session.window("Abbandonare la smazzata\\?"), "Return")
            if game.wait(timeout=WAIT_SECONDS) != 0:
                raise Failure(f"exit code {game.returncode} after Esci")

            # Damaged settings are set aside, and asked for again.
            with open(os.path.join(data, "Quenzar/Brivola/config.cfg"), "wb") as damaged:
                damaged.write(b"#lang# #Italiano#\n#name# #ann")
            game = run_game(session, brivola, data, work, log)
            told = session.window("Settings")
            session.screenshot("9-damaged-settings")
            session.key(told, "Return")
            option = session.window("Option")
            session.screenshot("10-option-first-run")
            session.key(option, "Return")
            session.window("Brivola")
            dealt_table(session)
            kept = open(os.path.join(data, "Quenzar/Brivola/config.cfg.bad"), "rb").read()
            if kept != b"#lang# #Italiano#\n#name# #ann":
                raise Failure("the damaged settings were not kept whole: " + repr(kept))
            session.key(session.window("Brivola"), "ctrl+q")
            session.key(session.window("Leave the hand\\?"), "Return")
            if game.wait(timeout=WAIT_SECONDS) != 0:
                raise Failure(f"exit code {game.returncode} after Ctrl+Q")

            game = None
            check_menu_and_text_library(session, brivola, glyphon, work, log)
            check_name_dialog(session, brivola, work, log)
        for name in ("config.cfg", "window.cfg", "Brivola.html"):
            if not os.path.isfile(os.path.join(data, "Quenzar/Brivola", name)):
                raise Failure(f"{name} is missing from the data folder")
        print("screenshots in", out)
        return 0
    except (Failure, subprocess.TimeoutExpired) as failure:
        session.screenshot("failure")
        print("FAILED:", failure)
        if game and game.poll() is not None:
            print("brivola had exited with code", game.returncode)
        return 1
    finally:
        tear_down(game, server, work)


if __name__ == "__main__":
    sys.exit(main())
