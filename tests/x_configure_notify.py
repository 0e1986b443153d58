"""Tells a window of the X server in DISPLAY that it stands at a place, as a window manager tells
its clients with a synthetic ConfigureNotify, without moving it: the window's toolkit then keeps
a record of its place that the X server does not share, as it does when a manager moves a frame
after the toolkit read the window's place from it.

    python3 x_configure_notify.py WINDOW X Y WIDTH HEIGHT

WINDOW is the window's id (decimal or 0x hexadecimal). The X protocol is spoken on the server's
local socket: the tests' servers ask for no authorisation. Exits 0 once the server has handled
the request, 1 when it refused the connection or the request.
"""

import os
import socket
import struct
import sys

SEND_EVENT = 25
GET_INPUT_FOCUS = 43
CONFIGURE_NOTIFY = 22
STRUCTURE_NOTIFY_MASK = 1 << 17


def receive(sock, size):
    data = b""
    while len(data) < size:
        chunk = sock.recv(size - len(data))
        if not chunk:
            raise ConnectionError("the X server closed the connection")
        data += chunk
    return data


def connect(display):
    number = display.split(":")[1].split(".")[0]
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.connect("/tmp/.X11-unix/X" + number)
    # Little-endian, protocol 11.0, no authorisation.
    sock.sendall(struct.pack("<cxHHHHxx", b"l", 11, 0, 0, 0))
    header = receive(sock, 8)
    extra = struct.unpack("<H", header[6:8])[0] * 4
    receive(sock, extra)
    if header[0] != 1:
        raise ConnectionError("the X server refused the connection")
    return sock


def configure_notify(window, x, y, width, height):
    return struct.pack("<BxHIIIhhHHHBx", CONFIGURE_NOTIFY, 0, window, window, 0, x, y, width,
                       height, 0, 0).ljust(32, b"\0")


def main(argv):
    window = int(argv[1], 0)
    x, y, width, height = (int(v) for v in argv[2:6])
    sock = connect(os.environ["DISPLAY"])
    event = configure_notify(window, x, y, width, height)
    sock.sendall(struct.pack("<BBHII", SEND_EVENT, 0, 11, window, STRUCTURE_NOTIFY_MASK) + event)
    # A request with a reply: the one before it has been handled once the reply comes.
    sock.sendall(struct.pack("<BxH", GET_INPUT_FOCUS, 1))
    reply = receive(sock, 32)
    return 0 if reply[0] == 1 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
