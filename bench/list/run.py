"""List benchmark: 100,000 files in 1,000 folders, a connected client's `list` to its decoded
`listOk`, against `find DIR -type f -printf '%P\\t%s\\t%T@\\n' | LC_ALL=C sort` on the same tree.

Usage: /usr/bin/python3 bench/list/run.py BUILD_DIR   (needs BUILD_DIR/tests/control_test_server)
Prints both times, their ratio (goal: 1.5 or less) and the server's peak resident memory.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "control"))
from python_client_test import Client  # noqa: E402

FOLDERS, PER_FOLDER, RUNS = 1000, 100, 3


def build_tree(root):
    for d in range(FOLDERS):
        folder = os.path.join(root, f"dir{d:04d}")
        os.makedirs(folder)
        for f in range(PER_FOLDER):
            with open(os.path.join(folder, f"file{f:03d}.dat"), "wb") as out:
                out.write(b"x" * (f % 7))


def best(action):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        action()
        times.append(time.perf_counter() - start)
    return min(times)


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def main():
    server_binary = os.path.join(sys.argv[1], "tests", "control_test_server")
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "Share")
        build_tree(root)
        server = subprocess.Popen([server_binary, root, os.path.join(tmp, "settings.json")],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        try:
            words = server.stdout.readline().split()
            port, pin = int(words[1]), words[3]
            client = Client(port)
            client.send({"t": "pair", "pin": pin, "clientId": "bench"})
            assert client.receive()["t"] == "pairOk"

            def listing():
                client.send({"t": "list"})
                reply = client.receive()
                assert len(reply["files"]) == FOLDERS * PER_FOLDER

            def pipeline():
                subprocess.run(f"find {root} -type f -printf '%P\\t%s\\t%T@\\n' | LC_ALL=C sort",
                               shell=True, check=True, stdout=subprocess.DEVNULL)

            listing()  # warm the caches for both
            pipeline()
            list_time = best(listing)
            find_time = best(pipeline)
            rss = peak_rss_kib(server.pid)
        finally:
            server.stdin.close()
            server.wait(timeout=60)
    print(f"list: {list_time * 1000:.0f} ms  find|sort: {find_time * 1000:.0f} ms  "
          f"ratio: {list_time / find_time:.2f}  server peak RSS: {rss / 1024:.1f} MiB")


if __name__ == "__main__":
    main()
