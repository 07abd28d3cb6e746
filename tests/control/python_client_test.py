"""An independent control client, written from docs/protocol.md alone, against a running server.

Usage: python_client_test.py CONTROL_TEST_SERVER
"""
import json
import os
import socket
import struct
import subprocess
import sys
import tempfile

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.asymmetric.x25519 import X25519PrivateKey, X25519PublicKey
from cryptography.hazmat.primitives.ciphers.aead import ChaCha20Poly1305
from cryptography.hazmat.primitives.kdf.hkdf import HKDF
from cryptography.hazmat.primitives import serialization

MAGIC = b"TD1\n"


class Client:
    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=60)
        private = X25519PrivateKey.generate()
        public = private.public_key().public_bytes(
            serialization.Encoding.Raw, serialization.PublicFormat.Raw)
        self.sock.sendall(MAGIC + public)
        hello = self.read(36)
        assert hello[:4] == MAGIC, hello
        secret = private.exchange(X25519PublicKey.from_public_bytes(hello[4:]))
        key = HKDF(algorithm=hashes.SHA256(), length=32, salt=b"tandrel-sync1",
                   info=b"td1-key").derive(secret)
        self.aead = ChaCha20Poly1305(key)

    def read(self, n):
        # Filled in place: appending chunk by chunk copies a large listing over and over.
        data = bytearray(n)
        view = memoryview(data)
        got = 0
        while got < n:
            count = self.sock.recv_into(view[got:], n - got)
            if not count:
                raise EOFError("closed")
            got += count
        return bytes(data)

    def send(self, message):
        nonce = os.urandom(12)
        box = nonce + self.aead.encrypt(nonce, b"\x01" + json.dumps(message).encode(), None)
        self.sock.sendall(struct.pack(">I", len(box)) + box)

    def receive(self):
        (n,) = struct.unpack(">I", self.read(4))
        box = self.read(n)
        plain = self.aead.decrypt(box[:12], box[12:], None)
        assert plain[0] == 1, plain
        return json.loads(plain[1:].decode())

    def closed(self):
        try:
            return self.sock.recv(1) == b""
        except ConnectionResetError:
            return True


def main():
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "Share")
        os.makedirs(os.path.join(folder, "a"))
        for name, content in (("b.txt", b"bb"), ("A.txt", b"a"), ("a/c.txt", b"ccc"),
                              (".hidden", b"h")):
            with open(os.path.join(folder, name), "wb") as f:
                f.write(content)
        server = subprocess.Popen([sys.argv[1], folder, os.path.join(tmp, "settings.json")],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            words = server.stdout.readline().split()
            port, pin = int(words[1]), words[3]

            c = Client(port)
            c.send({"t": "list"})
            assert c.receive() == {"t": "authFail", "reason": "Authenticate first."}
            assert c.closed()

            c = Client(port)
            c.send({"t": "pair", "pin": pin, "clientId": "py-1", "clientName": "Py",
                    "clientKind": "iphone", "unknownMember": None})
            ok = c.receive()
            assert ok["t"] == "pairOk" and ok["serverName"] == "Test Mac", ok
            assert set(ok) == {"t", "token", "serverId", "serverName"}, ok
            token = ok["token"]
            c.send({"t": "list"})
            listing = c.receive()
            assert listing == {"t": "listOk", "revision": 42, "files": [
                {"path": "A.txt", "name": "A.txt", "size": 1,
                 "mtime": listing["files"][0]["mtime"]},
                {"path": "a/c.txt", "name": "c.txt", "size": 3,
                 "mtime": listing["files"][1]["mtime"]},
                {"path": "b.txt", "name": "b.txt", "size": 2,
                 "mtime": listing["files"][2]["mtime"]},
            ]}, listing
            assert all(isinstance(f["mtime"], int) for f in listing["files"])

            c = Client(port)
            c.send({"t": "auth", "clientId": "py-1", "token": token})
            assert c.receive() == {"t": "authOk"}
            c.send({"t": "listOk"})
            assert c.receive() == {"t": "error", "reason": "Unsupported message"}
            assert c.closed()

            c = Client(port)
            c.send({"t": "auth", "clientId": "py-1", "token": "wrong"})
            assert c.receive() == {"t": "authFail", "reason": "Not paired."}

            c = Client(port)
            c.send({"t": "unpair", "clientId": "py-1", "token": token})
            assert c.receive() == {"t": "unpairOk"}
            assert c.closed()
            print("python client: all checks passed")
        finally:
            server.stdin.close()
            server.wait(timeout=30)


if __name__ == "__main__":
    main()
