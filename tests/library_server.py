#!/usr/bin/env python3
"""A stand-in for the maker's container library and update-check server.

The machines that build and test Tavendrel cannot reach the maker's server, so the library
window, the import and the update check are driven against this script instead. It speaks
their protocol exactly and nothing more: five form POST pages at the root, the update check's
GET and three tiny static pages. A developer points the program at it through "[WebServer]" in
Tavendrel.ini; the tests start it as a child process.

    python3 tests/library_server.py [--port N] [--data FILE] [--state FILE] [--log FILE]
        [--latest VERSION] [--beta VERSION] [--update-reply TEXT] [--fault NAME]

It listens on 127.0.0.1 only (port 0 picks a free port), prints "listening
http://127.0.0.1:PORT/" as its first line on stdout and serves until SIGTERM or SIGINT.

Faults, from --fault (every request) or from a POST to /_control (this server's own page, never
called by the program) with the form keys "fault" (a name below, empty to clear) and "times"
(how many requests it spoils, else until cleared); the same page also sets "update-reply",
"latest" and "beta". A fault spoils the replies of the five library pages and of the update
check; the static pages and /_control are never spoiled.

    stall      reads the request and never answers (until the client goes away)
    drip       the real reply, its body one byte a second
    close      the real reply cut off halfway, then the connection closed
    oversize   2 MiB of whole, valid list records
    status500  status 500
    garbage    4 KiB of seeded random bytes (the same bytes every time)
    eight      eight whole records
    short      one whole record, then one of twelve pieces
    message    "message:Server busy."
    error      "##%##Database error"
    empty-add  an empty reply

A stalled request changes nothing; drip and close carry out the request before they spoil its
reply; the others answer in place of the request, which changes nothing.

Every request becomes one JSON line in --log: time, method, path with its query, Content-Type,
the names of all other headers, the body (each byte one Latin-1 character, so nothing is lost),
the status answered, the fault that spoiled it and, for a refused request, the protocol error.
"""

import argparse
import datetime
import json
import os
import random
import re
import secrets
import select
import signal
import sys
import tempfile
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FORM_TYPE = "application/x-www-form-urlencoded"
TEXT_TYPE = "text/plain; charset=utf-8"
HTML_TYPE = "text/html; charset=utf-8"
MAX_BODY = 64 * 1024

# The keys of each library page, in the order the program sends them.
PAGE_KEYS = {
    "/listcontainers.php": ("version", "tags", "to"),
    "/voteupcontainer.php": ("version", "id"),
    "/votedowncontainer.php": ("version", "id"),
    "/deletecontainer.php": ("version", "name", "deleteString"),
    "/addcontainer.php": ("version", "isRSS", "isNOTE", "tags", "name", "URL", "des",
                          "backcolor", "forecolor", "note", "H", "W", "shortcuts"),
}
UPDATE_PAGE = "/tavendrelupdatepost.php"
CONTROL_PAGE = "/_control"

# A library container: the twelve reply fields in reply order, then what only the server keeps.
REPLY_FIELDS = ("id", "isRSS", "isNOTE", "name", "URL", "des", "backcolor", "forecolor", "note",
                "H", "W", "shortcuts")
TEXT_FIELDS = REPLY_FIELDS + ("tags", "date", "deleteString")

PAGE_SIZE = 7
SHORTCUT_FIELDS = 12
FAULTS = ("stall", "drip", "close", "oversize", "status500", "garbage", "eight", "short",
          "message", "error", "empty-add")


def static_page(title, text):
    return ('<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>%s</title></head>\n'
            "<body><h1>%s</h1><p>%s</p></body></html>\n" % (title, title, text))


STATIC_PAGES = {
    "/tavendrelupdate.html": static_page(
        "Download Tavendrel", "The latest version of Tavendrel can be downloaded here."),
    "/tavendrel.html": static_page(
        "Tavendrel", "A desktop organiser: containers of shortcuts, notes and news feeds."),
    "/tavendrel_tour.html": static_page(
        "Tavendrel tour", "A short tour of the workspace, its containers and the library."),
}


class ProtocolError(Exception):
    """A request this server refuses with 400: the program sent something else than it must."""


