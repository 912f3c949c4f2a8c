#!/usr/bin/env python3
"""`cmake --install` of the build into a temporary prefix: the desktop entry and
the AppStream metadata pass their validators, and the installed `brivola`,
started from an unrelated folder on its own Xvfb display, finds its language
files (the first-run Option dialog lists them), deals, and ends with exit code
0 from its menu.

usage: install_test.py BUILD_FOLDER OUTPUT_FOLDER
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

# The shared helpers are imported without leaving compiled files in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_test import (Failure, Session, dealt_table, run_game, start_display,  # noqa: E402
                         tear_down)


def validate(prefix):
    desktops = glob.glob(os.path.join(prefix, "share/applications/*.desktop"))
    metainfo = glob.glob(os.path.join(prefix, "share/metainfo/*.metainfo.xml"))
    icons = glob.glob(os.path.join(prefix, "share/icons/hicolor/*/apps/brivola.png"))
    if len(desktops) != 1 or len(metainfo) != 1 or len(icons) < 2:
        raise Failure(f"installed: {desktops} {metainfo} {icons}")
    for command in (["desktop-file-validate", desktops[0]],
                    ["appstreamcli", "validate", "--no-net", metainfo[0]]):
        if not shutil.which(command[0]):
            raise Failure(f"{command[0]} is not installed (scripts/setup.sh installs it)")
        done = subprocess.run(command, capture_output=True, text=True)
        print(" ".join(command[:-1]), "->", done.returncode, done.stdout.strip(), done.stderr.strip())
        if done.returncode != 0:
            raise Failure(f"{command[0]} refused {command[-1]}")


def main():
    build, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="brivola-install-")
    prefix = os.path.join(work, "prefix")
    try:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        validate(prefix)
    except Failure as failure:
        print("FAILED:", failure)
        shutil.rmtree(work, ignore_errors=True)
        return 1

    server, display = start_display()
    session = Session(display, out)
    data = os.path.join(work, "data")
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(data)
    os.makedirs(elsewhere)
    game = None
    try:
        with open(os.path.join(out, "installed.out"), "w") as log:
            game = run_game(session, os.path.join(prefix, "bin/brivola"), data, elsewhere, log)
            session.key(session.window("Option"), "Return")
            session.window("Brivola")
            dealt_table(session)
            session.screenshot("installed-dealt")
            session.menu(["Up", "Return"])
            # A hand is being played: leaving it is confirmed.
            session.key(session.window("Leave the hand\\?"), "Return")
            if game.wait(timeout=60) != 0:
                raise Failure(f"exit code {game.returncode}")
        settings = open(os.path.join(data, "Quenzar/Brivola/config.cfg")).read()
        if "#lang# #English#" not in settings:
            raise Failure("no language was found: " + settings)
        print("the installed program ran from", elsewhere)
        return 0
    except Failure as failure:
        session.screenshot("installed-failure")
        print("FAILED:", failure)
        return 1
    finally:
        tear_down(game, server, work)


if __name__ == "__main__":
    sys.exit(main())
