// The page played with a gamepad in headless Chromium: pads of the test's own (tests/web/pad-stub.js)
// stand in for the browser's from before the page loads. The page names no pad until the browser
// shows it one, then each player's line says keyboard; the pad's first press (button D, on the
// opening) claims it for player 1, whose line then names it, and takes the game into the arena; the
// d-pad rides the knight, which stops once let go, and stops as well when the pad is pulled out
// mid-ride (the page then says it is unplugged). Then the page in a host's frame that does not
// allow gamepads says so, and nothing was written to the console as an error.
// Usage: node tests/web/pad-page-test.js <folder of the page>
'use strict';
const assert = require('assert');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');
const { servePage, launchChromium } = require('./serve');

const folder = process.argv[2] || 'build-web/page';
const Pad_Stub = path.join(__dirname, 'pad-stub.js');
const Pad_Name = 'Test pad (STANDARD GAMEPAD Vendor: 0000 Product: 0000)';
const Button_D = 3, D_Pad_Left = 14, D_Pad_Right = 15;
// A player's line before their pad is claimed: the keyboard, and how a pad is taken.
const Unclaimed = {
  1: 'Player 1: keyboard, or the first pad pressed',
  2: 'Player 2: keyboard, or the next pad pressed',
};

// The checks follow the game's frames, not the clock.
async function wait(page, frames) {
  const until = (await page.evaluate(() => Module.browserFramesShown)) + frames;
  await page.waitForFunction((n) => Module.browserFramesShown >= n, until, { timeout: 60000 + frames * 100 });
}

// The arena's field above the status panel, as one number: equal numbers, equal pictures.
const field = (page) => page.evaluate(() => {
  const data = Module.canvas.getContext('2d').getImageData(0, 0, 640, 360).data;
  let hash = 2166136261 >>> 0;
  for (let i = 0; i < data.length; i += 4) hash = Math.imul(hash ^ ((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]), 16777619) >>> 0;
  return hash;
});

const padLines = (page) => page.evaluate(() => [1, 2].map((player) => {
  const line = document.getElementById(`player-${player}-pad`);
  return line.hidden ? null : line.textContent;
}));

const pad = (page, call, ...args) => page.evaluate(([call, args]) => padStub[call](...args), [call, args]);

// The knight rides while the d-pad's `button` is held, and stands still after `release`.
async function ridesAndStops(page, button, release) {
  const still = await field(page);
  await pad(page, 'button', 0, button, true);
  await wait(page, 30);
  const riding = await field(page);
  await wait(page, 10);
  const ridingOn = await field(page);
  assert.notStrictEqual(riding, still, 'the knight did not move on the d-pad');
  assert.notStrictEqual(ridingOn, riding, 'the knight stood still while the d-pad was held');
  await release();
  await wait(page, 80); // braking
  const stopped = await field(page);
  await wait(page, 20);
  assert.strictEqual(await field(page), stopped, 'the knight rides on');
}

async function main() {
  const { server, url } = await servePage(folder);
  const browser = await launchChromium(chromium, { serviceWorkers: 'block' });
  const page = browser.pages()[0] || await browser.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  let step = '';
  const check = (name, test) => { step = name; console.log('checking: ' + name); return test(); };
  try {
    await page.addInitScript({ path: Pad_Stub });
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.browserFramesShown > 0, null, { timeout: 30000 });

    await check('no pad line before the browser shows a pad; then each player\'s says keyboard', async () => {
      await wait(page, 10);
      assert.deepStrictEqual(await padLines(page), [null, null]);
      await pad(page, 'plug', 0, Pad_Name);
      await wait(page, 4);
      assert.deepStrictEqual(await padLines(page), [Unclaimed[1], Unclaimed[2]]);
    });

    await check('the pad\'s first press claims it for player 1 and button D leaves the opening for the arena', async () => {
      await pad(page, 'button', 0, Button_D, true);
      await wait(page, 4);
      await pad(page, 'button', 0, Button_D, false);
      await page.waitForFunction(() => {
        const p = Module.canvas.getContext('2d').getImageData(5, 5, 1, 1).data;
        return p[0] === 85 && p[1] === 0 && p[2] === 85;
      }, null, { timeout: 30000, polling: 100 });
      assert.deepStrictEqual(await padLines(page), [`Player 1: pad 1 (${Pad_Name})`, Unclaimed[2]]);
      await wait(page, 90);
      const still = await field(page);
      await wait(page, 20);
      assert.strictEqual(await field(page), still, 'the arena moves before any press');
    });

    await check('the d-pad rides the knight, and it stops once let go', () =>
      ridesAndStops(page, D_Pad_Right, () => pad(page, 'button', 0, D_Pad_Right, false)));

    await check('a pad pulled out mid-ride lets go: the knight stops, and the page says the pad is unplugged', async () => {
      // Back to the left, where the arena has room.
      await ridesAndStops(page, D_Pad_Left, () => pad(page, 'pull', 0));
      assert.deepStrictEqual(await padLines(page), ['Player 1: pad 1 (unplugged)', Unclaimed[2]]);
    });

    await check('a host\'s frame without gamepads: the page says what the host must allow', async () => {
      // The host on another origin (another host name and port), its frame denied the pads.
      const host = http.createServer((request, response) => response.writeHead(200, { 'Content-Type': 'text/html' })
        .end(`<!DOCTYPE html><iframe src="${url}" allow="gamepad 'none'" width="900" height="700"></iframe>`));
      await new Promise((resolve) => host.listen(0, '127.0.0.1', resolve));
      const frame = await browser.newPage();
      try {
        await frame.goto(`http://localhost:${host.address().port}/`);
        const game = await (await frame.waitForSelector('iframe')).contentFrame();
        await game.waitForFunction(() => !document.getElementById('pads-unavailable').hidden, null, { timeout: 30000 });
        assert.match(await game.locator('#pads-unavailable').textContent(), /allow="gamepad"/);
      } finally {
        await frame.close();
        host.close();
      }
    });

    await check('nothing was written to the console as an error', async () => {
      assert.deepStrictEqual(errors, []);
    });
    console.log('pad page test: all checks passed');
  } catch (error) {
    console.error(`pad page test failed at "${step}": ${error.message}`);
    if (errors.length) console.error('console errors:\n  ' + errors.join('\n  '));
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
}

main();