# --- Numbers and versions ---------------------------------------------------------------------

LONG_RE = re.compile(r"-?[0-9]+")
# A single-precision number as a locale writes it: "120", "1237.5" or "1237,5".
SINGLE_RE = re.compile(r"-?[0-9]+(?:[.,][0-9]+)?")


def is_long(text):
    return LONG_RE.fullmatch(text) is not None and -2**31 <= int(text) < 2**31


def parse_version(text):
    """Reads "v3.10.00" as [3, 10, 0]; anything but "v" and decimal parts is refused."""
    parts = text[1:].split(".") if text.startswith("v") else None
    if not parts or not all(re.fullmatch(r"[0-9]+", part) for part in parts):
        raise ProtocolError("version %r is not v and decimal parts" % text)
    return [int(part) for part in parts]


def version_newer(a, b):
    """True when version a is newer than b, missing parts counting 0."""
    width = max(len(a), len(b))
    return a + [0] * (width - len(a)) > b + [0] * (width - len(b))


# --- Forms ------------------------------------------------------------------------------------

def parse_form(text, expected):
    """The values of a percent-encoded form holding exactly the expected keys in that order."""
    if not text.startswith("version="):
        raise ProtocolError("the form does not start with version=")
    if re.search(r"[^\x21-\x7e]", text):
        raise ProtocolError("the form holds characters that are not percent-encoded")
    if re.search(r"%(?![0-9A-Fa-f]{2})", text):
        raise ProtocolError("a % in the form starts no escape")
    if any(field.count("=") != 1 for field in text.split("&")):
        raise ProtocolError("a field holds no = or an unencoded one")
    pairs = decode_pairs(text)
    keys = tuple(key for key, _ in pairs)
    if keys != tuple(expected):
        raise ProtocolError("keys %s, expected %s" % (",".join(keys), ",".join(expected)))
    return dict(pairs)


def decode_pairs(text):
    """The key=value pairs of a form or query, percent-decoded as UTF-8, read strictly."""
    try:
        return urllib.parse.parse_qsl(text, keep_blank_values=True, strict_parsing=True,
                                      encoding="utf-8", errors="strict", max_num_fields=32)
    except (ValueError, UnicodeDecodeError) as error:
        raise ProtocolError("the form does not decode: %s" % error) from None


def unescape_library(text):
    """The user's own text behind the library escaping, to measure it as the user typed it."""
    return text.replace("@@PER@@", "%").replace("@@AND@@", "&")


# --- The library ------------------------------------------------------------------------------

def record(container):
    return "@$$@" + "@$$@".join(container[field] for field in REPLY_FIELDS) + "[ENDLINE]"


def short_record(container):
    """A record that lacks its last field: twelve pieces where the reader needs thirteen."""
    return "@$$@" + "@$$@".join(container[field] for field in REPLY_FIELDS[:-1]) + "[ENDLINE]"


def submission_refusal(form):
    """Why a server would refuse this submission, or None. Texts are measured as typed (the
    program's own limits are on what the user typed); the shortcut list as it came."""
    for key, low, high, label in (("name", 1, 24, "name"), ("des", 1, 49, "description"),
                                  ("tags", 0, 55, "tags"), ("note", 0, 1500, "note")):
        typed = unescape_library(form[key])
        if len(typed) > high or (low and not typed.strip()):
            return "The %s must be %d to %d characters long." % (label, low, high)
    if form["isRSS"] not in ("0", "1") or form["isNOTE"] not in ("0", "1"):
        return "isRSS and isNOTE must be 1 or 0."
    if form["isRSS"] == "1" and not form["URL"].strip():
        return "A news feed container needs the address of its feed."
    for key in ("backcolor", "forecolor", "H", "W"):
        if not is_long(form[key]):
            return "%s must be a whole number." % key
    for key in PAGE_KEYS["/addcontainer.php"]:
        if "@$$@" in form[key] or "[ENDLINE]" in form[key]:
            return "The container holds text that the library cannot store."
    return shortcut_list_refusal(form["shortcuts"])


