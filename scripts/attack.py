#!/usr/bin/env python3
"""Measures brivola-server under the cheap attacks its bounds are for.

Starts the server on free loopback ports and, one attack after another,
prints its resident memory (RSS) while the attack holds and a few seconds
after it ended, against the idle figure:
  post      eight 1 GiB POSTs to the web port at once;
  slowweb   1,000 web callers sending one header byte, 3,000 idle ones, and
            how long a new caller waits for the address page;
  frames    4,000 game connections that each begin a 64 KiB message;
  flood     a client sending only messages the server drops, reconnecting
            whenever it is closed, for 10 s: log bytes written.
Usage: python3 scripts/attack.py [build/release]
"""
import os
import re
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def connect(port):
    s = socket.create_connection(("127.0.0.1", port))
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return s


def frame(name, sender, target, data=b""):
    return b"".join(f.encode() + b"\r\n" for f in (name, sender, target)) + \
        struct.pack("<I", len(data)) + data


def address_page_ms(web):
    began = time.monotonic()
    s = connect(web)
    s.sendall(b"GET /brivolaserver/?req=GET_ADDR HTTP/1.1\r\nHost: x\r\n\r\n")
    s.settimeout(30)
    got = b""
    while b"BRIVOLA_SERVER" not in got:
        chunk = s.recv(4096)
        if not chunk:
            break
        got += chunk
    s.close()
    return (time.monotonic() - began) * 1000


def post_attack(web):
    def post():
        try:
            s = connect(web)
            s.sendall(b"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n")
            chunk = b"b" * (1 << 20)
            for _ in range(1024):
                s.sendall(chunk)
        except OSError:
            pass
    threads = [threading.Thread(target=post) for _ in range(8)]
    for t in threads:
        t.start()
    return threads, []


def slow_web(web):
    held = []
    for i in range(4000):
        s = connect(web)
        if i < 1000:
            s.sendall(b"G")
        held.append(s)
    return [], held


def partial_frames(game):
    held = []
    for i in range(4000):
        s = connect(game)
        name = f"m{i}"
        s.sendall(f"NAME\r\n{name}\r\n".encode())
        held.append((s, name))
    for s, _ in held:
        s.recv(64)
    for s, name in held:
        s.sendall(frame("INFO", name, name)[:-4] + struct.pack("<I", 65536) + b"d" * 100)
    return [], [s for s, _ in held]


def flood(game, seconds=10):
    end = time.monotonic() + seconds
    sent = 0
    burst = frame("X\x1b[31m", "F", "F") * 200
    while time.monotonic() < end:
        try:
            s = connect(game)
            s.sendall(b"NAME\r\nF\r\n")
            s.recv(64)
            while time.monotonic() < end:
                s.sendall(burst)
                sent += len(burst)
        except OSError:
            pass
    return sent


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    log = tempfile.NamedTemporaryFile(delete=False, suffix=".log")
    server = subprocess.Popen(
        [os.path.join(build, "server", "brivola-server"), "--port", "0", "--web-port", "0",
         "--listen", "127.0.0.1", "--max-unregistered-per-address", "10000",
         "--max-registered-per-address", "10000"], stdout=log, stderr=subprocess.STDOUT)
    try:
        for _ in range(100):
            text = open(log.name).read()
            found = re.search(r"game port (\d+), web port (\d+)", text)
            if found:
                break
            time.sleep(0.1)
        game, web = int(found.group(1)), int(found.group(2))
        time.sleep(1)
        idle = rss_kib(server.pid)
        print(f"idle RSS {idle} KiB; address page {address_page_ms(web):.1f} ms")
        for name, attack in (("post", lambda: post_attack(web)),
                             ("slowweb", lambda: slow_web(web)),
                             ("frames", lambda: partial_frames(game))):
            threads, held = attack()
            time.sleep(2)
            during = rss_kib(server.pid)
            page = address_page_ms(web)
            for s in held:
                s.close()
            for t in threads:
                t.join()
            time.sleep(5)
            after = rss_kib(server.pid)
            print(f"{name}: RSS during {during} KiB (+{during - idle}), after {after} KiB "
                  f"(+{after - idle}); address page during the attack {page:.1f} ms")
        before = os.path.getsize(log.name)
        sent = flood(game)
        time.sleep(0.5)
        written = os.path.getsize(log.name) - before
        print(f"flood: {sent} bytes sent in 10 s, {written} log bytes written "
              f"({written / max(sent, 1):.6f} per byte); RSS {rss_kib(server.pid)} KiB")
    finally:
        server.terminate()
        server.wait()
        os.unlink(log.name)


if __name__ == "__main__":
    main()
