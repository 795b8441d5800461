// What the browser tests and benchmarks share: the site served on 127.0.0.1, Debian's
// Chromium (found on PATH, or CHROMIUM) driven headless by Playwright, a phone-sized
// touch screen, and the page's own look into the game (Module.qxScene and friends).
'use strict';
const fs = require('fs');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve} = require('../serve.js');

const SITE = process.env.QUORLEX_SITE || path.join(__dirname, '..', '..', 'build-web', 'site');

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const p = path.join(dir, 'chromium');
    if (fs.existsSync(p)) return p;
  }
  return '/usr/bin/chromium';
}

async function start() {
  if (!fs.existsSync(path.join(SITE, 'index.html'))) throw new Error(`no site in ${SITE} (run make web)`);
  const server = await serve(SITE);
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
  return {server, browser, url: `http://127.0.0.1:${server.address().port}/`};
}

const PHONE_LANDSCAPE = {viewport: {width: 844, height: 390}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
const PHONE_PORTRAIT = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};

// A page that records its console errors and the time of its first frame.
async function openPage(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.addInitScript(() => {
    addEventListener('quorlex-first-frame', () => { window.qxFirstFrameAt = performance.now(); });
  });
  await page.goto(url);
  return {page, errors};
}

async function waitForScene(page, scene, timeout = 30000) {
  await page.waitForFunction((s) => window.Module && Module.qxScene && Module.qxScene() === s, scene, {timeout});
}

// A finger through the DevTools protocol: down at `from`, along the way in steps, up at `to`.
async function drag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 0}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove',
      touchPoints: point({x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t})});
    await page.waitForTimeout(30);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

// The share of a screenshot's pixels that are not black (a PNG as Chromium writes it:
// 8-bit RGB or RGBA, not interlaced).
function inkOf(png) {
  const zlib = require('zlib');
  let at = 8, width = 0, height = 0, channels = 4;
  const parts = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') parts.push(body);
    at += 12 + length;
  }
  const data = zlib.inflateSync(Buffer.concat(parts));
  const line = width * channels;
  let prev = Buffer.alloc(line), inked = 0;
  for (let y = 0; y < height; ++y) {
    const filter = data[y * (line + 1)];
    const row = Buffer.from(data.subarray(y * (line + 1) + 1, (y + 1) * (line + 1)));
    for (let i = 0; i < line; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predict = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[i] = (row[i] + predict) & 255;
    }
    for (let x = 0; x < width; ++x) if (row[x * channels] || row[x * channels + 1] || row[x * channels + 2]) ++inked;
    prev = row;
  }
  return inked / (width * height);
}

module.exports = {SITE, start, openPage, waitForScene, drag, inkOf, PHONE_LANDSCAPE, PHONE_PORTRAIT};