def shortcut_list_refusal(text):
    if len(text) > 4800:
        return "The shortcut list is longer than 4800 characters."
    if not text:
        return None
    pieces = text.split("###")
    if pieces[0] or (len(pieces) - 1) % SHORTCUT_FIELDS:
        return "The shortcut list must be made of whole entries of twelve fields."
    for k in range(1, len(pieces), SHORTCUT_FIELDS):
        entry = pieces[k:k + SHORTCUT_FIELDS]
        if not all(SINGLE_RE.fullmatch(value) for value in entry[1:3]):
            return "Shortcut positions must be numbers."
        if not all(is_long(value) for value in entry[3:9]):
            return "Shortcut colours, flags, font sizes and types must be whole numbers."
    return None


class Library:
    """The containers, kept in memory, and in --state FILE when one is given."""

    def __init__(self, containers, state_path):
        self.containers = containers
        self.state_path = state_path
        self.lock = threading.Lock()

    @staticmethod
    def load(path):
        with open(path, encoding="utf-8") as stream:
            containers = json.load(stream)
        if not isinstance(containers, list):
            raise ValueError("not a list of containers")
        for index, container in enumerate(containers):
            if not isinstance(container, dict):
                raise ValueError("container %d is not an object" % index)
            missing = [field for field in TEXT_FIELDS if not isinstance(container.get(field), str)]
            if missing or not isinstance(container.get("votes"), int):
                raise ValueError("container %d lacks the texts %s or the votes"
                                 % (index, ", ".join(missing)))
        return containers

    def save(self):
        if not self.state_path:
            return
        folder = os.path.dirname(os.path.abspath(self.state_path))
        handle, temporary = tempfile.mkstemp(dir=folder, prefix=".library-state-")
        try:
            with os.fdopen(handle, "w", encoding="utf-8") as stream:
                json.dump(self.containers, stream, indent=2, ensure_ascii=False)
            os.replace(temporary, self.state_path)
        except BaseException:
            os.unlink(temporary)
            raise

    def newest_first(self):
        return sorted(self.containers, key=lambda c: (c["date"], int_or_zero(c["id"])),
                      reverse=True)

    def sample(self, count):
        """count whole containers for the faults that need records, repeating when few."""
        with self.lock:
            pool = self.newest_first() or [placeholder_container()]
        return [pool[i % len(pool)] for i in range(count)]

    def list_page(self, search, offset):
        with self.lock:
            found = self.newest_first()
            if search == "Votes":
                found.sort(key=lambda c: c["votes"], reverse=True)
            elif search:
                words = [word.casefold() for word in search.split()]
                found = [c for c in found if matches(c, words)]
            return "".join(record(c) for c in found[offset:offset + PAGE_SIZE])

    def vote(self, container_id, change):
        with self.lock:
            container = self.find(lambda c: c["id"] == container_id)
            if container is None:
                return "Sorry, this container is no longer in the library."
            container["votes"] += change
            self.save()
            return "Thank you! Your vote was counted."

    def delete(self, name, delete_string):
        with self.lock:
            container = self.find(lambda c: c["name"] == name and c["deleteString"]
                                  and c["deleteString"] == delete_string)
            if container is None:
                return "No container in the library matches this name and delete string."
            self.containers.remove(container)
            self.save()
            return "The container was deleted from the library."

    def add(self, form):
        refusal = submission_refusal(form)
        if refusal:
            return "##%##" + refusal
        with self.lock:
            container = {key: form[key] for key in PAGE_KEYS["/addcontainer.php"][1:]}
            container["id"] = str(max((int_or_zero(c["id"]) for c in self.containers),
                                      default=1000) + 1)
            container["votes"] = 0
            container["date"] = datetime.datetime.now().strftime("%Y-%m-%d %H:%M:%S")
            container["deleteString"] = secrets.token_hex(8)
            self.containers.append(container)
            self.save()
            return "Success!" + container["deleteString"]

    def find(self, test):
        return next((c for c in self.containers if test(c)), None)


def int_or_zero(text):
    return int(text) if text.isdigit() else 0


def matches(container, words):
    tags = [tag.casefold() for tag in container["tags"].split()]
    name = container["name"].casefold()
    description = container["des"].casefold()
    return any(word in tags or word in name or word in description for word in words)


