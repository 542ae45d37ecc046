// The browser build played in headless Chromium: the page loads and shows the game, F goes from the
// opening to the title and starts the duel, the knight rides on Right and stops when it is let go,
// the parameter editor opens on e and closes on q, the sound runs after the first key, Esc ends the
// game with the page's end message, and nothing is written to the console as an error.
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

    await check('F opens the title\'s menu and starts the duel', async () => {
      await tap(page, 'f');
      await wait(page, 30); // the menu takes keys from its 16th frame on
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
