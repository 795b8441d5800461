#!/usr/bin/env python3
"""Draws the story's pixel art and writes it into content/art/story.txt.

Run from the repository root: python3 tools/art/draw_story.py
It writes only story.txt (the board's sheets come from draw_art.py). The pictures use
the keys of content/art/palette.txt; the animations that show them are in
content/art/story.anim.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pixels import Pic, Rng, write_sheet  # noqa: E402

ART = os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'art')
OUT = os.path.join(ART, 'story.txt')

pictures = []  # (name, Pic, pivot, ppu)


def add(name, pic, pivot=(0.5, 0.5), ppu=None):
    pictures.append((name, pic, pivot, ppu))
    return pic


# ---------------------------------------------------------------- helpers

def solid(k, size=4):
    return Pic(size, size, k)


def dither(p, x0, y0, x1, y1, a, b, level):
    """Fills with `a`, turning a share `level` (0..1) of the pixels into `b` in an
    ordered pattern, so that two keys blend like a gradient."""
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    for y in range(int(y0), int(y1) + 1):
        for x in range(int(x0), int(x1) + 1):
            p.set(x, y, b if bayer[y % 4][x % 4] < level * 16 else a)


def sky(p, top, bottom, y0=0, y1=None, steps=6):
    """A vertical blend from `top` to `bottom` over rows y0..y1."""
    y1 = p.h - 1 if y1 is None else y1
    n = max(1, y1 - y0 + 1)
    for y in range(y0, y1 + 1):
        level = round((y - y0) / n * steps) / steps
        dither(p, 0, y, p.w - 1, y, top, bottom, level)


def stars(p, rng, count, keys=('w', 'H', 'h', 'c', 'y'), y_max=None, big=0.08):
    y_max = p.h - 1 if y_max is None else y_max
    for _ in range(count):
        x, y = rng.int(1, p.w - 2), rng.int(1, y_max)
        k = keys[rng.int(0, len(keys) - 1)]
        p.set(x, y, k)
        if rng.uniform() < big:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                p.set(x + dx, y + dy, 'x')


def postcard(p):
    """A story picture's frame: ink outline, a dark bevel and rounded corners."""
    p.frame(0, 0, p.w - 1, p.h - 1, 'k')
    p.frame(1, 1, p.w - 2, p.h - 2, 'K')
    for x, y in ((0, 0), (p.w - 1, 0), (0, p.h - 1), (p.w - 1, p.h - 1)):
        p.set(x, y, '.')
    for x, y in ((1, 1), (p.w - 2, 1), (1, p.h - 2), (p.w - 2, p.h - 2)):
        p.set(x, y, 'k')
    return p


def hills(p, y_base, amp, period, phase, k, k_dark=None, k_light=None):
    for x in range(p.w):
        top = int(y_base - amp * (0.5 + 0.5 * math.sin(x / period + phase)))
        for y in range(top, p.h):
            p.set(x, y, k)
        if k_light:
            p.set(x, top, k_light)
        if k_dark and x % 3 == 0:
            p.set(x, top + 2, k_dark)


