#!/usr/bin/python3
"""Draws the client's pictures (and the short sounds it lacks) into assets/.

  scripts/art.py                 write every generated file under assets/
  scripts/art.py --out DIR       write them under DIR instead (same layout)
  scripts/art.py --check         regenerate into a scratch folder and compare
                                 byte for byte with assets/; exit 1 on a change
  scripts/art.py --list          the generated files, one a line

Every name the code and the data ask for (scripts/resources.py list) gets a
picture, plus the dragon package's textures and the names the local server
sends. A name is sorted into a family by its spelling (a dragon kind, an
island, a building, a gem, a potion, a button ...); a name without a drawing
of its own gets its family's icon, and a name of no known family the plain
item icon. The same names give the same bytes: no clock, no unseeded random,
fixed PNG settings.

Style: flat shapes with a dark outline and one lighter highlight, drawn at
twice the size and scaled down. World pictures use 100 pixels per unit, the
islands 50 (a ".sprite.json" beside the picture says so).
"""

import hashlib
import io
import math
import os
import random
import shutil
import struct
import sys
import tempfile
import wave

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import resources  # noqa: E402

SS = 2  # supersampling factor

# ---------------------------------------------------------------- colours

def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1) version of c."""
    if f <= 1:
        return tuple(int(v * f) for v in c[:3]) + (c[3],)
    return tuple(int(v + (255 - v) * (f - 1)) for v in c[:3]) + (c[3],)


def alpha(c, a):
    return c[:3] + (a,)


OUTLINE = rgb("#2b2233")
WHITE = rgb("#ffffff")
GOLD = rgb("#f4c430")
# Elements of the dragon kinds, by a word of the kind's name (first match).
ELEMENTS = [
    ("HuyetNguyet", "#b0243a"), ("NguyetLong", "#9fb8e8"), ("PhuongHoangBang", "#7fd6f0"),
    ("PhuongHoang", "#ff8a2a"), ("MatXanhSapphire", "#3a62d8"), ("LuaMatXanh", "#e2483a"),
    ("HacLong", "#3b3050"), ("KhongTuoc", "#1fa89a"), ("NguSac", "#d05ad8"), ("MaThach", "#8a8f9c"),
    ("MaTroi", "#6bd66b"), ("TuanLong", "#2f4aa0"), ("VangBac", "#e6c15a"), ("Vang", "#f0b92c"),
    ("Bac", "#c9ced8"), ("Xuong", "#e8e0c8"), ("MatXe", "#a4603c"), ("KyLan", "#e8a23a"),
    ("2Dau", "#7a4fc0"), ("Lua", "#e5533c"), ("Bang", "#5cc8ee"), ("Cay", "#4caf50"),
    ("Dat", "#b07a45"), ("Sam", "#f2d43a"), ("Rua", "#2e9c8c"), ("Gio", "#9be0c4"),
    ("Boss", "#8b2d5a"), ("Quai", "#7b5aa6"), ("LanSu", "#e04a2a"), ("Nam", "#d05ad8"),
]
# Rarity (aptitude) frame colours of the bag.
RARITY = {"xanh": "#4caf50", "lam": "#3f7fe0", "tim": "#9c4fd8", "vang": "#f2b632",
          "do": "#e0443a", "hong": "#f06ca8", "xam": "#9aa0a6"}


def element_colour(name):
    for word, col in ELEMENTS:
        if word in name:
            return rgb(col)
    return rgb(colour_for(name))


def colour_for(name):
    """A stable pleasant colour for a name."""
    h = int(hashlib.sha1(name.encode()).hexdigest()[:6], 16)
    hue = (h % 360) / 360.0
    import colorsys
    r, g, b = colorsys.hls_to_rgb(hue, 0.55, 0.55)
    return "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))


def seed_for(name):
    return int(hashlib.sha1(name.encode()).hexdigest()[:8], 16)

# ---------------------------------------------------------------- canvas

class Canvas:
    """A picture of w x h pixels drawn at SS times the size."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = int(w), int(h)
        self.img = Image.new("RGBA", (self.w * SS, self.h * SS), bg)
        self.d = ImageDraw.Draw(self.img)

    def _s(self, pts):
        return [(x * SS, y * SS) for x, y in pts]

    def poly(self, pts, fill, outline=OUTLINE, width=2):
        self.d.polygon(self._s(pts), fill=fill)
        if outline and width:
            p = self._s(pts)
            self.d.line(p + [p[0]], fill=outline, width=int(width * SS), joint="curve")

    def ellipse(self, box, fill, outline=OUTLINE, width=2):
        x0, y0, x1, y1 = box
        self.d.ellipse((x0 * SS, y0 * SS, x1 * SS, y1 * SS), fill=fill,
                       outline=outline if width else None, width=int(width * SS))

    def circle(self, cx, cy, r, fill, outline=OUTLINE, width=2):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def rrect(self, box, r, fill, outline=OUTLINE, width=2):
        x0, y0, x1, y1 = box
        self.d.rounded_rectangle((x0 * SS, y0 * SS, x1 * SS, y1 * SS), radius=r * SS, fill=fill,
                                 outline=outline if width else None, width=int(width * SS))

    def line(self, pts, fill, width=2):
        self.d.line(self._s(pts), fill=fill, width=int(width * SS), joint="curve")

    def arc(self, box, start, end, fill, width=2):
        x0, y0, x1, y1 = box
        self.d.arc((x0 * SS, y0 * SS, x1 * SS, y1 * SS), start, end, fill=fill, width=int(width * SS))

    def done(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def star_points(cx, cy, r, inner=0.45, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts

# ---------------------------------------------------------------- islands and backgrounds

def sea(c, night=False, waves=True, rng=None):
    top, bottom = (rgb("#1d3b66"), rgb("#0f2440")) if night else (rgb("#5fb4e6"), rgb("#2f86c8"))
    for y in range(c.h):
        t = y / max(1, c.h - 1)
        col = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        c.d.line((0, y * SS, c.w * SS, y * SS), fill=col, width=SS)
    if waves:
        rng = rng or random.Random(7)
        wave_col = alpha(WHITE, 70 if night else 120)
        for _ in range(int(c.w * c.h / 4000) + 4):
            x, y = rng.uniform(0, c.w), rng.uniform(0, c.h)
            s = rng.uniform(5, 10)
            c.arc((x - s, y - s / 2, x + s, y + s / 2), 200, 340, wave_col, 1)


def blob(cx, cy, rx, ry, rng, n=28, rough=0.08):
    pts = []
    phase = rng.uniform(0, math.tau)
    for i in range(n):
        a = math.tau * i / n
        k = 1 + rough * math.sin(3 * a + phase) + rough * 0.6 * math.sin(5 * a + 2 * phase)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return pts


def tree(c, x, y, s, kind=0):
    c.rrect((x - s * 0.12, y - s * 0.1, x + s * 0.12, y + s * 0.45), s * 0.05, rgb("#7a4a2a"))
    if kind == 0:  # round tree
        c.circle(x, y - s * 0.25, s * 0.42, rgb("#3f9b3f"))
        c.circle(x - s * 0.12, y - s * 0.38, s * 0.14, rgb("#62c062"), outline=None, width=0)
    else:  # pine
        for i, k in enumerate((0.0, 0.28, 0.52)):
            w = s * (0.55 - i * 0.12)
            c.poly([(x - w, y - s * k), (x + w, y - s * k), (x, y - s * (k + 0.55))], rgb("#2f8a4f"))


def rock(c, x, y, s):
    c.poly([(x - s, y), (x - s * 0.6, y - s * 0.7), (x + s * 0.3, y - s * 0.8), (x + s, y - s * 0.1),
            (x + s * 0.6, y + s * 0.3), (x - s * 0.5, y + s * 0.3)], rgb("#9a9aa6"))


def flower(c, x, y, s, col):
    for i in range(5):
        a = math.tau * i / 5
        c.circle(x + s * 0.5 * math.cos(a), y + s * 0.5 * math.sin(a), s * 0.4, col, width=1)
    c.circle(x, y, s * 0.35, GOLD, width=1)


def draw_island(name, w, h, index, night=False):
    """The land mass of island `index` with its shore, on a transparent sea."""
    c = Canvas(w, h)
    rng = random.Random(1000 + index)
    cx, cy = w / 2, h * 0.52
    shallow = blob(cx, cy, w * 0.49, h * 0.47, rng, rough=0.05)
    c.poly(shallow, alpha(rgb("#9fe3f0"), 150), outline=None, width=0)
    sand = blob(cx, cy, w * 0.45, h * 0.42, rng, rough=0.05)
    c.poly(sand, rgb("#f1d79a"), width=3)
    grass_cols = ["#6cc04a", "#5db35a", "#86c24a", "#4fae6a", "#7ab85a", "#a3c94a", "#58a870"]
    grass = rgb(grass_cols[index % len(grass_cols)])
    land = blob(cx, cy - h * 0.02, w * 0.40, h * 0.35, rng, rough=0.06)
    c.poly(land, grass, outline=shade(grass, 0.6), width=3)
    # a lighter patch and a path, then props along the edge (the middle stays
    # free for plots and dragons)
    c.poly(blob(cx - w * 0.05, cy - h * 0.08, w * 0.22, h * 0.14, rng), shade(grass, 1.15), outline=None, width=0)
    for _ in range(6 + index % 4):
        a = rng.uniform(math.pi * 1.05, math.pi * 1.95) if rng.random() < 0.6 else rng.uniform(0.1, math.pi - 0.1)
        r = rng.uniform(0.78, 0.92)
        x, y = cx + w * 0.40 * r * math.cos(a), cy + h * 0.35 * r * math.sin(a)
        pick = rng.random()
        if pick < 0.5:
            tree(c, x, y, h * rng.uniform(0.09, 0.12), kind=(index + int(pick * 10)) % 2)
        elif pick < 0.75:
            rock(c, x, y, h * 0.035)
        else:
            flower(c, x, y, h * 0.018, rgb(["#ff6f91", "#ffd24a", "#ffffff", "#b07cff"][index % 4]))
    img = c.done()
    if night:
        img = tint(img, rgb("#203060"), 0.45)
    return img


def tint(img, col, amount):
    over = Image.new("RGBA", img.size, col[:3] + (255,))
    mixed = Image.blend(img.convert("RGBA"), over, amount)
    mixed.putalpha(img.getchannel("A"))
    return mixed


def draw_sea_background(w, h, night, dusk=False):
    c = Canvas(w, h)
    sea(c, night=night, rng=random.Random(11 if night else 10))
    if night:
        rng = random.Random(12)
        for _ in range(40):
            c.circle(rng.uniform(0, w), rng.uniform(0, h * 0.4), 1, alpha(WHITE, 180), outline=None, width=0)
        c.circle(w * 0.85, h * 0.15, h * 0.07, rgb("#f6f0c8"), outline=None, width=0)
    img = c.done()
    if dusk:
        img = tint(img, rgb("#f08a4a"), 0.25)
    return img


def draw_night_tint(w, h):
    return Image.new("RGBA", (w, h), (18, 26, 70, 150))


def draw_field(w, h, night=False, kind="battle"):
    """A battle field: sky, distant hills and the ground the fighters walk on."""
    c = Canvas(w, h)
    sky = rgb("#27345a") if night else rgb("#8fd0f4")
    c.rrect((0, 0, w, h), 0, sky, outline=None, width=0)
    hill = rgb("#3b5a3a") if night else rgb("#7cc16a")
    rng = random.Random(21 if night else 20)
    for i in range(5):
        x = i * w / 4 + rng.uniform(-w * 0.05, w * 0.05)
        c.ellipse((x - w * 0.2, h * 0.35, x + w * 0.2, h * 0.75), shade(hill, 0.9 + 0.05 * (i % 2)), outline=None, width=0)
    ground = rgb("#4a5a38") if night else rgb("#a8d46a")
    c.rrect((0, h * 0.55, w, h), 0, ground, outline=None, width=0)
    c.rrect((0, h * 0.7, w, h * 0.8), 0, shade(ground, 1.12), outline=None, width=0)
    if kind == "map":
        c.rrect((0, 0, w, h), 0, rgb("#d9c38f"), outline=None, width=0)
        for _ in range(18):
            x, y = rng.uniform(0, w), rng.uniform(0, h)
            c.poly(blob(x, y, w * 0.06, h * 0.05, rng), rgb("#9ccf7a"), outline=None, width=0)
        pts = [(w * 0.1, h * 0.8), (w * 0.3, h * 0.6), (w * 0.5, h * 0.7), (w * 0.7, h * 0.4), (w * 0.9, h * 0.25)]
        c.line(pts, rgb("#8a5a32"), 3)
    return c.done()

# ---------------------------------------------------------------- dragons

def draw_dragon(name, w, h, stage=2, facing=1, pose="idle"):
    """A side-view dragon of the kind in `name`, coloured by its element.

    Stage 1 is a small hatchling, 2 a grown dragon with wings, 3 adds horns,
    a crest and a gold chest plate."""
    body = element_colour(name)
    belly = shade(body, 1.45)
    dark = shade(body, 0.6)
    rng = random.Random(seed_for(name.rstrip("0123456789")))
    c = Canvas(w, h)
    k = {1: 0.62, 2: 0.82, 3: 1.0}.get(stage, 0.82)
    s = min(w / 1.3, h) * k  # figure size
    cx, cy = w / 2, h * 0.58 + (h - s) * 0.25
    if pose == "fly":
        cy -= h * 0.08

    def X(x):
        return cx + facing * x * s

    def Y(y):
        return cy + y * s

    turtle = "Rua" in name
    heads = 2 if "2Dau" in name else 1
    # shadow
    c.ellipse((X(-0.42), Y(0.34), X(0.42), Y(0.46)) if facing > 0 else (X(0.42), Y(0.34), X(-0.42), Y(0.46)),
              (0, 0, 0, 60), outline=None, width=0)
    # tail
    tail = [(X(-0.25), Y(0.05)), (X(-0.55), Y(0.0)), (X(-0.72), Y(-0.18)), (X(-0.6), Y(0.08)), (X(-0.25), Y(0.22))]
    c.poly(tail, body)
    if stage >= 2:
        c.poly([(X(-0.72), Y(-0.18)), (X(-0.82), Y(-0.3)), (X(-0.66), Y(-0.26))], dark)
    # wing behind
    if stage >= 2 and not turtle:
        lift = -0.2 if pose == "fly" else 0
        wing = [(X(-0.05), Y(-0.15)), (X(-0.2), Y(-0.62 + lift)), (X(0.05), Y(-0.5 + lift)),
                (X(0.22), Y(-0.56 + lift)), (X(0.18), Y(-0.12))]
        c.poly(wing, shade(body, 0.8))
        c.line([(X(-0.05), Y(-0.15)), (X(0.05), Y(-0.5 + lift))], dark, 1.5)
    # legs
    for lx in (-0.18, 0.16):
        c.rrect(sorted_box(X(lx - 0.07), Y(0.12), X(lx + 0.07), Y(0.38)), 0.04 * s, dark)
    # body
    c.ellipse(sorted_box(X(-0.38), Y(-0.2), X(0.32), Y(0.3)), body)
    c.ellipse(sorted_box(X(-0.2), Y(0.02), X(0.22), Y(0.27)), belly, outline=None, width=0)
    if turtle:
        c.ellipse(sorted_box(X(-0.36), Y(-0.3), X(0.22), Y(0.12)), rgb("#6b8e3a"))
        for hx in (-0.2, -0.05):
            c.poly([(X(hx), Y(-0.2)), (X(hx + 0.08), Y(-0.25)), (X(hx + 0.12), Y(-0.12)), (X(hx + 0.02), Y(-0.06))],
                   rgb("#8fb04a"), width=1)
    if stage >= 3:
        c.ellipse(sorted_box(X(-0.05), Y(0.0), X(0.2), Y(0.2)), GOLD, width=1.5)
    # spikes along the back
    for i in range(2 + stage):
        bx = -0.3 + i * 0.12
        c.poly([(X(bx), Y(-0.17)), (X(bx + 0.05), Y(-0.3)), (X(bx + 0.1), Y(-0.15))], dark, width=1)
    # neck and head(s)
    for hi in range(heads):
        off = hi * -0.16
        c.poly([(X(0.12), Y(-0.1)), (X(0.3), Y(-0.42 + off)), (X(0.42), Y(-0.36 + off)), (X(0.3), Y(0.05))], body)
        hx, hy = 0.4, -0.44 + off
        c.ellipse(sorted_box(X(hx - 0.13), Y(hy - 0.11), X(hx + 0.17), Y(hy + 0.11)), body)
        c.ellipse(sorted_box(X(hx + 0.06), Y(hy - 0.03), X(hx + 0.24), Y(hy + 0.1)), belly)
        c.circle(X(hx + 0.02), Y(hy - 0.03), 0.045 * s, WHITE, width=1)
        c.circle(X(hx + 0.035), Y(hy - 0.03), 0.022 * s, OUTLINE, outline=None, width=0)
        if stage >= 2:
            c.poly([(X(hx - 0.1), Y(hy - 0.08)), (X(hx - 0.2), Y(hy - 0.22)), (X(hx - 0.03), Y(hy - 0.1))], GOLD, width=1)
        if stage >= 3:
            c.poly([(X(hx - 0.02), Y(hy - 0.1)), (X(hx - 0.05), Y(hy - 0.28)), (X(hx + 0.06), Y(hy - 0.11))], GOLD, width=1)
            c.poly([(X(hx - 0.14), Y(hy)), (X(hx - 0.3), Y(hy - 0.04)), (X(hx - 0.14), Y(hy + 0.06))], dark, width=1)
    # a mark of the element on the flank
    if rng.random() < 0.5 or stage >= 2:
        c.circle(X(-0.12), Y(0.02), 0.05 * s, shade(body, 1.3), outline=None, width=0)
    return c.done()


def sorted_box(x0, y0, x1, y1):
    return (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))


def draw_monster(name, w, h):
    """A round beast for the non-dragon fighters (monsters, bosses, lions)."""
    col = element_colour(name)
    c = Canvas(w, h)
    rng = random.Random(seed_for(name))
    cx, cy, r = w / 2, h * 0.56, min(w, h) * 0.36
    c.ellipse((cx - r * 0.9, cy + r * 0.75, cx + r * 0.9, cy + r * 1.0), (0, 0, 0, 60), outline=None, width=0)
    horns = 2 + rng.randrange(3)
    for i in range(horns):
        a = math.radians(-150 + i * 120 / max(1, horns - 1))
        x, y = cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a)
        c.poly([(x - r * 0.15, y + r * 0.1), (x + r * 0.3 * math.cos(a), y + r * 0.45 * math.sin(a)), (x + r * 0.15, y + r * 0.1)],
               shade(col, 0.6))
    c.circle(cx, cy, r, col, width=3)
    c.ellipse((cx - r * 0.6, cy, cx + r * 0.6, cy + r * 0.85), shade(col, 1.4), outline=None, width=0)
    for ex in (-0.35, 0.35):
        c.circle(cx + ex * r, cy - r * 0.2, r * 0.18, WHITE, width=1.5)
        c.circle(cx + ex * r, cy - r * 0.17, r * 0.08, OUTLINE, outline=None, width=0)
    c.poly([(cx - r * 0.35, cy + r * 0.3), (cx + r * 0.35, cy + r * 0.3), (cx, cy + r * 0.5)], rgb("#7a1f2a"), width=1.5)
    return c.done()