def placeholder_container():
    return {"id": "1", "isRSS": "0", "isNOTE": "1", "name": "Placeholder", "URL": "",
            "des": "Stands in for an empty library", "backcolor": "16777215", "forecolor": "0",
            "note": "Placeholder", "H": "1500", "W": "2500", "shortcuts": ""}


# --- What can be changed while the server runs ------------------------------------------------

class Control:
    """The fault and the update answers, from the command line or from /_control."""

    def __init__(self, fault, latest, beta, update_reply):
        self.lock = threading.Lock()
        self.fault = fault
        self.times = None  # requests the fault still spoils; None: until cleared
        self.latest = latest
        self.beta = beta
        self.update_reply = update_reply

    def take_fault(self):
        with self.lock:
            fault = self.fault
            if fault and self.times is not None:
                self.times -= 1
                if self.times <= 0:
                    self.fault, self.times = None, None
            return fault

    def apply(self, values):
        """Sets what a /_control form asks for; all or nothing."""
        unknown = set(values) - {"fault", "times", "update-reply", "latest", "beta"}
        if unknown:
            raise ProtocolError("unknown control keys %s" % ",".join(sorted(unknown)))
        fault = values.get("fault", self.fault or "")
        if fault and fault not in FAULTS:
            raise ProtocolError("unknown fault %r" % fault)
        times = values.get("times")
        if times is not None and not re.fullmatch(r"[1-9][0-9]*", times):
            raise ProtocolError("times must be a whole number above 0")
        if values.get("latest"):
            parse_version(values["latest"])
        if values.get("beta"):
            parse_version(values["beta"])
        with self.lock:
            if "fault" in values or times is not None:
                self.fault = fault or None
                self.times = int(times) if times is not None and fault else None
            if "latest" in values:
                self.latest = values["latest"] or self.latest
            if "beta" in values:
                self.beta = values["beta"] or None
            if "update-reply" in values:
                self.update_reply = values["update-reply"] or None

    def update_answer(self, version, beta_wanted):
        with self.lock:
            if self.update_reply is not None:
                return self.update_reply
            sent = parse_version(version)
            if version_newer(parse_version(self.latest), sent):
                return "need update"
            if beta_wanted and self.beta:
                beta = parse_version(self.beta)
                if version_newer(beta, sent) and version_newer(beta, parse_version(self.latest)):
                    return "beta"
            return "we're good"


# --- HTTP -------------------------------------------------------------------------------------

