// The web page on a phone-sized touch screen in headless Chromium: it loads without a
// console error, a finger drags a tower from the build button onto the board and wins
// LVL0, the sound starts with the first tap, a reload resumes at LVL1, the page reloads
// and plays with the network off, and the back action opens the options. (Headless
// Chromium lets sound start without a gesture, so the test sees it running after the
// first tap, and stopped while the page is hidden.) A screenshot of each orientation goes
// to QUORLEX_SHOTS: the build's own folder, or the checkout's pictures when asked for.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const fs = require('fs');
const {SITE, start, openPage, waitForScene, drag, inkOf, PHONE_LANDSCAPE, PHONE_PORTRAIT} = require('./browser.js');

const SHOTS = process.env.QUORLEX_SHOTS || path.join(SITE, '..', 'screenshots');
fs.mkdirSync(SHOTS, {recursive: true});

let env;
test.before(async () => { env = await start(); });
test.after(async () => {
  await env.browser.close();
  env.server.close();
});

test('a finger wins LVL0 on a landscape phone, and the page resumes, plays offline and opens the options on back',
     {timeout: 180000}, async () => {
  const context = await env.browser.newContext(PHONE_LANDSCAPE);
  const {page, errors} = await openPage(context, env.url);
  await waitForScene(page, 'LVL0');

  // The first tower is offered 3.25 s after the level is prepared.
  await page.waitForTimeout(4500);
  await page.screenshot({path: path.join(SHOTS, 'web-landscape-844x390.png')});
  const button = await page.evaluate(() => Module.qxWhere('BuildButton'));
  const tile = await page.evaluate(() => Module.qxWhere('Tile 2 2'));
  assert.ok(button && tile, 'the build button and the tile under the house are on the page');
  await drag(page, button, tile);
  await page.waitForFunction(() => Module.qxSoundState() === 'running', null, {timeout: 5000});
  await waitForScene(page, 'LVL1', 20000);

  // Hidden, the sound stops; shown again, it goes on.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForFunction(() => Module.qxSoundState() === 'suspended', null, {timeout: 5000});
  await setHidden(false);
  await page.waitForFunction(() => Module.qxSoundState() === 'running', null, {timeout: 5000});

  // The progress file and the synthesised sounds are kept in the browser's storage.
  const stored = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => resolve(keys.result.map(String));
    };
  }));
  assert.ok(stored.some((k) => /\/data\/playerInfo.*\.dat$/.test(k)), `the progress is stored: ${stored}`);
  assert.ok(stored.some((k) => k.includes('/data/cache/audio/')), `sounds are cached: ${stored}`);

  await page.reload();
  await waitForScene(page, 'LVL1');

  // A lost drawing context comes back and the game draws on.
  await page.evaluate(() => {
    const lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    lose.loseContext();
    setTimeout(() => lose.restoreContext(), 300);
  });
  await page.waitForTimeout(1500);
  assert.ok(inkOf(await page.screenshot()) > 0.5, 'the page is drawn again after its context came back');

  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await waitForScene(page, 'LVL1');
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker served it');

  await page.waitForTimeout(3500);  // the year's splash fades
  assert.strictEqual(await page.evaluate(() => Module.qxShown('OptionsMenu')), false);
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => Module.qxShown('OptionsMenu'), null, {timeout: 5000});
  await page.waitForTimeout(600);
  await page.screenshot({path: path.join(SHOTS, 'web-landscape-options.png')});
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => !Module.qxShown('OptionsMenu'), null, {timeout: 5000});
  assert.strictEqual(new URL(page.url()).pathname, '/', 'the back action stays in the game');

  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('a portrait phone shows the whole board, and again once turned, without a console error', {timeout: 60000},
     async () => {
  const context = await env.browser.newContext(PHONE_PORTRAIT);
  const {page, errors} = await openPage(context, env.url);
  await waitForScene(page, 'LVL0');
  await page.waitForTimeout(4500);
  await page.screenshot({path: path.join(SHOTS, 'web-portrait-390x844.png')});
  const boardOnScreen = async (w, h) => {
    for (const corner of ['Tile 0 0', 'Tile 4 0', 'Tile 0 3', 'Tile 4 3']) {
      const p = await page.evaluate((n) => Module.qxWhere(n), corner);
      assert.ok(p && p.x > 0 && p.x < w && p.y > 0 && p.y < h, `${corner} is on the ${w}x${h} screen: ${JSON.stringify(p)}`);
    }
  };
  await boardOnScreen(390, 844);
  await page.setViewportSize({width: 844, height: 390});
  await page.waitForTimeout(500);
  await boardOnScreen(844, 390);
  assert.ok(inkOf(await page.screenshot()) > 0.9, 'the turned screen is filled');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

test('the address opens a level for a designer, and an unknown one is said on the page', {timeout: 60000},
     async () => {
  const context = await env.browser.newContext(PHONE_LANDSCAPE);
  const {page, errors} = await openPage(context, env.url + '?scene=LVL7&lang=12&seed=1');
  await waitForScene(page, 'LVL7');
  assert.deepStrictEqual(errors, []);

  const wrong = await openPage(context, env.url + '?scene=LVL999');
  await wrong.page.waitForFunction(() => document.getElementById('status') &&
                                         /unknown scene 'LVL999'/.test(document.getElementById('status').textContent));
  assert.deepStrictEqual(wrong.errors, ["quorlex: unknown scene 'LVL999'"]);
  await context.close();
});

// The page has no threads to search on: its hint is read off the winning lines found when
// the page was built, at once, by the H key and by the options panel's button, and it
// follows the board through a losing move and its undo.
test('the hint shows the winning tile by H and by the options button, says when none is left, and again after undo',
     {timeout: 90000}, async () => {
  const context = await env.browser.newContext(PHONE_LANDSCAPE);
  const {page, errors} = await openPage(context, env.url + '?scene=LVL5&log');
  const said = [];
  let unlocks = 0, undos = 0;  // turns played out (the board takes moves again), turns undone
  page.on('console', (m) => {
    const at = m.text().indexOf('Hint: ');
    if (at >= 0) said.push(m.text().slice(at));
    if (/ : Unlock$/.test(m.text())) ++unlocks;
    if (/ : UndoHistory /.test(m.text())) ++undos;
  });
  await waitForScene(page, 'LVL5');
  const solution = fs.readFileSync(path.join(__dirname, '..', '..', 'content', 'levels', 'LVL5.toml'), 'utf8')
    .match(/^solution = \["build (\d) (\d)"/m);
  const first = `${solution[1]} ${solution[2]}`;

  // Asks by `ask` until the hint answers (it says no level while a turn plays or before
  // the first tower is offered); returns the answer.
  const answer = async (ask) => {
    for (let i = 0; i < 40; ++i) {
      said.length = 0;
      await ask();
      await page.waitForTimeout(250);
      const a = said.find((s) => /^Hint: (build on|no winning line)/.test(s));
      if (a) return a;
    }
    throw new Error(`no hint: ${said}`);
  };
  const pressH = () => page.keyboard.press('h');
  await page.waitForTimeout(6000);  // the year's splash has gone and the first tower is offered

  assert.match(await answer(pressH), new RegExp(`^Hint: build on ${first} \\(from the known lines\\)`));
  await page.waitForTimeout(300);  // the marker's second blink (each is on, then off, for 0.25 s)
  await page.screenshot({path: path.join(SHOTS, 'web-landscape-hint.png')});

  // The other opening loses: the hint flashes the restart button; undone, it hints again.
  const other = await page.evaluate(() => Module.qxWhere('Tile 2 2'));
  const button = await page.evaluate(() => Module.qxWhere('BuildButton'));
  assert.notStrictEqual(first, '2 2', 'the fixture move is a losing one');
  const played = unlocks;
  await drag(page, button, other);
  for (let i = 0; i < 100 && unlocks === played; ++i) await page.waitForTimeout(100);
  assert.match(await answer(pressH), /^Hint: no winning line \(from the known lines\)/);
  // Z is refused while the restart button is locked after a turn: pressed until it undoes.
  for (let i = 0; i < 20 && undos === 0; ++i) {
    await page.keyboard.press('z');
    await page.waitForTimeout(250);
  }
  assert.strictEqual(undos, 1, 'Z undid the move');
  assert.match(await answer(pressH), new RegExp(`^Hint: build on ${first} `));

  // The options panel's button, the panel opened by the back action.
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => Module.qxShown('OptionsMenu'), null, {timeout: 5000});
  await page.waitForTimeout(600);
  const hintButton = await page.evaluate(() => Module.qxWhere('HintButton'));
  assert.ok(hintButton, 'the options panel has its hint button');
  assert.match(await answer(() => page.touchscreen.tap(hintButton.x, hintButton.y)),
               new RegExp(`^Hint: build on ${first} `));

  assert.ok(!said.concat(errors).some((s) => /no thread/.test(s)), 'nothing asked for a thread');
  assert.deepStrictEqual(errors, []);
  await context.close();
});