def draw_shadow(w, h):
    c = Canvas(w, h)
    c.ellipse((1, 1, w - 1, h - 1), (0, 0, 0, 90), outline=None, width=0)
    return c.done()

# ---------------------------------------------------------------- buildings

def draw_mine(w, h, level):
    """A gold mine: a rocky hill with a tunnel; bigger and richer by level band."""
    c = Canvas(w, h)
    band = 0 if level <= 3 else (1 if level <= 6 else 2)
    hill = [rgb("#9c7b5a"), rgb("#8a7a8e"), rgb("#6c6f8a")][band]
    base = h * 0.88
    c.ellipse((w * 0.08, base - h * 0.08, w * 0.92, base + h * 0.06), (0, 0, 0, 60), outline=None, width=0)
    c.poly([(w * 0.06, base), (w * 0.28, h * 0.3), (w * 0.5, h * 0.16), (w * 0.74, h * 0.32), (w * 0.94, base)], hill, width=3)
    c.poly([(w * 0.4, h * 0.24), (w * 0.5, h * 0.16), (w * 0.6, h * 0.24), (w * 0.5, h * 0.3)], shade(hill, 1.3), outline=None, width=0)
    c.rrect((w * 0.36, h * 0.5, w * 0.64, base), w * 0.1, rgb("#2e2320"))
    c.rrect((w * 0.33, h * 0.46, w * 0.67, h * 0.53), 2, rgb("#8a5a32"))
    for i in range(min(level, 9)):
        gx = w * (0.16 + (i % 5) * 0.17)
        gy = base - h * (0.04 + (i // 5) * 0.09)
        c.circle(gx, gy, w * 0.045, GOLD, width=1.5)
    for i in range(band + 1):
        c.poly(star_points(w * (0.22 + i * 0.2), h * 0.12, w * 0.06), GOLD, width=1)
    return c.done()


def draw_plot(w, h):
    """An empty plot: a tilled patch with a dashed edge and a plus."""
    c = Canvas(w, h)
    c.rrect((3, 3, w - 3, h - 3), min(w, h) * 0.2, rgb("#a0703f"), outline=rgb("#6b4520"), width=3)
    for i in range(1, 4):
        y = h * i / 4
        c.line([(w * 0.15, y), (w * 0.85, y)], rgb("#845a30"), 2)
    c.rrect((w * 0.4, h * 0.3, w * 0.6, h * 0.7), 2, alpha(WHITE, 220), outline=None, width=0)
    c.rrect((w * 0.3, h * 0.42, w * 0.7, h * 0.58), 2, alpha(WHITE, 220), outline=None, width=0)
    return c.done()


def draw_mountain(w, h):
    c = Canvas(w, h)
    c.poly([(w * 0.05, h * 0.9), (w * 0.5, h * 0.08), (w * 0.95, h * 0.9)], rgb("#6a5a8a"), width=3)
    c.poly([(w * 0.38, h * 0.3), (w * 0.5, h * 0.08), (w * 0.62, h * 0.3), (w * 0.5, h * 0.36)], rgb("#ff8a3a"), width=1.5)
    c.circle(w * 0.5, h * 0.62, w * 0.09, rgb("#b07cff"))
    return c.done()


def draw_deco(name, w, h):
    c = Canvas(w, h)
    if "CayThong" in name:
        tree(c, w / 2, h * 0.72, h * 0.62, kind=1)
        c.poly(star_points(w / 2, h * 0.16, w * 0.08), GOLD, width=1)
    elif "HoaHong" in name or "HoaCuc" in name:
        col = rgb("#e8445a") if "HoaHong" in name else rgb("#ffffff")
        c.line([(w / 2, h * 0.9), (w / 2, h * 0.45)], rgb("#3f8a3a"), 4)
        c.ellipse((w * 0.3, h * 0.6, w * 0.5, h * 0.7), rgb("#4caf50"), width=1.5)
        flower(c, w / 2, h * 0.35, w * 0.2, col)
    elif "DenLong" in name:  # a red paper lantern
        c.line([(w / 2, h * 0.04), (w / 2, h * 0.2)], OUTLINE, 2)
        c.ellipse((w * 0.18, h * 0.2, w * 0.82, h * 0.78), rgb("#e0443a"), width=2.5)
        for x in (0.38, 0.5, 0.62):
            c.line([(w * x, h * 0.22), (w * x, h * 0.76)], shade(rgb("#e0443a"), 0.7), 1.5)
        c.rrect((w * 0.36, h * 0.16, w * 0.64, h * 0.24), 2, GOLD, width=1.5)
        c.rrect((w * 0.36, h * 0.75, w * 0.64, h * 0.83), 2, GOLD, width=1.5)
        c.line([(w / 2, h * 0.83), (w / 2, h * 0.96)], GOLD, 3)
    else:
        flower(c, w / 2, h / 2, w * 0.25, element_colour(name))
    return c.done()

# ---------------------------------------------------------------- item icons

def icon_base(w, h):
    return Canvas(w, h)


def draw_coin(c, col=GOLD, mark="$"):
    w, h = c.w, c.h
    c.circle(w / 2 + 3, h / 2 + 3, w * 0.38, shade(col, 0.7))
    c.circle(w / 2, h / 2, w * 0.38, col)
    c.circle(w / 2, h / 2, w * 0.27, shade(col, 1.2), outline=shade(col, 0.7), width=2)
    c.rrect((w * 0.46, h * 0.34, w * 0.54, h * 0.66), 2, shade(col, 0.7), outline=None, width=0)


def draw_gem(c, col):
    w, h = c.w, c.h
    pts = [(w * 0.3, h * 0.22), (w * 0.7, h * 0.22), (w * 0.88, h * 0.42), (w * 0.5, h * 0.88), (w * 0.12, h * 0.42)]
    c.poly(pts, col, width=2.5)
    c.poly([(w * 0.3, h * 0.22), (w * 0.5, h * 0.42), (w * 0.7, h * 0.22)], shade(col, 1.35), width=1)
    c.poly([(w * 0.12, h * 0.42), (w * 0.88, h * 0.42), (w * 0.5, h * 0.88)], shade(col, 0.8), width=1)
    c.line([(w * 0.38, h * 0.3), (w * 0.44, h * 0.36)], alpha(WHITE, 230), 3)


def draw_potion(c, col):
    w, h = c.w, c.h
    c.rrect((w * 0.4, h * 0.1, w * 0.6, h * 0.3), 3, rgb("#b07a45"))
    c.circle(w / 2, h * 0.6, w * 0.3, alpha(rgb("#dff4ff"), 255))
    c.ellipse((w * 0.24, h * 0.55, w * 0.76, h * 0.88), col, outline=None, width=0)
    c.circle(w / 2, h * 0.6, w * 0.3, None)
    c.rrect((w * 0.42, h * 0.26, w * 0.58, h * 0.36), 2, alpha(rgb("#dff4ff"), 255))
    c.circle(w * 0.4, h * 0.52, w * 0.05, alpha(WHITE, 220), outline=None, width=0)


def draw_armour(c, col):
    w, h = c.w, c.h
    c.poly([(w * 0.2, h * 0.2), (w * 0.5, h * 0.12), (w * 0.8, h * 0.2), (w * 0.78, h * 0.55),
            (w * 0.5, h * 0.9), (w * 0.22, h * 0.55)], col, width=2.5)
    c.poly([(w * 0.5, h * 0.2), (w * 0.7, h * 0.26), (w * 0.68, h * 0.52), (w * 0.5, h * 0.76)], shade(col, 1.3), outline=None, width=0)
    c.line([(w * 0.5, h * 0.16), (w * 0.5, h * 0.84)], shade(col, 0.6), 2)


def draw_food(c, col):
    w, h = c.w, c.h
    c.ellipse((w * 0.12, h * 0.5, w * 0.88, h * 0.82), rgb("#d8d8e0"))
    for i, (x, y) in enumerate([(0.35, 0.45), (0.55, 0.42), (0.45, 0.3), (0.65, 0.55), (0.3, 0.58)]):
        c.circle(w * x, h * y, w * 0.12, shade(col, 0.9 + 0.1 * (i % 3)), width=1.5)
    c.line([(w * 0.45, h * 0.2), (w * 0.5, h * 0.1)], rgb("#3f8a3a"), 3)


def draw_chest(c, col=rgb("#b5743a"), open_=False):
    w, h = c.w, c.h
    c.rrect((w * 0.14, h * 0.42, w * 0.86, h * 0.84), 4, col, width=2.5)
    if open_:
        c.poly([(w * 0.14, h * 0.42), (w * 0.86, h * 0.42), (w * 0.8, h * 0.16), (w * 0.2, h * 0.16)], shade(col, 0.7))
        c.circle(w * 0.5, h * 0.4, w * 0.12, GOLD, width=1.5)
    else:
        c.rrect((w * 0.14, h * 0.22, w * 0.86, h * 0.46), w * 0.12, shade(col, 1.15), width=2.5)
    c.rrect((w * 0.44, h * 0.38, w * 0.56, h * 0.56), 2, GOLD, width=1.5)
    c.rrect((w * 0.14, h * 0.6, w * 0.86, h * 0.66), 0, shade(col, 0.7), outline=None, width=0)


def draw_gift(c, col):
    w, h = c.w, c.h
    c.rrect((w * 0.16, h * 0.4, w * 0.84, h * 0.86), 4, col, width=2.5)
    c.rrect((w * 0.1, h * 0.28, w * 0.9, h * 0.42), 3, shade(col, 1.15), width=2.5)
    c.rrect((w * 0.44, h * 0.28, w * 0.56, h * 0.86), 0, GOLD, outline=None, width=0)
    c.ellipse((w * 0.26, h * 0.1, w * 0.5, h * 0.3), GOLD, width=2)
    c.ellipse((w * 0.5, h * 0.1, w * 0.74, h * 0.3), GOLD, width=2)


def draw_egg(c, col):
    w, h = c.w, c.h
    c.ellipse((w * 0.24, h * 0.12, w * 0.76, h * 0.88), col, width=2.5)
    c.ellipse((w * 0.34, h * 0.22, w * 0.46, h * 0.4), alpha(WHITE, 200), outline=None, width=0)
    for x, y in ((0.4, 0.6), (0.6, 0.45), (0.55, 0.72)):
        c.circle(w * x, h * y, w * 0.05, shade(col, 0.7), outline=None, width=0)


def draw_star(c, col=GOLD, lit=True):
    w, h = c.w, c.h
    c.poly(star_points(w / 2, h * 0.53, w * 0.42), col if lit else rgb("#6a6a74"), width=2.5)
    if lit:
        c.poly(star_points(w / 2, h * 0.53, w * 0.2), shade(col, 1.35), outline=None, width=0)


def draw_avatar(c, col):
    w, h = c.w, c.h
    c.circle(w / 2, h / 2, w * 0.44, rgb("#cfe3f6"), width=2)
    c.circle(w / 2, h * 0.4, w * 0.17, col, width=2)
    c.d.pieslice((w * 0.2 * SS, h * 0.58 * SS, w * 0.8 * SS, h * 1.1 * SS), 180, 360, fill=col, outline=OUTLINE, width=2 * SS)


def draw_frame(c, col, round_=False, width=None):
    w, h = c.w, c.h
    t = width or max(4, w * 0.09)
    if round_:
        c.circle(w / 2, h / 2, w / 2 - 2, None, outline=col, width=t)
        c.circle(w / 2, h / 2, w / 2 - 2, None, outline=shade(col, 0.6), width=1.5)
    else:
        c.rrect((2, 2, w - 2, h - 2), w * 0.12, None, outline=col, width=t)
        c.rrect((2, 2, w - 2, h - 2), w * 0.12, None, outline=shade(col, 0.6), width=1.5)


def draw_key_shape(c, col, shape):
    """Small symbols used on buttons and badges."""
    w, h = c.w, c.h
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.3
    ink = WHITE
    if shape == "x":
        c.line([(cx - r, cy - r), (cx + r, cy + r)], ink, max(3, r * 0.35))
        c.line([(cx + r, cy - r), (cx - r, cy + r)], ink, max(3, r * 0.35))
    elif shape == "plus":
        c.line([(cx - r, cy), (cx + r, cy)], ink, max(3, r * 0.35))
        c.line([(cx, cy - r), (cx, cy + r)], ink, max(3, r * 0.35))
    elif shape in ("left", "right", "up", "down"):
        d = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}[shape]
        px, py = -d[1], d[0]
        c.poly([(cx + d[0] * r, cy + d[1] * r), (cx - d[0] * r * 0.6 + px * r, cy - d[1] * r * 0.6 + py * r),
                (cx - d[0] * r * 0.6 - px * r, cy - d[1] * r * 0.6 - py * r)], ink, width=1.5)
    elif shape == "up_arrow":
        c.poly([(cx, cy - r), (cx + r, cy), (cx + r * 0.4, cy), (cx + r * 0.4, cy + r), (cx - r * 0.4, cy + r),
                (cx - r * 0.4, cy), (cx - r, cy)], ink, width=1.5)
    elif shape == "i":
        c.circle(cx, cy - r * 0.7, r * 0.18, ink, outline=None, width=0)
        c.rrect((cx - r * 0.15, cy - r * 0.35, cx + r * 0.15, cy + r), 2, ink, outline=None, width=0)
    elif shape == "gear":
        c.poly(star_points(cx, cy, r, inner=0.75, n=8, rot=0), ink, width=1)
        c.circle(cx, cy, r * 0.35, col, outline=None, width=0)
    elif shape == "lock":
        c.arc((cx - r * 0.55, cy - r * 1.1, cx + r * 0.55, cy + r * 0.1), 180, 360, ink, max(3, r * 0.25))
        c.rrect((cx - r * 0.8, cy - r * 0.4, cx + r * 0.8, cy + r * 0.9), 3, ink, outline=None, width=0)
    elif shape == "unlock":
        c.arc((cx - r * 0.2, cy - r * 1.1, cx + r * 0.9, cy + r * 0.1), 180, 330, ink, max(3, r * 0.25))
        c.rrect((cx - r * 0.8, cy - r * 0.4, cx + r * 0.8, cy + r * 0.9), 3, ink, outline=None, width=0)
    elif shape == "check":
        c.line([(cx - r, cy), (cx - r * 0.3, cy + r * 0.7), (cx + r, cy - r * 0.7)], ink, max(3, r * 0.35))
    elif shape == "share":
        for x, y in ((-0.6, 0), (0.6, -0.6), (0.6, 0.6)):
            c.circle(cx + x * r, cy + y * r, r * 0.25, ink, outline=None, width=0)
        c.line([(cx + 0.6 * r, cy - 0.6 * r), (cx - 0.6 * r, cy), (cx + 0.6 * r, cy + 0.6 * r)], ink, max(2, r * 0.15))
    elif shape == "pen":
        c.poly([(cx - r, cy + r), (cx - r * 0.7, cy + r * 0.3), (cx + r * 0.5, cy - r), (cx + r, cy - r * 0.5),
                (cx - r * 0.3, cy + r * 0.8)], ink, width=1)
    elif shape == "sword":
        c.line([(cx - r, cy + r), (cx + r, cy - r)], ink, max(3, r * 0.3))
        c.line([(cx - r * 0.8, cy + r * 0.1), (cx - r * 0.1, cy + r * 0.8)], ink, max(3, r * 0.3))
    elif shape == "coin":
        c.circle(cx, cy, r, GOLD, width=1.5)
    elif shape == "skull":
        c.circle(cx, cy - r * 0.15, r * 0.75, ink, width=1.5)
        c.rrect((cx - r * 0.4, cy + r * 0.3, cx + r * 0.4, cy + r * 0.85), 2, ink, width=1.5)
        for ex in (-0.3, 0.3):
            c.circle(cx + ex * r, cy - r * 0.2, r * 0.18, OUTLINE, outline=None, width=0)
    else:  # dot
        c.circle(cx, cy, r * 0.6, ink, width=1.5)


def draw_button(w, h, col, shape=None, state="normal", round_=True):
    """A raised button: face, darker lip; pressed sits lower, disabled is grey."""
    if state == "disabled":
        col = rgb("#9aa0a6")
    c = Canvas(w, h)
    lip = max(3, h * 0.08)
    top = lip if state == "pressed" else 0
    r = min(w, h) * (0.5 if round_ else 0.22)
    c.rrect((2, 2 + lip, w - 2, h - 2), r, shade(col, 0.65))
    c.rrect((2, 2 + top, w - 2, h - 2 - lip + top), r, col)
    c.rrect((w * 0.12, 4 + top + h * 0.06, w * 0.88, h * 0.36 + top), r * 0.6, shade(col, 1.25), outline=None, width=0)
    if shape:
        inner = Canvas(w, int(h - lip))
        draw_key_shape(inner, col, shape)
        img = c.done()
        sym = inner.done()
        img.alpha_composite(sym, (0, int(top)))
        return img
    return c.done()


def grey(v):
    g = int(round(255 * v))
    return (g, g, g, 255)


# Pictures the UI stretches to any size keep fixed edges (in pixels: left,
# bottom, right, top; the sprite data's "border"), wide enough for their
# rounded corners; only the middle rows and columns, which are the same all
# along, are stretched.
PANEL_BORDER = [28, 28, 28, 28]
PLAIN_BUTTON_BORDER = [24, 24, 24, 20]
TAB_BORDER = [24, 0, 24, 24]
FRAME_BORDER = [24, 24, 24, 24]
# The dark window frame has its own colours (wood with a gold rim, under
# light text); the light one and the face of a labelled button are drawn in
# greys, so the template's Image colour tints them and every such window
# and button keeps its own colour under the same shape.
PANEL_NAMES = ("KhungCuaSo", "KhungCuaSoNhat")
PLAIN_BUTTON_NAMES = ("NutBam",)


def draw_panel(w, h, dark):
    """A window frame: dark outline, a rim, a face with a highlight band."""
    if dark:
        outline, rim, face, line, band = (rgb("#1a110a"), rgb("#b8843e"), rgb("#2f2014"),
                                          rgb("#5a3c22"), rgb("#3d2a1a"))
    else:
        outline, rim, face, line, band = grey(0.22), grey(0.82), grey(0.96), grey(0.55), grey(1.0)
    c = Canvas(w, h)
    c.rrect((1, 1, w - 1, h - 1), 18, rim, outline=outline, width=3)
    c.rrect((8, 8, w - 8, h - 8), 12, face, outline=line, width=1.5)
    c.rrect((14, 11, w - 14, 19), 4, band, outline=None, width=0)
    return c.done()


def draw_plain_button(w, h):
    """The face of a labelled button: a raised face over a darker lip."""
    c = Canvas(w, h)
    lip = 6
    c.rrect((2, 2 + lip, w - 2, h - 2), 14, grey(0.55), outline=grey(0.22), width=2.5)
    c.rrect((2, 2, w - 2, h - 2 - lip), 14, grey(0.9), outline=grey(0.22), width=2.5)
    c.rrect((12, 6, w - 12, 16), 4, grey(1.0), outline=None, width=0)
    return c.done()


def draw_tab(w, h, selected):
    col = rgb("#f4b43a") if selected else rgb("#b9a88a")
    c = Canvas(w, h)
    c.rrect((2, 2, w - 2, h + 20), min(w, h) * 0.3, col, width=3)
    c.rrect((w * 0.1, 6, w * 0.9, h * 0.35), 6, shade(col, 1.25), outline=None, width=0)
    return c.done()


def draw_bar(w, h, col):
    c = Canvas(w, h)
    c.rrect((1, 1, w - 1, h - 1), h / 2, col, width=max(1.5, h * 0.12))
    c.rrect((h * 0.4, h * 0.18, w - h * 0.4, h * 0.42), h * 0.15, shade(col, 1.3), outline=None, width=0)
    return c.done()


def draw_badge(w, h, col, text_shape="dot", n=None):
    c = Canvas(w, h)
    c.circle(w / 2, h / 2, min(w, h) * 0.42, col, width=3)
    if n is not None:
        # a number badge: n dots in a row
        for i in range(n):
            c.circle(w * (0.5 + (i - (n - 1) / 2) * 0.18), h / 2, w * 0.06, WHITE, outline=None, width=0)
    else:
        draw_key_shape(c, col, text_shape)
    return c.done()


def draw_medal(w, h, col):
    c = Canvas(w, h)
    c.poly([(w * 0.3, 0), (w * 0.45, h * 0.4), (w * 0.2, h * 0.4)], rgb("#3f7fe0"), width=1.5)
    c.poly([(w * 0.7, 0), (w * 0.55, h * 0.4), (w * 0.8, h * 0.4)], rgb("#e0443a"), width=1.5)
    c.circle(w / 2, h * 0.62, w * 0.32, col, width=2.5)
    c.poly(star_points(w / 2, h * 0.63, w * 0.16), shade(col, 1.4), width=1)
    return c.done()


def draw_tower(w, h, col):
    c = Canvas(w, h)
    c.ellipse((w * 0.1, h * 0.86, w * 0.9, h * 0.98), (0, 0, 0, 70), outline=None, width=0)
    c.rrect((w * 0.22, h * 0.3, w * 0.78, h * 0.92), 4, rgb("#c9b79a"), width=2.5)
    for i in range(4):
        c.rrect((w * (0.16 + i * 0.18), h * 0.2, w * (0.28 + i * 0.18), h * 0.32), 2, rgb("#c9b79a"), width=2)
    c.rrect((w * 0.4, h * 0.62, w * 0.6, h * 0.92), w * 0.1, rgb("#4a3426"))
    c.line([(w * 0.5, h * 0.2), (w * 0.5, h * 0.02)], OUTLINE, 2)
    c.poly([(w * 0.5, h * 0.02), (w * 0.78, h * 0.07), (w * 0.5, h * 0.13)], col, width=1.5)
    return c.done()


def draw_projectile(w, h, col, kind="ball"):
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    if kind == "arrow":
        c.line([(w * 0.1, cy), (w * 0.8, cy)], rgb("#7a4a2a"), max(2, h * 0.08))
        c.poly([(w * 0.95, cy), (w * 0.75, cy - h * 0.15), (w * 0.75, cy + h * 0.15)], rgb("#c9ced8"), width=1.5)
    else:
        for i, (rr, a) in enumerate(((0.46, 80), (0.34, 160), (0.22, 255))):
            c.circle(cx, cy, min(w, h) * rr, alpha(shade(col, 1 + 0.2 * i), a), outline=None, width=0)
    return c.done()


def draw_effect(w, h, col, kind):
    """Status effects and hit flashes: slow (ice), stun (stars), shield, sheep, burst."""
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.42
    if kind == "slow":
        for i in range(6):
            a = math.tau * i / 6
            c.line([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a))], rgb("#bdefff"), max(2, r * 0.12))
        c.circle(cx, cy, r * 0.25, rgb("#5cc8ee"), width=1.5)
    elif kind == "stun":
        c.ellipse((cx - r, cy - r * 0.3, cx + r, cy + r * 0.3), None, outline=GOLD, width=2)
        for i in range(3):
            a = math.tau * i / 3
            c.poly(star_points(cx + r * math.cos(a), cy + r * 0.3 * math.sin(a), r * 0.28), GOLD, width=1)
    elif kind == "shield":
        c.poly([(cx - r * 0.8, cy - r * 0.7), (cx, cy - r), (cx + r * 0.8, cy - r * 0.7), (cx + r * 0.7, cy + r * 0.2),
                (cx, cy + r), (cx - r * 0.7, cy + r * 0.2)], alpha(col, 170), outline=shade(col, 0.6), width=3)
    elif kind == "sheep":
        for x, y in ((-0.4, -0.1), (0, -0.3), (0.4, -0.1), (-0.2, 0.15), (0.2, 0.15)):
            c.circle(cx + x * r, cy + y * r, r * 0.35, WHITE, width=1.5)
        c.ellipse((cx + r * 0.45, cy - r * 0.35, cx + r * 0.95, cy + r * 0.1), rgb("#3a3a3a"), width=1.5)
        for lx in (-0.35, 0.3):
            c.rrect((cx + lx * r, cy + r * 0.4, cx + lx * r + r * 0.12, cy + r * 0.8), 2, rgb("#3a3a3a"), outline=None, width=0)
    elif kind == "heal":
        c.circle(cx, cy, r, alpha(rgb("#7be07b"), 120), outline=None, width=0)
        c.rrect((cx - r * 0.15, cy - r * 0.6, cx + r * 0.15, cy + r * 0.6), 3, WHITE, outline=None, width=0)
        c.rrect((cx - r * 0.6, cy - r * 0.15, cx + r * 0.6, cy + r * 0.15), 3, WHITE, outline=None, width=0)
    elif kind == "dust":
        rng = random.Random(5)
        for _ in range(7):
            c.circle(cx + rng.uniform(-r, r) * 0.7, cy + rng.uniform(-r, r) * 0.5, r * rng.uniform(0.2, 0.35),
                     alpha(rgb("#d8c8a8"), 170), outline=None, width=0)
    elif kind == "sparkle":
        for i, (x, y, s) in enumerate(((0, 0, 0.5), (-0.6, -0.5, 0.25), (0.6, 0.4, 0.3))):
            c.poly(star_points(cx + x * r, cy + y * r, r * s, inner=0.25, n=4), alpha(shade(col, 1.4), 230), outline=None, width=0)
    elif kind == "butterfly":
        for sx in (-1, 1):
            c.ellipse(sorted_box(cx, cy - r * 0.6, cx + sx * r * 0.8, cy + r * 0.1), rgb("#5ab8f0"), width=1.5)
            c.ellipse(sorted_box(cx, cy, cx + sx * r * 0.55, cy + r * 0.5), rgb("#8fd4ff"), width=1.5)
        c.line([(cx, cy - r * 0.5), (cx, cy + r * 0.5)], OUTLINE, 3)
    elif kind == "bomb":
        c.circle(cx, cy + r * 0.1, r * 0.7, rgb("#3a3a44") if col != rgb("#e0443a") else col, width=2.5)
        c.line([(cx + r * 0.4, cy - r * 0.4), (cx + r * 0.7, cy - r * 0.8)], rgb("#8a5a32"), 3)
        c.poly(star_points(cx + r * 0.75, cy - r * 0.85, r * 0.22), GOLD, outline=None, width=0)
    else:  # burst
        c.poly(star_points(cx, cy, r, inner=0.5, n=8), alpha(col, 200), outline=shade(col, 0.6), width=2)
        c.circle(cx, cy, r * 0.35, alpha(shade(col, 1.5), 230), outline=None, width=0)
    return c.done()


