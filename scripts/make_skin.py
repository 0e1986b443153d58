#!/usr/bin/env python3
"""Draws the skin that ships beside the program: the button sets, the wallpapers, the themes
and the colour themes (resources/Skin).

    python3 scripts/make_skin.py [folder]          writes the skin (default: resources/Skin)
    python3 scripts/make_skin.py --check [folder]  exits 1 when the folder differs from what
                                                   this script draws

The pictures are GIF files, written by the small encoder below, so that the standard library
is all the script needs. Button pictures are 16 x 16 with one transparent colour; shapes are
drawn with 4 x 4 samples a pixel, and a pixel counts as drawn when at least half of it is.
"""

import math
import os
import sys

# ---------------------------------------------------------------------------------------------
# GIF writing


class _Bits:
    def __init__(self):
        self.data = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, code, size):
        self.acc |= code << self.count
        self.count += size
        while self.count >= 8:
            self.data.append(self.acc & 0xFF)
            self.acc >>= 8
            self.count -= 8

    def bytes(self):
        if self.count:
            self.data.append(self.acc & 0xFF)
            self.acc = 0
            self.count = 0
        return bytes(self.data)


def _lzw(indices, min_size):
    clear = 1 << min_size
    end = clear + 1
    bits = _Bits()

    def reset():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_size + 1

    table, next_code, size = reset()
    bits.put(clear, size)
    word = b""
    for index in indices:
        longer = word + bytes([index])
        if longer in table:
            word = longer
            continue
        bits.put(table[word], size)
        if next_code < 4096:
            table[longer] = next_code
            next_code += 1
            # The reader learns of each new code one code later than the writer.
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            bits.put(clear, size)
            table, next_code, size = reset()
        word = bytes([index])
    if word:
        bits.put(table[word], size)
    bits.put(end, size)
    return bits.bytes()


def gif(width, height, palette, indices, transparent=None):
    """A GIF89a file: palette is a list of (r, g, b), indices one palette index per pixel."""
    depth = max(1, (len(palette) - 1).bit_length())
    colors = list(palette) + [(0, 0, 0)] * ((1 << depth) - len(palette))
    out = bytearray(b"GIF89a")
    out += width.to_bytes(2, "little") + height.to_bytes(2, "little")
    out += bytes([0x80 | ((depth - 1) << 4) | (depth - 1), 0, 0])
    for r, g, b in colors:
        out += bytes([r, g, b])
    if transparent is not None:
        out += bytes([0x21, 0xF9, 4, 1, 0, 0, transparent, 0])
    out += b"\x2c" + bytes(4) + width.to_bytes(2, "little") + height.to_bytes(2, "little")
    out += b"\x00"
    min_size = max(2, depth)
    out.append(min_size)
    data = _lzw(indices, min_size)
    for at in range(0, len(data), 255):
        block = data[at:at + 255]
        out.append(len(block))
        out += block
    out += b"\x00\x3b"
    return bytes(out)


# ---------------------------------------------------------------------------------------------
# Drawing: shapes as distance functions, painted in layers over a transparent 16 x 16 sheet


SIZE = 16
SAMPLES = 4


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        return x0 <= x <= x1 and y0 <= y <= y1 and dx * dx + dy * dy <= r * r
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width, keep=lambda x, y: True):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        return abs(d - r) <= width / 2 and keep(x, y)
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def shade(top, bottom, y0=0.0, y1=SIZE):
    """A vertical gradient from `top` to `bottom` between the rows y0 and y1."""
    def color(_x, y):
        t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
    return color


def flat(rgb):
    return lambda _x, _y: rgb


def paint(layers):
    """Each layer is (shape, colour function); later layers cover earlier ones."""
    pixels = []
    for py in range(SIZE):
        for px in range(SIZE):
            sums = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    for shape, color in reversed(layers):
                        if shape(x, y):
                            rgb = color(x, y)
                            for c in range(3):
                                sums[c] += rgb[c]
                            covered += 1
                            break
            if covered * 2 < SAMPLES * SAMPLES:
                pixels.append(None)
            else:
                pixels.append(tuple(round(s / covered) for s in sums))
    return pixels


def icon_gif(pixels):
    palette = [(255, 0, 255)]  # the transparent colour
    index = {}
    indices = []
    for p in pixels:
        if p is None:
            indices.append(0)
            continue
        if p not in index:
            index[p] = len(palette)
            palette.append(p)
        indices.append(index[p])
    if len(palette) > 256:
        raise ValueError("too many colours for one picture")
    return gif(SIZE, SIZE, palette, indices, transparent=0)


def darker(rgb, f=0.6):
    return tuple(round(c * f) for c in rgb)


def lighter(rgb, f=0.45):
    return tuple(round(c + (255 - c) * f) for c in rgb)


# The four pictures of a set, from the set's colours.

