"""What the server's load and attack tools share: starting a server, plain requests from a
loopback address of one's choice, signing up and posting a challenge as the game does, and
reading the server's memory from /proc.

Every tool talks only to a server it starts itself on 127.0.0.1 (the whole of 127/8 is
loopback on Linux, so a client socket bound to 127.0.0.N comes from another address), and
stops by itself after a bounded time.
"""
import os
import random
import resource
import shutil
import socket
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DEFAULT_BINARY = os.path.join(ROOT, "build", "release", "veltrane-server")
SCRIPTS = "/veltrane/server/"
NAME_FIELD = 32


def add_server_arguments(parser):
    parser.add_argument("--binary", default=DEFAULT_BINARY,
                        help="the veltrane-server to start (default: this tree's release build)")
    parser.add_argument("--server-arg", action="append", default=[],
                        help="one more argument for the server (repeatable)")


def raise_open_files():
    """Takes every descriptor the system allows this process; returns the new soft limit."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if soft < hard:
        resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    return resource.getrlimit(resource.RLIMIT_NOFILE)[0]


class Server:
    """The real server on a free port with a fresh data folder, stopped by SIGTERM on exit."""

    def __init__(self, binary, extra=()):
        self.folder = tempfile.mkdtemp(prefix="vlt-tool-")
        arguments = [binary, "--port", "0", "--data", os.path.join(self.folder, "data")]
        arguments += list(extra)
        self.process = subprocess.Popen(arguments, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline().strip()
        if not line.isdigit():
            self.stop()
            raise RuntimeError("the server did not start: " + repr(line))
        self.port = int(line)
        self.pid = self.process.pid

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def status_value(self, key):
        """A line of /proc/PID/status in kB (VmHWM, VmRSS, Threads...), or -1."""
        try:
            with open("/proc/%d/status" % self.pid) as status:
                for line in status:
                    if line.startswith(key + ":"):
                        return int(line.split()[1])
        except OSError:
            pass
        return -1


def connect(port, source=None, receive_buffer=None, timeout=None):
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if receive_buffer:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    if source:
        sock.bind((source, 0))
    sock.settimeout(timeout)
    sock.connect(("127.0.0.1", port))
    return sock


def read_answer(sock, timeout):
    """Reads one answer: (status, body bytes); status 0 when none came, -1 on a reset."""
    sock.settimeout(timeout)
    data = b""
    body = b""
    try:
        while b"\r\n\r\n" not in data:
            piece = sock.recv(65536)
            if not piece:
                break
            data += piece
        head, _, body = data.partition(b"\r\n\r\n")
        length = None
        for line in head.split(b"\r\n")[1:]:
            key, _, value = line.partition(b":")
            if key.strip().lower() == b"content-length":
                length = int(value.strip())
        while length is not None and len(body) < length:
            piece = sock.recv(65536)
            if not piece:
                break
            body += piece
    except ConnectionResetError:
        return (-1 if not data else status_of(data)), b""
    except (socket.timeout, OSError):
        pass
    return status_of(data), body


def status_of(data):
    parts = data.split(b" ", 2)
    if len(parts) >= 2 and parts[0].startswith(b"HTTP/") and parts[1].isdigit():
        return int(parts[1])
    return 0


def post_head(target, length, extra=""):
    """The head of an upload as the game sends it; the Content-Length line is left out when
    length is None, and extra (whole header lines) comes after it."""
    head = ("POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
            "Connection: close\r\n" % target)
    if length is not None:
        head += "Content-Length: %d\r\n" % length
    return (head + extra + "\r\n").encode()


def request(port, target, source=None, timeout=30, body=None):
    """One request on a fresh connection: (status, body)."""
    sock = connect(port, source, timeout=timeout)
    try:
        if body is None:
            head = "GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n" % target
            sock.sendall(head.encode())
        else:
            sock.sendall(post_head(target, len(body)) + body)
        return read_answer(sock, timeout)
    except ConnectionResetError:
        return -1, b""
    except OSError:
        return 0, b""
    finally:
        sock.close()


def response_value(body):
    for line in body.decode("latin-1").splitlines():
        if line.startswith("response,"):
            return line[len("response,"):].strip()
    return None


class Player:
    """A player as the game is one: an account id, a name, one address."""

    def __init__(self, port, source, name=None):
        self.port = port
        self.source = source
        self.account = "%032x" % random.getrandbits(128)
        self.name = name or "p" + self.account[:10]

    def sign_up(self):
        status, body = request(self.port, SCRIPTS + "setusername.php?&id=%s&username=%s"
                               % (self.account, self.name), self.source)
        return status == 200 and response_value(body) == "true"

    def new_challenge_id(self):
        status, body = request(self.port, SCRIPTS + "addchal136.php?&sen=%s&use=%s&rec=all"
                               "&tau=load&map=skirmish_convoy&race=Terran&parent="
                               % (self.account, self.name), self.source)
        value = response_value(body) if status == 200 else None
        return value if value and value.isdigit() else None

    def upload_body(self, challenge_id, size):
        name = challenge_id.encode().ljust(NAME_FIELD, b"\0")
        return name + bytes(random.getrandbits(8) for _ in range(64)) * (size // 64) + \
            b"f" * (size % 64)

    def post(self, challenge_id, size, timeout=30):
        """Posts a fleet file of the given size for the id: (status, answer body)."""
        return request(self.port, SCRIPTS + "postchallenge.php", self.source, timeout,
                       self.upload_body(challenge_id, size))


def percentile(values, fraction):
    if not values:
        return 0.0
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def median(values):
    return percentile(values, 0.5)


def load_average():
    return os.getloadavg()[0]

