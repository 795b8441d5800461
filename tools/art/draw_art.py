#!/usr/bin/env python3
"""Draws the game's pixel art and writes it as text grids into content/art/.

Run from the repository root: python3 tools/art/draw_art.py
The grids it writes are the art the game reads; this script is where their shapes
were drawn, so that a change of palette or size redraws every picture consistently.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pixels import Pic, Rng  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'art')

PALETTE = [
    ('.', '#00000000', 'transparent'),
    ('k', '#1b1626', 'ink: outlines'),
    ('K', '#2d2540', 'deep shade'),
    ('g', '#433b5c', 'dark stone'),
    ('G', '#675f80', 'stone'),
    ('h', '#9890ab', 'light stone'),
    ('H', '#c7c1d4', 'pale stone'),
    ('w', '#f6f2ea', 'white'),
    ('e', '#ffd23f', 'energy'),
    ('E', '#f08a24', 'energy shade'),
    ('y', '#fff4a6', 'energy light'),
    ('b', '#3aa0e8', 'water'),
    ('B', '#1d55a6', 'water shade'),
    ('c', '#a9e4ff', 'water light'),
    ('r', '#e84a5f', 'red'),
    ('R', '#962a42', 'red shade'),
    ('n', '#5dbb63', 'green'),
    ('N', '#2e7a4f', 'green shade'),
    ('l', '#b2e07a', 'green light'),
    ('s', '#d8b277', 'sand'),
    ('S', '#a47a4c', 'sand shade'),
    ('a', '#907046', 'sand ground: a step of lightness between the warp and the meadow grounds'),
    ('d', '#6b4a35', 'earth'),
    ('D', '#45302a', 'earth shade'),
    ('p', '#a066e8', 'creep and warp'),
    ('P', '#5c3496', 'creep shade'),
    ('q', '#d9b8ff', 'creep light'),
    ('v', '#56338a', 'warp ground: a step of lightness between the ash and the sand grounds'),
    ('j', '#1f1a2c', 'ash ground: the darkest of the grounds'),
    ('o', '#c0dcf4', 'snow ground: a step of lightness above the meadow ground'),
    ('m', '#f25fa8', 'crystal'),
    ('M', '#a3307a', 'crystal shade'),
    ('i', '#e4f4ff', 'snow'),
    ('I', '#b7d2ea', 'snow shade'),
    ('t', '#68c3a4', 'teal'),
    ('z', '#1b16266e', 'shadow (see-through)'),
    ('x', '#ffffffa0', 'glow (see-through white)'),
    ('f', '#ffffff50', 'faint glow'),
    ('1', '#ffffff0c', 'light wash, faintest (see-through white)'),
    ('2', '#ffffff18', 'light wash, faint'),
    ('3', '#ffffff26', 'light wash'),
    ('4', '#ffffff36', 'light wash, strongest'),
    ('5', '#1b162608', 'dark wash, faintest (see-through ink)'),
    ('6', '#1b162612', 'dark wash, faint'),
    ('7', '#1b16261e', 'dark wash'),
    ('8', '#1b16262c', 'dark wash, strong'),
    ('9', '#1b16263c', 'dark wash, strongest'),
]

sheets = {}       # file -> list of (name, Pic, pivot) or ('copy', ...)
animations = []   # lines of animations.txt


def add(sheet, name, pic, pivot=(0.5, 0.5), ppu=20):
    sheets.setdefault(sheet, []).append((name, pic, pivot, ppu))
    return pic


# ---------------------------------------------------------------- icons

BOLT = Pic.rows('''
.....kkk
....keek
...keek.
..keek..
.keeeekk
keeeeeek
kkkeeek.
..keek..
..kek...
.kek....
.kk.....
''')


def bolt(scale_big=True):
    p = BOLT.copy()
    # light edge on the upper faces
    p.set(5, 1, 'y'); p.set(4, 2, 'y'); p.set(3, 3, 'y'); p.set(2, 4, 'y')
    p.set(5, 6, 'E'); p.set(4, 7, 'E'); p.set(3, 8, 'E')
    return p


DROP = Pic.rows('''
....kk....
...kbbk...
...kbbk...
..kbbbbk..
.kbcbbbbk.
.kbcbbbbk.
kbcbbbbbBk
kbbbbbbbBk
kbbbbbbBBk
.kbbbBBBk.
..kkkkkk..
''')


def drop():
    return DROP.copy()


def small_bolt():
    return Pic.rows('''
...kk
..kek
.keek
keeek
kkeek
.kek.
.kk..
''')


def small_drop():
    return Pic.rows('''
..k..
.kbk.
.kbk.
kbcbk
kbbBk
.kkk.
''')


# ---------------------------------------------------------------- ground

# The five grounds stand on a ladder of lightness, each base 17 L* or more from the next
# (ash, warp, sand, meadow, snow) also as viewers without one of the three cone types
# see them, so that they differ without their colours.
THEMES = [
    # first years: meadow
    dict(base='n', dark='N', light='l', dots=['l', 'N', 'e']),
    # middle years: sand, a shade darker than the meadow
    dict(base='a', dark='S', light='s', dots=['S', 'd', 's']),
    # warp zones: violet
    dict(base='v', dark='P', light='p', dots=['p', 'q', 'P']),
    # last years: ash and stone, the darkest
    dict(base='j', dark='K', light='g', dots=['g', 'G', 'K']),
    # winter: snow in the blue of a winter afternoon, the lightest ground, so that falling
    # flakes and the ice of the tiles still stand out from it
    dict(base='o', dark='I', light='i', dots=['i', 'c', 'h']),
]


def ground(theme, idx):
    # The ground repeats to fill views of any shape: every patch and speck wraps around
    # the picture's edges, so that its repeats meet without a seam.
    w, h = 320, 200
    p = Pic(w, h, theme['base'])
    rng = Rng(1234 + idx * 97)

    def put(x, y, k):
        p.set(x % w, y % h, k)

    # broad patches of the dark tone
    for _ in range(26):
        cx, cy = rng.int(0, w), rng.int(0, h)
        rx, ry = rng.int(8, 26), rng.int(4, 12)
        for y in range(cy - ry, cy + ry + 1):
            for x in range(cx - rx, cx + rx + 1):
                dx, dy = (x - cx) / rx, (y - cy) / ry
                if dx * dx + dy * dy <= 1 and (x + y) % 2 == 0:
                    put(x, y, theme['dark'])
    # tufts, pebbles and sparkles
    for _ in range(900):
        x, y = rng.int(0, w - 1), rng.int(0, h - 1)
        k = theme['dots'][rng.int(0, len(theme['dots']) - 1)]
        put(x, y, k)
        if rng.int(0, 3) == 0:
            put(x + 1, y, k)
    for _ in range(160):
        x, y = rng.int(0, w - 1), rng.int(0, h - 1)
        put(x, y, theme['light'])
        put(x, y - 1, theme['light'])
    return p


# A tile's stone in each theme: face, front face, lit edges, specks, the bottom line.
# Energy (yellow) and water (blue) icons keep their ink outline on every face.
TILE_STONES = [
    dict(face='h', front='G', lit='H', speck='G', spark='H', bottom='g'),   # meadow: violet-grey stone
    dict(face='s', front='S', lit='y', speck='S', spark='y', bottom='d'),   # sand: sandstone
    dict(face='q', front='p', lit='w', speck='p', spark='w', bottom='P'),   # warp: lilac crystal
    dict(face='H', front='h', lit='w', speck='h', spark='w', bottom='G'),   # ash: pale stone on dark ground
    dict(face='i', front='I', lit='w', speck='I', spark='w', bottom='c'),   # winter: ice
]


def tile_ground(stone=TILE_STONES[0]):
    p = Pic(24, 24)
    p.rect(1, 1, 22, 22, stone['face'])
    p.rect(1, 19, 22, 22, stone['front'])      # front face
    p.rect(2, 2, 21, 3, stone['lit'])          # lit top edge
    p.rect(1, 1, 1, 18, stone['lit'])
    p.frame(0, 0, 23, 23, 'k')
    p.set(0, 0, '.'); p.set(23, 0, '.'); p.set(0, 23, '.'); p.set(23, 23, '.')
    for x, y in [(6, 8), (15, 12), (10, 15), (18, 6), (4, 14)]:
        p.set(x, y, stone['speck'])
    p.set(16, 12, stone['spark']); p.set(7, 8, stone['spark'])
    p.rect(2, 22, 21, 22, stone['bottom'])
    return p


# ---------------------------------------------------------------- resources

def resource(kind, shift=False):
    p = Pic(16, 16)
    icon = bolt() if kind == 'energy' else drop()
    p.blit(icon, (16 - icon.w) // 2, (16 - icon.h) // 2 + 1)
    # a soft glow under the icon
    p.set(7, 14, 'z'); p.set(8, 14, 'z'); p.set(6, 14, 'z'); p.set(9, 14, 'z')
    if shift:
        # dashed square: the resource rides a shifting row or column
        k = 'e' if kind == 'energy' else 'c'
        for i in range(0, 16, 3):
            for (x, y) in [(i, 0), (i, 15), (0, i), (15, i)]:
                p.set(x, y, k)
    return p


def house_resource(kind, size):
    """Resource on a house tile: small icons around the house's foot, one per size."""
    p = Pic(24, 24)
    icon = small_bolt() if kind == 'energy' else small_drop()
    spots = {1: [(1, 16)], 2: [(1, 16), (18, 16)], 3: [(1, 16), (18, 16), (9, 17)],
             -1: [(1, 1), (18, 1), (1, 16), (18, 16)]}[size]
    for (x, y) in spots:
        p.blit(icon, x, y)
    if size == -1:
        k = 'e' if kind == 'energy' else 'b'
        for i in range(4, 20, 2):
            p.set(i, 23, k)
            p.set(i, 0, k)
    return p


