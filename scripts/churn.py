#!/usr/bin/env python3
"""Sign-ins that change the lobby list, at a steady rate, against a running
brivola-server; prints the server's processor time over the run.

Each second RATE users register under a name that sorts before the load
tool's users (so it enters the list), stay one second and leave.
Usage: python3 scripts/churn.py GAME_PORT SERVER_PID SECONDS [RATE]
"""
import os
import socket
import sys
import time


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    port, pid, seconds = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    rate = float(sys.argv[4]) if len(sys.argv) > 4 else 20
    began = time.monotonic()
    cpu_before = cpu_seconds(pid)
    staying = []
    count = 0
    while time.monotonic() - began < seconds:
        now = time.monotonic()
        s = socket.create_connection(("127.0.0.1", port))
        s.sendall(f"NAME\r\nC{count:06d}\r\n".encode())
        count += 1
        staying.append((now + 1, s))
        while staying and staying[0][0] <= now:
            staying.pop(0)[1].close()
        time.sleep(max(0.0, began + count / rate - time.monotonic()))
    for _, s in staying:
        s.close()
    elapsed = time.monotonic() - began
    used = cpu_seconds(pid) - cpu_before
    print(f"churn: {count} sign-ins in {elapsed:.1f} s; server processor time "
          f"{used:.2f} s ({100 * used / elapsed:.1f}% of a core)")


if __name__ == "__main__":
    main()
