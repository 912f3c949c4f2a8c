"""The game on the real accessibility stack of the desktop, for the tests that
listen to it as a screen reader does.

A session starts, each on numbers of its own: an Xvfb display (it picks a free
number itself), a D-Bus session bus (dbus-launch), the accessibility bus
(at-spi-bus-launcher, which starts the registry), the openbox window manager
(so that the game's window takes the keyboard focus) and then the game with
Qt's accessibility on and a fresh data folder. `HandDriver` listens to the
game through pyatspi, answers the first-start Option dialog and plays a hand
from the keyboard as a screen-reader user would, recording what the game
announced and where the focus went.

A session that cannot start says why and exits 77 (skipped). Run with the
system's Python (/usr/bin/python3), which has pyatspi.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_test import Failure, start_display, wait_until  # noqa: E402

SKIP = 77
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
START_SECONDS = 60
# Computer players think 2.5 s; the game clock runs this many times faster.
TIME_SCALE = 25


def skip(reason):
    print("SKIPPED:", reason)
    sys.exit(SKIP)


def run_session(brivola, out, body, passed, **options):
    """Starts a session, runs body(session, pyatspi, failures), stops the
    session and gives the test's exit status: each failure listed, or what
    passed."""
    session = A11ySession(brivola, out, **options)
    failures = []
    try:
        session.start()
        # libatspi finds the accessibility bus through the session bus of
        # this process's environment.
        os.environ.update(session.env)
        import pyatspi
        body(session, pyatspi, failures)
    except Failure as failure:
        failures.append(str(failure))
    finally:
        session.stop()
    if failures:
        print("FAILED:")
        for failure in failures:
            print("  -", failure)
        return 1
    print(passed)
    return 0


class A11ySession:
    """Display, buses, window manager and the game; `stop` ends them all."""

    def __init__(self, brivola, out, time_scale=TIME_SCALE):
        self.brivola = brivola
        self.time_scale = time_scale
        self.out = out
        self.work = tempfile.mkdtemp(prefix="brivola-a11y-")
        self.processes = []
        self.bus_pid = None
        self.game = None
        self.env = None

    def start(self):
        for tool in ("dbus-launch", "openbox", "xdotool", "dbus-send"):
            if not shutil.which(tool):
                skip(f"{tool} is not installed (scripts/setup.sh installs it)")
        if not os.access(BUS_LAUNCHER, os.X_OK):
            skip(f"{BUS_LAUNCHER} is missing (package at-spi2-core)")
        server, display = start_display()
        self.processes.append(server)
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DBUS_", "AT_SPI", "QT_", "XDG_SESSION"))}
        env["DISPLAY"] = display
        env["XDG_RUNTIME_DIR"] = self.work
        env["HOME"] = self.work
        launched = subprocess.run(["dbus-launch", "--sh-syntax"], env=env, capture_output=True,
                                  text=True, timeout=START_SECONDS)
        for line in launched.stdout.splitlines():
            name, _, value = line.partition("=")
            value = value.rstrip(";").strip("'")
            if name == "DBUS_SESSION_BUS_ADDRESS":
                env[name] = value
            elif name == "DBUS_SESSION_BUS_PID":
                self.bus_pid = int(value)
        if "DBUS_SESSION_BUS_ADDRESS" not in env:
            skip("dbus-launch started no session bus: " + launched.stderr.strip())
        self.env = env
        self.spawn([BUS_LAUNCHER, "--launch-immediately"], "at-spi-bus-launcher")
        try:
            wait_until(self.accessibility_bus_up, START_SECONDS, "the accessibility bus")
        except Exception as error:
            skip(f"the accessibility bus did not start: {error}")
        ready = os.path.join(self.work, "openbox-ready")
        self.spawn(["openbox", "--sm-disable", "--startup", f"touch {ready}"], "openbox")
        wait_until(lambda: os.path.exists(ready), START_SECONDS, "openbox to start")
        return self

    def spawn(self, command, name, extra_env=None):
        log = open(os.path.join(self.out, name + ".out"), "w")
        process = subprocess.Popen(command, env=dict(self.env, **(extra_env or {})),
                                   cwd=self.work, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def accessibility_bus_up(self):
        asked = subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                               env=self.env, capture_output=True, text=True, timeout=30)
        return asked.returncode == 0 and "unix:" in asked.stdout

    def start_game(self):
        data = os.path.join(self.work, "data")
        os.makedirs(data, exist_ok=True)
        self.game = self.spawn([self.brivola], "brivola", {
            "APPDATA": data,
            "BRIVOLA_TIME_SCALE": str(self.time_scale),
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
        })
        return self.game

    def key(self, *keys):
        """Types keys into the window that has the keyboard focus."""
        for key in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.env,
                           check=True, timeout=30)

    def screenshot(self, name):
        path = os.path.join(self.out, name + ".png")
        subprocess.run(["import", "-window", "root", path], env=self.env, timeout=60)
        return path

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.bus_pid:
            try:
                os.kill(self.bus_pid, 15)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.work, ignore_errors=True)


class HandDriver:
    """Plays the first hand of a fresh start through the keyboard while
    listening to the accessibility events of the game, as a screen-reader
    user would: Option dialog by keys, the first "Your turn." brings the
    focus up with an arrow, the state keys are read once, every turn plays
    the focused card with Space, a choice of captures takes the first line.
    It ends when the question at the end of the hand opens.

    Recorded: `notes` (every announcement, in order of arrival),
    `focus` (role and name of every object that took the focus),
    `dialogs` (what the dialogs' fields are called and where Tab lands),
    `question` (name and description of the end-of-hand question),
    `plays_by_user` (for each of the user's plays the focused card and the
    card focused after it)."""

    STATE_KEYS = ["t", "s", "l", "w"]
    TABLE_QUESTION = "Do you want to continue this game?"

    def __init__(self, session, pyatspi, seconds=240, pause=0.0):
        self.session = session
        # Seconds between hearing an announcement and pressing a key, as a
        # listener would take.
        self.pause = pause
        self.not_before = 0.0
        self.pyatspi = pyatspi
        self.deadline = time.time() + seconds
        self.notes = []
        self.focus = []
        self.dialogs = {}
        self.question = None
        self.plays_by_user = []
        self.state_notes = {}
        self.error = None
        self.errors = []
        self.finished = False
        self.actions = []
        self.option_done = False
        # The first look for a dialog whose activation was not heard.
        self.option_poll = time.time() + 5
        self.turns_seen = 0
        self.state_key_index = None

    # Events, as pyatspi delivers them.
    def on_event(self, event):
        try:
            self.handle(event)
        except Exception as error:  # a dead object, for instance
            self.errors.append(repr(error))

    def handle(self, event):
        kind = event.type
        source = event.source
        if kind.startswith("object:state-changed:showing") and event.detail1:
            if source.getRole() == self.pyatspi.ROLE_NOTIFICATION:
                self.note(source.name)
        elif kind.startswith("object:state-changed:focused") and event.detail1:
            self.focus.append((source.getRoleName(), source.name))
        elif kind.startswith("window:activate"):
            self.window_opened(source)

    def note(self, text):
        self.notes.append(text)
        if self.state_key_index is not None:
            key = self.STATE_KEYS[self.state_key_index]
            self.state_notes[key] = text
            self.state_key_index += 1
            if self.state_key_index < len(self.STATE_KEYS):
                self.later(self.STATE_KEYS[self.state_key_index])
            else:
                self.state_key_index = None
                self.later("space")
            return
        if text == self.TABLE_QUESTION and self.question is None:
            # The Modern view asks on the table itself, right after the
            # score it announced: that score is what the question carries.
            earlier = self.notes[-2] if len(self.notes) > 1 else ""
            self.question = (text, earlier)
            self.done()
            return
        if text == "Your turn.":
            self.turns_seen += 1
            if self.turns_seen == 1:
                # The first key only brings the focus up; then the game is
                # read on request before the first card is played.
                self.later("Right", then=self.read_state)
            else:
                self.later("space")

    def read_state(self):
        self.state_key_index = 0
        self.session.key(self.STATE_KEYS[0])

    def window_opened(self, window):
        name = window.name
        if name == "Option" and not self.option_done:
            self.option_done = True
            self.check_option(window)
        elif name == "Select":
            self.later("Down", "Return")
        elif name == "Continue?":
            self.question = (self.text_of_dialog(window), window.description)
            self.done()

    def check_option(self, dialog):
        found = {}
        for role in ("combo box", "text"):
            objects = self.find(dialog, lambda o, r=role: o.getRoleName() == r)
            found[role] = [(o.name, self.labelled_by(o)) for o in objects]
        self.dialogs["fields"] = found
        checked = self.find(dialog, lambda o: o.getRoleName() == "radio button"
                            and o.getState().contains(self.pyatspi.STATE_CHECKED))
        self.dialogs["checked"] = [o.name for o in checked]
        from gi.repository import GLib

        def tabbed():
            # Where the focus went after Tab, once its events have come.
            self.dialogs["tab"] = self.focus[-1:]
            self.session.key("Return")
            return False

        def tab():
            self.session.key("Tab")
            GLib.timeout_add(700, tabbed)
            return False
        # The dialog's own first focus event comes after it is activated.
        GLib.timeout_add(700, tab)

    def labelled_by(self, obj):
        names = []
        for relation in obj.getRelationSet():
            if relation.getRelationType() == self.pyatspi.RELATION_LABELLED_BY:
                names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
        return names

    def text_of_dialog(self, dialog):
        labels = self.find(dialog, lambda o: o.getRoleName() == "label")
        return " ".join(o.name for o in labels)

    def find(self, root, test):
        return list(self.pyatspi.findAllDescendants(root, test))

    # Actions run from the main loop, never inside an event handler.
    def later(self, *keys, then=None):
        if not self.actions:
            self.not_before = max(self.not_before, time.time() + self.pause)
        self.actions.append((keys, then))

    def find_option_dialog(self):
        """The Option dialog if it is on screen; its activation may have
        come before the listener's registration reached the game."""
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.name != "brivola":
                continue
            for window in app:
                if window is not None and window.name == "Option":
                    return window
        return None

    def tick(self):
        if not self.option_done and time.time() > self.option_poll:
            self.option_poll = time.time() + 2
            try:
                dialog = self.find_option_dialog()
            except Exception as error:  # an application that went away
                self.errors.append(repr(error))
                dialog = None
            if dialog is not None and not self.option_done:
                self.option_done = True
                self.check_option(dialog)
        if time.time() > self.deadline:
            self.error = "the hand did not end in time"
            self.done()
            return False
        while self.actions and time.time() >= self.not_before:
            keys, then = self.actions.pop(0)
            self.not_before = time.time() + self.pause
            if "space" in keys:
                self.plays_by_user.append([self.focused_card(), None])
            self.session.key(*keys)
            if then:
                then()
        self.fill_focus_after_plays()
        return True

    def focused_card(self):
        cards = [name for role, name in self.focus if role == "push button"]
        return cards[-1] if cards else None

    def fill_focus_after_plays(self):
        if self.plays_by_user and self.plays_by_user[-1][1] is None:
            now = self.focused_card()
            if now != self.plays_by_user[-1][0]:
                self.plays_by_user[-1][1] = now

    def done(self):
        self.finished = True
        self.pyatspi.Registry.stop()

    def run(self):
        """Starts the game once listening, and returns when the hand is over."""
        from gi.repository import GLib
        registry = self.pyatspi.Registry
        registry.registerEventListener(self.on_event, "object:state-changed:showing",
                                       "object:state-changed:focused", "window:activate")
        self.session.start_game()
        GLib.timeout_add(50, self.tick)
        registry.start()
        registry.deregisterEventListener(self.on_event, "object:state-changed:showing",
                                         "object:state-changed:focused", "window:activate")
