// The browser build played in headless Chromium: the page loads and shows the game with both
// players' keys beside or below it, F goes from the opening to the title, the sound runs and is fed
// after the first key, the menu's full-screen line takes the browser's full screen and its window
// line leaves it, F starts the duel, the knight rides on Right and stops when it is let go, or when
// the page loses the keyboard ("Click to play", and a click gives it back), the parameter editor
// opens on e and closes on q, Esc ends the game with the page's end message, and nothing is written
// to the console as an error. Then each failure the page can meet (no WebAssembly, a file that does
// not download, a damaged program, a program that aborts) shows its message over the game.
// Usage: node tests/web/page-test.js <folder of the page> [<folder for screenshots of the page>]
'use strict';
const assert = require('assert');
const { chromium } = require('playwright-core');
const { servePage, launchChromium } = require('./serve');

const folder = process.argv[2] || 'build-web/page';
const shots = process.argv[3];
const shoot = (page, name) => shots ? page.screenshot({ path: require('path').join(shots, name + '.png') }) : null;

// What the canvas shows in a rectangle, as one string of its colours: equal strings, equal pictures.
async function picture(page, x, y, width, height) {
  return page.evaluate(([x, y, width, height]) => {
    const data = Module.canvas.getContext('2d').getImageData(x, y, width, height).data;
    let hash = 2166136261 >>> 0, colours = new Set();
    for (let i = 0; i < data.length; i += 4) {
      const colour = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
      colours.add(colour);
      hash = Math.imul(hash ^ colour, 16777619) >>> 0;
    }
    return { hash, colours: colours.size };
  }, [x, y, width, height]);
}

const framesShown = (page) => page.evaluate(() => Module.browserFramesShown);
// Waits until the game has shown `frames` more frames: the checks follow the game's own frames, not
// the clock, so a busy machine makes them slower, never wrong.
async function wait(page, frames) {
  const until = (await framesShown(page)) + frames;
  await page.waitForFunction((n) => Module.browserFramesShown >= n, until, { timeout: 60000 + frames * 100 });
}

// The picture drawn between two moments of the arena: the field above the status panel.
const field = (page) => picture(page, 0, 0, 640, 360);
const panel = (page) => picture(page, 0, 360, 640, 120);

async function tap(page, key, frames = 4) {
  await page.keyboard.down(key);
  await wait(page, frames);
  await page.keyboard.up(key);
  await wait(page, frames);
}

const overlayShows = (page, text) => page.waitForFunction((text) => !document.getElementById('overlay').hidden &&
  document.getElementById('message').textContent.includes(text), text, { timeout: 30000 });

// The canvas's size on the page, in CSS pixels.
const canvasSize = (page) => page.evaluate(() => {
  const box = Module.canvas.getBoundingClientRect();
  return { width: box.width, height: box.height };
});

// The window sizes the page must read well at: keys beside the game, and below it.
const Windows = [
  { width: 1280, height: 1000, keys: 'beside' },
  { width: 760, height: 1000, keys: 'below' }
];

// Every line of both key panels stays one line, and the panels stand clear of the game, where the
// window's width puts them.
async function checkKeyPanels(page, window) {
  await page.setViewportSize(window);
  // The page places the keys on its resize event.
  await page.waitForFunction((beside) => document.getElementById('stage').classList.contains('beside') === beside,
    window.keys === 'beside', { timeout: 5000 });
  const layout = await page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect();
    const game = box(document.getElementById('screen'));
    return [...document.querySelectorAll('.keys')].map((panel) => {
      const lines = [...panel.querySelectorAll('dt, dd')];
      const lineHeight = Math.min(...lines.map((line) => box(line).height));
      const place = box(panel);
      return {
        name: panel.getAttribute('aria-label'),
        wrapped: lines.filter((line) => box(line).height > 1.5 * lineHeight).map((line) => line.textContent),
        beside: place.right <= game.left || place.left >= game.right,
        below: place.top >= game.bottom
      };
    });
  });
  for (const panel of layout) {
    assert.deepStrictEqual(panel.wrapped, [], `${panel.name} wrap at ${window.width} px`);
    assert.ok(panel[window.keys], `${panel.name} are not ${window.keys} the game at ${window.width} px`);
  }
  await shoot(page, `web-keys-${window.width}`);
}

// The page loses the keyboard for real: another page comes to the front, with Playwright's own
// stand-in for focus (every page focused at once) turned off meanwhile. Returns the way back.
async function loseFocus(page) {
  await page.bringToFront();
  const session = await page.context().newCDPSession(page);
  await session.send('Emulation.setFocusEmulationEnabled', { enabled: false });
  const other = await page.context().newPage();
  await other.bringToFront();
  return async () => {
    await other.close();
    await session.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await session.detach();
  };
}