MARKER_PPU = 40


def marker(kind, on):
    """A house's need: a bolt for energy, a round drop for water (shape and colour differ).

    Drawn at twice the board's pixel density: a house's markers stand 0.26 units apart
    (10.4 of these pixels), so at 8 pixels wide two neighbours keep a clear gap. An unmet
    need is hollow: a rim of light stone, which reads on the dark chimneys and roofs behind
    it, around dark stone; a met need is bright all through, so that the two differ in
    lightness for a viewer who does not tell the colours apart."""
    if kind == 'energy':
        p = Pic.rows('''
...###
..###.
.###..
######
..###.
.###..
.##...
##....
''')
    else:
        p = Pic.rows('''
..##..
..##..
.####.
.####.
######
######
######
.####.
''')
    q = Pic(8, 10)
    q.blit(p, 1, 1)
    fill, light, shade = ('g', 'h', 'G') if not on else (('e', 'y', 'E') if kind == 'energy' else ('b', 'c', 'B'))
    for y in range(q.h):
        for x in range(q.w):
            if q.get(x, y) != '#':
                continue
            # light on the upper left edge of the shape, shade on its lower right
            if p.get(x - 2, y - 1) != '#' or p.get(x - 1, y - 2) != '#':
                q.set(x, y, light)
            elif p.get(x, y - 1) != '#' or p.get(x - 1, y) != '#':
                q.set(x, y, shade)
            else:
                q.set(x, y, fill)
    q.outline('k')
    if on:
        q.set(3 if kind == 'energy' else 3, 5 if kind == 'energy' else 6, 'w')
    return q


# ---------------------------------------------------------------- towers

TOWER_ACCENT = {'arc': ('e', 'E'), 'up': ('b', 'B'), 'side': ('n', 'N'), 'horizontal': ('t', 'N'),
                'vertical': ('p', 'P'), 'bomb': ('r', 'R')}


def tower_base():
    p = Pic(20, 28)
    # stone column with a lit left side
    p.rect(4, 12, 15, 25, 'G')
    p.rect(4, 12, 6, 25, 'h')
    p.rect(13, 12, 15, 25, 'g')
    p.rect(3, 23, 16, 26, 'g')     # foot
    p.rect(3, 23, 5, 26, 'G')
    for y in (15, 19):
        p.rect(5, y, 14, y, 'g')
    return p


def tower_head(kind, lit, frame):
    a, A = TOWER_ACCENT[kind]
    if not lit:
        a, A = 'G', 'g'
    p = Pic(20, 28)
    glow = 'y' if (lit and frame == 1) else a
    if kind == 'arc':
        # a dish that bends its beam round
        p.ellipse(10, 9, 8, 5, a)
        p.ellipse(10, 8, 5, 3, A)
        p.rect(9, 2, 10, 6, glow)
    elif kind == 'up':
        p.poly([(10, 0), (18, 9), (13, 9), (13, 12), (7, 12), (7, 9), (2, 9)], a)
        p.rect(8, 9, 11, 11, A)
        p.set(10, 2, glow); p.set(9, 3, glow); p.set(10, 3, glow)
    elif kind == 'side':
        p.poly([(0, 7), (6, 1), (6, 4), (14, 4), (14, 1), (20, 7), (14, 13), (14, 10), (6, 10), (6, 13)], a)
        p.rect(7, 6, 12, 8, glow)
    elif kind == 'horizontal':
        p.rect(1, 5, 18, 10, a)
        p.rect(1, 9, 18, 10, A)
        for x in range(3, 18, 4):
            p.rect(x, 6, x + 1, 7, glow)
    elif kind == 'vertical':
        p.rect(6, 0, 13, 12, a)
        p.rect(11, 0, 13, 12, A)
        for y in range(2, 12, 4):
            p.rect(7, y, 8, y + 1, glow)
    elif kind == 'bomb':
        p.circle(10, 7, 6.5, a)
        p.circle(11.5, 8.5, 3.5, A)
        p.rect(8, 3, 9, 4, 'w' if lit else 'h')
        p.line(13, 1, 16, 0, 'S')
        p.set(17, 0, 'y' if lit and frame == 1 else ('e' if lit else 'G'))
    return p


