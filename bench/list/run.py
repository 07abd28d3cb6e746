"""List benchmark: a connected client's `list`, from the request to the last byte of the reply
(decrypting and parsing it are the client's and left out), against
`find DIR -type f -printf '%P\\t%s\\t%T@\\n' | LC_ALL=C sort` on the same tree. The two take
turns (A, B, B, A, ...); the figure is the median of the per-pair ratios, with min and max.
The server's resident memory is read from /proc: idle before, peak while listing, and after.

Usage: /usr/bin/python3 bench/list/run.py BUILD_DIR [--files N] [--pairs P] [--refusal]
  (needs BUILD_DIR/tests/control_test_server)
  default:        100,000 files in 1,000 folders; goal: ratio 1.0 or less, peak 24 MiB or less
  --files 1000000 1,000,000 files in 1,000 folders, of names short enough for one reply
  --refusal       800,000 files in 1,000 folders, of names long enough that the listing does not
                  fit in one reply: time to the refusal, against find|sort as well
"""
import argparse
import json
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "control"))
from python_client_test import Client  # noqa: E402

FOLDERS = 1000


def file_name(index, refusal):
    # The refusal's names take about 160 bytes of JSON an entry: 800,000 of them pass 64 MiB.
    # The others take about 65 to 80 bytes: 1,000,000 of them stay below.
    if refusal:
        return f"file{index:04d}-{'x' * 40}.dat"
    return f"f{index:04d}"


def build_tree(root, files, refusal):
    per_folder = files // FOLDERS
    for d in range(FOLDERS):
        folder = os.path.join(root, f"d{d:03d}" if not refusal else f"dir{d:04d}")
        os.makedirs(folder)
        fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
        try:
            for f in range(per_folder):
                os.close(os.open(file_name(f, refusal), os.O_WRONLY | os.O_CREAT, 0o644,
                                 dir_fd=fd))
        finally:
            os.close(fd)


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def reset_peak(pid):
    with open(f"/proc/{pid}/clear_refs", "w") as clear:
        clear.write("5")


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--files", type=int, default=100_000)
    parser.add_argument("--pairs", type=int, default=7)
    parser.add_argument("--refusal", action="store_true")
    args = parser.parse_args()
    files = 800_000 if args.refusal else args.files

    server_binary = os.path.join(args.build, "tests", "control_test_server")
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "Share")
        started = time.perf_counter()
        build_tree(root, files, args.refusal)
        print(f"tree of {files} files made in {time.perf_counter() - started:.0f} s",
              file=sys.stderr)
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
                """Seconds from the request to the reply's last byte; the reply, decoded."""
                start = time.perf_counter()
                client.send({"t": "list"})
                (n,) = struct.unpack(">I", client.read(4))
                box = client.read(n)
                elapsed = time.perf_counter() - start
                plain = client.aead.decrypt(box[:12], box[12:], None)
                return elapsed, json.loads(plain[1:].decode())

            def pipeline():
                start = time.perf_counter()
                subprocess.run(f"find {root} -type f -printf '%P\\t%s\\t%T@\\n' | LC_ALL=C sort",
                               shell=True, check=True, stdout=subprocess.DEVNULL)
                return time.perf_counter() - start

            def checked(reply):
                if args.refusal:
                    assert reply["t"] == "error", reply["t"]
                    assert reply["reason"] == ("The shared folder holds too many files to list "
                                               f"({files}). Share a smaller folder."), reply
                else:
                    assert reply["t"] == "listOk", reply.get("reason")
                    assert len(reply["files"]) == files

            pipeline()  # warm the caches for both
            time.sleep(0.5)
            idle = status_kib(server.pid, "VmRSS")
            reset_peak(server.pid)
            first, reply = listing()
            checked(reply)
            del reply
            peak = status_kib(server.pid, "VmHWM")
            time.sleep(1)
            after = status_kib(server.pid, "VmRSS")

            ratios, list_times, find_times = [], [], []
            for i in range(args.pairs):
                if i % 2 == 0:
                    a, reply = listing()
                    b = pipeline()
                else:
                    b = pipeline()
                    a, reply = listing()
                checked(reply)
                del reply
                list_times.append(a)
                find_times.append(b)
                ratios.append(a / b)
        finally:
            server.stdin.close()
            server.wait(timeout=60)

    what = "refusal" if args.refusal else "list"
    print(f"{files} files in {FOLDERS} folders, {args.pairs} pairs")
    print(f"{what}: median {statistics.median(list_times) * 1000:.0f} ms  "
          f"find|sort: median {statistics.median(find_times) * 1000:.0f} ms  "
          f"ratio {what}/find|sort: median {statistics.median(ratios):.2f} "
          f"(min {min(ratios):.2f}, max {max(ratios):.2f})")
    print(f"server RSS: idle {mib(idle)}, peak {mib(peak)} (+{mib(peak - idle)}), "
          f"1 s after {mib(after)} (+{mib(after - idle)}); first {what} {first * 1000:.0f} ms")


if __name__ == "__main__":
    main()
