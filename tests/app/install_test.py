#!/usr/bin/env python3
"""`cmake --install` of the build into a temporary prefix: the desktop entry and
the AppStream metadata pass their validators (the metadata pedantically, with
no remark at all), the icons come at every size of the theme with a scalable
one of the same picture, and the installed `brivola`, started from an
unrelated folder on its own Xvfb display, finds its language files (the
first-run Option dialog lists them), deals, and ends with exit code 0 from its
menu. package_test.py runs the same checks on the unpacked Debian package.

usage: install_test.py BUILD_FOLDER OUTPUT_FOLDER
"""
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile

# The shared helpers are imported without leaving compiled files in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_test import (Failure, Session, dealt_table, run_game, start_display,  # noqa: E402
                         tear_down)

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# How far the scalable icon, drawn at 64 pixels, may stray from the 64-pixel
# picture (ImageMagick's normalised root-mean-square difference): edges are
# smoothed a little differently by the two renderers, shapes must match.
SVG_LIKENESS = 0.04


def run_tool(command):
    """Runs a validator; fails when it is missing, refuses, or remarks anything."""
    if not shutil.which(command[0]):
        raise Failure(f"{command[0]} is not installed (scripts/setup.sh installs it)")
    done = subprocess.run(command, capture_output=True, text=True)
    said = (done.stdout + done.stderr).strip()
    print(" ".join(command), "->", done.returncode, said)
    return done.returncode, said


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is not a PNG picture")
    return struct.unpack(">II", header[16:24])


def check_icons(share):
    theme = os.path.join(share, "icons/hicolor")
    for size in ICON_SIZES:
        icon = os.path.join(theme, f"{size}x{size}/apps/brivola.png")
        if not os.path.isfile(icon) or png_size(icon) != (size, size):
            raise Failure(f"no {size}x{size} icon at {icon}")
    svg = os.path.join(theme, "scalable/apps/brivola.svg")
    if not os.path.isfile(svg):
        raise Failure(f"no scalable icon at {svg}")
    scratch = tempfile.mkdtemp(prefix="brivola-icon-")
    drawn = os.path.join(scratch, "scalable.png")
    try:
        status, said = run_tool(["rsvg-convert", "-w", "64", "-h", "64", "-o", drawn, svg])
        if status != 0:
            raise Failure(f"rsvg-convert cannot draw {svg}: {said}")
        compared = subprocess.run(["compare", "-metric", "RMSE", drawn,
                                   os.path.join(theme, "64x64/apps/brivola.png"), "null:"],
                                  capture_output=True, text=True)
        difference = float(compared.stderr.split("(")[1].split(")")[0])
        print(f"scalable icon against the 64-pixel icon: {difference:.4f}")
        if difference > SVG_LIKENESS:
            raise Failure(f"the scalable icon differs from the pixel icon by {difference}")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def validate(prefix):
    """The desktop data under `prefix` (for a package, its usr/ folder)."""
    share = os.path.join(prefix, "share")
    desktops = glob.glob(os.path.join(share, "applications/*.desktop"))
    metainfo = glob.glob(os.path.join(share, "metainfo/*.metainfo.xml"))
    if len(desktops) != 1 or len(metainfo) != 1:
        raise Failure(f"installed: {desktops} {metainfo}")
    status, said = run_tool(["desktop-file-validate", desktops[0]])
    if status != 0 or said:
        raise Failure(f"desktop-file-validate refused {desktops[0]}")
    # The network is not reached: the screenshots' URLs name where they are
    # published, and the same pictures are installed with the data.
    status, said = run_tool(["appstreamcli", "validate", "--pedantic", "--no-net",
                             "--no-color", metainfo[0]])
    if status != 0 or said != "✔ Validation was successful.":
        raise Failure(f"appstreamcli remarked on {metainfo[0]}")
    with open(metainfo[0], encoding="utf-8") as text:
        listed = [line.split("/screenshots/")[1].split("<")[0] for line in text
                  if "/screenshots/" in line]
    for name in listed:
        if not os.path.isfile(os.path.join(share, "brivola/screenshots", name)):
            raise Failure(f"the screenshot {name} is not installed with the data")
    if len(listed) < 2:
        raise Failure(f"the metadata lists {len(listed)} screenshots")
    check_icons(share)


def play_installed(session, brivola, work, log_path):
    """Starts an installed game with a fresh data folder from an unrelated
    folder, answers the first-run Option dialog, waits for the dealt table and
    exits from the menu; the settings must name the language found."""
    data = os.path.join(work, "data")
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(data)
    os.makedirs(elsewhere)
    with open(log_path, "w") as log:
        game = run_game(session, brivola, data, elsewhere, log)
        try:
            session.key(session.window("Option"), "Return")
            session.window("Brivola")
            dealt_table(session)
            session.screenshot("installed-dealt")
            session.menu(["Up", "Return"])
            if game.wait(timeout=60) != 0:
                raise Failure(f"exit code {game.returncode}")
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
    settings = open(os.path.join(data, "Quenzar/Brivola/config.cfg")).read()
    if "#lang# #English#" not in settings:
        raise Failure("no language was found: " + settings)
    print("the installed program", brivola, "ran from", elsewhere)


def check_and_play(work, out, check, program):
    """Runs `check`, the checks that need no display, which gives the installed
    tree; then plays the game `program` of that tree on its own display. The
    work folder is removed at the end. Returns the test's exit status."""
    try:
        tree = check()
    except Failure as failure:
        print("FAILED:", failure)
        shutil.rmtree(work, ignore_errors=True)
        return 1

    server, display = start_display()
    session = Session(display, out)
    try:
        play_installed(session, os.path.join(tree, program), work,
                       os.path.join(out, "installed.out"))
        return 0
    except Failure as failure:
        session.screenshot("installed-failure")
        print("FAILED:", failure)
        return 1
    finally:
        tear_down(None, server, work)


def main():
    build, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="brivola-install-")
    prefix = os.path.join(work, "prefix")

    def install():
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        # The service's unit and options file are the server package's alone.
        with open(os.path.join(build, "install_manifest.txt")) as manifest:
            outside = [f for f in manifest.read().split() if not f.startswith(prefix + "/")]
        if outside:
            raise Failure(f"installed outside the prefix: {outside}")
        validate(prefix)
        return prefix

    return check_and_play(work, out, install, "bin/brivola")


if __name__ == "__main__":
    sys.exit(main())