def draw_card(w, h, col, cost=2):
    """A skill card: frame, picture window with a symbol, cost gem in the corner."""
    c = Canvas(w, h)
    c.rrect((2, 2, w - 2, h - 2), w * 0.1, rgb("#3a2f4a"), width=2.5)
    c.rrect((w * 0.1, h * 0.1, w * 0.9, h * 0.66), w * 0.06, col, width=2)
    c.poly(star_points(w / 2, h * 0.38, w * 0.22, inner=0.5, n=6), shade(col, 1.4), width=1.5)
    c.rrect((w * 0.14, h * 0.72, w * 0.86, h * 0.9), 3, shade(col, 0.8), outline=None, width=0)
    c.circle(w * 0.2, h * 0.14, w * 0.15, rgb("#3f7fe0"), width=2)
    for i in range(min(cost, 5)):
        c.circle(w * 0.2 + (i - (min(cost, 5) - 1) / 2) * w * 0.05, h * 0.14, w * 0.02, WHITE, outline=None, width=0)
    return c.done()


def draw_boat(w, h):
    c = Canvas(w, h)
    c.poly([(w * 0.08, h * 0.62), (w * 0.92, h * 0.62), (w * 0.78, h * 0.88), (w * 0.22, h * 0.88)], rgb("#8a5a32"), width=3)
    c.line([(w * 0.5, h * 0.62), (w * 0.5, h * 0.1)], rgb("#5a3a22"), 4)
    c.poly([(w * 0.52, h * 0.12), (w * 0.86, h * 0.52), (w * 0.52, h * 0.52)], rgb("#f7f0e0"), width=2)
    c.poly([(w * 0.48, h * 0.2), (w * 0.2, h * 0.52), (w * 0.48, h * 0.52)], rgb("#e8d8b8"), width=2)
    return c.done()