def feeds_picture(c):
    body = rounded_rect(1, 1, 15, 15, 3)
    inner = rounded_rect(2, 2, 14, 14, 2.2)
    corner = (4.5, 11.5)
    quarter = lambda x, y: x >= corner[0] - 0.6 and y <= corner[1] + 0.6  # noqa: E731
    return paint([
        (body, flat(darker(c["feed"], 0.7))),
        (inner, shade(lighter(c["feed"], 0.35), c["feed"], 2, 14)),
        (disc(corner[0], corner[1], 1.6), flat(c["mark"])),
        (ring(corner[0], corner[1], 4.6, 1.7, quarter), flat(c["mark"])),
        (ring(corner[0], corner[1], 8.0, 1.7, quarter), flat(c["mark"])),
    ])


def padlock_picture(c, open_):
    lift = -2.5 if open_ else 0.0
    arch_y = 6.5 + lift
    arch = ring(8, arch_y, 3.6, 1.8, lambda x, y: y <= arch_y)
    right_leg = rounded_rect(10.7, arch_y, 12.5, 8.5, 0.3)
    left_leg = rounded_rect(3.5, arch_y, 5.3, 8.5, 0.3)
    layers = [(arch, shade(lighter(c["shackle"]), c["shackle"], 2, 8)),
              (right_leg, flat(c["shackle"]))]
    if not open_:
        layers.append((left_leg, flat(c["shackle"])))
    layers += [
        (rounded_rect(2, 7.5, 14, 15, 1.5), flat(darker(c["lock"], 0.6))),
        (rounded_rect(3, 8.5, 13, 14, 1), shade(lighter(c["lock"]), c["lock"], 8.5, 14)),
        (union(disc(8, 10.7, 1.3), rounded_rect(7.4, 11, 8.6, 13, 0.2)), flat(c["keyhole"])),
    ]
    return paint(layers)


def dock_picture(c):
    edge = rounded_rect(2, 1.5, 14, 4, 1)
    head = polygon([(8, 5.2), (13.2, 10.4), (9.6, 10.4), (9.6, 14.5), (6.4, 14.5), (6.4, 10.4),
                    (2.8, 10.4)])
    head_inner = polygon([(8, 6.8), (11.0, 9.6), (8.8, 9.6), (8.8, 13.7), (7.2, 13.7),
                          (7.2, 9.6), (5.0, 9.6)])
    return paint([
        (edge, shade(lighter(c["dock"]), darker(c["dock"], 0.8), 1.5, 4)),
        (head, flat(darker(c["dock"], 0.6))),
        (head_inner, shade(lighter(c["dock"], 0.5), c["dock"], 6.8, 13.7)),
    ])


BUTTON_SETS = {
    # The set that themes without a set of their own fall back to.
    "default": {"feed": (240, 128, 32), "mark": (255, 255, 255), "shackle": (168, 176, 184),
                "lock": (240, 192, 48), "keyhole": (48, 48, 48), "dock": (64, 132, 216)},
    # The set a new workspace starts with.
    "vista": {"feed": (255, 150, 40), "mark": (255, 255, 255), "shackle": (200, 212, 226),
              "lock": (90, 160, 230), "keyhole": (20, 40, 80), "dock": (70, 190, 200)},
    "night": {"feed": (120, 130, 150), "mark": (230, 236, 245), "shackle": (110, 118, 130),
              "lock": (150, 160, 180), "keyhole": (30, 34, 44), "dock": (130, 150, 190)},
}


def button_set(colors):
    return {
        "rss.gif": icon_gif(feeds_picture(colors)),
        "lock.gif": icon_gif(padlock_picture(colors, open_=False)),
        "unlock.gif": icon_gif(padlock_picture(colors, open_=True)),
        "dock.gif": icon_gif(dock_picture(colors)),
    }


# ---------------------------------------------------------------------------------------------
# Wallpapers: 256-colour ramps between two colours, the ramp position drawn per pixel

WALL_W, WALL_H = 400, 250


def ramp_gif(low, high, level):
    palette = [tuple(round(a + (b - a) * i / 255) for a, b in zip(low, high)) for i in range(256)]
    indices = []
    for y in range(WALL_H):
        for x in range(WALL_W):
            v = min(1.0, max(0.0, level(x / WALL_W, y / WALL_H)))
            indices.append(round(v * 255))
    return gif(WALL_W, WALL_H, palette, indices)


def waves(u, v):
    swell = 0.06 * math.sin(u * 9.0 + v * 3.0) + 0.035 * math.sin(u * 23.0 - v * 5.0)
    return 1.0 - v * 0.85 + swell * (0.4 + v)


def dusk(u, v):
    hills = 0.62 + 0.08 * math.sin(u * 5.5 + 0.7) + 0.04 * math.sin(u * 13.0)
    return 0.15 + 0.6 * v if v < hills else 0.05 + 0.1 * (1 - v)


