// The web page's figures: `make bench-web` (after make web). What a phone downloads
// (every file of the site, gzip and brotli, and the part that comes before the first
// frame), the time from navigation to the first frame in headless Chromium on this
// machine (median of five fresh visits, and with the CPU slowed four times), and the
// main thread's work a frame on a still board and while the page is hidden, and the
// longest frame around a hint.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {SITE, start, openPage, waitForScene, PHONE_LANDSCAPE} = require('../web/tests/browser.js');

// Fetched before the game can draw: the page, its script, the program and its data.
const BEFORE_FIRST_FRAME = ['index.html', 'quorlex.js', 'quorlex.wasm', 'quorlex.data'];

function sizes() {
  const rows = [];
  for (const f of fs.readdirSync(SITE).sort()) {
    const body = fs.readFileSync(path.join(SITE, f));
    rows.push({file: f, raw: body.length, gzip: zlib.gzipSync(body, {level: 9}).length,
               brotli: zlib.brotliCompressSync(body, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length});
  }
  return rows;
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function firstFrame(env, throttle) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const context = await env.browser.newContext(PHONE_LANDSCAPE);
    const page = await context.newPage();
    if (throttle > 1) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
    }
    await page.addInitScript(() => {
      addEventListener('quorlex-first-frame', () => { window.qxFirstFrameAt = performance.now(); });
    });
    await page.goto(env.url);
    await page.waitForFunction(() => window.qxFirstFrameAt, null, {timeout: 60000});
    times.push(await page.evaluate(() => window.qxFirstFrameAt));
    await context.close();
  }
  return median(times);
}

// Main-thread task time a frame over `seconds`, from the DevTools protocol's metrics.
async function frameWork(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    const get = (n) => metrics.find((m) => m.name === n).value;
    return {task: get('TaskDuration'), script: get('ScriptDuration')};
  };
  // Animation frames counted over the same span as the work.
  await page.evaluate(() => {
    if (window.qxFrames !== undefined) return;
    window.qxFrames = 0;
    const tick = () => { ++window.qxFrames; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const frames = () => page.evaluate(() => window.qxFrames);
  const a = await metric();
  const f0 = await frames();
  const t0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const b = await metric();
  const f1 = await frames();
  const elapsed = (Date.now() - t0) / 1000;
  await cdp.detach();
  return {taskMsPerSecond: (b.task - a.task) * 1000 / elapsed, scriptMsPerSecond: (b.script - a.script) * 1000 / elapsed,
          fps: Math.round((f1 - f0) / elapsed), taskMsPerFrame: (b.task - a.task) * 1000 / Math.max(1, f1 - f0)};
}

// The longest interval between animation frames in the second before the H key and in
// the second after it: a hint that held up a frame shows as a long one.
async function hintFrames(page) {
  const longest = () => page.evaluate(() => new Promise((resolve) => {
    let last = 0, worst = 0;
    const end = performance.now() + 1000;
    const tick = (t) => {
      if (last) worst = Math.max(worst, t - last);
      last = t;
      if (t < end) requestAnimationFrame(tick); else resolve(worst);
    };
    requestAnimationFrame(tick);
  }));
  const before = await longest();
  const after = longest();
  await page.keyboard.press('h');
  return {before, longest: await after};
}

(async () => {
  const rows = sizes();
  const sum = (key, only) => rows.filter((r) => !only || only.includes(r.file)).reduce((s, r) => s + r[key], 0);
  console.log('file                      raw      gzip    brotli');
  for (const r of rows) console.log(`${r.file.padEnd(22)} ${String(r.raw).padStart(8)} ${String(r.gzip).padStart(9)} ${String(r.brotli).padStart(9)}`);
  console.log(`whole download:        ${String(sum('raw')).padStart(8)} ${String(sum('gzip')).padStart(9)} ${String(sum('brotli')).padStart(9)} bytes`);
  console.log(`before the first frame: ${String(sum('raw', BEFORE_FIRST_FRAME)).padStart(7)} ${String(sum('gzip', BEFORE_FIRST_FRAME)).padStart(9)} ${String(sum('brotli', BEFORE_FIRST_FRAME)).padStart(9)} bytes`);

  const env = await start();
  try {
    console.log(`first frame after navigation: ${(await firstFrame(env, 1)).toFixed(0)} ms (median of 5)`);
    console.log(`first frame, CPU slowed 4x:   ${(await firstFrame(env, 4)).toFixed(0)} ms (median of 5)`);

    const context = await env.browser.newContext(PHONE_LANDSCAPE);
    const {page} = await openPage(context, env.url + '?scene=LVL5');
    await waitForScene(page, 'LVL5');
    await page.waitForTimeout(6000);  // the splash has gone and the first tower is offered
    const still = await frameWork(page, 5);
    console.log(`still board: ${still.taskMsPerSecond.toFixed(1)} ms of main-thread tasks a second ` +
                `(${still.scriptMsPerSecond.toFixed(1)} ms of it script) at ${still.fps} frames a second, ` +
                `${still.taskMsPerFrame.toFixed(2)} ms a frame`);
    // The build button's hints (its wiggle and flare) play for about 40 s from the start.
    await page.waitForTimeout(35000);
    const quiet = await frameWork(page, 5);
    console.log(`still board after the build button's hints (45 s in): ${quiet.taskMsPerSecond.toFixed(1)} ms of ` +
                `main-thread tasks a second (${quiet.scriptMsPerSecond.toFixed(1)} ms of it script) at ${quiet.fps} ` +
                `frames a second, ${quiet.taskMsPerFrame.toFixed(2)} ms a frame`);
    const hint = await hintFrames(page);
    console.log(`hint (H on a still board): longest frame interval ${hint.longest.toFixed(1)} ms in the second ` +
                `after the key, against ${hint.before.toFixed(1)} ms in the second before it`);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {value: true, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const hidden = await frameWork(page, 5);
    console.log(`hidden page: ${hidden.taskMsPerSecond.toFixed(1)} ms of main-thread tasks a second ` +
                `(${hidden.scriptMsPerSecond.toFixed(1)} ms of it script; the game's loop is paused)`);
    await context.close();
  } finally {
    await env.browser.close();
    env.server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
