#!/usr/bin/env python3
"""The Debian packages of the release build, as a person installing them would
meet them: `cpack -G DEB` builds brivola_<version>_<arch>.deb and
brivola-server_<version>_<arch>.deb into a scratch folder; lintian finds no
error and no warning (the tags that stay are in the packages' overrides, each
with its reason); each package unpacked into a scratch root holds exactly its
files, with stripped executables without RPATH; the desktop data pass the
checks of install_test.py; the server's unit passes `systemd-analyze verify`
(when the command exists here) and has its sandbox; the unpacked server
started with the options of its /etc/default file (ports set free) serves the
rendezvous page, where the unpacked brivola-bot, started through PATH, plays a
hand; the unpacked game, on its own Xvfb display, reaches the dealt table.
Package sizes and dependencies are printed for the record.

usage: package_test.py CPACK BUILD_FOLDER VERSION OUTPUT_FOLDER
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(SOURCE, "scripts"))
from install_test import ICON_SIZES, check_and_play, validate  # noqa: E402
from window_test import Failure  # noqa: E402
import e2e  # noqa: E402

SERVICE = "lib/systemd/system/brivola-server.service"
DEFAULTS = "etc/default/brivola-server"
# The sandbox the unit must keep, key by key.
SANDBOX = {
    "User": "brivola-server",
    "EnvironmentFile": "/etc/default/brivola-server",
    "ExecStart": "/usr/bin/brivola-server $BRIVOLA_SERVER_OPTIONS",
    "NoNewPrivileges": "yes",
    "ProtectSystem": "strict",
    "ProtectHome": "yes",
    "PrivateTmp": "yes",
    "RestrictAddressFamilies": "AF_INET AF_INET6 AF_UNIX",
    "CapabilityBoundingSet": "CAP_NET_BIND_SERVICE",
    "AmbientCapabilities": "CAP_NET_BIND_SERVICE",
}


def run(command, **options):
    done = subprocess.run(command, capture_output=True, text=True, **options)
    if done.returncode != 0:
        raise Failure(f"{' '.join(command)} failed ({done.returncode}):\n{done.stdout}{done.stderr}")
    return done.stdout


def files_below(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)


def expected_game_files():
    data = [os.path.join("usr/share/brivola", part, name)
            for part in ("config", "help") for name in files_below(os.path.join(SOURCE, part))]
    icons = [f"usr/share/icons/hicolor/{n}x{n}/apps/brivola.png" for n in ICON_SIZES]
    return set(data + icons + [
        "usr/games/brivola", "usr/games/brivola-bot",
        "usr/share/applications/com.quenzar.brivola.desktop",
        "usr/share/metainfo/com.quenzar.brivola.metainfo.xml",
        "usr/share/icons/hicolor/scalable/apps/brivola.svg",
        "usr/share/man/man6/brivola.6.gz", "usr/share/man/man6/brivola-bot.6.gz",
        "usr/share/doc/brivola/copyright", "usr/share/doc/brivola/changelog.gz",
        "usr/share/lintian/overrides/brivola",
    ])


def expected_server_files():
    return {
        "usr/bin/brivola-server", SERVICE, DEFAULTS,
        "usr/share/man/man8/brivola-server.8.gz",
        "usr/share/doc/brivola-server/copyright", "usr/share/doc/brivola-server/changelog.gz",
        "usr/share/lintian/overrides/brivola-server",
    }


def check_file_list(deb, expected, unpacked):
    found = set(files_below(unpacked))
    # The screenshots are named by the build; validate() matches them with the metadata.
    found -= {f for f in found if re.fullmatch(r"usr/share/brivola/screenshots/\w+\.png", f)}
    if found != expected:
        raise Failure(f"{os.path.basename(deb)}: missing {sorted(expected - found)}, "
                      f"unexpected {sorted(found - expected)}")


def check_executable(path):
    """Stripped (no symbol table), no RPATH or RUNPATH."""
    sections = run(["readelf", "-S", "-W", path])
    dynamic = run(["readelf", "-d", path])
    if ".symtab" in sections or "RPATH" in dynamic or "RUNPATH" in dynamic:
        raise Failure(f"{path} is not stripped or carries a run path")


def control_fields(deb):
    fields = {}
    for line in run(["dpkg-deb", "-f", deb]).splitlines():
        if line and not line.startswith(" ") and ":" in line:
            key, value = line.split(":", 1)
            fields[key] = value.strip()
    return fields


def build_packages(cpack, build, version, work):
    out = os.path.join(work, "packages")
    run([cpack, "--config", os.path.join(build, "CPackConfig.cmake"), "-G", "DEB", "-B", out])
    arch = run(["dpkg", "--print-architecture"]).strip()
    debs = {}
    for package in ("brivola", "brivola-server"):
        deb = os.path.join(out, f"{package}_{version}_{arch}.deb")
        if not os.path.isfile(deb):
            raise Failure(f"cpack made no {os.path.basename(deb)}: {os.listdir(out)}")
        fields = control_fields(deb)
        print(f"{os.path.basename(deb)}: {os.path.getsize(deb)} bytes, installed "
              f"{fields.get('Installed-Size')} KiB, section {fields.get('Section')}\n"
              f"  Depends: {fields.get('Depends')}")
        if fields.get("Package") != package or fields.get("Version") != version:
            raise Failure(f"{deb}: control fields {fields}")
        debs[package] = (deb, fields)
    game_depends = debs["brivola"][1].get("Depends", "")
    server_depends = debs["brivola-server"][1].get("Depends", "")
    # The libraries' packages come from dpkg-shlibdeps.
    if "libc6" not in game_depends or "libqt6widgets6" not in game_depends:
        raise Failure(f"the game's dependencies miss its libraries: {game_depends}")
    if "libc6" not in server_depends or "adduser" not in server_depends:
        raise Failure(f"the server's dependencies: {server_depends}")
    return debs


def run_lintian(debs):
    if not shutil.which("lintian"):
        raise Failure("lintian is not installed (scripts/setup.sh installs it)")
    # Information tags are shown too, for the record; errors and warnings fail.
    done = subprocess.run(["lintian", "--info", "--fail-on", "error,warning", *debs],
                          capture_output=True, text=True)
    tags = [line for line in done.stdout.splitlines() if re.match(r"[EWIPX]: ", line)]
    print("lintian:", "no tags" if not tags else "\n  " + "\n  ".join(tags))
    if done.returncode != 0:
        raise Failure(f"lintian failed ({done.returncode}):\n{done.stdout}{done.stderr}")


def server_options(root):
    """The options the service passes, as /etc/default/brivola-server sets them."""
    text = run(["sh", "-c", '. "$1" && printf %s "$BRIVOLA_SERVER_OPTIONS"', "sh",
                os.path.join(root, DEFAULTS)])
    return shlex.split(text)


def check_unit(root, control):
    unit = {}
    with open(os.path.join(root, SERVICE)) as text:
        for line in text:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                unit[key] = value
    wrong = {k: unit.get(k) for k, v in SANDBOX.items() if unit.get(k) != v}
    if wrong:
        raise Failure(f"the unit's settings differ: {wrong}")
    options = server_options(root)
    connections = int(options[options.index("--max-connections") + 1])
    if int(unit.get("LimitNOFILE", "0")) <= connections:
        raise Failure(f"LimitNOFILE={unit.get('LimitNOFILE')} for {connections} connections")
    with open(os.path.join(control, "conffiles")) as conffiles:
        if conffiles.read().split() != ["/" + DEFAULTS]:
            raise Failure("the options file is not the package's one conffile")
    with open(os.path.join(control, "postinst")) as postinst:
        if "adduser --system" not in postinst.read():
            raise Failure("postinst does not create the system user")
    for script in ("postinst", "prerm", "postrm"):
        if not os.access(os.path.join(control, script), os.X_OK):
            raise Failure(f"{script} is not executable")


def run_script(control, work, arguments, user_exists, was_enabled):
    """Runs a maintainer script with the commands it calls replaced by stubs
    that log their arguments; the lines logged. `getent` finds the system user
    when it exists, `deb-systemd-helper was-enabled` answers `was_enabled`."""
    stubs = os.path.join(work, "stubs")
    log = os.path.join(work, "stubs.log")
    os.makedirs(stubs, exist_ok=True)
    for command in ("adduser", "deb-systemd-helper", "deb-systemd-invoke", "systemctl",
                    "getent"):
        answer = {"getent": 0 if user_exists else 2,
                  "deb-systemd-helper": 0 if was_enabled else 1}.get(command, 0)
        with open(os.path.join(stubs, command), "w") as stub:
            stub.write(f'#!/bin/sh\necho "{command} $*" >>"{log}"\n'
                       f'case "$*" in *was-enabled*|*passwd*) exit {answer};; esac\n')
        os.chmod(os.path.join(stubs, command), 0o755)
    if os.path.exists(log):
        os.remove(log)
    env = dict(os.environ, PATH=stubs + os.pathsep + "/usr/bin:/bin")
    run(["sh", os.path.join(control, arguments[0]), *arguments[1:]], env=env)
    if not os.path.exists(log):
        return []
    with open(log) as lines:
        return [line.strip() for line in lines]


def check_maintainer_scripts(control, work):
    """What the scripts do on a first installation, an upgrade, a removal and a
    purge; the system user is created once and kept."""
    service = "brivola-server.service"
    # script and arguments, user exists, unit was enabled, calls wanted, calls not wanted
    cases = [
        (["postinst", "configure"], False, True,
         ["adduser --system --group --home /nonexistent --no-create-home --gecos Brivola game "
          "server --quiet brivola-server", f"deb-systemd-helper enable {service}"], []),
        # An upgrade where the operator had disabled the service keeps it disabled.
        (["postinst", "configure", "1.1"], True, False,
         [f"deb-systemd-helper update-state {service}"],
         ["adduser", f"deb-systemd-helper enable {service}"]),
        (["prerm", "remove"], True, True, [], ["adduser", "deb-systemd-helper"]),
        (["postrm", "remove"], True, True, [f"deb-systemd-helper mask {service}"], ["adduser"]),
        (["postrm", "purge"], True, True, [f"deb-systemd-helper purge {service}"], ["deluser"]),
    ]
    for arguments, user_exists, was_enabled, wanted, unwanted in cases:
        calls = run_script(control, work, arguments, user_exists, was_enabled)
        missing = [w for w in wanted if w not in calls]
        extra = [c for c in calls if any(c.startswith(u) for u in unwanted)]
        if missing or extra:
            raise Failure(f"{' '.join(arguments)}: calls {calls}, missing {missing}, "
                          f"unwanted {extra}")
    print("maintainer scripts: user created once, unit enabled, masked on removal, purged")


def verify_unit(root, work):
    """systemd-analyze verify against the unpacked root; it needs the system's
    own units there (the targets the service is ordered after and wanted by)."""
    if not shutil.which("systemd-analyze"):
        print("systemd-analyze verify: not run, the command does not exist here")
        return
    if os.path.exists("/lib/systemd/system/brivola-server.service"):
        raise Failure("this machine has a brivola-server unit of its own; verify would mix them")
    shutil.copytree("/lib/systemd/system", os.path.join(root, "lib/systemd/system"),
                    symlinks=True, dirs_exist_ok=True)
    # The unit's Documentation= is looked up with man, among the package's pages.
    env = dict(os.environ, MANPATH=os.path.join(root, "usr/share/man"))
    done = subprocess.run(["systemd-analyze", "verify", f"--root={root}", "/" + SERVICE],
                          capture_output=True, text=True, env=env, cwd=work)
    said = (done.stdout + done.stderr).strip()
    print("systemd-analyze verify ->", done.returncode, said)
    if done.returncode != 0 or said:
        raise Failure("systemd-analyze verify found faults in the unit")


def serve_and_play(root, work):
    """The unpacked server with the package's own options, its ports set free;
    its rendezvous page; a hand by the unpacked bot found through PATH."""
    options = server_options(root)
    for flag in ("--port", "--web-port"):
        options[options.index(flag) + 1] = "0"
    server = e2e.Program("brivola-server", [os.path.join(root, "usr/bin/brivola-server"),
                                            *options])
    bot = None
    try:
        ports = re.search(r"game port (\d+), web port (\d+)",
                          server.wait_line(lambda l: "web port" in l, "its ports"))
        server.game_port, server.web_port = int(ports.group(1)), int(ports.group(2))
        e2e.check_rendezvous(server)
        print("the rendezvous page of the unpacked server names its game port")
        os.environ["PATH"] = os.path.join(root, "usr/games") + os.pathsep + os.environ["PATH"]
        bot = e2e.Bot("brivola-bot", work, server.web_port, 50, "packaged", "--invite",
                      "1=PlayerIA", "--invite", "2=PlayerIA", "--invite", "3=PlayerIA",
                      "--hands", "1")
        if bot.finish() != 0 or len(bot.hands()) != 1:
            raise Failure(f"the unpacked bot did not play its hand: {bot.lines[-5:]}")
        print("the unpacked bot, started through PATH, played a hand on the unpacked server")
    except e2e.Failure as failure:
        raise Failure(str(failure))
    finally:
        if bot:
            bot.stop()
        server.stop()


def check_packages(cpack, build, version, work):
    debs = build_packages(cpack, build, version, work)
    run_lintian([deb for deb, _ in debs.values()])
    roots = {}
    for package, expected in (("brivola", expected_game_files()),
                              ("brivola-server", expected_server_files())):
        deb = debs[package][0]
        root = os.path.join(work, "root-" + package)
        run(["dpkg-deb", "-x", deb, root])
        check_file_list(deb, expected, root)
        roots[package] = root
    for program in ("usr/games/brivola", "usr/games/brivola-bot"):
        check_executable(os.path.join(roots["brivola"], program))
    check_executable(os.path.join(roots["brivola-server"], "usr/bin/brivola-server"))
    validate(os.path.join(roots["brivola"], "usr"))

    # The two packages side by side in one root, as on a machine with both.
    root = os.path.join(work, "root")
    control = os.path.join(work, "control")
    for deb, _ in debs.values():
        run(["dpkg-deb", "-x", deb, root])
    run(["dpkg-deb", "-e", debs["brivola-server"][0], control])
    check_unit(root, control)
    check_maintainer_scripts(control, work)
    verify_unit(root, work)
    serve_and_play(root, work)
    return root


def main():
    cpack, build, version = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    out = os.path.abspath(sys.argv[4])
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="brivola-package-")
    return check_and_play(work, out, lambda: check_packages(cpack, build, version, work),
                          "usr/games/brivola")


if __name__ == "__main__":
    sys.exit(main())