def draw_minimap(w, h):
    c = Canvas(w, h)
    c.rrect((2, 2, w - 2, h - 2), 6, alpha(rgb("#1c2a3c"), 200), outline=rgb("#c9b79a"), width=3)
    c.rrect((w * 0.05, h * 0.45, w * 0.95, h * 0.55), 2, alpha(rgb("#a8d46a"), 200), outline=None, width=0)
    return c.done()


def draw_wheel(w, h, vip):
    c = Canvas(w, h)
    cols = ["#e0443a", "#f2b632", "#4caf50", "#3f7fe0", "#9c4fd8", "#f06ca8", "#1fa89a", "#ff8a2a"]
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.46
    for i in range(8):
        c.d.pieslice(((cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS), i * 45, (i + 1) * 45,
                     fill=rgb(cols[i]), outline=OUTLINE, width=2 * SS)
    c.circle(cx, cy, r, None, outline=GOLD if vip else rgb("#c9ced8"), width=6)
    c.circle(cx, cy, r * 0.12, GOLD)
    return c.done()

# ---------------------------------------------------------------- families

# Symbols of the buttons by a word of their name.
BUTTON_SHAPES = [
    ("Dong", "x"), ("Dong", "x"), ("Cong", "plus"), ("TrangSau", "right"), ("TrangTruoc", "left"),
    ("Info", "i"), ("Setting", "gear"), ("NangCap", "up_arrow"), ("ChiaSe", "share"), ("DoiTen", "pen"),
    ("ChienTuong", "sword"), ("Ban", "coin"), ("KhamNgoc", "dot"), ("TrieuHoi", "plus"), ("QuayLai", "left"),
    ("Nhanh", "right"), ("Cat", "check"), ("BuSua", "plus"),
]


def family(name):
    """(family, detail) of a picture name: the last path segment decides."""
    base = name.rsplit("/", 1)[-1]
    folder = name.rsplit("/", 2)[-2] if name.count("/") >= 2 else ""
    low = base.lower()
    if folder == "Dragon" or name.startswith("Assets/"):
        if base == "Bong":
            return "shadow", None
        return "dragon", None
    if base in DRAGON_PART_NAMES or base == "ManhHacLongAn":
        return "dragonpart", None
    if base.startswith("BGDao") and base[5:].isdigit():
        return "island", int(base[5:])
    if base in ("BanNgayBG",) or name == "GameData/EventNoel2023/BGNgay":
        return "sky", "day"
    if base.startswith("bom"):
        return "effect", "burst" if base == "bomno" else "bomb"
    if base in ("BanDemBG", "BGBanDem") or name == "GameData/EventNoel2023/BGDem":
        return "sky", "night"
    if base == "NgayDem":
        return "nighttint", None
    if base in ("BGBanNgay",):
        return "field", "day"
    if base in ("vienchinhBg",):
        return "field", "night"
    if base in ("BGPhoBan",):
        return "field", "map"
    if base in ("BGGiaoDienLanSu", "BGLanSu", "BGRungDa"):
        return "field", "day"
    if base in ("BGHangLua", "BGTinhVan", "BGBachTuoc"):
        return "field", "night"
    if base == "BongRong":
        return "shadow", None
    if base.startswith("MoVang"):
        return "mine", int(base[6:] or 1)
    if base == "DatTrong":
        return "plot", None
    if base in ("NuiThanBi",):
        return "mountain", None
    if base.startswith(("CayThong", "HoaHong", "HoaCuc", "DenLong")):
        return "deco", None
    if base.endswith("_Skill") or base.endswith("_SkillTu") or base.endswith("_SkillCuongNo") or base.startswith("Skill") \
            or base in ("skillXuTu", "xuongMatXe", "MuiTenBan", "RongRua_No", "bom", "bomdo", "bomno"):
        return "projectile", None
    if base.endswith("_Battle") or base.startswith("RongDao_"):
        return "dragon", None
    if base.startswith(("Boss", "Quai", "LanSu", "TinhTinh")) and folder != "LanSu":
        return "monster", None
    if folder == "LanSu" or folder == "Toc":
        return "badge", "element"
    if folder == "TuChat":
        return "frame", "rarity"
    if base.startswith("ngoc") or base in ("KhungNgoc",) and False:
        return "gem", None
    if base in ("KimCuong", "Adamantium", "Uru", "HuyenTinh", "itemHuyenTinh", "ManhVoThuNguyen", "ManhThep", "DaDotPha", "DaThuoc"):
        return "gem", None
    if base.startswith("Giap") or base in ("ThanhGiap",) and False:
        return "armour", None
    if base.startswith(("ThucAn", "QuaThong", "Thit")) or base == "BieuCamRong":
        return "food", None
    if base.startswith(("ThuocTien", "BinhExp")) or base in ("HoiMau",):
        return "potion", None
    if base in ("Vang", "vangroi", "BuiTien", "comayman") or base.startswith("iconVeQuay"):
        return "coin", None
    if base.startswith(("Sao", "NgoiSao", "iconSao", "ngoisao")):
        return "star", None if "Toi" not in base and "Tat" not in base else "off"
    if base.startswith(("HopQua", "hopqua", "Ruong")) or base in ("DauV",):
        return "chest", None
    if base.startswith("Trung"):
        return "egg", None
    if low.startswith(("avatar", "avt")):
        return "avatar", None
    if base in PANEL_NAMES:
        return "panel", None
    if base in PLAIN_BUTTON_NAMES:
        return "button", "plain"
    if low.startswith("khung"):
        return "frame", None
    if base.startswith(("Tab", "Trang", "SoTrang", "Muc")) or base in ("imgchon", "imgkhongchon", "btndachon", "btnchuachon"):
        return "tab", None
    if base.startswith("btn") or folder == "ThongBaoGame" and base.startswith("Nut"):
        return "button", None
    if low.startswith(("thanhmau", "thanhgiap")) or base in ("ThanhMauXanh",):
        return "bar", None
    if base.startswith("Top"):
        return "medal", None
    if base in ("khoa", "lock", "khongkhoa"):
        return "lockbadge", None
    if base.startswith("MuiTen"):
        return "arrow", None
    if base in ("Thang", "thang", "Thua", "thua", "trangthaivang", "trangthaido", "trangthaikhu", "danhan"):
        return "result", None
    if base in ("trudo", "truxanh"):
        return "tower", None
    if base in ("Minimap",):
        return "minimap", None
    if base in ("BangGia", "hieuungbanggia"):
        return "effect", "slow"
    if base in ("LoiPhat", "CuongNo", "hieuungcuongloan", "hieuungsamno"):
        return "effect", "stun"
    if base.startswith(("Khien", "khien")) or base == "KhienThan":
        return "effect", "shield"
    if base in ("cuu", "khoibiencuu"):
        return "effect", "sheep"
    if base in ("HieuUngBoi", "HieuUngChucPhuc", "hoisinh", "hutmau", "hieuunghaphuyet", "buffhp"):
        return "effect", "heal"
    if base in ("Bui", "DieAnim", "DaulauChet"):
        return "effect", "dust"
    if base in ("LapLanh", "DuocThuHoach", "HieuUngApXong", "HieuUngHapThu", "HieuUngLai", "HieuUngTayTuy",
                "Hieuungden", "hieuungren", "TuyetThanLong", "HoaThanLong", "LongDenSuKien", "netranh"):
        return "effect", "sparkle"
    if base == "BuomBuomXanhBay":
        return "effect", "butterfly"
    if base.startswith(("HieuUng", "hieuung", "buff", "chimang")):
        return "effect", "burst"
    if base.startswith("icon") or folder in ("ThuThach", "Icon"):
        return "skillicon", None
    if base in ("DienKienTuThan", "skill", "GdSkill", "GdDoiHinh", "xhaclong", "matsauhaclong", "doatmenhhaclong",
                "LongAp", "TheDaNhan"):
        return "card", None
    if base in ("ThuyenGo", "DaoBay"):
        return "boat", None
    if base in ("Dao0",) or (base.startswith("Dao") and base[3:].isdigit()):
        return "islandbadge", None
    if folder == "VongQuayMayMan":
        if base in ("BangThuong", "BangVip"):
            return "wheel", base == "BangVip"
        if base.startswith("Vien") or base in ("do", "lam", "tim", "vang", "xam", "xanh"):
            return "frame", "rarity"
        return "effect", "sparkle"
    if folder == "GiaoDienRuong":
        if base in ("O", "VienXanh"):
            return "frame", None
        return "chest", None
    if base.startswith("Thu") and base[3:4].isupper():
        return "mail", None
    if base.startswith("NangCapItem"):
        return "button", None
    if base in ("NodePhoBan",):
        return "node", None
    if base in ("VongNhatItem", "gd1", "gd2", "odeitem", "odeitemhong", "ochuanhan", "odanhan", "O"):
        return "frame", None
    if base == "Default":
        return "item", None
    return "item", None


# Names the local server's demo sends (bag, shop, rewards, the dragon
# package's kinds). They are not asked for by name in the code, so the
# resource check does not list them, but the screens show them.
SERVER_NAMES = [
    "GameData/Sprite/HoaHong", "GameData/Sprite/HoaCuc", "GameData/Sprite/BinhExpLevel2",
    "GameData/Sprite/GiapDo-", "GameData/Sprite/ThucAnCo", "GameData/Sprite/ngocdo",
    "GameData/Sprite/KimCuong", "GameData/Sprite/Vang", "GameData/Sprite/Exp", "GameData/Sprite/CayThong",
    "GameData/Sprite/MoVang",
    "GameData/Sprite/iconRongLua", "GameData/Sprite/iconRongDat", "GameData/Sprite/iconRongRua",
    "GameData/Sprite/iconGiapDo", "GameData/Sprite/TrungRongLua", "GameData/Sprite/HopQua",
    "GameData/Sprite/Ruong",
    # battle backgrounds: the dungeon levels' "BackGround" and the lion dance's
    "GameData/Sprite/BGRungDa", "GameData/Sprite/BGHangLua", "GameData/Sprite/BGLanSu",
    # the Halloween boss fight's background and the tentacle battles'
    "GameData/Sprite/BGTinhVan", "GameData/Sprite/BGBachTuoc",
    # the Halloween 2024 screen's stage states, stars, rewards, charms and shop currencies
    *("GameData/EventHalloween2024/" + n for n in (
        "aidango", "aidamo", "ngoisao2", "QuaThuongSang", "QuaHiemSang", "QuaCucHiemSang",
        "BuaTrang", "BuaXanh", "BuaDo", "BuaVang", "XuMaQuai", "XuBiNgo")),
    # the Christmas 2023 journey map at night (picked by name in the event folder)
    "GameData/EventNoel2023/BGDem",
    # the mid-autumn 2023 catch game's night background (picked by name)
    "GameData/EventTrungThu2023/BGDEM",
]
# The golden and silver dragons' body parts and the black dragon's pieces,
# bag items the summon menus show (their names come from tables and the
# menus' slot names, not from literals).
DRAGON_PARTS = ("Dau", "Canh", "Chan", "Than", "Duoi")  # head, wings, legs, body, tail
DRAGON_PART_NAMES = [p + d for d in ("RongVang", "RongBac", "HacLong") for p in DRAGON_PARTS]
SERVER_NAMES += ["GameData/Sprite/" + n for n in DRAGON_PART_NAMES]
# Dragon package textures: kind + evolution stage.
PACKAGE_DRAGONS = ["RongLua1", "RongLua2", "RongLua3", "RongDat1", "RongDat2", "RongDat3",
                   "RongRua1", "RongRua2", "RongRua3", "RongBang1", "RongBang2", "RongCay1", "RongCay2",
                   "RongSam1", "RongSam2"]
PACKAGE_DIR = "AssetBundles/alldragon/Assets/ChuaSuDung/Dragon/"
# Pictures the battle code builds names for (team-skill icons, effects,
# bombs), at the pixel sizes their screens are laid out for.
FIXED_SIZES = {
    "BGBanDem": (480, 270), "BanDemBG": (480, 270), "BanNgayBG": (480, 270), "NgayDem": (64, 36),
    "Default": (64, 64), "bom": (64, 64), "bomdo": (64, 64), "bomno": (128, 128), "iconSkill": (80, 80),
    "DienKienTuThan": (200, 200), "doatmenhhaclong": (200, 200), "matsauhaclong": (200, 200),
    "xhaclong": (200, 200),
    # the catch game's plank by level: its collider takes the picture's width
    "ThanhGo0": (120, 30), "ThanhGo1": (200, 30), "ThanhGo2": (280, 30), "ThanhGo3": (360, 30),
}
for _skill in ("LoiKeo", "TocLenh", "HapHuyet", "HungPhan", "KhongTuoc", "HoaThanLong", "KhienTuanLong",
               "NuiThanBi", "CoVip"):
    for _side in ("Do", "Xanh"):
        FIXED_SIZES["icon" + _skill + _side] = (72, 72)
FIXED_SIZES.update({"iconCuongLoanXanh": (72, 72), "iconSamNoXanh": (72, 72), "iconBuffDame": (72, 72),
                    "iconBuffXuyenGiap": (72, 72)})
for _fx in ("banggia", "cuongloan", "haphuyet", "loikeo", "samno"):
    FIXED_SIZES["hieuung" + _fx] = (96, 96)


def size_and_ppu(name, fam):
    """Pixel size and pixels per unit of a picture (world pictures keep the
    size their scenes are laid out for)."""
    base = name.rsplit("/", 1)[-1]
    if base in FIXED_SIZES and not name.startswith("AssetBundles/"):
        return FIXED_SIZES[base], 100
    sizes = {
        "island": ((800, 450), 50), "sky": ((480, 270), 100), "nighttint": ((64, 36), 100),
        "field": ((256, 256), 256), "shadow": ((80, 24), 100), "mine": ((150, 130), 100),
        "plot": ((100, 80), 100), "mountain": ((140, 140), 100), "deco": ((80, 100), 100),
        "projectile": ((80, 80), 100), "monster": ((150, 150), 100), "boat": ((140, 100), 100),
        "tower": ((120, 160), 100), "minimap": ((300, 60), 100), "bar": ((200, 28), 100),
        "tab": ((160, 60), 100), "button": ((96, 96), 100), "wheel": ((256, 256), 100),
        "panel": ((96, 96), 100),
        "card": ((120, 160), 100), "effect": ((96, 96), 100),
    }
    if fam == "dragon":
        if name.startswith("Assets/") or PACKAGE_DIR in name:
            return (168, 140), 100
        if base.startswith("RongDao_"):
            return (140, 120), 100
        return (240, 200), 100
    if base == "BongRong":
        return (100, 30), 100
    if base == "BuomBuomXanhBay":
        return (40, 32), 100
    if base == "vangroi":
        return (56, 56), 100
    if base in PLAIN_BUTTON_NAMES:
        return (120, 60), 100
    if fam in sizes:
        return sizes[fam]
    return (96, 96), 100


def stage_of(name):
    base = name.rsplit("/", 1)[-1]
    digits = ""
    for ch in reversed(base):
        if ch.isdigit():
            digits = ch + digits
        else:
            break
    if digits and not base.endswith("_Battle"):
        return max(1, min(3, int(digits[-1])))
    return 2


def draw(name):
    """The picture of `name` (a resource path without extension) and its sprite data."""
    fam, detail = family(name)
    (w, h), ppu = size_and_ppu(name, fam)
    base = name.rsplit("/", 1)[-1]
    col = element_colour(base)
    data = None
    if fam == "island":
        img = draw_island(name, w, h, detail)
        data = {"pixelsPerUnit": ppu}
    elif fam == "sky":
        img = draw_sea_background(w, h, night=detail == "night", dusk=detail == "dusk")
    elif fam == "nighttint":
        img = draw_night_tint(w, h)
    elif fam == "field":
        img = draw_field(w, h, night=detail == "night", kind="map" if detail == "map" else "battle")
        data = {"pixelsPerUnit": ppu}
    elif fam == "shadow":
        img = draw_shadow(w, h)
    elif fam == "dragon":
        pose = "fly" if "Flying" in base or "Canh" in base else "idle"
        img = draw_dragon(base.replace("_Battle", ""), w, h, stage=stage_of(base), pose=pose)
        if not base.startswith("RongDao_") and "/Dragon/" not in name:
            img = img.transpose(Image.FLIP_LEFT_RIGHT) if False else img
    elif fam == "monster":
        img = draw_monster(base, w, h)
    elif fam == "mine":
        img = draw_mine(w, h, detail)
        data = {"pivot": [0.5, 0.2]}
    elif fam == "plot":
        img = draw_plot(w, h)
    elif fam == "mountain":
        img = draw_mountain(w, h)
    elif fam == "deco":
        img = draw_deco(base, w, h)
    elif fam == "projectile":
        kind = "arrow" if "MuiTen" in base else "ball"
        img = draw_projectile(w, h, col, kind)
    elif fam == "effect":
        img = draw_effect(w, h, rgb("#e0443a") if base == "bomdo" else col, detail)
    elif fam == "tower":
        img = draw_tower(w, h, rgb("#e0443a") if "do" in base else rgb("#3f7fe0"))
    elif fam == "minimap":
        img = draw_minimap(w, h)
    elif fam == "bar":
        red = "do" in base.lower() or "Mau" in base and "xanh" not in base.lower()
        barcol = rgb("#e0443a") if red else (rgb("#9aa0a6") if "Giap" in base else rgb("#4caf50"))
        img = draw_bar(w, h, barcol)
    elif fam == "tab":
        sel = any(k in base for k in ("Chon", "chon", "dachon")) and not any(k in base for k in ("Chua", "chua", "khong", "Thuong"))
        img = draw_tab(w, h, sel)
        data = {"border": TAB_BORDER}
    elif fam == "panel":
        img = draw_panel(w, h, dark=base == "KhungCuaSo")
        data = {"border": PANEL_BORDER}
    elif fam == "button" and detail == "plain":
        img = draw_plain_button(w, h)
        data = {"border": PLAIN_BUTTON_BORDER}
    elif fam == "button":
        shape = next((s for word, s in BUTTON_SHAPES if word in base), "dot")
        bcol = rgb("#e0443a") if shape == "x" else rgb(colour_for(base))
        img = draw_button(w, h, bcol, shape)
    elif fam == "wheel":
        img = draw_wheel(w, h, detail)
    elif fam == "card":
        img = draw_card(w, h, col, cost=1 + seed_for(base) % 4)
    elif fam == "boat":
        img = draw_boat(w, h)
    else:
        c = Canvas(w, h)
        if fam == "gem":
            gcol = col
            for word, rc in (("do", "#e0443a"), ("lam", "#3f7fe0"), ("luc", "#4caf50"), ("KimCuong", "#7fe0ff")):
                if word in base:
                    gcol = rgb(rc)
                    break
            draw_gem(c, gcol)
        elif fam == "armour":
            acol = rgb("#e0443a") if "Do" in base else (rgb("#9aa8b8") if "KimLoai" in base else (rgb("#3fc0a0") if "Xanh" in base else col))
            draw_armour(c, acol)
        elif fam == "food":
            draw_food(c, rgb("#e85a5a") if "Co" not in base else rgb("#8fd45a"))
        elif fam == "potion":
            pcol = {"ThuocTienThuong": "#4caf50", "ThuocTienHiem": "#3f7fe0", "ThuocTienCucHiem": "#9c4fd8",
                    "ThuocTienEvent": "#f06ca8", "HoiMau": "#e0443a"}.get(base, "#f2b632")
            draw_potion(c, rgb(pcol))
        elif fam == "coin":
            draw_coin(c, rgb("#c9ced8") if "Bui" in base else GOLD)
        elif fam == "star":
            draw_star(c, lit=detail != "off")
        elif fam == "chest":
            if base.startswith(("HopQua", "hopqua")) and "Trong" not in base:
                draw_gift(c, rgb("#e0443a") if "chua" not in base else rgb("#9aa0a6"))
            else:
                col = rgb("#c9ced8") if "Bac" in base else (GOLD if "Vang" in base else rgb("#b5743a"))
                draw_chest(c, col=col, open_="Trong" in base or "DaNhan" in base or "danhan" in base)
        elif fam == "egg":
            draw_egg(c, col)
        elif fam == "avatar":
            draw_avatar(c, rgb(colour_for(base)))
        elif fam == "frame":
            fcol = GOLD
            for word, rc in RARITY.items():
                if base.lower().endswith(word):
                    fcol = rgb(rc)
            if base == "VienDo":
                fcol = rgb(RARITY["do"])
            if base.endswith("Sang"):
                fcol = shade(GOLD, 1.5)
            round_ = "avatar" in base.lower() or "Avatar" in base
            draw_frame(c, fcol, round_=round_)
            if not round_:
                data = {"border": FRAME_BORDER}
        elif fam == "badge":
            draw_badge_into(c, col)
        elif fam == "medal":
            mcol = {"1": "#f2c232", "2": "#c9ced8", "3": "#c8834a"}.get(base.replace("LoiDai", "")[-1:], "#7a8ab0")
            return draw_medal(w, h, rgb(mcol)), data
        elif fam == "lockbadge":
            return draw_badge(w, h, rgb("#7a6a5a") if base != "khongkhoa" else rgb("#4caf50"),
                              "unlock" if base == "khongkhoa" else "lock"), data
        elif fam == "arrow":
            shape = "down" if "Xuong" in base else ("up" if "Len" in base else "right")
            return draw_badge(w, h, rgb("#4caf50") if shape == "up" else (rgb("#e0443a") if shape == "down" else rgb("#f2b632")), shape), data
        elif fam == "result":
            win = base.lower() in ("thang", "trangthaivang", "danhan")
            return draw_badge(w, h, rgb("#f2b632") if win else rgb("#7a6a8a"), "check" if win else "skull"), data
        elif fam == "islandbadge":
            img = draw_island(name, 160, 90, seed_for(base) % 7).resize((96, 54), Image.LANCZOS)
            out = Image.new("RGBA", (96, 96), (0, 0, 0, 0))
            out.alpha_composite(img, (0, 21))
            return out, data
        elif fam == "dragonpart":
            draw_dragon_part(c, base)
        elif fam == "mail":
            c.rrect((w * 0.12, h * 0.26, w * 0.88, h * 0.78), 4, rgb("#f7f0e0"), width=2.5)
            c.line([(w * 0.12, h * 0.26), (w * 0.5, h * 0.56), (w * 0.88, h * 0.26)], OUTLINE, 2.5)
            if "CoQua" in base:
                c.circle(w * 0.8, h * 0.28, w * 0.12, rgb("#e0443a"), width=1.5)
            elif "DaDoc" in base:
                c.circle(w * 0.8, h * 0.28, w * 0.1, rgb("#9aa0a6"), width=1.5)
        elif fam == "node":
            c.circle(w / 2, h / 2, w * 0.38, rgb("#f2b632"), width=3)
            c.poly(star_points(w / 2, h / 2, w * 0.2), WHITE, width=1)
        elif fam == "skillicon":
            c.rrect((3, 3, w - 3, h - 3), w * 0.2, shade(col, 0.8), width=2.5)
            c.poly(star_points(w / 2, h / 2, w * 0.3, inner=0.5, n=6), shade(col, 1.4), width=1.5)
            if base.endswith("Do"):
                c.rrect((3, 3, w - 3, h - 3), w * 0.2, None, outline=rgb("#e0443a"), width=4)
            elif base.endswith("Xanh"):
                c.rrect((3, 3, w - 3, h - 3), w * 0.2, None, outline=rgb("#3f7fe0"), width=4)
        else:  # item: a wrapped parcel in the name's colour
            icol = rgb(colour_for(base))
            c.rrect((w * 0.16, h * 0.22, w * 0.84, h * 0.84), w * 0.14, icol, width=2.5)
            c.circle(w * 0.5, h * 0.53, w * 0.16, shade(icol, 1.4), width=2)
        img = c.done()
    return img, data


def draw_dragon_part(c, base):
    """A dragon's body part on a round token in the dragon's colour; the
    unknown piece is a plain grey token."""
    w, h = c.w, c.h
    part = next((p for p in DRAGON_PARTS if base.startswith(p)), None)
    col = rgb("#6a6a72") if part is None else element_colour(base)
    c.circle(w / 2, h / 2, w * 0.42, shade(col, 0.7), width=3)
    light = shade(col, 1.35)
    if part == "Dau":
        c.ellipse((w * 0.3, h * 0.3, w * 0.7, h * 0.66), light, width=2)
        c.poly([(w * 0.34, h * 0.34), (w * 0.4, h * 0.18), (w * 0.46, h * 0.32)], light, width=1.5)
        c.poly([(w * 0.54, h * 0.32), (w * 0.6, h * 0.18), (w * 0.66, h * 0.34)], light, width=1.5)
        c.circle(w * 0.42, h * 0.46, w * 0.04, OUTLINE, width=1)
        c.circle(w * 0.58, h * 0.46, w * 0.04, OUTLINE, width=1)
    elif part == "Canh":
        c.poly([(w * 0.24, h * 0.7), (w * 0.5, h * 0.24), (w * 0.76, h * 0.7), (w * 0.5, h * 0.58)], light, width=2)
    elif part == "Chan":
        c.rrect((w * 0.42, h * 0.24, w * 0.58, h * 0.62), w * 0.05, light, width=2)
        for x in (0.34, 0.46, 0.58):
            c.poly([(w * x, h * 0.62), (w * (x + 0.08), h * 0.62), (w * (x + 0.04), h * 0.76)], light, width=1.5)
    elif part == "Than":
        c.ellipse((w * 0.24, h * 0.34, w * 0.76, h * 0.66), light, width=2)
        c.line([(w * 0.36, h * 0.5), (w * 0.64, h * 0.5)], shade(col, 0.7), 2)
    elif part == "Duoi":
        c.poly([(w * 0.26, h * 0.4), (w * 0.66, h * 0.46), (w * 0.78, h * 0.3), (w * 0.74, h * 0.6), (w * 0.26, h * 0.56)],
               light, width=2)


def draw_badge_into(c, col):
    w, h = c.w, c.h
    c.circle(w / 2, h / 2, w * 0.42, col, width=3)
    c.poly(star_points(w / 2, h / 2, w * 0.22, inner=0.5, n=6), shade(col, 1.45), width=1)

# ---------------------------------------------------------------- sounds

def tone(freqs, seconds=0.18, rate=22050):
    """A short plucked tone (16-bit mono WAV bytes)."""
    frames = bytearray()
    n = int(seconds * rate)
    for i in range(n):
        t = i / rate
        env = math.exp(-t * 14) * min(1, i / 40)
        v = sum(math.sin(math.tau * f * t) for f in freqs) / len(freqs)
        frames += struct.pack("<h", int(v * env * 12000))
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))
    return out.getvalue()


