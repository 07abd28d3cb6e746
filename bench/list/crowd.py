"""Crowd benchmark: SESSIONS sessions of one device on a control_test_server send `list`
together over FILES files; prints the server's resident memory when idle, its
peak while answering and its resident memory once every answer has been read.

Usage: /usr/bin/python3 bench/list/crowd.py BUILD_DIR [FILES [SESSIONS]]
(needs BUILD_DIR/tests/control_test_server; defaults: 20,000 files, 32 sessions). The server runs
with this script's environment, so GLIBC_TUNABLES or LD_PRELOAD reach it.
"""
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "control"))
from python_client_test import Client  # noqa: E402


def build_tree(root, files):
    per_folder = 100
    for f in range(files):
        folder = os.path.join(root, f"dir{f // per_folder:04d}")
        if f % per_folder == 0:
            os.makedirs(folder)
        open(os.path.join(folder, f"file{f % per_folder:03d}-{'x' * 40}.dat"), "wb").close()


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def main():
    server_binary = os.path.join(sys.argv[1], "tests", "control_test_server")
    files = int(sys.argv[2]) if len(sys.argv) > 2 else 20_000
    sessions = int(sys.argv[3]) if len(sys.argv) > 3 else 32
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "Share")
        build_tree(root, files)
        server = subprocess.Popen([server_binary, root, os.path.join(tmp, "settings.json")],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        try:
            words = server.stdout.readline().split()
            port, pin = int(words[1]), words[3]
            pairing = Client(port)
            pairing.send({"t": "pair", "pin": pin, "clientId": "bench"})
            token = pairing.receive()["token"]
            clients = [pairing]
            for _ in range(sessions - 1):
                client = Client(port)
                client.send({"t": "auth", "clientId": "bench", "token": token})
                assert client.receive()["t"] == "authOk"
                clients.append(client)
            idle = status_kib(server.pid, "VmRSS")
            with open(f"/proc/{server.pid}/clear_refs", "w") as clear:
                clear.write("5")
            for client in clients:
                client.send({"t": "list"})

            def answer(client):
                assert len(client.receive()["files"]) == files

            readers = [threading.Thread(target=answer, args=(c,)) for c in clients]
            for reader in readers:
                reader.start()
            for reader in readers:
                reader.join()
            peak = status_kib(server.pid, "VmHWM")
            time.sleep(1)
            after = status_kib(server.pid, "VmRSS")
        finally:
            server.stdin.close()
            server.wait(timeout=60)
    print(f"{sessions} sessions x {files} files: idle {idle / 1024:.1f} MiB, "
          f"peak {peak / 1024:.1f} MiB (+{(peak - idle) / 1024:.1f}), "
          f"after {after / 1024:.1f} MiB (+{(after - idle) / 1024:.1f})")


if __name__ == "__main__":
    main()