// The failures the page can meet, each from a small change to what the server answers or to the
// browser, and what the page must say over the game for it.
const Program = 'brakmor-drosk-2';
const Faults = [
  { what: 'a browser without WebAssembly', before: () => { delete window.WebAssembly; },
    says: 'This browser cannot run WebAssembly, which the game needs.' },
  { what: 'a browser whose WebAssembly lacks SIMD', before: () => { WebAssembly.validate = () => false; },
    says: 'This browser\'s WebAssembly is too old for the game (it lacks SIMD or bulk memory).' },
  { what: 'the program\'s script answered 404', changes: { [`${Program}.js`]: null },
    says: `The game's program (${Program}.js) could not be downloaded.` },
  { what: 'the machine code answered 404', changes: { [`${Program}.wasm`]: null },
    says: `The game's program (${Program}.wasm) could not be downloaded: 404 Not Found.` },
  { what: 'the data answered 404', changes: { [`${Program}.data`]: null },
    says: `The game's data (${Program}.data) could not be downloaded: Not Found.` },
  { what: 'the machine code cut short', changes: { [`${Program}.wasm`]: (bytes) => bytes.subarray(0, bytes.length >> 1) },
    says: `The game's program (${Program}.wasm) could not be started:` },
  // The runtime's abort, as the program's own abort calls it, from inside a frame.
  { what: 'the program aborting in the middle of a frame',
    running: () => { Module.browserShowFrame = () => abort('a frame could not be shown'); },
    says: 'The game stopped: a frame could not be shown' }
];

async function checkFault(browser, fault) {
  const { server, url } = await servePage(folder, fault.changes);
  const page = await browser.newPage();
  try {
    if (fault.before) await page.addInitScript(fault.before);
    await page.goto(url);
    if (fault.running) {
      await page.waitForFunction(() => window.Module && Module.browserFramesShown > 0, null, { timeout: 30000 });
      await page.evaluate(fault.running);
    }
    await overlayShows(page, fault.says);
    assert.ok(await page.evaluate(() => document.getElementById('overlay').classList.contains('fault')),
      'the message is not shown as a fault');
  } finally {
    await page.close();
    server.close();
  }
}