SOUND_TONES = {"rongan": [330, 495], "sound1": [660], "sound2": [880, 1320], "thathucan": [392, 588],
               "thuatran": [220, 330], "roixuongdat": [160], "roixuongnuoc": [520, 780],
               "nhacnoel": [523, 659, 784], "soundClick2": [1047, 1568]}

# ---------------------------------------------------------------- output

def picture_names():
    """Every picture path the generator writes (without extension)."""
    names = set()
    for kind, name in resources.all_names():
        if kind == "sprite" and not name.startswith("Assets/"):
            names.add(name)
    names.update(SERVER_NAMES)
    names.update("GameData/Sprite/" + n for n in FIXED_SIZES)
    for d in PACKAGE_DRAGONS + ["Bong"]:
        names.add(PACKAGE_DIR + d)
    return sorted(names)


def sound_names():
    return sorted(n for k, n in resources.all_names() if k == "audio" and n.rsplit("/", 1)[-1] in SOUND_TONES)


def png_bytes(img):
    out = io.BytesIO()
    img.save(out, format="PNG", optimize=False, compress_level=9)
    return out.getvalue()


def outputs():
    """(relative file under assets/, bytes) of every generated file."""
    for name in picture_names():
        img, data = draw(name)
        yield name + ".png", png_bytes(img)
        if data:
            yield name + ".sprite.json", (json_text(data)).encode()
    for name in sound_names():
        yield name + ".wav", tone(SOUND_TONES[name.rsplit("/", 1)[-1]])


