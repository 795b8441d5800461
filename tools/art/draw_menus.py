#!/usr/bin/env python3
"""Draws the menus' pixel art and writes it as text grids into content/art/menus.txt.

Run from the repository root: python3 tools/art/draw_menus.py
It writes only menus.txt (the board's sheets come from draw_art.py) with the palette of
content/art/palette.txt: the level select (level buttons, marks, padlocks, arrows, tabs,
winter buttons, trophy, final buttons, panel), the menu strip and its buttons, the
options panel (switches, language buttons, reset, hint and achievements buttons, the
comfort row's check boxes), the end
screen and the rating scene.

Interface pictures are drawn at 5 canvas units an art pixel (as the board's art is);
pictures drawn as sprites keep the board's 20 pixels a world unit unless they say
otherwise.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pixels import Pic, Rng, write_sheet  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'art', 'menus.txt')
PALETTE = os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'art', 'palette.txt')

pictures = []  # (name, Pic, pivot, ppu)


def add(name, pic, pivot=(0.5, 0.5), ppu=None):
    pictures.append((name, pic, pivot, ppu))
    return pic


# ---------------------------------------------------------------- shared shapes

LOOKS = {
    # face, light edge, front face
    'open': ('h', 'H', 'G'),
    'locked': ('g', 'G', 'K'),
    'current': ('e', 'y', 'E'),
    'chosen': ('e', 'y', 'E'),
    'pale': ('H', 'w', 'h'),
    'red': ('r', 'm', 'R'),
}


def rounded_frame(p, x0, y0, x1, y1, k='k'):
    p.frame(x0, y0, x1, y1, k)
    for (x, y) in [(x0, y0), (x1, y0), (x0, y1), (x1, y1)]:
        p.set(x, y, '.')


def key(w, h, look='open', pressed=False, trim=None):
    """A raised stone key: a face with a lit top and left edge and a front face below.
    Pressed, the face sits one pixel lower and the front face is gone."""
    face, light, front = LOOKS[look]
    p = Pic(w, h)
    top = 2 if pressed else 1
    bottom = h - 2 if pressed else h - 4   # the face's last row
    p.rect(1, top, w - 2, h - 2, face)
    if not pressed:
        p.rect(1, h - 3, w - 2, h - 2, front)
    p.rect(1, top, w - 2, top, light)
    p.rect(1, top, 1, bottom, light)
    if trim:
        # an inner ring in the colour of what the level holds
        p.frame(2, top + 1, w - 3, bottom - 1, trim)
    rounded_frame(p, 0, top - 1, w - 1, h - 1)
    return p


def centred(p, icon, dy=0, dx=0):
    p.blit(icon, (p.w - icon.w) // 2 + dx, (p.h - icon.h) // 2 + dy)
    return p


def icon_key(icon, pressed=False, look='open', w=16, h=16):
    p = key(w, h, look, pressed)
    return centred(p, icon, dy=(0 if pressed else -1))


def shade(pic, mapping):
    return pic.swap(mapping)


# ---------------------------------------------------------------- small icons

def strawberry_icon():
    return Pic.rows('''
..nln..
.rrnrr.
krryrrk
krrrrRk
.kryRk.
.krRRk.
..kRk..
...k...
''')


def warp_icon():
    p = Pic(7, 8)
    p.circle(3.5, 4, 3.4, 'p')
    p.circle(3.5, 4, 2.0, 'q')
    p.circle(3.5, 4, 1.0, 'P')
    p.set(3, 1, 'w')
    p.outline('k')
    return p


def padlock(w=12, h=14):
    p = Pic(w, h)
    # the shackle
    sx0, sx1 = 2, w - 3
    p.rect(sx0, 1, sx0 + 1, h // 2, 'h')
    p.rect(sx1 - 1, 1, sx1, h // 2, 'H')
    p.rect(sx0, 0, sx1, 1, 'h')
    p.rect(sx0 + 2, 2, sx1 - 2, h // 2, '.')
    # the body
    p.rect(0, h // 2 - 1, w - 1, h - 1, 'E')
    p.rect(1, h // 2, w - 2, h // 2, 'e')
    p.rect(0, h - 2, w - 1, h - 1, 'S')
    p.rect(w // 2 - 1, h // 2 + 2, w // 2, h // 2 + 4, 'k')
    p.outline('k')
    return p


def small_padlock():
    return Pic.rows('''
.kkkk.
.k..k.
kkkkkk
keeeEk
keekEk
kEEEEk
.kkkk.
''')


def arrow(side, look):
    p = Pic(8, 16)
    face, light, front = {'open': ('h', 'H', 'G'), 'pressed': ('G', 'h', 'g'), 'off': ('g', 'G', 'K')}[look]
    pts = [(6.5, 2), (6.5, 14), (1, 8)]
    p.poly(pts, face)
    p.line(6, 3, 2, 8, light)
    p.line(2, 9, 6, 13, front)
    p.outline('k')
    return p if side == 'left' else p.flip_x()


def grid_icon():
    p = Pic(12, 12)
    for gx in range(3):
        for gy in range(2):
            x0, y0 = 1 + gx * 4 - (1 if gx == 2 else 0), 2 + gy * 4
            p.rect(x0, y0, x0 + 2, y0 + 2, 'n' if (gx + gy) % 2 == 0 else 'l')
    p.outline('k')
    return p


def snowflake(size=12):
    p = Pic(size, size)
    c = (size - 1) / 2
    r = size / 2 - 1
    for a in range(6):
        ang = a * math.pi / 3
        for t in range(int(r) + 1):
            p.set(round(c + t * math.cos(ang)), round(c + t * math.sin(ang)), 'c')
        bx, by = c + r * 0.6 * math.cos(ang), c + r * 0.6 * math.sin(ang)
        for s in (-1, 1):
            p.set(round(bx + 1.4 * math.cos(ang + s * 1.0)), round(by + 1.4 * math.sin(ang + s * 1.0)), 'c')
    p.set(round(c), round(c), 'w')
    p.outline('B')
    return p


def winter_cap():
    p = Pic(16, 4)
    p.rect(1, 0, 14, 1, 'i')
    p.rect(0, 1, 15, 1, 'i')
    for x in (2, 3, 7, 11, 12):
        p.set(x, 2, 'i')
    p.set(3, 3, 'I'); p.set(11, 3, 'I'); p.set(7, 3, 'I')
    p.set(4, 0, 'w'); p.set(5, 0, 'w'); p.set(9, 0, 'w')
    return p


def trophy(won):
    p = Pic(16, 16)
    body, light, dark = ('e', 'y', 'E') if won else ('G', 'h', 'g')
    p.ellipse(8, 3, 6, 1.5, body)
    p.poly([(2, 3), (14, 3), (11, 10), (5, 10)], body)
    p.rect(7, 10, 8, 12, dark)
    p.rect(4, 13, 11, 14, dark)
    p.rect(5, 12, 10, 12, body)
    p.line(4, 4, 6, 9, light)
    # handles
    p.ring(2.5, 6, 1.4, 2.2, dark)
    p.ring(13.5, 6, 1.4, 2.2, dark)
    if won:
        p.set(9, 6, 'w'); p.set(8, 5, 'y'); p.set(10, 7, 'y')
    else:
        p.rect(5, 4, 11, 4, 'g')
    p.outline('k')
    return p


# ---------------------------------------------------------------- level buttons

def level_buttons():
    trims = {'': None, 'strawberry_': ('r', 'R'), 'warp_': ('p', 'P')}
    for prefix, trim in trims.items():
        for state in ('open', 'locked', 'current'):
            t = None if trim is None else (trim[1] if state == 'locked' else trim[0])
            p = key(16, 16, state, trim=t)
            add(f'menu/level_{prefix}{state}', p)


def final_button(kind):
    """A wide key with a dark window showing where it leads, over a pale band where the
    lock's counter stands."""
    w, h = 52, 34
    p = key(w, h, 'open')
    p.rect(4, 4, w - 5, 19, 'K')
    p.frame(3, 3, w - 4, 20, 'k')
    p.rect(4, 22, w - 5, 28, 'H')
    p.frame(3, 21, w - 4, 29, 'k')
    p.rect(4, 22, w - 5, 22, 'w')
    cx = w // 2
    if kind == 'strawberry':
        # a pile of berries under a crown, in a starry window
        rng = Rng(7)
        for _ in range(14):
            x, y = rng.int(5, w - 6), rng.int(5, 18)
            p.set(x, y, 'y' if rng.int(0, 2) else 'w')
        for (bx, by) in [(cx - 9, 12), (cx - 3, 10), (cx + 3, 12), (cx - 6, 13), (cx, 13)]:
            p.blit(strawberry_icon(), bx - 3, by - 4)
        crown = Pic.rows('''
e...e...e
ee.eee.ee
eeeeeeeee
EEEEEEEEE
''')
        crown.outline('k')
        p.blit(crown, cx - 5, 2)
    else:
        # a portal of rings over a stepped pyramid
        for r, k in [(7.5, 'P'), (6, 'p'), (4.5, 'q'), (3, 'p'), (1.5, 'P')]:
            p.circle(cx, 10.5, r, k)
        for i in range(3):
            p.rect(cx - 12 + i * 3, 17 - i * 2, cx + 11 - i * 3, 18 - i * 2, 's' if i % 2 else 'S')
        p.rect(4, 19, w - 5, 19, 'd')
    return p


