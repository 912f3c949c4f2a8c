#!/usr/bin/env python3
"""Whole online games across three game server nodes joined through Redis.

Starts redis-server and three brivola-server nodes (n1, n2, n3) on free
loopback ports; each bot finds its node through that node's web page (the
nodes name themselves there, --entry self, so each bot's node is chosen). Then:
  - a table whose four seats sit on three nodes: the owner invites by name
    once the others are listed (one lobby), every program agrees on every
    hand (the checks of scripts/e2e.py), and the histories verify;
  - a name registered on one node is refused on another;
  - a node killed in the middle of a hand: its guest's seat at a table
    elsewhere is taken by that owner's computer and the table plays on, as do
    a table across the two other nodes and a table on one node;
  - Redis restarted in the middle of a game: the tables within one node
    finish; a table across nodes ends for the guest, who is back in the
    lobby, and plays on for the owner with the computer in the guest's seat;
    once the nodes are back a new table across nodes plays a whole hand.

usage: cluster_e2e.py BUILD_DIR [--speed F]
"""

import argparse
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
from e2e import Bot, Failure, Program, check, check_agreement, check_clean  # noqa: E402



def check_taken_over(bot, leaver):
    """The bot was told once that the computer plays for the leaver, and nothing went wrong."""
    told = bot.events_of("notice")
    check(told == [e2e.taken_over_text(leaver)], f"{bot.name} was told {told}")
    check(not bot.events_of("warning"), f"{bot.name} was warned: {bot.events_of('warning')}")

def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Redis(Program):
    def __init__(self, port, work):
        super().__init__("redis-server", ["redis-server", "--port", str(port), "--bind",
                                          "127.0.0.1", "--save", "", "--appendonly", "no",
                                          "--dir", work])
        self.wait_line(lambda l: "Ready to accept connections" in l, "readiness")


class Node(Program):
    def __init__(self, binary, name, redis_port):
        super().__init__(name, [binary, "--port", "0", "--web-port", "0", "--public-host",
                                "127.0.0.1", "--listen", "127.0.0.1", "--redis",
                                f"127.0.0.1:{redis_port}", "--node-name", name, "--entry", "self",
                                "--max-unregistered-per-address", "1000",
                                "--max-registered-per-address", "1000"])
        found = re.search(r"game port (\d+), web port (\d+)",
                          self.wait_line(lambda l: "web port" in l, "its ports"))
        self.game_port, self.web_port = int(found.group(1)), int(found.group(2))
        self.wait_line(lambda l: "joined the cluster" in l, "joining the cluster")


