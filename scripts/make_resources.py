#!/usr/bin/env python3
"""Draws the small icons and sounds that ship beside the program (resources/).

Run once after changing a picture; the results are committed."""
import math, os, struct, wave, zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")


class Canvas:
    def __init__(self, size):
        self.n = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def put(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1):
            self.put(x, y0, c); self.put(x, y1 - 1, c)
        for y in range(y0, y1):
            self.put(x0, y, c); self.put(x1 - 1, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.n):
            for x in range(self.n):
                if (x + .5 - cx) ** 2 + (y + .5 - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def ring(self, cx, cy, r0, r1, c, quadrant=None):
        for y in range(self.n):
            for x in range(self.n):
                dx, dy = x + .5 - cx, y + .5 - cy
                d = math.hypot(dx, dy)
                if r0 <= d <= r1 and (quadrant is None or (dx >= 0 and dy <= 0)):
                    self.put(x, y, c)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in self.px)
        def chunk(t, d):
            return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.n, self.n, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(path, canvases):
    images = [c.png() for c in canvases]
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for c, img in zip(canvases, images):
        n = c.n if c.n < 256 else 0
        entries += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(img), offset + len(data))
        data += img
    with open(os.path.join(OUT, path), "wb") as f:
        f.write(head + entries + data)


def feed(n, back):
    c = Canvas(n)
    orange, white = (242, 140, 32, 255), (255, 255, 255, 255)
    if back:
        c.rect(0, 0, n, n, orange)
    s = n / 16
    colour = white if back else orange
    c.disc(3.5 * s, n - 3.5 * s, 1.8 * s, colour)
    c.ring(2 * s, n - 2 * s, 5.5 * s, 7.5 * s, colour, quadrant=True)
    c.ring(2 * s, n - 2 * s, 9.5 * s, 11.5 * s, colour, quadrant=True)
    return c


def note(n):
    c = Canvas(n)
    c.rect(2, 2, n - 2, n - 2, (255, 236, 120, 255))
    c.frame(2, 2, n - 2, n - 2, (180, 150, 40, 255))
    for y in range(8, n - 6, 5):
        c.rect(6, y, n - 6, y + 1, (150, 130, 60, 255))
    return c


def reminder(n):
    c = Canvas(n)
    c.disc(n / 2, n / 2 + 1, n / 2 - 3, (200, 40, 40, 255))
    c.disc(n / 2, n / 2 + 1, n / 2 - 6, (255, 255, 255, 255))
    c.rect(n // 2 - 1, 9, n // 2 + 1, n // 2 + 2, (40, 40, 40, 255))
    c.rect(n // 2, n // 2, n // 2 + 7, n // 2 + 2, (40, 40, 40, 255))
    c.disc(6, 5, 4, (200, 40, 40, 255))
    c.disc(n - 6, 5, 4, (200, 40, 40, 255))
    return c


def empty(n):
    c = Canvas(n)
    grey = (150, 150, 150, 255)
    c.rect(6, 3, n - 6, n - 3, (245, 245, 245, 255))
    c.frame(6, 3, n - 6, n - 3, grey)
    c.ring(n / 2, n / 2 - 3, 4, 6, grey)
    c.rect(n // 2 - 1, n // 2 + 2, n // 2 + 2, n // 2 + 6, grey)
    c.rect(n // 2 - 1, n // 2 + 8, n // 2 + 2, n // 2 + 11, grey)
    return c


def tone(path, freqs, ms, volume=0.3):
    rate = 22050
    frames = bytearray()
    total = int(rate * ms / 1000)
    for i in range(total):
        t = i / rate
        f = freqs[min(len(freqs) - 1, i * len(freqs) // total)]
        env = min(1.0, (total - i) / (rate * 0.01), i / (rate * 0.002))
        frames += struct.pack("<h", int(32767 * volume * env * math.sin(2 * math.pi * f * t)))
    with wave.open(os.path.join(OUT, path), "wb") as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    os.makedirs(OUT, exist_ok=True)
    ico("rss.ico", [feed(32, True), feed(16, True)])
    ico("rss-small.ico", [feed(16, True)])
    ico("rss-small_t.ico", [feed(16, False)])
    ico("note.ico", [note(32)])
    ico("reminder.ico", [reminder(32)])
    ico("emptyicon.ico", [empty(32)])
    tone("click.wav", [1800], 25)
    tone("fold.wav", [900, 600], 70)
    tone("container_mousedown.wav", [500], 30)
    tone("container_mouseup.wav", [650], 30)
    tone("expand.wav", [500, 700, 900], 110)
    tone("shrink.wav", [900, 700, 500], 110)
    tone("alarm.wav", [880, 0, 880, 0, 880, 0], 900, 0.5)
    tone("lock.wav", [1200, 1500], 60)
    with open(os.path.join(OUT, "Tavendrel Home Page.html"), "w") as f:
        f.write("<!DOCTYPE html>\n<html><head><title>Tavendrel</title></head>\n"
                "<body><p>Tavendrel's home page.</p></body></html>\n")


if __name__ == "__main__":
    main()