def json_text(data):
    import json
    return json.dumps(data, sort_keys=True) + "\n"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(dest):
    count = 0
    for rel, blob in outputs():
        path = os.path.join(dest, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(blob)
        count += 1
    return count


def main(argv):
    if "--list" in argv:
        for rel, _ in outputs():
            print(rel)
        return 0
    if "--check" in argv:
        scratch = tempfile.mkdtemp(prefix="velmora-art-")
        try:
            write(scratch)
            changed = []
            for base, _, files in os.walk(scratch):
                for f in files:
                    rel = os.path.relpath(os.path.join(base, f), scratch)
                    have = os.path.join(resources.ASSETS, rel)
                    if not os.path.isfile(have) or read(have) != read(os.path.join(base, f)):
                        changed.append(rel)
            for rel in sorted(changed):
                print(f"art: {rel} differs from what scripts/art.py draws")
            if changed:
                print("art: run scripts/art.py and commit the pictures", file=sys.stderr)
                return 1
            print("art: every generated file in assets/ is what scripts/art.py draws")
            return 0
        finally:
            shutil.rmtree(scratch)
    dest = resources.ASSETS
    if "--out" in argv:
        dest = argv[argv.index("--out") + 1]
    n = write(dest)
    print(f"art: wrote {n} files under {dest}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