def little_house(p, x, y, roof='r', roof_dark='R', lit=True, w=9, h=8):
    """A house standing with its foot at (x, y)."""
    top = y - h
    p.rect(x, top + 3, x + w - 1, y, 's')
    p.rect(x + w - 3, top + 3, x + w - 1, y, 'S')
    p.poly([(x - 1, top + 4), (x + w / 2, top - 1), (x + w + 1, top + 4)], roof)
    p.poly([(x + w / 2, top - 1), (x + w + 1, top + 4), (x + w / 2 + 1, top + 4)], roof_dark)
    win = 'e' if lit else 'K'
    p.rect(x + 1, top + 5, x + 2, top + 6, win)
    p.rect(x + w - 3, top + 5, x + w - 2, top + 6, win)
    p.rect(x + w // 2 - 1, y - 2, x + w // 2, y, 'd')


def little_tower(p, x, y, head='e', h=10):
    """A pumping tower with its foot at (x, y): a stone column and a glowing head."""
    p.rect(x - 1, y - h, x + 1, y, 'G')
    p.rect(x + 1, y - h, x + 1, y, 'g')
    p.set(x - 1, y - h + 3, 'h')
    p.set(x - 1, y - h + 6, 'h')
    p.rect(x - 3, y - h - 2, x + 3, y - h - 1, head)
    p.set(x, y - h - 3, 'y' if head == 'e' else 'c')


def blob(p, cx, cy, rx, ry, k, light=None, dark=None):
    p.ellipse(cx, cy, rx, ry, k)
    if light:
        p.ellipse(cx - rx / 3, cy - ry / 3, rx / 3, ry / 4, light)
    if dark:
        for x in range(int(cx - rx), int(cx + rx) + 1):
            if p.get(x, int(cy + ry - 1)) == k:
                p.set(x, int(cy + ry - 1), dark)


def outline_keys(p, keys, k='k'):
    """Outlines only the pixels of the given keys (against anything else)."""
    src = p.copy()
    for y in range(p.h):
        for x in range(p.w):
            if src.px[y][x] in keys:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if src.get(x + dx, y + dy) in keys:
                    p.px[y][x] = k
                    break
    return p


# ---------------------------------------------------------------- year screen

def drawing(index):
    """The chalk drawings of the last five years, pale strokes on the dark screen."""
    w, h = 72, 44
    p = Pic(w, h)
    rng = Rng(700 + index)
    if index == 1:
        # the ground cracks under a lone house
        p.line(2, 34, 69, 34, 'h')
        little_house(p, 30, 33, roof='h', roof_dark='G', lit=True)
        for x0, dx in ((8, 1), (52, -1), (40, 1)):
            x, y = x0, 35
            for _ in range(7):
                p.set(x, y, 'r')
                x += dx * rng.int(0, 1)
                y += 1
        p.line(10, 10, 14, 10, 'H'); p.line(12, 8, 12, 12, 'H')
    elif index == 2:
        # storm clouds and lightning over the fields
        for cx in (16, 34, 54):
            p.ellipse(cx, 12, 11, 6, 'G')
            p.ellipse(cx - 2, 10, 7, 4, 'h')
        for x0 in (22, 46):
            pts = [(x0, 18), (x0 - 3, 25), (x0 + 1, 25), (x0 - 2, 33)]
            for a, b in zip(pts, pts[1:]):
                p.line(a[0], a[1], b[0], b[1], 'e')
        for i in range(12):
            x = 6 + i * 5
            p.line(x, 20, x - 2, 26, 'b')
        p.line(2, 38, 69, 38, 'h')
    elif index == 3:
        # a star falls across the sky
        p.line(8, 6, 46, 26, 'H')
        p.line(9, 8, 46, 27, 'h')
        p.line(12, 12, 44, 28, 'G')
        p.circle(50, 29, 4.5, 'y', outline='e')
        p.set(50, 29, 'w')
        p.line(2, 39, 69, 39, 'h')
        for x in (14, 26, 58):
            little_tower(p, x, 38, head='h', h=6)
    elif index == 4:
        # a cradle rocks in the clouds
        p.ring(36, 14, 11, 12.5, 'h')
        p.rect(22, 2, 50, 14, '.')
        p.line(25, 14, 47, 14, 'H')
        p.line(28, 26, 24, 32, 'G'); p.line(44, 26, 48, 32, 'G')
        p.line(18, 33, 54, 33, 'h')
        for cx in (10, 62):
            p.ellipse(cx, 36, 9, 4, 'G')
    else:
        # a child curled up among the stars
        p.circle(36, 20, 13, 'K')
        p.ring(36, 20, 12.5, 13.5, 'h')
        p.circle(31, 17, 5.5, 'H')
        p.ellipse(38, 24, 7, 5, 'H')
        p.circle(29, 16, 0.8, 'k')
        p.set(33, 19, 'm')
        p.line(44, 22, 46, 27, 'h')
    stars(p, rng, 10, keys=('H', 'h', 'w'), big=0)
    return p


def year_drawings():
    for i in range(1, 6):
        add(f'story/drawing_{i}', drawing(i))


# ---------------------------------------------------------------- loading screen

def spinner():
    p = Pic(20, 20)
    keys = ['w', 'H', 'h', 'h', 'G', 'G', 'g', 'g']
    for i, k in enumerate(keys):
        a = -math.pi / 2 - i * math.pi / 4
        cx, cy = 10 + 6.5 * math.cos(a), 10 + 6.5 * math.sin(a)
        p.circle(cx, cy, 2.1, k)
    return outline_keys(p, set('wHhGg'))


def slider_back():
    p = Pic(60, 7, 'K')
    p.frame(0, 0, 59, 6, 'k')
    p.rect(1, 1, 58, 1, 'g')
    for x, y in ((0, 0), (59, 0), (0, 6), (59, 6)):
        p.set(x, y, '.')
    return p


def slider_fill():
    p = Pic(58, 5, 'p')
    p.rect(0, 0, 57, 0, 'q')
    p.rect(0, 4, 57, 4, 'P')
    for x in range(3, 58, 6):
        p.set(x, 1, 'w')
    return p


# ---------------------------------------------------------------- story pictures

PW, PH = 120, 72
GROUND_Y = 56


def intermission(index):
    p = Pic(PW, PH)
    rng = Rng(900 + index)
    if index == 0:
        # the first village lights up at night
        sky(p, 'K', 'g', 0, GROUND_Y)
        stars(p, rng, 40, y_max=36)
        p.circle(96, 14, 7, 'H', outline='h')
        p.circle(94, 12, 5, 'w')
        hills(p, GROUND_Y, 8, 11, 0.5, 'N', k_light='n')
        hills(p, GROUND_Y + 6, 4, 7, 2.0, 'n', k_dark='N', k_light='l')
        for x, roof in ((18, 'r'), (42, 't'), (70, 'p'), (88, 'r')):
            little_house(p, x, GROUND_Y + 3, roof=roof, roof_dark={'r': 'R', 't': 'N', 'p': 'P'}[roof])
        for x in (32, 60, 80):
            little_tower(p, x, GROUND_Y + 3)
            p.line(x, GROUND_Y - 12, x - 8, GROUND_Y - 7, 'y')
    elif index == 1:
        # creep rolls over the fields
        sky(p, 'P', 'p', 0, GROUND_Y, steps=5)
        stars(p, rng, 14, keys=('q', 'w'), y_max=30)
        hills(p, GROUND_Y, 6, 13, 1.0, 'S', k_light='s')
        for x in (20, 48, 76):
            little_house(p, x, GROUND_Y + 2, lit=x != 76)
        for cx, cy, rx in ((96, 56, 22), (108, 44, 12), (70, 62, 14), (86, 40, 8)):
            blob(p, cx, cy, rx, rx * 0.6, 'p', light='q', dark='P')
        p.circle(84, 50, 1.2, 'w'); p.circle(92, 50, 1.2, 'w')
        p.set(84, 51, 'k'); p.set(92, 51, 'k')
        little_tower(p, 36, GROUND_Y + 2, head='b')
    elif index == 2:
        # the rocket leaves
        sky(p, 'K', 'B', 0, GROUND_Y, steps=6)
        stars(p, rng, 36, y_max=40)
        hills(p, GROUND_Y + 2, 3, 9, 0, 'G', k_light='h')
        p.rect(52, GROUND_Y - 2, 68, GROUND_Y + 1, 'g')
        p.rect(52, GROUND_Y - 2, 68, GROUND_Y - 2, 'h')
        cx = 60
        p.poly([(cx, 8), (cx + 6, 18), (cx + 6, 36), (cx - 6, 36), (cx - 6, 18)], 'H')
        p.rect(cx + 1, 14, cx + 5, 36, 'h')
        p.circle(cx, 22, 2.6, 'b')
        p.set(cx - 1, 21, 'c')
        p.poly([(cx - 6, 28), (cx - 11, 39), (cx - 6, 37)], 'r')
        p.poly([(cx + 6, 28), (cx + 11, 39), (cx + 6, 37)], 'R')
        outline_keys(p, set('HhbrRc'))
        p.poly([(cx - 4, 38), (cx + 4, 38), (cx, 52)], 'e')
        p.poly([(cx - 2, 38), (cx + 2, 38), (cx, 46)], 'y')
        for dx, r in ((-14, 6), (14, 6), (-24, 4), (24, 4), (-7, 5), (7, 5)):
            p.circle(cx + dx, GROUND_Y - 4, r, 'H', outline=None)
            p.circle(cx + dx - 1, GROUND_Y - 5, r * 0.6, 'w')
        for x in (18, 100):
            little_house(p, x, GROUND_Y + 1)
    elif index == 3:
        # the city of the desert years
        sky(p, 'E', 'e', 0, GROUND_Y, steps=6)
        p.circle(30, 26, 10, 'y')
        p.circle(30, 26, 7, 'w')
        hills(p, GROUND_Y - 2, 10, 15, 2.2, 'S', k_light='s')
        hills(p, GROUND_Y + 6, 5, 9, 0.3, 's', k_dark='S', k_light='y')
        for i, x in enumerate(range(54, 112, 10)):
            h = 10 + (i * 7) % 13
            little_house(p, x, GROUND_Y + 2 - (i % 2) * 2, roof='t' if i % 2 else 'r',
                         roof_dark='N' if i % 2 else 'R', w=8, h=h)
        for x in (50, 72, 94):
            little_tower(p, x, GROUND_Y - 4, head='b', h=16)
    else:
        # the strawberries still missing: one berry in the basket, ghosts of the rest
        sky(p, 'K', 'g', 0, PH - 1, steps=4)
        stars(p, rng, 20)
        handle = Pic(PW, PH)
        handle.ring(60, 46, 16, 18, 'S')     # the handle, above the basket only
        handle.rect(0, 46, PW - 1, PH - 1, '.')
        p.blit(handle, 0, 0)
        p.rect(36, 46, 84, 62, 'd')          # the basket, woven
        for y in range(47, 62, 3):
            for x in range(37 + (y // 3) % 2 * 2, 84, 4):
                p.rect(x, y, x + 1, y, 'S')
        p.rect(34, 44, 86, 46, 'S')
        outline_keys(p, set('dSs'))
        p.circle(60, 42, 5, 'r')             # the one berry in it
        p.circle(58, 40, 1, 'w')
        p.rect(58, 35, 62, 36, 'N')
        for x, y in ((24, 22), (96, 20), (44, 14), (78, 12)):
            for i in range(12):              # a dotted ghost of a berry
                a = i * math.pi / 6
                if i % 2:
                    p.set(x + 5 * math.cos(a), y + 5 * math.sin(a), 'R')
            p.set(x, y, 'm')
    return postcard(p)


def ending(index):
    p = Pic(PW, PH)
    rng = Rng(950 + index)
    if index == 0:
        # the sky cracks open over the board
        sky(p, 'K', 'g', 0, PH - 1, steps=4)
        stars(p, rng, 50)
        x, y = 8, 30
        pts = [(x, y)]
        while x < PW - 8:
            x += rng.int(5, 11)
            y += rng.int(-7, 7)
            y = max(10, min(50, y))
            pts.append((x, y))
        for a, b in zip(pts, pts[1:]):
            for d in (-2, -1, 1, 2):
                p.line(a[0], a[1] + d, b[0], b[1] + d, 'x' if abs(d) == 2 else 'q')
            p.line(a[0], a[1], b[0], b[1], 'w')
        p.rect(40, 60, 80, 66, 'h')
        for i in range(5):
            p.rect(41 + i * 8, 61, 46 + i * 8, 65, 'G')
    elif index == 1:
        # an eye opens in space
        sky(p, 'K', 'P', 0, PH - 1, steps=5)
        stars(p, rng, 40)
        p.ellipse(60, 36, 40, 18, 'w')
        p.ellipse(60, 40, 40, 12, 'H')
        p.ellipse(60, 33, 40, 14, 'w')
        p.circle(60, 36, 13, 'b')
        p.circle(60, 36, 9, 'B')
        p.circle(60, 36, 5.5, 'k')
        p.circle(56, 31, 2.5, 'w')
        outline_keys(p, set('wHbBk'))
        for i in range(9):
            a = math.pi * (0.15 + 0.7 * i / 8)
            p.line(60 - 40 * math.cos(a) * 0.98, 36 - 18 * math.sin(a), 60 - 46 * math.cos(a), 36 - 26 * math.sin(a), 'k')
    elif index == 2:
        # the world in two small hands
        sky(p, 'K', 'g', 0, PH - 1, steps=4)
        stars(p, rng, 40)
        p.circle(60, 32, 20, 'b')
        for cx, cy, rx, ry in ((52, 26, 8, 5), (68, 36, 7, 6), (56, 42, 5, 3)):
            p.ellipse(cx, cy, rx, ry, 'n')
        p.ellipse(60, 16, 8, 3, 'i')
        p.ring(60, 32, 20, 21.5, 'c')
        for side in (-1, 1):
            cx = 60 + side * 24
            p.ellipse(cx, 52, 12, 8, 's')
            for f in range(4):
                p.circle(cx - side * (6 - f * 3), 45 - abs(f - 1.5), 2.5, 's')
            p.ellipse(cx + side * 3, 55, 6, 3, 'S')
        outline_keys(p, set('bncis S'))
    else:
        # the space baby smiles, and the story is its toy
        sky(p, 'K', 'P', 0, PH - 1, steps=5)
        stars(p, rng, 40)
        p.circle(60, 40, 30, 's')
        p.ellipse(66, 50, 20, 14, 'S')
        p.circle(60, 38, 28, 's')
        for ex in (48, 72):
            p.ellipse(ex, 34, 5, 6, 'k')
            p.circle(ex - 2, 31, 1.6, 'w')
        p.ellipse(38, 46, 5, 3, 'm'); p.ellipse(82, 46, 5, 3, 'm')
        for x in range(50, 71):
            p.set(x, 50 + int(4 * math.sin((x - 50) / 20 * math.pi)), 'k')
        p.rect(57, 10, 63, 13, 'S')
        p.set(60, 9, 'S')
        outline_keys(p, set('sSm'))
        # a tiny board like a rattle in the corner
        p.rect(92, 58, 112, 66, 'h')
        for i in range(4):
            p.rect(93 + i * 5, 59, 96 + i * 5, 65, 'G')
    return postcard(p)


# ---------------------------------------------------------------- final ending

def space():
    """Night far away, drawn with big pixels (ten to a unit)."""
    p = Pic(120, 64)
    sky(p, 'K', 'k', 0, 63, steps=4)
    rng = Rng(4242)
    for _ in range(4):
        cx, cy = rng.int(10, 110), rng.int(8, 56)
        for y in range(p.h):
            for x in range(p.w):
                dx, dy = (x - cx) / 14, (y - cy) / 7
                if dx * dx + dy * dy < 1 and (x + y) % 3 == 0:
                    p.set(x, y, 'P')
    stars(p, rng, 70, keys=('w', 'H', 'h', 'c', 'q'), big=0.05)
    return p


def space_baby(frame):
    """The giant baby of the last year, drawn small (a hundred pixels to a unit): the
    ending scales it up to fill the sky."""
    p = Pic(64, 64)
    p.circle(32, 30, 24, 'q')      # a halo of stardust
    p.ring(32, 30, 23, 25, 'x')
    p.ellipse(32, 54, 14, 8, 's')  # the body, curled below the head
    p.ellipse(36, 57, 9, 5, 'S')
    p.circle(32, 28, 18, 's')
    p.ellipse(37, 35, 12, 9, 'S')
    p.circle(32, 27, 17, 's')
    p.rect(29, 8, 33, 10, 'S')     # a curl of hair
    p.set(34, 7, 'S')
    if frame == 0:
        for ex in (25, 39):
            p.ellipse(ex, 25, 3, 3.5, 'k')
            p.set(ex - 1, 23, 'w')
            p.set(ex - 1, 24, 'w')
    else:
        for ex in (25, 39):
            p.line(ex - 3, 26, ex + 3, 26, 'k')
            p.set(ex - 3, 25, 'k'); p.set(ex + 3, 25, 'k')
    p.ellipse(19, 31, 3, 2, 'm'); p.ellipse(45, 31, 3, 2, 'm')
    for x in range(28, 37):
        p.set(x, 34 + int(2 * math.sin((x - 28) / 8 * math.pi)), 'k')
    for hx in (18, 46):            # two fists by the cheeks
        p.circle(hx, 44, 4, 's')
        p.set(hx, 42, 'S')
    outline_keys(p, set('sSm'))
    return p


# ---------------------------------------------------------------- false ending

def star(frame):
    """A star that grows from a spark (frames 0 to 3) and then shines (4, 5)."""
    p = Pic(48, 48)
    c = 24
    size = [3, 7, 12, 16, 17, 17][frame]
    if frame >= 3:
        for i in range(8):
            a = i * math.pi / 4 + (0.2 if frame == 5 else 0)
            r = 22 if i % 2 == 0 else 15
            p.line(c, c, c + r * math.cos(a), c + r * math.sin(a), 'f')
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = size if i % 2 == 0 else size * 0.45
        pts.append((c + 0.5 + r * math.cos(a), c + 0.5 + r * math.sin(a)))
    p.poly(pts, 'e')
    inner = [(c + 0.5 + (x - c - 0.5) * 0.6, c + 0.5 + (y - c - 0.5) * 0.6) for x, y in pts]
    p.poly(inner, 'y')
    p.circle(c - 1, c - 2, max(1, size * 0.12), 'w')
    outline_keys(p, set('eyw'))
    if frame == 5:
        for x, y in ((8, 10), (40, 12), (38, 40)):
            p.set(x, y, 'w')
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                p.set(x + dx, y + dy, 'x')
    return p


def twinkle(kind):
    p = Pic(7, 7)
    k = {0: 'w', 1: 'y', 2: 'c'}[kind]
    p.line(3, 0, 3, 6, 'x')
    p.line(0, 3, 6, 3, 'x')
    p.rect(2, 2, 4, 4, k)
    p.set(3, 1, k); p.set(3, 5, k); p.set(1, 3, k); p.set(5, 3, k)
    p.set(3, 3, 'w')
    return p


def twinkle_dim(kind):
    p = Pic(7, 7)
    k = {0: 'H', 1: 'e', 2: 'b'}[kind]
    p.set(3, 3, k)
    p.set(3, 2, 'f'); p.set(3, 4, 'f'); p.set(2, 3, 'f'); p.set(4, 3, 'f')
    return p


def tap_hint(frame):
    p = Pic(12, 14)
    oy = frame
    p.rect(4, oy, 7, 6 + oy, 'w')
    p.poly([(0.5, 6.5 + oy), (11.5, 6.5 + oy), (6, 12.5 + oy)], 'w')
    p.rect(6, oy, 7, 6 + oy, 'H')
    return outline_keys(p, set('wH'))


# ---------------------------------------------------------------- the pyramid

PYR_W, PYR_H = 72, 48
DOOR = (30, 30, 41, 47)  # the doorway: x0, y0, x1, y1


def pyramid(open_step):
    """The pyramid, base on the bottom edge; open_step 0 (closed) to 4 (its door sunk)."""
    p = Pic(PYR_W, PYR_H)
    apex = (PYR_W / 2, 1)
    p.poly([(0, PYR_H), apex, (PYR_W, PYR_H)], 's')
    p.poly([apex, (PYR_W, PYR_H), (PYR_W / 2 + 6, PYR_H)], 'S')
    for row in range(6, PYR_H, 6):
        half = row * (PYR_W / 2) / PYR_H
        p.line(PYR_W / 2 - half + 1, row, PYR_W / 2 + half - 1, row, 'd')
        for x in range(int(PYR_W / 2 - half) + (row // 6) % 2 * 4, int(PYR_W / 2 + half), 8):
            p.line(x, row - 5, x, row, 'd')
    # the glyphs of the four hidden characters above the door
    for i, gx in enumerate((22, 30, 42, 50)):
        p.circle(gx, 24, 2.4, 'G' if open_step == 0 else 'y')
        p.set(gx - 1, 24, 'k'); p.set(gx + 1, 24, 'k')
    # the door: a slab that sinks into the ground
    x0, y0, x1, y1 = DOOR
    p.rect(x0 - 1, y0 - 1, x1 + 1, y1, 'D')
    sunk = [0, 4, 8, 13, 18][open_step]
    p.rect(x0, y0, x1, y1, '.')
    if y0 + sunk <= y1:
        p.rect(x0, y0 + sunk, x1, y1, 'd')
        p.rect(x0, y0 + sunk, x1, y0 + sunk, 'S')
        p.set((x0 + x1) // 2, min(y1, y0 + sunk + 6), 'e' if open_step else 'S')
    p.rect(PYR_W // 2 - 2, 1, PYR_W // 2 + 1, 4, 'e' if open_step else 's')
    outline_keys(p, set('sSdDGey'))
    # the doorway is left open for the underworld behind
    p.rect(x0, y0, x1, y0 + sunk - 1, '.') if sunk else None
    return p


def underworld(frame):
    """The light below the pyramid: stairs going down into a violet glow, seen through
    the doorway."""
    p = Pic(PYR_W, PYR_H)
    x0, y0, x1, y1 = DOOR
    glow = ['q', 'p', 'x'][frame]
    p.rect(x0, y0, x1, y1, 'P')
    for i, y in enumerate(range(y0 + 2, y1 + 1, 3)):
        p.rect(x0 + 1 + i // 2, y, x1 - 1 - i // 2, y, glow if i % 2 == frame % 2 else 'p')
    p.rect(x0 + 3, y0 + 1, x1 - 3, y0 + 3, 'w' if frame == 1 else 'q')
    return p


def rays():
    """Morning light fanning up from behind the pyramid's top."""
    p = Pic(96, 56)
    cx, cy = 48, 50
    for i in range(11):
        a = math.pi * (0.08 + 0.84 * i / 10)
        for t in range(5, 56):
            x = cx + t * math.cos(a)
            y = cy - t * math.sin(a)
            if (t + i) % 6 < 4:
                p.set(x, y, 'x' if t < 24 else 'f')
                if t > 20:
                    p.set(x + 1, y, 'f')
    p.circle(cx, cy, 5, 'x')
    return p


def stoney_switch(on, frame=0):
    p = Pic(24, 24)
    p.ellipse(12, 15, 10, 6, 'G')
    p.ellipse(12, 13, 10, 6, 'h')
    p.ellipse(12, 13, 7, 4, 'G')
    eye = ('e' if frame == 0 else 'y') if on else 'g'
    p.rect(8, 12, 9, 13, eye)
    p.rect(15, 12, 16, 13, eye)
    p.line(10, 15, 14, 15, 'g')
    if on:
        p.ring(12, 13, 10, 11, 'x' if frame == 0 else 'f')
    outline_keys(p, set('Ghgey'))
    return p


# ---------------------------------------------------------------- sheet

def build():
    add('story/year_bg', solid('K'), ppu=4)
    add('story/white', solid('w'), ppu=4)
    add('story/veil', solid('z'), ppu=4)
    add('story/letterbox', solid('k'), ppu=4)
    add('story/faint', solid('f'), ppu=4)
    year_drawings()
    add('story/spinner', spinner())
    add('story/slider_back', slider_back())
    add('story/slider_fill', slider_fill())
    for i in range(5):
        add(f'story/intermission_{i}', intermission(i))
    for i in range(4):
        add(f'story/ending_{i}', ending(i))
    add('story/space', space(), ppu=10)
    for f in range(2):
        add(f'story/space_baby_{f}', space_baby(f), ppu=100)
    for f in range(6):
        add(f'story/star_{f}', star(f))
    for k in range(3):
        add(f'story/twinkle_{k}', twinkle(k))
        add(f'story/twinkle_dim_{k}', twinkle_dim(k))
    for f in range(2):
        add(f'story/tap_hint_{f}', tap_hint(f), (0.5, 0))
    for s in range(5):
        add(f'story/pyramid_{s}', pyramid(s), (0.5, 0))
    for f in range(3):
        add(f'story/underworld_{f}', underworld(f), (0.5, 0))
    add('story/rays', rays(), (0.5, 0.1))
    add('story/stoney_switch_off', stoney_switch(False))
    for f in range(2):
        add(f'story/stoney_switch_on_{f}', stoney_switch(True, f))


HEADER = '''# Pixel art of the story: the year screen, the loading screen, intermissions, the
# endings, the false ending and the pyramid (format: content/art/README.md).
# Drawn with tools/art/draw_story.py; every key is a colour of palette.txt.
'''


def write():
    write_sheet(OUT, os.path.join(ART, 'palette.txt'), HEADER, pictures)


if __name__ == '__main__':
    build()
    write()
    print(f'{len(pictures)} pictures in story.txt')