def panel(w, h, rng_seed, bands=()):
    """A stone panel: pale face, ink edge, lit top, a shade along the bottom, and a few
    darker bands (y0, y1) where rows of buttons sit."""
    p = Pic(w, h)
    p.rect(1, 1, w - 2, h - 2, 'H')
    p.rect(2, 2, w - 3, 2, 'w')
    p.rect(1, h - 3, w - 2, h - 2, 'h')
    rounded_frame(p, 0, 0, w - 1, h - 1)
    p.frame(2, 3, w - 3, h - 4, 'h')
    for (y0, y1) in bands:
        p.rect(4, y0, w - 5, y1, 'h')
        p.rect(4, y0, w - 5, y0, 'G')
    rng = Rng(rng_seed)
    for _ in range(w * h // 90):
        x, y = rng.int(4, w - 5), rng.int(4, h - 5)
        if p.get(x, y) == 'H':
            p.set(x, y, 'h')
    return p


# ---------------------------------------------------------------- the strip and the options

def bars_icon():
    p = Pic(10, 9)
    for y in (1, 4, 7):
        p.rect(1, y, 8, y, 'w')
    p.outline('k')
    return p


def gear_icon():
    p = Pic(12, 12)
    p.circle(6, 6, 4.3, 'G')
    for a in range(8):
        ang = a * math.pi / 4
        p.rect(round(6 + 4.6 * math.cos(ang)) - 0.5, round(6 + 4.6 * math.sin(ang)) - 0.5,
               round(6 + 4.6 * math.cos(ang)) - 0.5, round(6 + 4.6 * math.sin(ang)) - 0.5, 'G')
    p.circle(6, 6, 1.8, '.')
    p.outline('k')
    return p


def door_icon():
    p = Pic(10, 12)
    p.rect(1, 1, 8, 10, 'd')
    p.rect(2, 2, 7, 10, 'S')
    p.set(6, 6, 'e')
    p.outline('k')
    return p


def speaker(on):
    p = Pic(12, 10)
    p.rect(1, 3, 3, 6, 'w')
    p.poly([(3, 3), (7, 0), (7, 10), (3, 7)], 'w')
    p.outline('k')
    if on:
        p.ring(6, 5, 3.2, 4.0, 'c')
        p.rect(6, 0, 7, 9, '.')
        p.blit(Pic.rows('w\nw\nw\nw\nw\nw'), 7, 2)
        for y in range(10):
            if p.get(10, y) == '.' and 2 <= y <= 7:
                p.set(10, y, 'c')
    else:
        p.line(8, 2, 11, 7, 'r')
        p.line(8, 7, 11, 2, 'r')
    return p


def note(on):
    p = Pic.rows('''
....kkkkkkk
...kwwwwwwk
...kwkkkkwk
...kwk..kwk
...kwk..kwk
.kkkwk.kkwk
kwwwwkkwwwk
kwwwwkkwwwk
.kkkk..kkk.
''')
    if not on:
        p.line(0, 8, 10, 0, 'r')
    return p


def star_icon(k='e', dk='E', size=12):
    p = Pic(size, size)
    pts = []
    c = (size - 1) / 2
    for i in range(10):
        r = size / 2 - 0.5 if i % 2 == 0 else size / 4.6
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((c + 0.5 + r * math.cos(a), c + 1 + r * math.sin(a)))
    p.poly(pts, k)
    p.set(int(c), int(c) + 1, dk)
    p.outline('k')
    return p


def medal_icon():
    p = Pic(12, 13)
    p.poly([(2, 0), (5, 0), (7, 5), (4, 5)], 'r')
    p.poly([(10, 0), (7, 0), (5, 5), (8, 5)], 'b')
    p.circle(6, 8.5, 3.8, 'e')
    p.circle(6, 8.5, 2.0, 'E')
    p.set(5, 7, 'y')
    p.outline('k')
    return p


def switch(icon_of, on, pressed):
    look = 'open' if on else 'locked'
    return icon_key(icon_of(on), pressed, look)


def language_button(chosen):
    return key(20, 8, 'chosen' if chosen else 'pale')


def reset_button(pressed):
    return key(56, 12, 'red', pressed)


def hint_button(pressed):
    return key(26, 12, 'chosen', pressed)


def check_box(on):
    """A switch's box on the comfort row: empty when off, an ink tick when on, so that the
    state reads by shape as well as by the box's light."""
    p = Pic(8, 8)
    p.rect(1, 1, 6, 6, 'w' if on else 'h')
    rounded_frame(p, 0, 0, 7, 7)
    if on:
        for (x, y) in [(1, 3), (2, 4), (3, 5), (4, 4), (5, 3), (6, 2)]:
            p.set(x, y, 'k')
        p.set(3, 4, 'k')
    return p


# ---------------------------------------------------------------- end screen and rating scene

def night(w, h, seed, hills=True):
    p = Pic(w, h)
    for y in range(h):
        k = 'k' if y < h * 0.35 else ('K' if y < h * 0.7 else 'g')
        p.rect(0, y, w - 1, y, k)
    # dithered seams between the bands
    for y0 in (int(h * 0.35), int(h * 0.7)):
        for x in range(0, w, 2):
            p.set(x + (y0 % 2), y0, p.get(x, y0 - 1))
    rng = Rng(seed)
    for _ in range(w * h // 45):
        x, y = rng.int(0, w - 1), rng.int(0, int(h * 0.75))
        p.set(x, y, 'w' if rng.int(0, 3) == 0 else ('y' if rng.int(0, 2) == 0 else 'h'))
    if hills:
        def ground(x):
            return int(h * 0.78 + 6 * math.sin(x / 17.0) + 3 * math.sin(x / 7.0 + 1))
        for x in range(w):
            top = ground(x)
            p.rect(x, top, x, h - 1, 'N')
            p.set(x, top, 'n')
        far = Rng(seed + 1)
        for x in range(6, w - 6, 23):
            hx = x + far.int(-3, 3)
            # the house stands where the ground under it is lowest, so it never floats
            base = max(ground(i) for i in range(hx, hx + 6)) + 1
            p.rect(hx, base - 5, hx + 5, base - 1, 'd')
            p.poly([(hx - 1, base - 5), (hx + 6.5, base - 5), (hx + 2.75, base - 9)], 'R')
            p.set(hx + 2, base - 3, 'e'); p.set(hx + 3, base - 3, 'e')
    return p


def end_background():
    w, h = 220, 120
    p = night(w, h, 11)
    # a moon
    p.circle(176, 22, 9, 'y')
    p.circle(180, 19, 8, 'k')
    return p


def rate_background():
    w, h = 220, 120
    p = night(w, h, 23, hills=False)
    # a warm glow in the middle for the stars
    for r, k in [(40, 'g')]:
        for y in range(h):
            for x in range(w):
                if math.hypot((x - w / 2) / 1.8, y - h / 2) < r and (x + y) % 2 == 0:
                    p.set(x, y, k)
    return p


BIG_STAR = Pic.rows('''
......k......
.....kyk.....
.....kek.....
....kyeek....
kkkkkyeeekkkk
kyyyyeeeeeeEk
.keeeeeeeeEk.
..keeeeeeEk..
...keeeeeEk..
..keeeEeeeEk.
..keeEkkEeek.
.keeEk..kEEk.
.kkkk....kkk.
''')


def five_stars():
    p = Pic(5 * 13 + 4 * 2, 13)
    for i in range(5):
        p.blit(BIG_STAR, i * 15, 0)
    return p


def store_icon():
    p = Pic(12, 11)
    p.rect(1, 3, 10, 10, 'n')
    p.rect(1, 3, 10, 4, 'l')
    p.ring(6, 3, 1.8, 2.8, 'w')
    p.rect(1, 3, 10, 3, 'n')
    p.blit(star_icon('e', 'E', 6), 3, 4)
    p.outline('k')
    return p


def back_icon():
    p = Pic(12, 10)
    p.poly([(0.5, 5), (5, 1), (5, 9)], 'w')
    p.rect(5, 4, 11, 6, 'w')
    p.outline('k')
    return p


def next_icon():
    return back_icon().flip_x()


# A tiny pixel font for key labels, 3 x 5 a character.
KEY_GLYPHS = {
    'F': ['###', '#..', '##.', '#..', '#..'],
    '1': ['.#.', '##.', '.#.', '.#.', '###'],
}


def key_label(text, k='k'):
    p = Pic(4 * len(text) - 1, 5)
    for i, ch in enumerate(text):
        for y, row in enumerate(KEY_GLYPHS[ch]):
            for x, c in enumerate(row):
                if c == '#':
                    p.set(4 * i + x, y, k)
    return p


def full_screen_icon(k='k'):
    """Four corners pointing out: the picture grows to the whole screen."""
    p = Pic(9, 7)
    for (x, y, dx, dy) in [(0, 0, 1, 1), (8, 0, -1, 1), (0, 6, 1, -1), (8, 6, -1, -1)]:
        p.set(x, y, k); p.set(x + dx, y, k); p.set(x, y + dy, k)
    p.rect(3, 2, 5, 4, k)
    return p


def key_hint():
    """The desktop's full-screen key: a keycap reading F11 beside the full-screen sign."""
    p = key(34, 12, 'pale')
    p.blit(key_label('F11'), 4, 3)
    p.blit(full_screen_icon('G'), 20, 2)
    return p


def build():
    level_buttons()
    add('menu/icon_strawberry', strawberry_icon())
    add('menu/icon_warp', warp_icon())
    add('menu/padlock', padlock())
    add('menu/padlock_small', small_padlock())
    for side in ('left', 'right'):
        add(f'menu/arrow_{side}', arrow(side, 'open'))
        add(f'menu/arrow_{side}_pressed', arrow(side, 'pressed'))
        add(f'menu/arrow_{side}_off', arrow(side, 'off'))
    add('menu/tab_levels', grid_icon())
    add('menu/tab_winter', snowflake())
    add('menu/winter_cap', winter_cap())
    add('menu/trophy_won', trophy(True), ppu=28)
    add('menu/trophy_not_won', trophy(False), ppu=28)
    add('menu/final_strawberry', final_button('strawberry'))
    add('menu/final_warp', final_button('warp'))
    add('menu/levels_panel', panel(160, 60, 3, bands=()))
    add('menu/levels_panel_upright', panel(114, 94, 4, bands=()))

    strip = panel(18, 38, 5)
    add('menu/strip', strip)
    for name, icon in [('menu', bars_icon()), ('levels', grid_icon()), ('options', gear_icon()), ('exit', door_icon())]:
        add(f'menu/button_{name}', icon_key(icon))
        add(f'menu/button_{name}_pressed', icon_key(icon, pressed=True))

    add('menu/options_panel', panel(160, 84, 9, bands=((21, 37), (62, 79))))
    # The options panel and the level select on a phone held upright (menus/upright_layout).
    add('menu/options_panel_upright', panel(188, 274, 11, bands=((57, 109), (238, 268))))
    for name, icon_of in [('sound', speaker), ('music', note)]:
        for on in (True, False):
            state = 'on' if on else 'off'
            add(f'menu/{name}_{state}', switch(icon_of, on, False))
            add(f'menu/{name}_{state}_pressed', switch(icon_of, on, True))
    add('menu/language', language_button(False))
    add('menu/language_chosen', language_button(True))
    add('menu/button_reset', reset_button(False))
    add('menu/button_reset_pressed', reset_button(True))
    add('menu/button_hint', hint_button(False))
    add('menu/button_hint_pressed', hint_button(True))
    add('menu/button_achievements', icon_key(medal_icon()))
    add('menu/button_achievements_pressed', icon_key(medal_icon(), pressed=True))
    add('menu/key_f11', key_hint())
    add('menu/check_off', check_box(False))
    add('menu/check_on', check_box(True))

    add('end/background', end_background())
    review = key(40, 12, 'current')
    centred(review, store_icon(), dy=-1)
    add('end/button_review', review)
    review_pressed = key(40, 12, 'current', pressed=True)
    centred(review_pressed, store_icon())
    add('end/button_review_pressed', review_pressed)
    add('end/button_back', icon_key(back_icon()))
    add('end/button_back_pressed', icon_key(back_icon(), pressed=True))

    add('rate/background', rate_background())
    add('rate/stars', five_stars())
    add('rate/button_next', icon_key(next_icon(), look='current'))
    add('rate/button_next_pressed', icon_key(next_icon(), pressed=True, look='current'))


HEADER = '''# Pixel art of the menus, the end screen and the rating scene, one picture per block
# (format: content/art/README.md). Drawn with tools/art/draw_menus.py; every key is a
# colour of palette.txt.
'''


def write():
    write_sheet(OUT, PALETTE, HEADER, pictures)


if __name__ == '__main__':
    build()
    write()
    print(f'{len(pictures)} pictures in menus.txt')