def tower_body(kind, lit=True, frame=0):
    p = tower_base()
    p.blit(tower_head(kind, lit, frame), 0, 0)
    p.outline('k')
    return p


def shadow(w, h):
    p = Pic(w, h)
    p.ellipse(w / 2, h / 2, w / 2, h / 2, 'z')
    return p


# ---------------------------------------------------------------- pieces

def house(size, state, frame=0):
    """state: off, on, creep."""
    dims = {1: (20, 20), 2: (22, 26), 3: (24, 30)}[size]
    w, h = dims
    p = Pic(w, h)
    roof_h = {1: 8, 2: 9, 3: 10}[size]
    wall_top = roof_h
    p.rect(2, wall_top, w - 3, h - 2, 's')
    p.rect(w - 6, wall_top, w - 3, h - 2, 'S')
    # roof
    roof = 'r' if size == 1 else ('t' if size == 2 else 'p')
    roof_dark = 'R' if size == 1 else ('N' if size == 2 else 'P')
    p.poly([(0, wall_top + 1), (w / 2, 0), (w, wall_top + 1)], roof)
    p.poly([(w / 2, 0), (w, wall_top + 1), (w / 2 + 2, wall_top + 1)], roof_dark)
    # chimney with smoke when powered
    p.rect(w - 7, 1, w - 5, 4, 'g')
    if state == 'on':
        sy = 0 if frame == 0 else 1
        p.set(w - 6, sy - 1 + 0, 'H') if sy else None
    # windows
    lit = 'e' if state == 'on' else 'K'
    floors = {1: [wall_top + 3], 2: [wall_top + 3, wall_top + 9], 3: [wall_top + 3, wall_top + 9, wall_top + 14]}[size]
    for fy in floors:
        for wx in (4, w - 9):
            p.rect(wx, fy, wx + 2, fy + 2, lit)
            if state == 'on' and frame == 1:
                p.set(wx, fy, 'y')
    # door
    p.rect(w // 2 - 2, h - 6, w // 2 + 1, h - 2, 'd')
    p.set(w // 2, h - 4, 'e' if state == 'on' else 'S')
    p.outline('k')
    if state == 'creep':
        # goo over the lower half, with two eyes
        for y in range(h // 2, h):
            for x in range(w):
                if p.get(x, y) != '.' or y == h - 1:
                    p.set(x, y, 'p')
        for x in range(0, w, 3):
            p.set(x, h // 2 - 1, 'p')
            p.set(x + 1, h // 2, 'q')
        p.set(w // 2 - 3, h // 2 + 3, 'w'); p.set(w // 2 + 2, h // 2 + 3, 'w')
        p.set(w // 2 - 3, h // 2 + 4, 'k'); p.set(w // 2 + 2, h // 2 + 4, 'k')
        p.outline('k')
    if state == 'on' and frame == 1:
        p.set(w - 6, 0, 'H')
    return p


def mine(state, frame=0):
    p = Pic(20, 20)
    p.rect(2, 10, 17, 18, 'd')
    p.rect(2, 10, 17, 11, 'S')
    p.rect(6, 12, 13, 18, 'K')   # shaft mouth
    # head frame
    p.line(4, 10, 10, 2, 'h'); p.line(15, 10, 10, 2, 'g'); p.rect(8, 1, 11, 3, 'G')
    if state != 'off':
        k = 'e' if state == 'energy' else 'b'
        p.rect(8, 13 + frame, 11, 15 + frame, k)
        p.set(9, 1, 'y' if state == 'energy' else 'c')
    p.outline('k')
    return p


def rocket(on, frame=0):
    p = Pic(16, 28)
    p.poly([(8, 0), (13, 7), (13, 19), (3, 19), (3, 7)], 'H')
    p.rect(9, 5, 12, 19, 'h')
    p.circle(8, 10, 2.2, 'b')
    p.poly([(3, 14), (0, 21), (3, 20)], 'r')
    p.poly([(13, 14), (16, 21), (13, 20)], 'R')
    p.rect(5, 20, 10, 21, 'g')
    if on:
        n = 4 + frame * 2
        p.poly([(5, 22), (11, 22), (8, 22 + n)], 'e')
        p.set(8, 23, 'y')
    p.outline('k')
    return p


def rock(variant):
    p = Pic(22, 20)
    if variant == 'fixed':
        p.ellipse(11, 12, 10, 7.5, 'G')
        p.ellipse(8, 9, 6, 4.5, 'h')
        p.ellipse(15, 15, 5, 3, 'g')
        p.set(6, 7, 'H'); p.set(7, 7, 'H')
        p.line(12, 6, 14, 11, 'g')
    elif variant == 'up':
        p.ellipse(7, 11, 6, 6.5, 'G')
        p.ellipse(15, 12, 6, 6, 'h')
        p.ellipse(11, 15, 7, 4, 'g')
        p.set(13, 8, 'H'); p.set(5, 7, 'h')
    elif variant == 'mid':
        p.ellipse(7, 15, 6, 4, 'G')
        p.ellipse(15, 15, 6, 4, 'h')
        p.ellipse(11, 17, 7, 2.5, 'g')
    else:  # down: sunk into the ground, flat stones
        p.ellipse(7, 17, 5, 2, 'g')
        p.ellipse(15, 17, 5, 2, 'G')
    p.outline('k')
    return p


def creep(frame=0, grow=0):
    p = Pic(24, 24)
    r = 8 + grow
    wob = [0, 1, 0, -1][frame % 4]
    p.ellipse(12, 14, r + wob * 0.5, r * 0.75 - wob * 0.5, 'p')
    for (x, y, rr) in [(6, 10, 3.2), (17, 11, 3.5), (12, 8, 3)]:
        p.circle(x, y - (grow // 2), rr + grow * 0.3, 'p')
    p.ellipse(12, 16, r * 0.7, r * 0.4, 'P')
    p.set(8, 10, 'q'); p.set(9, 10, 'q'); p.set(16, 9, 'q')
    p.set(10, 13, 'w'); p.set(14, 13, 'w'); p.set(10, 14, 'k'); p.set(14, 14, 'k')
    p.outline('k')
    return p


def tile_creep(frame):
    p = Pic(24, 24)
    rng = Rng(77)
    for _ in range(7):
        x, y = rng.int(2, 21), rng.int(2, 21)
        p.circle(x, y, 1.6 + (frame if (x + y) % 2 else 0) * 0.5, 'p')
    p.outline('P')
    return p


def worm(state, frame):
    p = Pic(20, 20)
    if state in ('head_idle', 'head_attack'):
        p.circle(10, 10, 8, 'm')
        p.circle(12, 12, 5, 'M')
        p.circle(8, 7, 2, 'q')
        if state == 'head_idle':
            p.rect(5, 12 + frame, 14, 13 + frame, 'k')
            p.set(6, 7, 'k'); p.set(13, 7, 'k')
            p.set(6, 6, 'w'); p.set(13, 6, 'w')
        else:
            p.circle(10, 12, 4 + frame, 'K')
            for x in range(6, 15, 2):
                p.set(x, 12 - 3 - frame, 'w')
                p.set(x + 1, 12 + 3 + frame, 'w')
            p.set(5, 5, 'r'); p.set(14, 5, 'r')
    else:
        squash = 1 if (state == 'body_moving' and frame == 1) else 0
        p.ellipse(10, 10, 8 + squash, 7 - squash, 'm')
        p.ellipse(10, 12, 6, 3.5, 'M')
        for x in range(4, 17, 4):
            p.set(x, 6 + squash, 'q')
        if state == 'body_moving':
            p.set(1, 15, 's'); p.set(18, 15 - frame, 's'); p.set(2, 17, 'S')
    p.outline('k')
    return p


def strawberry(state, frame=0):
    p = Pic(14, 18)
    if state == 'got':
        # sparkle ring growing out of where the berry was
        r = 2 + frame * 2
        for a in range(8):
            import math
            x = 7 + round(r * math.cos(a * math.pi / 4))
            y = 9 + round(r * math.sin(a * math.pi / 4))
            p.set(x, y, 'w' if a % 2 else 'y')
        if frame == 0:
            p.circle(7, 9, 2, 'r')
        return p
    oy = frame
    p.poly([(1, 5 + oy), (13, 5 + oy), (7, 17 + oy)], 'r')
    p.ellipse(7, 7 + oy, 6.2, 3.5, 'r')
    p.poly([(7, 6 + oy), (13, 5 + oy), (7, 17 + oy)], 'R')
    for (x, y) in [(4, 8), (7, 10), (10, 8), (5, 12), (8, 13)]:
        p.set(x, y + oy, 'y')
    p.rect(4, 3 + oy, 10, 4 + oy, 'n')
    p.set(7, 1 + oy, 'N'); p.set(7, 2 + oy, 'N')
    p.set(3, 4 + oy, 'l'); p.set(11, 4 + oy, 'l')
    if state == 'broken':
        p = p.swap({'r': 'R', 'y': 'S', 'n': 'N', 'l': 'N'})
        p.line(7, 6 + oy, 5, 11 + oy, 'k'); p.line(5, 11 + oy, 8, 14 + oy, 'k')
    p.outline('k')
    return p


def crystal(frame=0):
    p = Pic(16, 20)
    p.poly([(8, 0), (12, 6), (11, 18), (5, 18), (4, 6)], 'm')
    p.poly([(8, 0), (12, 6), (11, 18), (8, 18)], 'M')
    p.poly([(2, 9), (5, 11), (5, 18), (1, 18)], 'm')
    p.poly([(14, 8), (15, 18), (11, 18), (11, 11)], 'M')
    shine = [(6, 5), (6, 6), (5, 8)] if frame == 0 else [(7, 9), (7, 10), (6, 12)]
    for (x, y) in shine:
        p.set(x, y, 'w')
    p.outline('k')
    return p


def crystal_burst(frame):
    p = Pic(24, 24)
    import math
    r = 3 + frame * 3
    for a in range(10):
        ang = a * math.pi / 5 + frame * 0.2
        x = 12 + r * math.cos(ang)
        y = 12 + r * math.sin(ang)
        k = 'm' if a % 2 else 'M'
        p.rect(x - 1, y - 1, x, y, k)
        if frame < 2:
            p.set(x + 1, y, 'w')
    if frame == 0:
        p.circle(12, 12, 3, 'w')
    return p


# ---------------------------------------------------------------- warp and friends

def warp_switch(state):
    p = Pic(20, 14)
    p.ellipse(10, 8, 9.5, 5.5, 'g')
    p.ellipse(10, 7, 8, 4.5, 'G')
    k = {'off': 'h', 'energy': 'e', 'water': 'b'}[state]
    # a rune: two linked triangles
    p.line(6, 7, 10, 4, k); p.line(10, 4, 14, 7, k); p.line(6, 7, 14, 7, k)
    p.line(8, 9, 12, 9, k); p.set(10, 10, k)
    p.outline('k')
    return p


def portal(active, frame=0):
    p = Pic(28, 32)
    p.ellipse(14, 17, 13, 15, 'g')
    p.ellipse(14, 17, 10, 12, 'K' if not active else 'P')
    if active:
        import math
        for i in range(40):
            t = i / 40 * 4 * math.pi + frame * 1.1
            r = i / 40 * 9
            p.set(14 + r * math.cos(t) * 0.95, 17 + r * math.sin(t) * 1.2, 'p' if i % 3 else 'q')
        p.set(14, 17, 'w')
    for y in (6, 28):
        p.rect(12, y - 1, 15, y, 'h')
    p.outline('k')
    return p


def badge(frame):
    p = Pic(16, 16)
    import math
    pts = []
    for i in range(10):
        r = 7.5 if i % 2 == 0 else 3.4
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((8 + r * math.cos(a), 8.5 + r * math.sin(a)))
    p.poly(pts, 'e')
    p.circle(8, 8.5, 2.2, 'E')
    if frame == 1:
        p.set(5, 5, 'w'); p.set(6, 4, 'w'); p.set(6, 6, 'y')
    p.outline('k')
    return p


def stoney(powered, frame=0):
    p = Pic(20, 22)
    oy = -frame if powered else 0
    p.ellipse(10, 13 + oy, 8.5, 7.5, 'G')
    p.ellipse(8, 10 + oy, 5, 3.5, 'h')
    p.ellipse(13, 17 + oy, 5, 2.5, 'g')
    if powered:
        p.rect(6, 11 + oy, 7, 12 + oy, 'k'); p.rect(12, 11 + oy, 13, 12 + oy, 'k')
        p.set(6, 11 + oy, 'w'); p.set(12, 11 + oy, 'w')
        p.line(8, 15 + oy, 11, 15 + oy, 'k'); p.set(7, 14 + oy, 'k'); p.set(12, 14 + oy, 'k')
        p.set(4, 14 + oy, 'm'); p.set(15, 14 + oy, 'm')
    else:
        p.line(5, 12, 8, 12, 'k'); p.line(11, 12, 14, 12, 'k')
        p.line(9, 15, 10, 15, 'K')
        p.set(16, 5, 'h'); p.set(17, 4, 'h'); p.set(18, 3, 'H')  # "z"
    p.outline('k')
    return p


def bubble(face, frame=0):
    p = Pic(20, 18)
    p.ellipse(10, 7.5, 9.5, 7, 'w')
    p.poly([(5, 12), (9, 13), (4, 17)], 'w')
    p.outline('k')
    if face == 'smile':
        p.set(7, 6, 'k'); p.set(12, 6, 'k')
        p.line(6, 9, 13, 9, 'k'); p.set(5, 8, 'k'); p.set(14, 8, 'k')
        p.set(5, 9, 'm'); p.set(14, 9, 'm')
        if frame == 1:
            p.set(7, 5, 'k'); p.set(12, 5, 'k')
    else:
        p.circle(10, 8, 4.2, 'p')
        p.set(8, 7, 'w'); p.set(12, 7, 'w'); p.set(8, 8, 'k'); p.set(12, 8, 'k')
        if frame == 1:
            p.set(10, 11, 'q')
    return p


# ---------------------------------------------------------------- markers on tiles

def corners(k, inset, thick=1):
    p = Pic(24, 24)
    a, b = inset, 23 - inset
    n = 5
    for t in range(thick):
        for i in range(n):
            for (x, y) in [(a + i, a + t), (a + t, a + i), (b - i, a + t), (b - t, a + i),
                           (a + i, b - t), (a + t, b - i), (b - i, b - t), (b - t, b - i)]:
                p.set(x, y, k)
    return p


def build_marker(state, warp, frame):
    """Every state marks the tile's corners, which a tower in hand never covers: green
    corners where it may be built, red corners and a cross under a tower that may not,
    a white frame under a tower that may. Warp entries are violet. The second frame
    breathes the corners inwards (allow, disallow) or outwards (place)."""
    if state == 'allow':
        p = corners('p' if warp else 'n', 1 + frame, 2)
        p.outline('k')
    elif state == 'disallow':
        k = 'm' if warp else 'r'
        p = Pic(24, 24)
        for i in range(6, 18):
            p.set(i, i, k); p.set(i + 1, i, k)
            p.set(23 - i, i, k); p.set(22 - i, i, k)
        p.blit(corners(k, 1 + frame, 2), 0, 0)
        p.outline('k')
    else:  # place
        p = Pic(24, 24)
        p.frame(frame, frame, 23 - frame, 23 - frame, 'q' if warp else 'w')
        p.frame(1 + frame, 1 + frame, 22 - frame, 22 - frame, 'p' if warp else 'x')
        p.blit(corners('q' if warp else 'w', frame, 3), 0, 0)
    return p


def will_power(kind):
    p = Pic(24, 24)
    if kind in ('energy', 'water'):
        k = 'e' if kind == 'energy' else 'b'
        for i in range(2, 22, 2):
            for (x, y) in [(i, 2), (i + 1, 21), (2, i + 1), (21, i)]:
                p.set(x, y, k)
        # the kind it would receive, as on a house's met need, in the upper right corner
        # (the middle shows what the tile holds now)
        p.blit(marker(kind, True), 14, 3)
    elif kind == 'blocked':
        for i in range(7, 17):
            p.set(i, i, 'h'); p.set(23 - i, i, 'h')
        p.frame(2, 2, 21, 21, 'g')
        p.outline('k', only='h')
    elif kind == 'bombed':
        p.ring(12, 12, 6, 7.4, 'r')
        for i in range(2, 22):
            if not 8 <= i <= 15:
                p.set(i, 12, 'r'); p.set(12, i, 'r')
        p.set(12, 12, 'y')
        p.outline('k', only='r')
    else:  # arrows: up, down, left, right
        arrow = Pic.rows('''
....kk....
...kwwk...
..kwwwwk..
.kwwwwwwk.
kkkwwwwkkk
..kwwwwk..
..kwwwwk..
..kwwwwk..
..kkkkkk..
''')
        a = arrow
        if kind == 'down':
            a = arrow.flip_y()
        elif kind == 'right':
            a = arrow.rot90()
        elif kind == 'left':
            a = arrow.rot90().flip_x()
        p.blit(a, (24 - a.w) // 2, (24 - a.h) // 2)
    return p


def tile_flash(k, light, frame):
    p = Pic(24, 24)
    i = 8 - frame * 3
    if i > 0:
        p.rect(i, i, 23 - i, 23 - i, 'x' if frame == 0 else '.')
    p.frame(max(0, i - 1), max(0, i - 1), 23 - max(0, i - 1), 23 - max(0, i - 1), k)
    if frame < 3:
        p.frame(max(0, i), max(0, i), 23 - max(0, i), 23 - max(0, i), light)
    return p


def explosion(frame):
    p = Pic(32, 32)
    import math
    r = [4, 8, 12, 14, 15][frame]
    if frame < 3:
        p.circle(16, 16, r, 'e' if frame else 'w')
        p.circle(16, 16, r * 0.6, 'y' if frame else 'w')
    else:
        p.ring(16, 16, r - 3, r, 'E' if frame == 3 else 'g')
    rng = Rng(5 + frame)
    for _ in range(10 + frame * 4):
        a = rng.uniform() * 2 * math.pi
        d = r * (0.6 + rng.uniform() * 0.5)
        p.set(16 + d * math.cos(a), 16 + d * math.sin(a), 'r' if frame < 3 else 'G')
    if frame == 1 or frame == 2:
        p.outline('E')
    return p


def puff(frame, k, dark, w=28, h=28):
    p = Pic(w, h)
    import math
    rng = Rng(31)
    for i in range(6):
        a = i * math.pi / 3 + 0.4
        d = 3 + frame * 3
        r = 4 - frame * 0.8
        if r > 0.6:
            p.circle(w / 2 + d * math.cos(a), h / 2 + d * math.sin(a) * (h / w), r, k)
            p.circle(w / 2 + d * math.cos(a) + 1, h / 2 + d * math.sin(a) * (h / w) + 1, r * 0.5, dark)
    if frame == 0:
        p.circle(w / 2, h / 2, 4, k)
    _ = rng
    return p


def sand_burst(frame):
    p = Pic(24, 24)
    rng = Rng(11)
    for _ in range(22):
        vx, vy = rng.uniform() * 2 - 1, -rng.uniform() * 1.5
        x = 12 + vx * (2 + frame * 4)
        y = 18 + vy * (2 + frame * 4) + frame * frame * 0.6
        p.set(x, y, 's' if rng.int(0, 2) else 'S')
        if frame < 2:
            p.set(x + 1, y, 'S')
    return p


# ---------------------------------------------------------------- interface

BOX = 16  # a belt box, 0.8 units: it slides under the 1.3-unit build button unseen


def belt_box():
    """An open crate; the tower it carries stands in its dark opening."""
    p = Pic(BOX, BOX)
    p.rect(0, 0, BOX - 1, BOX - 1, 'S')
    p.rect(0, 0, BOX - 1, 1, 's')
    p.rect(0, 0, 1, BOX - 1, 's')
    p.rect(2, 2, BOX - 3, BOX - 3, 'K')
    p.rect(2, BOX - 3, BOX - 3, BOX - 3, 'd')
    for (x, y) in [(1, 1), (BOX - 2, 1), (1, BOX - 2), (BOX - 2, BOX - 2)]:
        p.set(x, y, 'd')   # nails
    p.frame(0, 0, BOX - 1, BOX - 1, 'k')
    p.set(0, 0, '.'); p.set(BOX - 1, 0, '.'); p.set(0, BOX - 1, '.'); p.set(BOX - 1, BOX - 1, '.')
    return p


def box_icon(kind):
    """The tower's head in its own colours, full size, on 12 x 11 pixels: what the box brings."""
    a, A = TOWER_ACCENT[kind]
    p = Pic(12, 11)
    if kind == 'arc':
        p.ellipse(6, 5.5, 5.5, 3.5, a)
        p.ellipse(6, 5, 3.5, 2, A)
        p.rect(5, 0, 6, 3, 'y')
        p.rect(5, 9, 6, 10, 'G')
    elif kind == 'up':
        p.poly([(6, 0), (12, 6), (8.5, 6), (8.5, 11), (3.5, 11), (3.5, 6), (0, 6)], a)
        p.rect(5, 6, 6, 10, A)
        p.set(6, 2, 'y'); p.set(5, 3, 'y')
    elif kind == 'side':
        p.poly([(0, 5.5), (4, 1.5), (4, 4), (8, 4), (8, 1.5), (12, 5.5), (8, 9.5), (8, 7), (4, 7), (4, 9.5)], a)
        p.rect(4, 6, 7, 6, A)
    elif kind == 'horizontal':
        p.rect(0, 3, 11, 7, a)
        p.rect(0, 6, 11, 7, A)
        for x in (1, 5, 9):
            p.rect(x, 4, x + 1, 4, 'y')
    elif kind == 'vertical':
        p.rect(3, 0, 8, 10, a)
        p.rect(7, 0, 8, 10, A)
        for y in (1, 5, 9):
            p.rect(4, y, 5, y, 'y')
    elif kind == 'bomb':
        p.circle(5.5, 6.5, 4.5, a)
        p.circle(6.5, 7.5, 2.5, A)
        p.set(3, 4, 'w'); p.set(4, 4, 'w')
        p.line(8, 2, 10, 1, 'S')
        p.set(11, 0, 'y')
    return p


def belt_tower(kind):
    p = belt_box()
    icon = box_icon(kind)
    icon.outline('k')
    # the icon with its outline is 12 x 11 once the outline clips at the edges: centred in the opening
    p.blit(icon, 2, 2)
    return p


BELT_W, BELT_H = 14, 130


def belt_frame(frame):
    """The belt, standing: rails either side and tread plates that run down towards the
    button as the frames advance (two pixels a frame, eight to a plate)."""
    p = Pic(BELT_W, BELT_H)
    p.rect(0, 0, BELT_W - 1, BELT_H - 1, 'g')
    p.rect(2, 0, BELT_W - 3, BELT_H - 1, 'K')
    for y0 in range(-8, BELT_H + 8, 8):
        y = y0 + frame * 2
        p.rect(3, y, BELT_W - 4, y + 4, 'G')
        p.rect(3, y, BELT_W - 4, y, 'h')
    p.rect(0, 0, 0, BELT_H - 1, 'k'); p.rect(BELT_W - 1, 0, BELT_W - 1, BELT_H - 1, 'k')
    p.rect(1, 0, 1, BELT_H - 1, 'G')
    for y in range(3, BELT_H, 10):
        p.set(1, y, 'h'); p.set(BELT_W - 2, y, 'h')   # rail bolts
    return p


BUTTON = 26  # 1.3 units: the build and restart buttons fit beside the board on a 4:3 screen


def button_build():
    """A stone pad the offered tower stands on."""
    n = BUTTON
    p = Pic(n, n)
    c = n / 2
    p.circle(c, c + 0.5, c - 0.5, 'g')
    p.circle(c, c - 0.5, c - 1.5, 'G')
    p.circle(c, c - 0.5, c - 3.5, 'h')
    p.circle(c - 1.5, c - 2.5, c - 7, 'H')
    p.ellipse(c, c + 4.5, 5.5, 2, 'G')   # where the tower's foot stands
    p.outline('k')
    return p


def button_gate():
    """The lid over the button while no tower may be taken: warning stripes and a hub."""
    n = BUTTON
    p = Pic(n, n)
    c = n / 2
    p.circle(c, c, c - 0.5, 'K')
    for y in range(n):
        for x in range(n):
            if p.get(x, y) == 'K' and ((x + y) // 4) % 2 == 0:
                p.set(x, y, 'e')
    p.ring(c, c, c - 2.5, c - 1.5, 'E')
    p.circle(c, c, 4, 'g')
    p.circle(c - 0.5, c - 0.5, 2, 'h')
    p.outline('k')
    return p


def button_restart(pressed):
    n = BUTTON
    p = Pic(n, n)
    c = n / 2
    oy = 1 if pressed else 0
    if not pressed:
        p.circle(c, c + 1, c - 0.5, 'R')
    p.circle(c, c - 0.5 + oy, c - 1, 'R' if pressed else 'r')
    p.circle(c, c - 1.5 + oy, c - 3, 'r' if not pressed else 'R')
    p.outline('k')
    # a turning arrow
    p.ring(c, c - 0.5 + oy, 4.5, 6.5, 'w')
    p.rect(c, 3 + oy, c + 7, c - 1 + oy, 'r' if not pressed else 'R')
    p.poly([(c - 1, 2 + oy), (c + 5, 6 + oy), (c - 1, 10 + oy)], 'w')
    return p


def flare():
    """A glint that slides down over a button."""
    p = Pic(6, 9)
    for y in range(9):
        x = 4.5 - y * 3.5 / 8
        p.set(x, y, 'x')
        p.set(x + 1, y, 'f')
        p.set(x - 1, y, 'f')
    return p


def plot():
    """A tile's plot, under its own picture: what shows where a house, rocks or a tower
    stand (the tile hides its picture then). A socket of dark stone, the same in every
    theme."""
    p = Pic(24, 24)
    p.rect(1, 1, 22, 22, 'G')
    p.rect(1, 19, 22, 22, 'g')
    p.rect(2, 2, 21, 2, 'h')
    p.rect(1, 2, 1, 18, 'h')
    p.frame(0, 0, 23, 23, 'k')
    p.set(0, 0, '.'); p.set(23, 0, '.'); p.set(0, 23, '.'); p.set(23, 23, '.')
    p.frame(4, 5, 19, 18, 'g')
    p.rect(2, 22, 21, 22, 'K')
    return p


def bloom():
    """A soft light over the upper middle of the view, white (each theme tints it): the
    lit rows of a square the level stretches to the view's width and twelve units of
    height, each row a quarter of a unit, from 0.25 to 2.25 units above the view's centre
    (the square's rows 15 to 22 of 48). Only those rows are drawn: the rest of the square
    is clear and would cost a full screen of blending a frame. Its pivot lies one row
    below the picture, where the square's centre was. It stays below the vignette's shade
    at the top, so light and shade never cross."""
    n = 48
    p = Pic(n, 8)
    for y in range(8):
        k = '2' if 2 <= y <= 5 else '1'
        p.rect(0, y, n - 1, y, k)
    return p


def vignette_band():
    """Shade along the top of the view, darkest at the edge; drawn flipped for the bottom.
    The first twelve rows lie beyond a 16:9 view's edge and show on taller screens."""
    keys = '9' * 12 + '9888777666655555' + '.' * 8
    p = Pic(4, len(keys))
    for y, k in enumerate(keys):
        p.rect(0, y, 3, y, k)
    return p


def cloud_shadow(variant):
    p = Pic(56, 22)
    rng = Rng(400 + variant)
    for _ in range(7):
        p.ellipse(rng.int(12, 44), rng.int(8, 14), rng.int(8, 14), rng.int(5, 8), '7')
    return p


def edge_teleporter(frame):
    """One cell's length of a wrapping board's edge: a chevron pointing out of the board
    (drawn for the right edge; the level turns it for the others). It steps outwards and
    brightens on the second frame."""
    p = Pic(6, 24)
    dx = frame
    main, light = ('P', 'p') if frame == 0 else ('p', 'q')
    for i in range(6):
        for y in (6 + i, 17 - i):
            p.set(i - 1 + dx, y, light)
            p.set(i + dx, y, main)
    p.outline('k')
    return p


# ---------------------------------------------------------------- build the sheets

def build():
    add('ground', 'tile/ground', tile_ground(TILE_STONES[0]))
    for i in range(1, len(TILE_STONES)):
        add('ground', f'tile/ground_{i}', tile_ground(TILE_STONES[i]))
    add('ground', 'tile/plot', plot())
    for i, t in enumerate(THEMES):
        add('ground', f'ground/{i}', ground(t, i))

    for kind in ('energy', 'water'):
        add('resources', f'resource/{kind}', resource(kind))
        add('resources', f'resource/{kind}_shift', resource(kind, True))
        for size, suffix in ((1, 'h1'), (2, 'h2'), (3, 'h3'), (-1, 'hs')):
            add('resources', f'resource/{kind}_{suffix}', house_resource(kind, size))
        for on in (False, True):
            add('resources', f'marker/{kind}_{"on" if on else "off"}', marker(kind, on), ppu=MARKER_PPU)

    for kind in TOWER_ACCENT:
        add('towers', f'tower/{kind}/body', tower_body(kind), (0.5, 0.3))
        add('towers', f'tower/{kind}/body_1', tower_body(kind, True, 1), (0.5, 0.3))
        add('towers', f'tower/{kind}/off', tower_body(kind, False), (0.5, 0.3))
        add('towers', f'tower/{kind}/shadow', shadow(16, 6))
        add('interface', f'belt/tower_{kind}', belt_tower(kind))
    add('pieces', 'mine/body', mine('off'), (0.5, 0.4))
    add('pieces', 'mine/energy_0', mine('energy', 0), (0.5, 0.4))
    add('pieces', 'mine/energy_1', mine('energy', 1), (0.5, 0.4))
    add('pieces', 'mine/water_0', mine('water', 0), (0.5, 0.4))
    add('pieces', 'mine/water_1', mine('water', 1), (0.5, 0.4))
    add('pieces', 'mine/shadow', shadow(18, 6))
    add('pieces', 'rocket/off', rocket(False), (0.5, 0.3))
    add('pieces', 'rocket/on_0', rocket(True, 0), (0.5, 0.3))
    add('pieces', 'rocket/on_1', rocket(True, 1), (0.5, 0.3))
    add('pieces', 'rock/fixed', rock('fixed'))
    for v in ('up', 'mid', 'down'):
        add('pieces', f'rock/toggle_{v}', rock(v))
    for size in (1, 2, 3):
        for state in ('off', 'on', 'creep'):
            frames = (0, 1) if state == 'on' else (0,)
            for f in frames:
                add('pieces', f'house/{size}/{state}' + (f'_{f}' if state == 'on' else ''), house(size, state, f),
                    (0.5, 0.35))
    for f in range(4):
        add('pieces', f'creep/idle_{f}', creep(f))
    for f in range(3):
        add('pieces', f'creep/spread_{f}', creep(0, grow=f + 1))
    for f in range(2):
        add('pieces', f'creep/tile_{f}', tile_creep(f))
    for state in ('head_idle', 'head_attack', 'body_idle', 'body_moving'):
        for f in range(2):
            add('pieces', f'worm/{state}_{f}', worm(state, f))
    for f in range(2):
        add('pieces', f'strawberry/waiting_{f}', strawberry('waiting', f))
    add('pieces', 'strawberry/broken', strawberry('broken'))
    for f in range(4):
        add('pieces', f'strawberry/got_{f}', strawberry('got', f))
    for f in range(2):
        add('pieces', f'crystal/idle_{f}', crystal(f), (0.5, 0.3))
    for f in range(4):
        add('pieces', f'crystal/burst_{f}', crystal_burst(f))

    for s in ('off', 'energy', 'water'):
        add('warp', f'warp/switch_{s}', warp_switch(s))
    add('warp', 'warp/portal_closed', portal(False))
    for f in range(3):
        add('warp', f'warp/portal_{f}', portal(True, f))
    for f in range(2):
        add('warp', f'warp/badge_{f}', badge(f))
    add('warp', 'stoney/asleep', stoney(False))
    for f in range(2):
        add('warp', f'stoney/awake_{f}', stoney(True, f))

    for state in ('allow', 'disallow', 'place'):
        for warp in (False, True):
            for f in range(2):
                add('markers', f'marker/build_{state}{"_warp" if warp else ""}_{f}', build_marker(state, warp, f))
    for k in ('energy', 'water', 'blocked', 'bombed', 'up', 'down', 'left', 'right'):
        add('markers', f'marker/will_{k}', will_power(k))
    for f in range(2):
        add('markers', f'edge/teleporter_{f}', edge_teleporter(f))

    for f in range(4):
        add('effects', f'fx/power_flash_{f}', tile_flash('e', 'y', f))
        add('effects', f'fx/water_flash_{f}', tile_flash('b', 'c', f))
    for f in range(5):
        add('effects', f'fx/explosion_{f}', explosion(f))
    for f in range(4):
        add('effects', f'fx/tower_explosion_{f}', puff(f, 'H', 'h'))
        add('effects', f'fx/tower_dust_{f}', puff(f, 's', 'S', 28, 12))
        add('effects', f'fx/sand_burst_{f}', sand_burst(f))
    add('effects', 'fx/snow', Pic.rows('.i.\niwi\n.i.'))
    add('effects', 'fx/sparkle', Pic.rows('..y..\n..w..\nywwwy\n..w..\n..y..'))
    add('effects', 'fx/dust', Pic.rows('sS\nSs'))
    for kind in range(2):
        for f in range(3):
            add('effects', f'fx/mote_{kind}_{f}', mote(kind, f))
    for shape in range(3):
        for f in range(2):
            add('effects', f'deco/crystal_{shape}_{f}', deco_crystal(shape, f), (0.5, 0.1))
    add('effects', 'blank', Pic(1, 1))
    add('effects', 'fx/bloom', bloom(), pivot=(0.5, -0.125), ppu=48)
    add('effects', 'fx/vignette', vignette_band())
    for v in range(2):
        add('effects', f'fx/cloud_shadow_{v}', cloud_shadow(v))

    add('interface', 'belt/box', belt_box())
    for f in range(4):
        add('interface', f'belt/frame_{f}', belt_frame(f))
    add('interface', 'button/build', button_build())
    add('interface', 'button/gate', button_gate())
    add('interface', 'button/restart', button_restart(False))
    add('interface', 'button/restart_pressed', button_restart(True))
    # while no turn can be taken back
    # Greyed, the button is darker as well as grey: ready (red) and greyed differ in
    # lightness for a viewer who does not tell red from grey.
    add('interface', 'button/restart_disabled', button_restart(False).swap({'r': 'g', 'R': 'K', 'w': 'h'}))
    add('interface', 'fx/flare', flare())
    for face in ('smile', 'creep'):
        for f in range(2):
            add('interface', f'bubble/{face}_{f}', bubble(face, f), (0.3, 0.1))
    for pressed in (False, True):
        add('interface', 'tutorial/hand_' + ('press' if pressed else 'open'), tutorial_hand(pressed), (4.5 / 16, 1))
    add('interface', 'tutorial/tap', tutorial_tap())
    for f in range(2):
        add('interface', f'notice/creep_undo_{f}', creep_notice(f), (5.5 / 36, 0))


# ---------------------------------------------------------------- first-minute hints

HAND = Pic.rows('''
....kk..........
...kwwk.........
...kwwk.........
...kwwk.........
...kwwkkk.......
...kwwkwwkkk....
.kkkwwkwwkwwk...
kwwkwwwwwkwwkk..
kwwkwwwwwwwwwwk.
kwwwwwwwwwwwwwk.
.kwwwwwwwwwwwwk.
.kwwwwwwwwwwwHk.
..kwwwwwwwwwHHk.
..kHwwwwwwwHHk..
...kHHwwwwHHk...
...kkkkkkkkkk...
...kbbbbbbbbk...
...kBBBBBBBBk...
...kkkkkkkkkk...
''')


def tutorial_hand(pressed):
    """A gloved hand whose fingertip (the picture's pivot, top left) shows where to touch.
    Pressed, the finger bends into the screen: it is two pixels shorter, the hand stays."""
    if not pressed:
        return HAND.copy()
    p = Pic(HAND.w, HAND.h)
    p.blit(HAND, 0, 0)
    for y in range(0, 3):
        for x in range(3, 7):
            p.set(x, y, '.')
    p.set(4, 2, 'k'); p.set(5, 2, 'k')
    return p


def tutorial_tap():
    """A ring of light where the fingertip presses."""
    p = Pic(12, 12)
    p.ring(6, 6, 3.6, 5.4, 'x')
    p.ring(6, 6, 2.4, 3.6, 'f')
    return p


def creep_notice(frame):
    """Over the restart button on creep levels: the creep beside a greyed restart button
    crossed out in red, in a bubble whose tail points down at the button. The cross
    blinks."""
    p = Pic(36, 26)
    p.ellipse(18, 10.5, 17.5, 10.5, 'w')
    p.poly([(7, 16), (15, 19), (5, 25.5)], 'w')
    p.outline('k')
    # the creep: a violet blob with eyes, outlined in its shade
    creep = Pic(14, 13)
    creep.ellipse(7, 6, 6, 5.5, 'p')
    creep.rect(1, 7, 12, 11, 'p')
    creep.set(1, 11, '.'); creep.set(12, 11, '.')
    creep.set(4, 4, 'q'); creep.set(5, 3, 'q')
    creep.set(5, 7, 'w'); creep.set(9, 7, 'w'); creep.set(5, 8, 'k'); creep.set(9, 8, 'k')
    creep.outline('P')
    p.blit(creep, 3, 4)
    # a greyed restart button with its turning arrow
    p.circle(25.5, 10.5, 6.5, 'h')
    p.outline('k', only='h')
    p.ring(25.5, 10.5, 2.6, 4.2, 'H')
    p.rect(25.5, 5, 30, 10, 'h')
    p.poly([(24.5, 4.5), (28.5, 6.5), (24.5, 9)], 'H')
    if frame == 0:
        for i in range(-6, 7):
            for t in (0, 1):
                p.set(25 + i + t, 10 + i, 'r')
                p.set(25 + i + t, 11 - i, 'r')
    return p


# ---------------------------------------------------------------- life on the ground

def mote(kind, frame):
    """What the ground gives off now and then: a pale speck that rises and fades (kind 0),
    or a glint that flashes and goes (kind 1), in three frames. Both are see-through white,
    so that nothing on the board is taken for energy or water."""
    p = Pic(5, 7)
    if kind == 0:
        keys = ['x', 'f', '2'][frame]
        y = 5 - 2 * frame
        p.set(2, y, keys)
        if frame == 0:
            p.set(3, y, 'f')
    else:
        if frame == 1:
            p.set(2, 1, 'f'); p.set(2, 5, 'f'); p.set(0, 3, 'f'); p.set(4, 3, 'f')
            p.set(2, 2, 'w'); p.set(2, 4, 'w'); p.set(1, 3, 'w'); p.set(3, 3, 'w')
        p.set(2, 3, 'w' if frame < 2 else 'f')
    return p


def deco_crystal(shape, frame):
    """A crystal growing out of the warp zones' ground, in three shapes; the second frame
    catches the light."""
    p = Pic(7, 10)
    if shape == 0:
        p.poly([(3.5, 0), (6, 4), (5, 9.5), (2, 9.5), (1, 4)], 'p')
    elif shape == 1:
        p.poly([(2, 1), (4.5, 3), (4.5, 9.5), (1, 9.5), (0.5, 4)], 'p')
        p.poly([(5, 4), (6.8, 6), (6.5, 9.5), (4.5, 9.5)], 'P')
    else:
        p.poly([(3.5, 2), (5.5, 5), (4.5, 9.5), (2.5, 9.5), (1.5, 5)], 'm')
    p.outline('k')
    light = 'w' if frame == 1 else 'q'
    for y in range(2, 9):
        for x in range(7):
            if p.get(x, y) in ('p', 'm') and p.get(x - 1, y) == 'k':
                p.set(x, y, light if y < 6 else p.get(x, y))
                break
    return p


HEADER = '''# Pixel art of the game, one picture per block (format: content/art/README.md).
# Drawn with tools/art/draw_art.py; every key is a colour of palette.txt.
'''


def write():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, 'palette.txt'), 'w') as f:
        f.write('# The one palette every picture uses: key, colour (#rrggbb or #rrggbbaa), what it is for.\n')
        for k, c, what in PALETTE:
            f.write(f'{k} {c} {what}\n')
    keys = {k for k, _, _ in PALETTE}
    for sheet, items in sheets.items():
        with open(os.path.join(OUT, f'{sheet}.txt'), 'w') as f:
            f.write(HEADER)
            for name, pic, pivot, ppu in items:
                for row in pic.px:
                    for c in row:
                        assert c in keys, (name, c)
                piv = '' if pivot == (0.5, 0.5) else f' pivot {pivot[0]} {pivot[1]}'
                density = '' if ppu == 20 else f' ppu {ppu}'
                f.write(f'\nsprite {name}{piv}{density}\n{pic.text()}\n')


if __name__ == '__main__':
    build()
    write()
    n = sum(len(v) for v in sheets.values())
    print(f'{n} pictures in {len(sheets)} sheets')
