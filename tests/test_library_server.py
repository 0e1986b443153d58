#!/usr/bin/env python3
"""The library stand-in (tests/library_server.py) started as a child process and spoken to over
HTTP, so that a fault in the stand-in cannot hide one in the program tested against it."""

import http.client
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "library_server.py")
DATA = os.path.join(HERE, "data", "library", "library.json")
FORM = "application/x-www-form-urlencoded"
VERSION = "v3.7.00"
ADD_KEYS = ("isRSS", "isNOTE", "tags", "name", "URL", "des", "backcolor", "forecolor", "note",
            "H", "W", "shortcuts")
NEWEST_FIRST = ["1018", "1017", "1016", "1015", "1014", "1013", "1012",
                "1011", "1010", "1009", "1008", "1007", "1006", "1005",
                "1004", "1003", "1002", "1001"]


def form(*pairs):
    """A form body as the program sends it: every value percent-encoded."""
    return "&".join("%s=%s" % (key, urllib.parse.quote(value, safe=""))
                    for key, value in pairs).encode("ascii")


def records(reply):
    """The records of a list reply, each as its pieces split at "@$$@"."""
    assert reply.endswith("[ENDLINE]") or not reply, reply[-40:]
    return [chunk.split("@$$@") for chunk in reply.split("[ENDLINE]")[:-1]]


def ids(reply):
    return [pieces[1] for pieces in records(reply)]


def shortcut(caption, left="120", top="120", path="/usr/bin/kate", params="NONE"):
    return "###" + "###".join([caption, left, top, "-1", "0", "0", "0", "8", "2", path, params,
                               "NONE"])