class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "LibraryStandIn/1.0"
    sys_version = ""
    timeout = 60  # a client that stops sending or reading frees its thread

    # Every method reaches one dispatcher so that the others get 405 on known pages.
    def do_GET(self):
        self.dispatch()

    do_POST = do_PUT = do_DELETE = do_PATCH = do_OPTIONS = do_HEAD = do_GET

    def log_message(self, *args):
        pass  # the JSON log is the only log; stderr stays quiet

    def dispatch(self):
        self.close_connection = True
        self.entry = {"time": datetime.datetime.now(datetime.timezone.utc).isoformat(
                          timespec="milliseconds"),
                      "method": self.command, "path": self.path,
                      "contentType": self.headers.get("Content-Type"),
                      "headers": [name for name in self.headers.keys()
                                  if name.lower() != "content-type"],
                      "body": ""}
        body = self.read_body()
        if body is None:
            return None
        self.entry["body"] = body.decode("latin-1")
        path, _, query = self.path.partition("?")
        allowed = ("POST" if path in PAGE_KEYS or path == CONTROL_PAGE
                   else "GET" if path == UPDATE_PAGE or path in STATIC_PAGES else None)
        if allowed is None:
            return self.reply_in_full(404, "Not Found")
        if self.command != allowed:
            return self.reply_in_full(405, "Method Not Allowed", extra=[("Allow", allowed)])
        try:
            if path == CONTROL_PAGE:
                return self.control(body)
            if path in STATIC_PAGES:
                return self.reply_in_full(200, STATIC_PAGES[path], HTML_TYPE)
            reply = self.checked_request(path, query, body)
        except ProtocolError as error:
            self.entry["error"] = str(error)
            return self.reply_in_full(400, "Bad Request: %s" % error)
        return self.answer(reply)

    def read_body(self):
        """The body as bytes; None when a refusal was already answered."""
        if "Transfer-Encoding" in self.headers:
            self.entry["error"] = "a body must come with Content-Length"
            return self.reply_in_full(400, "Bad Request: %s" % self.entry["error"])
        length = self.headers.get("Content-Length", "0")
        if not re.fullmatch(r"[0-9]+", length):
            self.entry["error"] = "Content-Length %r" % length
            return self.reply_in_full(400, "Bad Request: %s" % self.entry["error"])
        length = int(length)
        if length > MAX_BODY:
            self.entry["error"] = "a body of %d bytes is over %d" % (length, MAX_BODY)
            self.drain(length)
            return self.reply_in_full(413, "Payload Too Large")
        return self.rfile.read(length)

    def drain(self, length):
        """Reads a refused body so that closing the socket does not reset the reply away."""
        left = min(length, 16 * 1024 * 1024)
        while left > 0:
            chunk = self.rfile.read(min(left, 65536))
            if not chunk:
                break
            left -= len(chunk)

    def checked_request(self, path, query, body):
        """What carries the request out and gives its reply text, once the request is checked;
        it runs only when no fault answers in its place."""
        if path == UPDATE_PAGE:
            return self.checked_update(query, body)
        if query:
            raise ProtocolError("a library page takes no query")
        if self.headers.get("Content-Type") != FORM_TYPE:
            raise ProtocolError("Content-Type must be %s" % FORM_TYPE)
        try:
            text = body.decode("ascii")
        except UnicodeDecodeError:
            raise ProtocolError("the form holds characters that are not percent-encoded") from None
        form = parse_form(text, PAGE_KEYS[path])
        library = self.server.library
        if path == "/listcontainers.php":
            if not re.fullmatch(r"[0-9]+", form["to"]):
                raise ProtocolError("the offset %r is not a decimal whole number" % form["to"])
            return lambda: library.list_page(form["tags"], int(form["to"]))
        if path == "/voteupcontainer.php":
            return lambda: library.vote(form["id"], 1)
        if path == "/votedowncontainer.php":
            return lambda: library.vote(form["id"], -1)
        if path == "/deletecontainer.php":
            return lambda: library.delete(form["name"], form["deleteString"])
        return lambda: library.add(form)

    def checked_update(self, query, body):
        if body:
            raise ProtocolError("the update check sends no body")
        pairs = decode_pairs(query)
        keys = tuple(key for key, _ in pairs)
        values = dict(pairs)
        if keys not in (("version", "OS"), ("version", "beta", "OS")):
            raise ProtocolError("query keys %s, expected version, beta=1 when asked, OS"
                                % ",".join(keys))
        if values.get("beta", "1") != "1":
            raise ProtocolError("beta must be 1")
        parse_version(values["version"])
        control = self.server.control
        return lambda: control.update_answer(values["version"], "beta" in values)

    def answer(self, reply):
        """Carries out the request and answers, unless a fault spoils it."""
        fault = self.server.control.take_fault()
        if fault:
            self.entry["fault"] = fault
        if fault == "stall":
            self.entry["status"] = None
            self.write_log()
            return self.stall()
        spoiled = self.spoiled_reply(fault)
        status, text = spoiled if spoiled else (200, reply())
        body = text if isinstance(text, bytes) else text.encode("utf-8")
        head = self.head(status, len(body), TEXT_TYPE)
        self.entry["status"] = status
        self.write_log()
        if fault == "drip":
            self.send(head)
            return self.drip(body)
        if fault == "close":
            # Half of the body; an empty body has its headers cut instead.
            cut = len(head) + len(body) // 2 if body else len(head) // 2
            return self.send((head + body)[:cut])
        return self.send(head + body)

    def spoiled_reply(self, fault):
        library = self.server.library
        if fault == "oversize":
            one = "".join(record(c) for c in library.sample(PAGE_SIZE)).encode("utf-8")
            return 200, one * (2 * 1024 * 1024 // len(one) + 1)
        if fault == "eight":
            return 200, "".join(record(c) for c in library.sample(8))
        if fault == "short":
            first, second = library.sample(2)
            return 200, record(first) + short_record(second)
        return {"status500": (500, "Internal Server Error"),
                "garbage": (200, random.Random(27).randbytes(4096)),
                "message": (200, "message:Server busy."),
                "error": (200, "##%##Database error"),
                "empty-add": (200, "")}.get(fault)

    def control(self, body):
        self.server.control.apply(dict(decode_pairs(body.decode("latin-1"))))
        self.reply_in_full(200, "ok")

    def stall(self):
        """Keeps the request unanswered until the client goes away or the server stops."""
        while not self.server.stopping.is_set():
            readable, _, _ = select.select([self.connection], [], [], 0.2)
            if readable:
                try:
                    if not self.connection.recv(4096):
                        return
                except OSError:
                    return

    def drip(self, body):
        for index in range(len(body)):
            if self.server.stopping.wait(1.0) or not self.send(body[index:index + 1]):
                return

    def head(self, status, length, content_type, extra=()):
        lines = ["HTTP/1.1 %d %s" % (status, self.responses[status][0]),
                 "Server: %s" % self.server_version, "Date: %s" % self.date_time_string(),
                 "Content-Type: %s" % content_type, "Content-Length: %d" % length,
                 "Connection: close"]
        lines += ["%s: %s" % pair for pair in extra]
        return ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1")

    def reply_in_full(self, status, text, content_type=TEXT_TYPE, extra=()):
        """Logs the request and answers it in full; None, for the callers' early returns."""
        body = b"" if self.command == "HEAD" else text.encode("utf-8")
        self.entry["status"] = status
        self.write_log()
        self.send(self.head(status, len(text.encode("utf-8")), content_type, extra) + body)
        return None

    def send(self, data):
        try:
            self.wfile.write(data)
            self.wfile.flush()
            return True
        except OSError:
            return False  # the client went away; that is its own business

    def write_log(self):
        self.server.write_log(self.entry)


class LibraryServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port, library, control, log_path):
        super().__init__(("127.0.0.1", port), Handler)
        self.library = library
        self.control = control
        self.stopping = threading.Event()
        self.log_lock = threading.Lock()
        self.log = open(log_path, "a", encoding="utf-8") if log_path else None

    def write_log(self, entry):
        if self.log:
            with self.log_lock:
                self.log.write(json.dumps(entry, ensure_ascii=False) + "\n")
                self.log.flush()

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], OSError):
            super().handle_error(request, client_address)

    def server_close(self):
        super().server_close()
        if self.log:
            self.log.close()


