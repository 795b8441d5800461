"""A tiny pixel canvas for drawing the game's art as palette keys.

Every picture is a grid of one-character palette keys ('.' is transparent); the
drawing helpers below only place keys, so what they make is plain pixel art that
content/art/*.txt stores as text.
"""
import math


class Pic:
    def __init__(self, w, h, fill='.'):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]  # row 0 is the top

    @staticmethod
    def rows(text):
        lines = [l for l in text.strip('\n').split('\n')]
        w = max(len(l) for l in lines)
        p = Pic(w, len(lines))
        for y, l in enumerate(lines):
            for x, c in enumerate(l.ljust(w, '.')):
                p.px[y][x] = c
        return p

    def copy(self):
        p = Pic(self.w, self.h)
        p.px = [r[:] for r in self.px]
        return p

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return '.'

    def set(self, x, y, k):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h and k is not None:
            self.px[y][x] = k

    def rect(self, x0, y0, x1, y1, k):
        """Filled, inclusive corners."""
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.set(x, y, k)

    def frame(self, x0, y0, x1, y1, k):
        for x in range(x0, x1 + 1):
            self.set(x, y0, k)
            self.set(x, y1, k)
        for y in range(y0, y1 + 1):
            self.set(x0, y, k)
            self.set(x1, y, k)

    def ellipse(self, cx, cy, rx, ry, k, outline=None):
        for y in range(self.h):
            for x in range(self.w):
                dx = (x + 0.5 - cx) / max(rx, 0.01)
                dy = (y + 0.5 - cy) / max(ry, 0.01)
                if dx * dx + dy * dy <= 1.0:
                    self.set(x, y, k)
        if outline:
            self.outline(outline, only=k)

    def circle(self, cx, cy, r, k, outline=None):
        self.ellipse(cx, cy, r, r, k, outline)

    def ring(self, cx, cy, r0, r1, k):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r0 <= d <= r1:
                    self.set(x, y, k)

    def line(self, x0, y0, x1, y1, k):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / max(n, 1)
            self.set(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t), k)

    def poly(self, pts, k):
        """Filled polygon (even-odd, pixel centres)."""
        for y in range(self.h):
            for x in range(self.w):
                px, py = x + 0.5, y + 0.5
                inside = False
                j = len(pts) - 1
                for i in range(len(pts)):
                    xi, yi = pts[i]
                    xj, yj = pts[j]
                    if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.set(x, y, k)

    def outline(self, k='k', only=None, diagonal=False):
        """Puts `k` on every transparent pixel next to a drawn one (of key `only`)."""
        src = self.copy()
        for y in range(self.h):
            for x in range(self.w):
                if src.px[y][x] != '.':
                    continue
                nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
                if diagonal:
                    nb += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
                for dx, dy in nb:
                    c = src.get(x + dx, y + dy)
                    if c != '.' and c != k and (only is None or c == only):
                        self.px[y][x] = k
                        break
        return self

    def swap(self, mapping):
        p = self.copy()
        for y in range(p.h):
            for x in range(p.w):
                p.px[y][x] = mapping.get(p.px[y][x], p.px[y][x])
        return p

    def blit(self, other, ox, oy, transparent='.'):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c != transparent:
                    self.set(ox + x, oy + y, c)
        return self

    def shifted(self, dx, dy):
        p = Pic(self.w, self.h)
        p.blit(self, dx, dy)
        return p

    def flip_x(self):
        p = self.copy()
        p.px = [r[::-1] for r in p.px]
        return p

    def flip_y(self):
        p = self.copy()
        p.px = p.px[::-1]
        return p

    def rot90(self):
        """Quarter turn clockwise."""
        p = Pic(self.h, self.w)
        for y in range(self.h):
            for x in range(self.w):
                p.px[x][self.h - 1 - y] = self.px[y][x]
        return p

    def keys_where(self, pred, k):
        for y in range(self.h):
            for x in range(self.w):
                if pred(x, y, self.px[y][x]):
                    self.px[y][x] = k
        return self

    def text(self):
        return '\n'.join(''.join(r) for r in self.px)


class Rng:
    """Deterministic numbers, so the art comes out the same on every run."""

    def __init__(self, seed):
        self.s = seed & 0xffffffff or 1

    def next(self):
        self.s ^= (self.s << 13) & 0xffffffff
        self.s ^= self.s >> 17
        self.s ^= (self.s << 5) & 0xffffffff
        return self.s

    def uniform(self):
        return self.next() / 0xffffffff

    def int(self, a, b):
        return a + self.next() % (b - a + 1)


def palette_keys(palette_path):
    """The keys a sheet may use: the first word of every entry of the palette file."""
    keys = set()
    with open(palette_path) as f:
        for line in f:
            if line.strip() and not line.startswith('#'):
                keys.add(line.split()[0])
    return keys


def write_sheet(out_path, palette_path, header, pictures):
    """Writes (name, Pic, pivot, ppu) pictures as a sheet; a key outside the palette fails."""
    keys = palette_keys(palette_path)
    with open(out_path, 'w') as f:
        f.write(header)
        for name, pic, pivot, ppu in pictures:
            for row in pic.px:
                for c in row:
                    assert c in keys, (name, c)
            extra = '' if pivot == (0.5, 0.5) else f' pivot {pivot[0]} {pivot[1]}'
            if ppu:
                extra += f' ppu {ppu}'
            f.write(f'\nsprite {name}{extra}\n{pic.text()}\n')