def run(build, work, speed):
    redis_port = free_port()
    redis = Redis(redis_port, work)
    server = os.path.join(build, "server", "brivola-server")
    nodes = {name: Node(server, name, redis_port) for name in ("n1", "n2", "n3")}
    binary = [os.path.join(build, "tools", "bot", "brivola-bot")]
    started = []

    def bot(node, name, *options, folder=work):
        started.append(Bot(binary, folder, nodes[node].web_port, speed, name, *options))
        return started[-1]

    try:
        # One table, four seats on three nodes.
        hands = 2
        guests = [bot("n2", "bea", "--accept", "--hands", str(hands), "--hold-last"),
                  bot("n3", "carl", "--accept", "--hands", str(hands), "--hold-last"),
                  bot("n3", "dora", "--accept", "--hands", str(hands), "--hold-last")]
        owner = bot("n1", "ann", "--invite", "1=bea", "--invite", "2=carl", "--invite", "3=dora",
                    "--hands", str(hands), "--hold-last")
        table = [owner] + guests
        owner.wait_event("playing")
        # A name in use on n1 is refused on n2 (the program then takes
        # another name).
        twin_folder = os.path.join(work, "twin")
        os.makedirs(twin_folder)
        twin = bot("n2", "ann", "--accept", folder=twin_folder)
        nodes["n2"].wait_line(lambda l: "name ann not available" in l or "ann registered" in l,
                              "the twin's registration")
        check(not any("ann registered" in l for l in nodes["n2"].lines),
              "n2 let a second ann in")
        twin.stop()
        print("  the name ann, registered on n1, was refused on n2")
        for player in table:
            player.wait_hands(hands)
        for player in table:
            player.release()
        for player in table:
            check(player.finish() == 0, f"{player.name} did not end cleanly:\n  " +
                  "\n  ".join(player.lines[-5:]))
        check_agreement("table ann@n1/bea@n2/carl@n3/dora@n3", table, hands)
        check_clean(table)
        for player in table:
            e2e.verify_history(build, player, hands)
            e2e.check_exact(build, work, player)
        print("  the four histories verify (brivola-sim --verify) and every bot played the "
              "exact computer player's choice")

        # A node lost in the middle of a hand.
        victim = bot("n3", "kim", "--accept", "--hands", "3")
        across = bot("n2", "gus", "--accept", "--hands", "2", "--hold-last")
        jon = bot("n1", "jon", "--invite", "1=kim", "--invite", "2=PlayerIA", "--invite",
                  "3=PlayerIA", "--hands", "3")
        fay = bot("n1", "fay", "--invite", "1=PlayerIA", "--invite", "2=gus", "--invite",
                  "3=PlayerIA", "--hands", "2", "--hold-last")
        solo = bot("n2", "eva", "--invite", "1=PlayerIA", "--invite", "2=PlayerIA", "--invite",
                   "3=PlayerIA", "--hands", "2")
        victim.wait_event("playing")
        fay.wait_event("playing")
        nodes["n3"].process.send_signal(signal.SIGKILL)
        nodes["n3"].finish()
        # kim's seat is the owner's computer's from then on, and jon's table plays on.
        check(jon.finish() == 0, "jon did not play on with the computer in kim's seat:\n  " +
              "\n  ".join(jon.lines[-5:]))
        check_taken_over(jon, "kim")
        victim.stop()
        print("  node n3 killed during kim's hand: jon (n1) was told \"" +
              e2e.taken_over_text("kim") + "\" and played its hands on")
        for player in (fay, across):
            player.wait_hands(2)
        for player in (fay, across):
            player.release()
        for player in (fay, across, solo):
            check(player.finish() == 0, f"{player.name} did not end cleanly:\n  " +
                  "\n  ".join(player.lines[-5:]))
        check_agreement("table fay@n1/gus@n2 (after n3 was lost)", [fay, across], 2)
        check_agreement("table eva@n2 + 3 computer seats", [solo], 2)
        check_clean([fay, across, solo])

        # Redis restarted in the middle of the games.
        local1 = bot("n1", "max", "--invite", "1=PlayerIA", "--invite", "2=PlayerIA",
                     "--invite", "3=PlayerIA", "--hands", "3")
        oli = bot("n2", "oli", "--accept", "--hands", "3", "--hold-last")
        ned = bot("n2", "ned", "--invite", "1=PlayerIA", "--invite", "2=oli", "--invite",
                  "3=PlayerIA", "--hands", "3", "--hold-last")
        quin = bot("n2", "quin", "--accept", "--hands", "20")
        pia = bot("n1", "pia", "--invite", "1=PlayerIA", "--invite", "2=quin", "--invite",
                  "3=PlayerIA", "--hands", "20")
        for player in (local1, ned, pia):
            player.wait_event("playing")
        redis.process.send_signal(signal.SIGTERM)
        redis.finish()
        for node in ("n1", "n2"):
            nodes[node].wait_line(lambda l: "redis lost" in l, "the loss of redis")
        # Each node sees the other's user leave: quin's table ended and quin is back in the
        # lobby, while pia's table plays on with the computer in quin's seat.
        check(quin.finish() == 3, "quin's table did not end")
        ended = quin.events_of("table-ended")
        check(len(ended) == 1 and ended[0].startswith(e2e.ended_text("pia")),
              f"quin was told {ended}")
        pia.wait_event("notice")
        check_taken_over(pia, "quin")
        pia.stop()
        print("  redis stopped: quin (n2) was told pia's table ended; pia (n1) plays on with the "
              "computer in quin's seat")
        redis = Redis(redis_port, work)
        for node in ("n1", "n2"):
            nodes[node].wait_line(lambda l: "joined the cluster" in l, "joining again")
        rex = bot("n1", "rex", "--invite", "1=PlayerIA", "--invite", "2=sam", "--invite",
                  "3=PlayerIA", "--hands", "1", "--hold-last")
        sam = bot("n2", "sam", "--accept", "--hands", "1", "--hold-last")
        for player, count in ((oli, 3), (ned, 3), (rex, 1), (sam, 1)):
            player.wait_hands(count)
        for player in (oli, ned, rex, sam):
            player.release()
        for player in (local1, oli, ned, rex, sam):
            check(player.finish() == 0, f"{player.name} did not end cleanly:\n  " +
                  "\n  ".join(player.lines[-5:]))
        check_agreement("table max@n1 + 3 computer seats (through the restart)", [local1], 3)
        check_agreement("table ned@n2/oli@n2 (through the restart)", [ned, oli], 3)
        check_agreement("table rex@n1/sam@n2 (after the restart)", [rex, sam], 1)
        check_clean([local1, oli, ned, rex, sam])
        print("  redis restarted: the tables within one node finished, and a new table across "
              "n1 and n2 played after the nodes joined again")
        for name in ("n1", "n2"):
            check(nodes[name].process.poll() is None, f"node {name} ended")
    finally:
        for program in started:
            program.stop()
            program.save()
        for node in nodes.values():
            node.process.send_signal(signal.SIGTERM)
            try:
                node.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                node.stop()
        redis.stop()
        for name, node in nodes.items():
            with open(os.path.join(work, f"{name}.log"), "w") as out:
                out.write("\n".join(node.lines) + "\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--speed", type=float, default=25.0)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="brivola-cluster-")
    try:
        run(os.path.abspath(args.build), work, args.speed)
    except Failure as failure:
        print(f"cluster e2e: FAILED: {failure}\n  (programs' output kept in {work})")
        return 1
    print("cluster e2e: passed")
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