def night(u, v):
    level = 0.03 + 0.2 * (1 - v)
    # A sparse, fixed field of small stars (the same on every run).
    cell_u, cell_v = int(u * 40), int(v * 25)
    seed = (cell_u * 7919 + cell_v * 104729) % 997
    if seed % 23 == 0:
        cu = (cell_u + 0.5 + (seed % 5 - 2) * 0.08) / 40
        cv = (cell_v + 0.5 + (seed % 7 - 3) * 0.06) / 25
        if (u - cu) ** 2 * 1600 + (v - cv) ** 2 * 625 < 0.03:
            level = 1.0
    return level


WALLPAPERS = {
    "waves.gif": ((8, 36, 84), (120, 190, 235), waves),
    "dusk.gif": ((30, 20, 48), (250, 170, 110), dusk),
    "night.gif": ((6, 8, 20), (235, 238, 255), night),
}


# ---------------------------------------------------------------------------------------------
# Themes and colour themes, in the files' own format

def bgr(rgb_hex):
    """0xRRGGBB as the files store colours: 0x00BBGGRR."""
    r, g, b = (rgb_hex >> 16) & 255, (rgb_hex >> 8) & 255, rgb_hex & 255
    return (b << 16) | (g << 8) | r


COLOR_TAGS = ["[Background]", "[ContainerFor]", "[ContainerLabel]", "[ContainerTextBack]",
              "[ContainerTextFor]", "[Foreground]"]


def theme_text(colors, wallpaper=None, stretch=True, buttons=""):
    lines = ["[1.01]"]
    for tag, rgb in zip(COLOR_TAGS, colors):
        value = bgr(rgb)
        lines += [tag, (" " if value >= 0 else "") + str(value)]
    if wallpaper is not None:
        lines += ["[Wallpaper]", wallpaper, "1" if stretch else "0", "[Buttons]", buttons]
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


# Background, container background, container text, note background, note text, foreground.
COLOR_THEMES = {
    "classic": [0x292929, 0x000729, 0xFFFFFF, 0xFFFDE1, 0x000000, 0xFFFFFF],
    "slate": [0x2F3A45, 0x46586A, 0xF2F5F8, 0xEEF2F6, 0x1E2A36, 0xDCE4EC],
    "sand": [0xE9DFC8, 0x9C7A4E, 0xFFFBF2, 0xFFF8E6, 0x3A2C1A, 0x3A2C1A],
    "mint": [0xDDEFE6, 0x3F8F6B, 0xFFFFFF, 0xF3FBF6, 0x18392A, 0x1F3F30],
    "rose": [0x4A2433, 0x8E3B5A, 0xFFF0F5, 0xFDEFF3, 0x3B1020, 0xF6DCE6],
    "graphite": [0x1B1D21, 0x34373D, 0xE6E8EB, 0x2A2D33, 0xD8DBE0, 0xC9CDD3],
}

THEMES = {
    "ocean": ([0x15406E, 0x1B5E96, 0xFFFFFF, 0xEAF5FF, 0x0C2A48, 0xFFFFFF], "waves.gif", "VISTA"),
    "dusk": ([0x3A2438, 0x7A3E3A, 0xFFF1E0, 0xFFF4E8, 0x3A1E14, 0xFFE2C8], "dusk.gif", "DEFAULT"),
    "night": ([0x0B0E1A, 0x23283A, 0xD6DCF0, 0x1A1F2E, 0xD6DCF0, 0xC8D0EA], "night.gif",
              "NIGHT"),
}


def skin():
    """Every file of the skin: {relative path: bytes}."""
    files = {}
    for name, colors in BUTTON_SETS.items():
        for file, data in button_set(colors).items():
            files["Buttons/%s/%s" % (name, file)] = data
    for file, (low, high, level) in WALLPAPERS.items():
        files["Wallpaper/" + file] = ramp_gif(low, high, level)
    for name, colors in COLOR_THEMES.items():
        files["Colors/%s.kvc" % name] = theme_text(colors)
    for name, (colors, wallpaper, buttons) in THEMES.items():
        files["%s.kvt" % name] = theme_text(colors, wallpaper, True, buttons)
    return files


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    folder = rest[0] if rest else os.path.join(here, "..", "resources", "Skin")
    files = skin()
    if check:
        differ = []
        for rel, data in files.items():
            path = os.path.join(folder, rel)
            if not os.path.isfile(path) or open(path, "rb").read() != data:
                differ.append(rel)
        for root, _dirs, names in os.walk(folder):
            for n in names:
                rel = os.path.relpath(os.path.join(root, n), folder).replace(os.sep, "/")
                if rel not in files:
                    differ.append(rel + " (not drawn by this script)")
        for rel in differ:
            print("differs: " + rel)
        return 1 if differ else 0
    for rel, data in files.items():
        path = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