def shortcut_list(length):
    """Whole entries that come to exactly length characters."""
    text = ""
    while len(text) + 2 * len(shortcut("Shortcut 00")) <= length:
        text += shortcut("Shortcut %02d" % (len(text) // 50))
    last = shortcut("")
    return text + shortcut("x" * (length - len(text) - len(last)))


def wait_for(condition, what, seconds=60):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("gave up waiting for " + what)
        time.sleep(0.05)


class Reply:
    def __init__(self, status, headers, body):
        self.status, self.headers, self.body = status, headers, body

    @property
    def text(self):
        return self.body.decode("utf-8")


class StandIn:
    """The script running as a child process, with its own folder and request log."""

    def __init__(self, *options, data=DATA, log=True):
        self.folder = tempfile.mkdtemp(prefix="library-server-")
        self.log_path = os.path.join(self.folder, "requests.log")
        self.stderr = open(os.path.join(self.folder, "stderr.txt"), "w+")
        command = [sys.executable, SCRIPT, "--port", "0", "--data", data, *options]
        if log:
            command += ["--log", self.log_path]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=self.stderr,
                                        text=True)
        self.first_line = self.process.stdout.readline()
        match = re.fullmatch(r"listening http://127\.0\.0\.1:([0-9]+)/\n", self.first_line)
        if not match:
            self.stop()
            raise AssertionError("first line %r; stderr: %s" % (self.first_line, self.errors()))
        self.port = int(match.group(1))

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read()

    def stop(self, signal_number=signal.SIGTERM):
        """Exit code and what was printed after the first line."""
        if self.process.poll() is None:
            self.process.send_signal(signal_number)
        code = self.process.wait(timeout=60)
        rest = self.process.stdout.read()
        self.process.stdout.close()
        return code, rest

    def close(self):
        if self.process.poll() is None:
            self.stop()
        self.stderr.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def request(self, method, path, body=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return Reply(response.status, response.headers, response.read())
        finally:
            connection.close()

    def post(self, page, *pairs, body=None, content_type=FORM):
        if body is None:
            body = form(("version", VERSION), *pairs)
        return self.request("POST", "/" + page, body, {"Content-Type": content_type})

    def text(self, page, *pairs):
        reply = self.post(page, *pairs)
        assert reply.status == 200, (reply.status, reply.body)
        return reply.text

    def list(self, tags="", to=0):
        return self.text("listcontainers.php", ("tags", tags), ("to", str(to)))

    def all_ids(self):
        found, offset = [], 0
        while True:
            page = ids(self.list("", offset))
            if not page:
                return found
            found += page
            offset += 7

    def add(self, **fields):
        return self.text("addcontainer.php", *((key, fields[key]) for key in ADD_KEYS))

    def update(self, query):
        return self.request("GET", "/tavendrelupdatepost.php?" + query)

    def control(self, **values):
        body = "&".join("%s=%s" % (key.replace("_", "-"), urllib.parse.quote(value, safe=""))
                        for key, value in values.items())
        return self.request("POST", "/_control", body.encode("ascii"), {"Content-Type": FORM})

    def raw(self, data):
        """A socket that has sent data and waits for the reply."""
        connection = socket.create_connection(("127.0.0.1", self.port), timeout=60)
        connection.sendall(data)
        return connection

    def log(self):
        if not os.path.exists(self.log_path):
            return []
        with open(self.log_path, encoding="utf-8") as stream:
            return [json.loads(line) for line in stream]


def raw_post(page, body, content_type=FORM):
    return (b"POST /%s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: %s\r\n"
            b"Content-Length: %d\r\n\r\n" % (page.encode(), content_type.encode(), len(body))
            + body)


def read_all(connection):
    data = b""
    while True:
        chunk = connection.recv(65536)
        if not chunk:
            return data
        data += chunk


def read_until(connection, marker):
    data = b""
    while marker not in data:
        chunk = connection.recv(1)
        if not chunk:
            raise AssertionError("connection closed after %r" % data)
        data += chunk
    return data


def valid_submission(**changes):
    fields = {"isRSS": "0", "isNOTE": "0", "tags": "Software Linux", "name": "Editors",
              "URL": "", "des": "Text editors for every taste", "backcolor": "16777215",
              "forecolor": "0", "note": "", "H": "1650", "W": "2805",
              "shortcuts": shortcut("Kate")}
    fields.update(changes)
    return fields


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.server = self.start()

    def start(self, *options, **keywords):
        server = StandIn(*options, **keywords)
        self.addCleanup(server.close)
        return server


class Listing(ServerTest):
    def test_all_containers_newest_first_seven_a_page(self):
        pages = [ids(self.server.list("", offset)) for offset in (0, 7, 14, 21)]
        self.assertEqual(pages, [NEWEST_FIRST[0:7], NEWEST_FIRST[7:14], NEWEST_FIRST[14:], []])
        self.assertEqual(self.server.list("", 21), "")
        self.assertEqual(ids(self.server.list("", 3)), NEWEST_FIRST[3:10])

    def test_record_holds_the_twelve_fields_in_reply_order_exactly_as_stored(self):
        self.assertEqual(
            self.server.list("shopping"),
            "@$$@1004@$$@0@$$@1@$$@Shopping List@$$@@$$@A reusable weekly shopping list"
            "@$$@10092543@$$@0@$$@Milk\r\nBread\r\nCoffee beans\r\nApples @@AND@@ pears\r\n"
            "Dish soap\r\nRice (2 kg)@$$@2400@$$@2505@$$@[ENDLINE]")
        [feed] = records(self.server.list("markets"))
        self.assertEqual(feed[1:7], ["1015", "1", "0", "Business News",
                                     "https://markets.example/rss/headlines.xml?region=eu"
                                     "@@AND@@lang=en", "Markets, companies and the economy"])
        self.assertEqual(feed[12], "")

    def test_reply_is_utf8_text_with_its_length_and_the_connection_closes(self):
        connection = self.server.raw(raw_post("listcontainers.php", form(
            ("version", VERSION), ("tags", ""), ("to", "0"))))
        head, _, body = read_all(connection).partition(b"\r\n\r\n")
        connection.close()
        lines = head.decode("latin-1").split("\r\n")
        self.assertEqual(lines[0], "HTTP/1.1 200 OK")
        self.assertIn("Content-Type: text/plain; charset=utf-8", lines)
        self.assertIn("Content-Length: %d" % len(body), lines)
        self.assertIn("Connection: close", lines)
        self.assertEqual(len(records(body.decode("utf-8"))), 7)

    def test_search_by_category_or_words(self):
        cases = [
            ("RSS", ["1015", "1011", "1003"]),         # a tag
            ("freeware", ["1014", "1009", "1007", "1002"]),  # a tag, ignoring case
            ("Music notes", ["1013", "1008", "1004"]),  # any word: tags and a name
            ("stick", ["1002"]),                        # in a description only
            ("bookmark", ["1006"]),                     # inside a name
            ("tech", ["1011"]),                         # part of a tag is no match
            ("zebra", []),
        ]
        for search, expected in cases:
            with self.subTest(search=search):
                self.assertEqual(ids(self.server.list(search)), expected)

    def test_search_pages_too(self):
        self.assertEqual(ids(self.server.list("Software Technology")),
                         ["1018", "1017", "1012", "1011", "1010", "1009", "1008"])
        self.assertEqual(ids(self.server.list("Software Technology", 7)),
                         ["1007", "1005", "1002", "1001"])

    def test_search_text_with_and_and_equals_stays_one_field(self):
        self.assertEqual(ids(self.server.list("Tools & Tips")), ["1007", "1005"])
        self.assertEqual(self.server.list("a=b&c=d"), "")
        self.assertEqual(self.server.log()[-1]["body"],
                         "version=v3.7.00&tags=a%3Db%26c%3Dd&to=0")

    def test_shipped_library_holds_what_the_client_tests_need(self):
        rows = records("".join(self.server.list("", offset) for offset in (0, 7, 14)))
        self.assertGreaterEqual(len(rows), 15)
        entries = []
        for row in rows:
            self.assertEqual(len(row), 13)
            pieces = row[12].split("###")
            self.assertEqual((len(pieces) - 1) % 12, 0, row[4])
            entries += [pieces[k:k + 12] for k in range(1, len(pieces), 12)]
            for text in row[4:7] + row[9:10]:
                self.assertNotRegex(text, "[&%]", "escaped texts hold no raw & or %")
            if row[12]:
                self.assertEqual(pieces[0], "")
        for entry in entries:
            for text in (entry[0], entry[9], entry[10], entry[11]):
                self.assertNotRegex(text, "[&%]", "escaped texts hold no raw & or %")
        self.assertTrue(any(row[2] == "1" and row[5].startswith("http") for row in rows), "feed")
        self.assertTrue(any(row[3] == "1" and row[9].strip() for row in rows), "note")
        self.assertTrue(any(entry[9].startswith("@/") for entry in entries), "@ path")
        self.assertTrue(any(entry[4] == "-1" and entry[9] == "NONE" for entry in entries),
                        "command shortcut")
        self.assertTrue(any(entry[8] == "1" for entry in entries), "web address")
        everything = "".join("".join(row) for row in rows)
        self.assertIn("@@AND@@", everything)
        self.assertIn("@@PER@@", everything)


class Submitting(ServerTest):
    def test_add_then_list_then_delete_with_the_delete_string(self):
        fields = valid_submission(name="Café @@AND@@ Tools", des="Zürich 100@@PER@@ local",
                                  tags="Software Linux")
        reply = self.server.add(**fields)
        match = re.fullmatch(r"Success!([0-9a-f]{16})", reply)
        self.assertTrue(match, reply)
        delete_string = match.group(1)

        [newest] = records(self.server.list("", 0))[:1]
        self.assertEqual(newest[1:], ["1019"] + [fields[key] for key in (
            "isRSS", "isNOTE", "name", "URL", "des", "backcolor", "forecolor", "note", "H", "W",
            "shortcuts")])
        self.assertEqual(ids(self.server.list("CAFÉ")), ["1019"])

        for name, string in ((fields["name"], "0" * 16), ("café @@and@@ tools", delete_string),
                             (fields["name"], delete_string.upper()), (fields["name"], "")):
            with self.subTest(name=name, string=string):
                self.assertEqual(self.server.text("deletecontainer.php", ("name", name),
                                                  ("deleteString", string)),
                                 "No container in the library matches this name and delete "
                                 "string.")
                self.assertIn("1019", self.server.all_ids())

        self.assertEqual(self.server.text("deletecontainer.php", ("name", fields["name"]),
                                          ("deleteString", delete_string)),
                         "The container was deleted from the library.")
        self.assertEqual(self.server.all_ids(), NEWEST_FIRST)
        self.assertEqual(self.server.text("deletecontainer.php", ("name", fields["name"]),
                                          ("deleteString", delete_string)),
                         "No container in the library matches this name and delete string.")

    def test_each_add_gets_its_own_id_and_delete_string(self):
        first = self.server.add(**valid_submission())
        second = self.server.add(**valid_submission())
        self.assertNotEqual(first, second)
        self.assertEqual(ids(self.server.list("taste")), ["1020", "1019"])

    def test_a_shipped_container_is_deleted_by_its_string(self):
        self.assertEqual(self.server.text("deletecontainer.php", ("name", "Tools @@AND@@ Tips"),
                                          ("deleteString", "d7a52c0f83e916b4")),
                         "The container was deleted from the library.")
        self.assertNotIn("1005", self.server.all_ids())

    def test_submissions_checked_at_their_limits(self):
        cases = [
            ({"name": "n" * 24}, True), ({"name": "n" * 25}, False),
            ({"name": "Tips @@AND@@ " + "n" * 17}, True),  # the escape is one typed "&"
            ({"name": "Tips @@AND@@ " + "n" * 18}, False),
            ({"name": ""}, False), ({"name": "   "}, False),
            ({"des": "d" * 49}, True), ({"des": "d" * 50}, False), ({"des": ""}, False),
            ({"tags": "t" * 55}, True), ({"tags": "t" * 56}, False), ({"tags": ""}, True),
            ({"note": "n" * 1500}, True), ({"note": "n" * 1501}, False),
            ({"shortcuts": shortcut_list(4800)}, True),
            ({"shortcuts": shortcut_list(4801)}, False),
            ({"shortcuts": ""}, True),
            ({"shortcuts": shortcut("Kate")[:shortcut("Kate").rindex("###")]}, False),
            ({"shortcuts": shortcut("Kate")[3:]}, False),
            ({"shortcuts": shortcut("Kate", left="1237,5", top="127.5")}, True),
            ({"shortcuts": shortcut("Kate", left="left")}, False),
            ({"shortcuts": shortcut("Kate").replace("###-1###", "###red###", 1)}, False),
            ({"isRSS": "2"}, False), ({"isNOTE": "true"}, False),
            ({"isRSS": "1", "URL": "", "shortcuts": ""}, False),
            ({"isRSS": "1", "URL": "https://feeds.example/a.xml", "shortcuts": ""}, True),
            ({"H": "12.5"}, False), ({"backcolor": ""}, False), ({"W": "99999999999"}, False),
            ({"forecolor": "-1"}, True),
            ({"name": "Split[ENDLINE]here"}, False), ({"note": "a@$$@b"}, False),
        ]
        added = 0
        for changes, accepted in cases:
            with self.subTest(changes={key: value[:30] for key, value in changes.items()}):
                reply = self.server.add(**valid_submission(**changes))
                if accepted:
                    self.assertRegex(reply, r"^Success![0-9a-f]{16}$")
                    added += 1
                else:
                    self.assertTrue(reply.startswith("##%##") and len(reply) > 5, reply)
        self.assertEqual(len(self.server.all_ids()), len(NEWEST_FIRST) + added)


class Voting(ServerTest):
    VOTES_FIRST = ["1003", "1006", "1011", "1001", "1009", "1005", "1014",
                   "1002", "1018", "1008", "1007", "1017", "1010", "1004",
                   "1012", "1015", "1013", "1016"]

    def vote(self, page, container_id, times=1):
        for _ in range(times):
            self.assertEqual(self.server.text(page, ("id", container_id)),
                             "Thank you! Your vote was counted.")

    def votes_order(self):
        return [i for offset in (0, 7, 14) for i in ids(self.server.list("Votes", offset))]

    def test_votes_reorder_the_votes_listing(self):
        self.assertEqual(self.votes_order(), self.VOTES_FIRST)
        self.vote("voteupcontainer.php", "1013", 52)  # 7 votes to 59, one above the first
        self.vote("votedowncontainer.php", "1006", 10)  # 49 votes to 39, below 1001's 41
        self.assertEqual(self.votes_order()[:6], ["1013", "1003", "1011", "1001", "1006", "1009"])
        self.assertEqual(self.server.all_ids(), NEWEST_FIRST)

    def test_only_exactly_votes_sorts_by_votes(self):
        self.assertEqual(self.server.list("votes"), "")
        self.assertEqual(self.server.list("Votes "), "")

    def test_unknown_id_gets_its_own_refusal(self):
        for page in ("voteupcontainer.php", "votedowncontainer.php"):
            for unknown in ("99999", "", "1003 "):
                with self.subTest(page=page, id=unknown):
                    self.assertEqual(self.server.text(page, ("id", unknown)),
                                     "Sorry, this container is no longer in the library.")
        self.assertEqual(self.votes_order(), self.VOTES_FIRST)


class UpdateCheck(ServerTest):
    def answer(self, version, beta=False, status=200):
        reply = self.server.update("version=%s%s&OS=6.1" % (version, "&beta=1" if beta else ""))
        self.assertEqual(reply.status, status, reply.body)
        self.assertEqual(reply.headers["Content-Type"], "text/plain; charset=utf-8")
        return reply.text

    def test_default_latest_is_the_program_version(self):
        self.assertEqual(self.answer("v3.7.00"), "we're good")
        self.assertEqual(self.answer("v3.6.99"), "need update")

    def test_versions_compared_part_by_part_as_numbers(self):
        cases = [  # latest, beta, sent, beta wanted, answer
            ("v3.10.00", "", "v3.9.00", False, "need update"),
            ("v3.10.00", "", "v3.10.00", False, "we're good"),
            ("v3.9.00", "", "v3.10.00", False, "we're good"),
            ("v3.10.00", "", "v3.10", False, "we're good"),
            ("v3.10.00.1", "", "v3.10", False, "need update"),
            ("v3.9.00", "v3.11.00", "v3.10.00", True, "beta"),
            ("v3.9.00", "v3.11.00", "v3.10.00", False, "we're good"),
            ("v3.9.00", "v3.10.00", "v3.10.00", True, "we're good"),
            ("v3.12.00", "v3.11.00", "v3.12.00", True, "we're good"),
            ("v3.10.00", "v3.11.00", "v3.9.00", True, "need update"),
            ("v3.10.00", "", "v3.10.00", True, "we're good"),
        ]
        for latest, beta, sent, wanted, expected in cases:
            with self.subTest(latest=latest, beta=beta, sent=sent, wanted=wanted):
                self.assertEqual(self.server.control(latest=latest, beta=beta).status, 200)
                self.assertEqual(self.answer(sent, wanted), expected)

    def test_a_fixed_reply_answers_every_check(self):
        for text in ("cancelupdate", "message:Server busy.", "Need Update"):
            self.server.control(update_reply=text)
            self.assertEqual(self.answer("v3.7.00"), text)
        self.server.control(update_reply="")
        self.assertEqual(self.answer("v3.7.00"), "we're good")

    def test_other_query_shapes_refused(self):
        for query in ("OS=6.1&version=v3.7.00", "version=v3.7.00&OS=6.1&beta=1",
                      "version=v3.7.00&beta=2&OS=6.1", "version=v3.7.00", "OS=6.1", "",
                      "version=v3.7.00&OS=6.1&lang=en", "version=3.7.00&OS=6.1",
                      "version=v3.x.00&OS=6.1", "version=v3..00&OS=6.1", "version=v&OS=6.1",
                      "version=v3.7.00&beta&OS=6.1"):
            with self.subTest(query=query):
                self.assertEqual(self.server.update(query).status, 400)
                self.assertIn("error", self.server.log()[-1])
        self.assertEqual(self.server.request("GET", "/tavendrelupdatepost.php?version=v3.7.00"
                                             "&OS=6.1", b"x=1", {"Content-Type": FORM}).status,
                         400)

    def test_command_line_versions_and_reply(self):
        versions = self.start("--latest", "v3.9.00", "--beta", "v3.11.00")
        self.assertEqual(versions.update("version=v3.10.00&beta=1&OS=6.1").text, "beta")
        self.assertEqual(versions.update("version=v3.8.00&OS=6.1").text, "need update")
        fixed = self.start("--update-reply", "Need Update")
        self.assertEqual(fixed.update("version=v3.7.00&OS=6.1").text, "Need Update")

    def test_command_line_versions_checked(self):
        for options in (["--latest", "3.7.00"], ["--beta", "v3.b"], ["--fault", "slow"]):
            with self.subTest(options=options):
                result = subprocess.run([sys.executable, SCRIPT, "--port", "0", *options],
                                        capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")


class Faults(ServerTest):
    def real_list(self, tags=""):
        return self.server.list(tags).encode("utf-8")

    def test_replies_in_place_of_the_request(self):
        cases = [("status500", 500, b"Internal Server Error"),
                 ("message", 200, b"message:Server busy."),
                 ("error", 200, b"##%##Database error"),
                 ("empty-add", 200, b"")]
        for fault, status, body in cases:
            with self.subTest(fault=fault):
                self.server.control(fault=fault, times="1")
                reply = self.server.post("listcontainers.php", ("tags", ""), ("to", "0"))
                self.assertEqual((reply.status, reply.body), (status, body))
                self.assertEqual(self.server.log()[-1]["fault"], fault)
                self.assertEqual(len(records(self.server.list())), 7)

    def test_a_spoiled_request_changes_nothing(self):
        for fault in ("message", "empty-add", "stall"):
            with self.subTest(fault=fault):
                self.server.control(fault=fault, times="1")
                connection = self.server.raw(raw_post("addcontainer.php", form(
                    ("version", VERSION), *valid_submission().items())))
                wait_for(lambda: self.server.log()[-1].get("fault") == fault, "the add")
                connection.close()
                self.assertEqual(self.server.all_ids(), NEWEST_FIRST)

    def test_faults_spoil_every_page_of_the_program(self):
        self.server.control(fault="message")
        self.assertEqual(self.server.update("version=v3.7.00&OS=6.1").text,
                         "message:Server busy.")
        self.assertEqual(self.server.text("voteupcontainer.php", ("id", "1001")),
                         "message:Server busy.")
        self.assertEqual(self.server.add(**valid_submission()), "message:Server busy.")
        self.assertEqual(self.server.request("GET", "/tavendrel.html").status, 200)
        self.assertEqual(self.server.control(fault="").status, 200)
        self.assertEqual(len(records(self.server.list())), 7)

    def test_times_and_refused_requests(self):
        self.server.control(fault="error", times="2")
        self.assertEqual(self.server.post("listcontainers.php", body=b"version=v3.7.00").status,
                         400)
        self.assertEqual(self.server.list(), "##%##Database error")
        self.assertEqual(self.server.list(), "##%##Database error")
        self.assertEqual(len(records(self.server.list())), 7)
        for values in ({"fault": "slow"}, {"fault": "error", "times": "0"}, {"speed": "1"}):
            with self.subTest(values=values):
                self.assertEqual(self.server.control(**values).status, 400)
        self.assertEqual(len(records(self.server.list())), 7)

    def test_fault_from_the_command_line_lasts(self):
        server = self.start("--fault", "message")
        for _ in range(2):
            self.assertEqual(server.list(), "message:Server busy.")

    def test_eight_and_short_records(self):
        self.server.control(fault="eight", times="1")
        eight = records(self.server.list("zebra"))
        self.assertEqual([len(pieces) for pieces in eight], [13] * 8)
        self.assertEqual([pieces[1] for pieces in eight], NEWEST_FIRST[:8])
        self.server.control(fault="short", times="1")
        self.assertEqual([len(pieces) for pieces in records(self.server.list())], [13, 12])

    def test_oversize_reply_is_two_mebibytes_of_whole_records(self):
        self.server.control(fault="oversize", times="1")
        reply = self.server.post("listcontainers.php", ("tags", ""), ("to", "0"))
        self.assertGreaterEqual(len(reply.body), 2 * 1024 * 1024)
        self.assertEqual(int(reply.headers["Content-Length"]), len(reply.body))
        self.assertEqual({len(pieces) for pieces in records(reply.text)}, {13})

    def test_garbage_is_the_same_random_bytes_every_time(self):
        self.server.control(fault="garbage", times="2")
        first = self.server.post("listcontainers.php", ("tags", ""), ("to", "0"))
        second = self.server.post("voteupcontainer.php", ("id", "1001"))
        self.assertEqual((first.status, len(first.body)), (200, 4096))
        self.assertEqual(first.body, second.body)
        with self.assertRaises(UnicodeDecodeError):
            first.body.decode("utf-8")

    def test_close_cuts_the_real_reply_halfway(self):
        real = self.real_list()
        self.server.control(fault="close", times="2")
        connection = self.server.raw(raw_post("listcontainers.php", form(
            ("version", VERSION), ("tags", ""), ("to", "0"))))
        head, _, body = read_all(connection).partition(b"\r\n\r\n")
        connection.close()
        self.assertIn(b"Content-Length: %d" % len(real), head)
        self.assertEqual(body, real[:len(real) // 2])
        # An empty reply has its headers cut instead.
        connection = self.server.raw(raw_post("listcontainers.php", form(
            ("version", VERSION), ("tags", "zebra"), ("to", "0"))))
        cut = read_all(connection)
        connection.close()
        self.assertTrue(cut.startswith(b"HTTP/1.1 200") and b"\r\n\r\n" not in cut, cut)

    def test_drip_sends_the_real_reply_a_byte_a_second(self):
        real = self.real_list()
        self.server.control(fault="drip", times="1")
        connection = self.server.raw(raw_post("listcontainers.php", form(
            ("version", VERSION), ("tags", ""), ("to", "0"))))
        head = read_until(connection, b"\r\n\r\n")
        started = time.monotonic()
        body = b""
        while len(body) < 3:
            body += connection.recv(1)
        waited = time.monotonic() - started
        connection.close()
        self.assertIn(b"Content-Length: %d" % len(real), head)
        self.assertEqual(body, real[:3])
        self.assertGreaterEqual(waited, 2.0)
        self.assertEqual(len(records(self.server.list())), 7)

    def test_stall_reads_and_never_answers(self):
        self.server.control(fault="stall", times="1")
        body = form(("version", VERSION), ("tags", "R&D"), ("to", "0"))
        stalled = self.server.raw(raw_post("listcontainers.php", body))
        wait_for(lambda: self.server.log()[-1].get("fault") == "stall", "the stalled request")
        self.assertEqual(self.server.log()[-1]["body"], body.decode("ascii"))
        self.assertEqual(len(records(self.server.list())), 7)  # answered meanwhile
        stalled.setblocking(False)
        with self.assertRaises(BlockingIOError):
            stalled.recv(1)
        stalled.close()


class Refusals(ServerTest):
    def test_bodies_of_another_shape_refused_and_logged(self):
        good = b"version=v3.7.00&tags=&to=0"
        cases = [
            ("listcontainers.php", b"version=v3.7.00&to=0&tags=", FORM),  # wrong order
            ("listcontainers.php", b"version=v3.7.00&tags=", FORM),
            ("listcontainers.php", b"version=v3.7.00&tags=&to=0&x=1", FORM),
            ("listcontainers.php", b"version=v3.7.00&tags=&tags=&to=0", FORM),
            ("listcontainers.php", b"tags=&version=v3.7.00&to=0", FORM),
            ("listcontainers.php", b"version=v3.7.00&tags=R&D&to=0", FORM),  # "&" not encoded
            ("listcontainers.php", b"version=v3.7.00&tags=a=b&to=0", FORM),  # "=" not encoded
            ("listcontainers.php", b"version=v3.7.00&tags=a b&to=0", FORM),
            ("listcontainers.php", b"version=v3.7.00&tags=100%&to=0", FORM),
            ("listcontainers.php", b"version=v3.7.00&tags=%FF&to=0", FORM),
            ("listcontainers.php", "version=v3.7.00&tags=Zürich&to=0".encode(), FORM),
            ("listcontainers.php", b"version=v3.7.00&tags=&to=-7", FORM),
            ("listcontainers.php", b"version=v3.7.00&tags=&to=seven", FORM),
            ("listcontainers.php", b"version=v3.7.00&tags=&to=", FORM),
            ("listcontainers.php", good, "text/plain"),
            ("listcontainers.php", good, FORM + "; charset=utf-8"),
            ("listcontainers.php?to=0", good, FORM),
            ("voteupcontainer.php", b"version=v3.7.00&ID=1001", FORM),
            ("deletecontainer.php", b"version=v3.7.00&deleteString=x&name=y", FORM),
            ("addcontainer.php", form(("version", VERSION),
                                      *reversed(list(valid_submission().items()))), FORM),
            ("addcontainer.php", form(("version", VERSION),
                                      *list(valid_submission().items())[:-1]), FORM),
        ]
        for page, body, content_type in cases:
            with self.subTest(page=page, body=body[:60], content_type=content_type):
                reply = self.server.post(page, body=body, content_type=content_type)
                self.assertEqual(reply.status, 400, reply.body)
                entry = self.server.log()[-1]
                self.assertEqual((entry["status"], entry["body"].encode("latin-1")), (400, body))
                self.assertTrue(entry["error"])
        self.assertEqual(self.server.all_ids(), NEWEST_FIRST)

    def test_body_without_length_refused(self):
        connection = self.server.raw(
            b"POST /listcontainers.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " +
            FORM.encode() + b"\r\nTransfer-Encoding: chunked\r\n\r\n1a\r\n" +
            b"version=v3.7.00&tags=&to=0\r\n0\r\n\r\n")
        self.assertTrue(read_all(connection).startswith(b"HTTP/1.1 400"))
        connection.close()

    def test_bodies_over_64_kib_refused(self):
        prefix = b"version=v3.7.00&to=0&tags="
        fits = b"version=v3.7.00&tags=" + b"x" * (65536 - 26) + b"&to=0"
        self.assertEqual(len(fits), 65536)
        self.assertEqual(self.server.post("listcontainers.php", body=fits).status, 200)
        over = prefix + b"x" * (65537 - len(prefix))
        self.assertEqual(self.server.post("listcontainers.php", body=over).status, 413)
        self.assertIn("error", self.server.log()[-1])

    def test_methods_and_paths(self):
        cases = [("GET", "/listcontainers.php", 405, "POST"),
                 ("PUT", "/addcontainer.php", 405, "POST"),
                 ("POST", "/tavendrelupdatepost.php", 405, "GET"),
                 ("HEAD", "/tavendrel.html", 405, "GET"),
                 ("GET", "/_control", 405, "POST"),
                 ("GET", "/search.php", 404, None),
                 ("POST", "/LISTCONTAINERS.PHP", 404, None),
                 ("POST", "/library/listcontainers.php", 404, None)]
        for method, path, status, allow in cases:
            with self.subTest(method=method, path=path):
                reply = self.server.request(method, path, b"version=v3.7.00&tags=&to=0",
                                            {"Content-Type": FORM})
                self.assertEqual(reply.status, status)
                self.assertEqual(reply.headers["Allow"], allow)

    def test_static_pages(self):
        for path in ("/tavendrelupdate.html", "/tavendrelupdate.html?v3.7.00",
                     "/tavendrel.html", "/tavendrel_tour.html"):
            with self.subTest(path=path):
                reply = self.server.request("GET", path)
                self.assertEqual(reply.status, 200)
                self.assertEqual(reply.headers["Content-Type"], "text/html; charset=utf-8")
                self.assertIn("<html>", reply.text)


class Logging(ServerTest):
    def test_one_line_per_request_with_exactly_what_was_sent(self):
        body = b"version=v3.7.00&tags=R%26D%20100%25&to=0"
        connection = self.server.raw(
            b"POST /listcontainers.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: %d\r\n"
            b"X-Probe: 1\r\nContent-Type: %s\r\n\r\n%s" % (len(body), FORM.encode(), body))
        read_all(connection)
        connection.close()
        self.server.update("version=v3.7.00&beta=1&OS=6.1")
        self.server.post("listcontainers.php", body=b"version=\xff\x00")
        post, get, refused = self.server.log()
        self.assertRegex(post.pop("time"), r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}\+00:00$")
        self.assertEqual(post, {"method": "POST", "path": "/listcontainers.php",
                                "contentType": FORM,
                                "headers": ["Host", "Content-Length", "X-Probe"],
                                "body": body.decode("ascii"), "status": 200})
        self.assertEqual((get["method"], get["path"], get["contentType"], get["body"]),
                         ("GET", "/tavendrelupdatepost.php?version=v3.7.00&beta=1&OS=6.1",
                          None, ""))
        self.assertEqual(refused["body"].encode("latin-1"), b"version=\xff\x00")
        self.assertEqual(refused["status"], 400)

    def test_no_log_without_the_option(self):
        server = self.start(log=False)
        server.list()
        self.assertEqual(os.listdir(server.folder), ["stderr.txt"])


class Lifecycle(ServerTest):
    def test_listens_on_127_0_0_1_only(self):
        with socket.create_connection(("127.0.0.1", self.server.port), timeout=60):
            pass
        with self.assertRaises(ConnectionRefusedError):
            socket.create_connection(("127.0.0.2", self.server.port), timeout=60)

    def test_signals_end_it_cleanly(self):
        for signal_number in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=signal_number):
                server = self.start()
                server.control(fault="stall")
                stalled = server.raw(raw_post("voteupcontainer.php", b"version=v3.7.00&id=1"))
                wait_for(lambda: server.log()[-1].get("fault") == "stall", "the stall")
                self.assertEqual(server.stop(signal_number), (0, ""))
                self.assertEqual(read_all(stalled), b"")
                stalled.close()
                self.assertEqual(server.errors(), "")

    def test_changes_stay_in_memory_without_a_state_file(self):
        with open(DATA, "rb") as stream:
            shipped = stream.read()
        self.server.add(**valid_submission())
        self.server.stop()
        with open(DATA, "rb") as stream:
            self.assertEqual(stream.read(), shipped)
        self.assertEqual(self.start().all_ids(), NEWEST_FIRST)

    def test_state_file_keeps_changes_between_runs(self):
        folder = tempfile.mkdtemp(prefix="library-state-")
        self.addCleanup(shutil.rmtree, folder)
        state = os.path.join(folder, "state.json")
        first = self.start("--state", state)
        delete_string = first.add(**valid_submission())[len("Success!"):]
        first.text("deletecontainer.php", ("name", "Office"), ("deleteString", "8b5d2f1c6e3a0947"))
        for _ in range(50):  # 5 votes to 55, second only to 1003's 58
            first.text("voteupcontainer.php", ("id", "1016"))
        self.assertEqual(first.stop(), (0, ""))
        self.assertEqual(os.listdir(folder), ["state.json"])

        second = self.start("--state", state)
        self.assertEqual(second.all_ids(), ["1019"] + [i for i in NEWEST_FIRST if i != "1012"])
        self.assertEqual(ids(second.list("Votes"))[:2], ["1003", "1016"])
        self.assertEqual(second.text("deletecontainer.php", ("name", "Editors"),
                                     ("deleteString", delete_string)),
                         "The container was deleted from the library.")

    def test_broken_data_file_refused(self):
        folder = tempfile.mkdtemp(prefix="library-data-")
        self.addCleanup(shutil.rmtree, folder)
        broken = os.path.join(folder, "broken.json")
        for text in ("[", "{}", '[{"id": "1"}]'):
            with self.subTest(text=text):
                with open(broken, "w", encoding="utf-8") as stream:
                    stream.write(text)
                result = subprocess.run([sys.executable, SCRIPT, "--data", broken],
                                        capture_output=True, text=True, timeout=60)
                self.assertEqual((result.returncode, result.stdout), (2, ""))
                self.assertIn(broken, result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