def arguments(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Stand-in for the container library server.")
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1; 0 picks one")
    parser.add_argument("--data", default=os.path.join(here, "data", "library", "library.json"),
                        help="JSON list of the library's containers")
    parser.add_argument("--state", help="keeps the library's changes between runs")
    parser.add_argument("--log", help="one JSON line per request is appended here")
    parser.add_argument("--latest", default="v3.7.00", help="the newest released version")
    parser.add_argument("--beta", help="the newest beta version")
    parser.add_argument("--update-reply", help="a fixed answer to every update check")
    parser.add_argument("--fault", choices=FAULTS, help="spoils every reply")
    options = parser.parse_args(argv)
    for name in ("latest", "beta"):
        value = getattr(options, name)
        if value is not None:
            try:
                parse_version(value)
            except ProtocolError as error:
                parser.error("--%s: %s" % (name, error))
    return options


def main(argv):
    options = arguments(argv)
    source = options.state if options.state and os.path.exists(options.state) else options.data
    try:
        containers = Library.load(source)
    except (OSError, ValueError) as error:
        print("library_server: %s: %s" % (source, error), file=sys.stderr)
        return 2
    try:
        server = LibraryServer(options.port, Library(containers, options.state),
                               Control(options.fault, options.latest, options.beta,
                                       options.update_reply), options.log)
    except OSError as error:
        print("library_server: cannot listen on 127.0.0.1:%d: %s" % (options.port, error),
              file=sys.stderr)
        return 1

    def stop(*_):
        if not server.stopping.is_set():
            server.stopping.set()
            # shutdown() waits for serve_forever, which runs on this very thread.
            threading.Thread(target=server.shutdown).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print("listening http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    server.serve_forever(poll_interval=0.2)
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