async function main() {
  const { server, url } = await servePage(folder);
  const browser = await launchChromium(chromium);
  const page = browser.pages()[0] || await browser.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  const checks = [];
  const check = (name, test) => { checks.push(name); console.log('checking: ' + name); return test(); };
  try {
    await page.goto(url);
    await check('the page shows the game\'s first frame', async () => {
      await page.waitForFunction(() => window.Module && Module.browserFramesShown > 0, null, { timeout: 30000 });
      assert.match(await page.title(), /^Brakmor Drosk II/);
      assert.ok(await page.locator('#overlay').isHidden(), 'the page still covers the game');
      // The page counts the samples it sends to the speakers from the first key on.
      await page.evaluate(() => { window.soundSamplesHeard = 0; });
    });

    await check('both players\' keys read one line each, beside the game or below it', async () => {
      for (const window of Windows) await checkKeyPanels(page, window);
      await page.setViewportSize(Windows[0]);
    });
    await check('F leaves the opening for the title, and the first key starts the sound', async () => {
      assert.ok(await page.evaluate(() => !Module.audioContext), 'sound started before any key');
      await tap(page, 'f');
      // The title builds up over about 200 frames.
      await wait(page, 220);
      const title = await picture(page, 0, 0, 640, 480);
      assert.ok(title.colours > 50, `the title shows only ${title.colours} colours`);
      await shoot(page, 'web-title');
      await page.waitForFunction(() => Module.audioContext && Module.audioContext.state === 'running', null,
        { timeout: 5000 });
    });

    await check('the sound reaching the speakers is the game\'s, not silence', async () => {
      // The title's tune has played since the title began; the speakers pull the sound every 93 ms.
      const until = (await framesShown(page)) + 80;
      await page.waitForFunction((n) => window.soundSamplesHeard > 0 || Module.browserFramesShown >= n, until,
        { timeout: 60000 });
      assert.ok(await page.evaluate(() => window.soundSamplesHeard > 0), 'only silence reached the speakers');
    });

    await check('the menu\'s full-screen line takes the browser\'s full screen, its window line leaves it', async () => {
      const windowed = await canvasSize(page);
      await tap(page, 'f');
      await wait(page, 30); // the menu takes keys from its 16th frame on
      await tap(page, 'ArrowDown');
      await tap(page, 'ArrowDown');
      await tap(page, 'f');
      await page.waitForFunction(() => document.fullscreenElement === document.getElementById('screen'), null,
        { timeout: 10000 });
      await wait(page, 4);
      const full = await canvasSize(page);
      const room = await page.evaluate(() => ({ width: screen.width, height: screen.height }));
      const scale = Math.floor(Math.min(room.width / 640, room.height / 480));
      assert.deepStrictEqual(full, { width: 640 * scale, height: 480 * scale }, 'the picture in full screen is not ' +
        `the largest whole multiple of 640x480 on a ${room.width}x${room.height} screen`);
      await tap(page, 'ArrowUp');
      await tap(page, 'f');
      await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 10000 });
      await wait(page, 4);
      assert.deepStrictEqual(await canvasSize(page), windowed, 'the page\'s own size did not come back');
      await tap(page, 'ArrowUp');
    });

    await check('F on the menu\'s first line starts the duel', async () => {
      await tap(page, 'f');
      await wait(page, 90); // the start is held 60 frames
      // The arena: the status panel stands still while nothing is pressed.
      const first = await panel(page);
      await wait(page, 20);
      assert.deepStrictEqual(await panel(page), first, 'the panel changes without a key');
      assert.ok(first.colours > 10, 'no status panel');
    });

    await check('the knight rides on Right and stops when it is let go', async () => {
      await wait(page, 40);
      const still = await field(page);
      await wait(page, 20);
      assert.deepStrictEqual(await field(page), still, 'the arena moves before any key');
      await page.keyboard.down('ArrowRight');
      await wait(page, 30);
      const riding = await field(page);
      await wait(page, 10);
      const ridingOn = await field(page);
      await page.keyboard.up('ArrowRight');
      assert.notDeepStrictEqual(riding, still, 'the knight did not move on Right');
      assert.notDeepStrictEqual(ridingOn, riding, 'the knight stood still while Right was held');
      await shoot(page, 'web-arena');
      await wait(page, 80); // braking
      const stopped = await field(page);
      await wait(page, 20);
      assert.deepStrictEqual(await field(page), stopped, 'the knight rides on after Right was let go');
    });

    await check('a page without the keyboard says "Click to play" and lets go of the keys; a click gives them back', async () => {
      // The knight rides back to the left, where the arena has room, while the page loses the keyboard.
      await page.keyboard.down('ArrowLeft');
      await wait(page, 30);
      const comeBack = await loseFocus(page);
      await overlayShows(page, 'Click to play');
      // The click comes while the other page is still in front: closing that one first would hand
      // the keyboard back without it.
      const overlay = await page.locator('#overlay').boundingBox();
      await page.mouse.click(overlay.x + overlay.width / 2, overlay.y + overlay.height / 2);
      await page.waitForFunction(() => document.getElementById('overlay').hidden && document.hasFocus() &&
        document.activeElement === Module.canvas, null, { timeout: 5000 });
      await comeBack();
      // Left was never let go here: the knight stops all the same, the page let go of it.
      await wait(page, 80);
      const stopped = await field(page);
      await wait(page, 20);
      assert.deepStrictEqual(await field(page), stopped, 'the knight rides on after the page lost the keyboard');
      await page.keyboard.up('ArrowLeft');
      await page.keyboard.down('ArrowRight');
      await wait(page, 30);
      assert.notDeepStrictEqual(await field(page), stopped, 'the keyboard did not come back after the click');
      await page.keyboard.up('ArrowRight');
      await wait(page, 80);
    });

    await check('e opens the parameter editor and q closes it', async () => {
      const arena = await field(page);
      await tap(page, 'e');
      await wait(page, 30);
      const editor = await field(page);
      assert.notDeepStrictEqual(editor, arena, 'e showed no editor');
      await tap(page, 'q');
      await wait(page, 20);
      assert.deepStrictEqual(await field(page), arena, 'the arena did not come back after q');
    });

    await check('the game\'s keys do not scroll the page', async () => {
      assert.strictEqual(await page.evaluate(() => window.scrollY), 0);
    });

    await check('Esc ends the game and the page offers to play again', async () => {
      // No frame follows the last one: the key is let go without waiting for frames.
      await page.keyboard.down('Escape');
      await page.waitForTimeout(200);
      await page.keyboard.up('Escape');
      await page.waitForFunction(() => !document.getElementById('again').hidden, null, { timeout: 5000 });
      assert.match(await page.locator('#message').textContent(), /The duel is over/);
    });

    await check('nothing was written to the console as an error', async () => {
      assert.deepStrictEqual(errors, []);
    });

    for (const fault of Faults) await check('the page says what went wrong: ' + fault.what, () => checkFault(browser, fault));
    console.log(`page test: all ${checks.length} checks passed`);
  } catch (error) {
    const shot = require('path').join(require('os').tmpdir(), 'web-test-failure.png');
    await page.screenshot({ path: shot }).then(() => console.error('the page at the failure: ' + shot)).catch(() => {});
    console.error(`page test failed at "${checks[checks.length - 1]}": ${error.message}`);
    if (errors.length) console.error('console errors:\n  ' + errors.join('\n  '));
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
}

main();
