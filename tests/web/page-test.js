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
const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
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

// A key pressed and let go, each held for `frames` of the game's frames. In a host's frame, `game`
// is the frame the game plays in and `keyboard` the page that holds both.
async function tap(game, key, frames = 4, keyboard = game) {
  await keyboard.keyboard.down(key);
  await wait(game, frames);
  await keyboard.keyboard.up(key);
  await wait(game, frames);
}

const overlayShows = (page, text) => page.waitForFunction((text) => !document.getElementById('overlay').hidden &&
  document.getElementById('message').textContent.includes(text), text, { timeout: 30000 });

// The canvas's size on the page, in CSS pixels.
const canvasSize = (page) => page.evaluate(() => {
  const box = Module.canvas.getBoundingClientRect();
  return { width: box.width, height: box.height };
});

// The windows the page must fill: a maximised browser on 1080p, on a laptop, a small laptop, a
// phone upright and on its side, and the two windows the earlier pages were tried at.
const Viewports = [
  { width: 1920, height: 953 }, { width: 1366, height: 768 }, { width: 1024, height: 600 },
  { width: 390, height: 844 }, { width: 844, height: 390 },
  // Windows with room for the keys beside the picture and under it, where the picture is smaller
  // than without them: they are there for the panels' places.
  { width: 1280, height: 1000, keys: 'side', least: 0 }, { width: 760, height: 1000, keys: 'under', least: 0 }
];
// The share of the window's limiting dimension the picture must take, or the largest whole scale's
// when that is more.
const Least_Share = 0.85;

// What the page shows in its window: the picture's box, the panels' boxes and lines, the page's
// own size and the smallest text in the panels.
const pageLayout = (page) => page.evaluate(() => {
  const box = (element) => { const b = element.getBoundingClientRect(); return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width, height: b.height }; };
  const root = document.documentElement;
  return {
    name: document.getElementById('stage').dataset.layout,
    ratio: window.devicePixelRatio,
    window: { width: root.clientWidth, height: root.clientHeight },
    scroll: { width: root.scrollWidth, height: root.scrollHeight, x: window.scrollX, y: window.scrollY },
    picture: box(Module.canvas),
    exact: Module.canvas.classList.contains('exact'),
    showKeys: !document.getElementById('show-keys').hidden,
    panels: [...document.querySelectorAll('.keys')].filter((panel) => !panel.hidden).map((panel) => {
      const lines = [...panel.querySelectorAll('dt, dd')];
      const lineHeight = Math.min(...lines.map((line) => line.getBoundingClientRect().height));
      return {
        name: panel.getAttribute('aria-label'), box: box(panel),
        wrapped: lines.filter((line) => line.getBoundingClientRect().height > 1.5 * lineHeight).map((line) => line.textContent),
        smallestText: Math.min(...[...panel.querySelectorAll('dt, dd, kbd, h2')].map((text) => parseFloat(getComputedStyle(text).fontSize)))
      };
    })
  };
});

const inside = (inner, outer) => inner.left >= -0.01 && inner.top >= -0.01 && inner.right <= outer.width + 0.01 &&
  inner.bottom <= outer.height + 0.01;
const overlaps = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

// The picture fills the window by the numbers: its share of the limiting dimension, everything
// within the window, no scrolling; the panels shown beside or under it, one line each, readable.
// Returns the figures, which the page's benchmark prints too.
async function checkFit(page, viewport, { shot } = {}) {
  const least = viewport.least === undefined ? Least_Share : viewport.least;
  const layout = await pageLayout(page);
  const where = `at ${viewport.width}x${viewport.height}`;
  const picture = layout.picture;
  const limiting = Math.max(picture.width / layout.window.width, picture.height / layout.window.height);
  const wholeScale = Math.floor(Math.min(layout.window.width / 640, layout.window.height / 480) * layout.ratio) / layout.ratio;
  if (viewport.keys) assert.strictEqual(layout.name, viewport.keys, `the keys are not where they belong ${where}`);
  assert.ok(limiting >= least || picture.width >= 640 * wholeScale - 0.5,
    `the picture takes ${(100 * limiting).toFixed(1)} % of the window's limiting dimension ${where}`);
  assert.ok(inside(picture, layout.window), `the picture leaves the window ${where}: ${JSON.stringify(picture)}`);
  assert.ok(layout.scroll.width <= layout.window.width && layout.scroll.height <= layout.window.height &&
    layout.scroll.x === 0 && layout.scroll.y === 0, `the page scrolls ${where}: ${JSON.stringify(layout.scroll)}`);
  if (layout.exact) {
    assert.strictEqual((picture.width * layout.ratio) % 640, 0, `an exact picture is ${picture.width} px wide ${where}`);
  }
  assert.ok(layout.panels.length === 2 || layout.showKeys, `the keys are neither shown nor a button away ${where}`);
  for (const panel of layout.panels) {
    assert.deepStrictEqual(panel.wrapped, [], `${panel.name} wrap ${where}`);
    assert.ok(panel.smallestText >= 13, `${panel.name} have ${panel.smallestText} px text ${where}`);
    assert.ok(inside(panel.box, layout.window), `${panel.name} leave the window ${where}`);
    if (!layout.showKeys) assert.ok(!overlaps(panel.box, picture), `${panel.name} cover the picture ${where}`);
  }
  if (shot) await shoot(page, shot);
  return { layout: layout.name, share: limiting, picture, exact: layout.exact };
}

async function checkViewports(page) {
  for (const viewport of Viewports) {
    await page.setViewportSize(viewport);
    await page.waitForFunction(([width, height]) => document.documentElement.clientWidth === width &&
      document.documentElement.clientHeight === height, [viewport.width, viewport.height], { timeout: 5000 });
    await wait(page, 2);
    const figures = await checkFit(page, viewport, { shot: `web-${viewport.width}x${viewport.height}` });
    console.log(`  ${viewport.width}x${viewport.height}: ${figures.layout}, picture ${figures.picture.width.toFixed(1)}x` +
      `${figures.picture.height.toFixed(1)}, ${(100 * figures.share).toFixed(1)} % of the limiting dimension` +
      (figures.exact ? ', exact' : ''));
  }
}

// Screens with more than one device pixel a CSS pixel: where the room allows a whole number of
// device pixels a pixel (or a little under it) the picture is exact and starts on a device pixel's
// edge; between whole scales it is smoothed. Set through DevTools' screen emulation, which the page
// sees as a change of its resolution.
const Pixel_Ratios = [
  { width: 1366, height: 768, ratio: 2, exact: true }, // 3.13 device pixels a pixel: 3
  { width: 1024, height: 600, ratio: 1.5, exact: false }, // 1.79: between 1 and 2
  { width: 1536, height: 800, ratio: 1.25, exact: true }, // 2.04: 2
  // 2.02: 2 would make the picture 853.33 CSS pixels wide, which the browser cannot hold exactly
  { width: 1280, height: 662, ratio: 1.5, exact: false },
  { width: 1800, height: 1000, ratio: 1.5, exact: true } // 3.07: 3, 1280 CSS pixels wide
];

// How a picture `scale` device pixels a pixel shows on the screen: the page captured at the
// device's resolution, cut into the blocks of `scale` x `scale` device pixels that each pixel of the
// picture must fill, counts the blocks whose pixels are not all one colour (a smoothed picture, or
// one drawn at some other scale, blends or doubles its neighbours at every edge) and the edges
// between blocks (enough of them shows the picture was there to look at). The blocks are laid from
// the picture's box, or a device pixel beside it (the browser may round its place either way),
// whichever fits best.
async function blocksOnScreen(page, session, ratio, picture) {
  // DevTools' own capture: Playwright's screenshot would put back its own screen size first.
  const shot = (await session.send('Page.captureScreenshot', { format: 'png' })).data;
  return page.evaluate(async ([png, ratio, picture]) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const scale = Math.round(picture.width * ratio / 640);
    const count = (left, top) => {
      const pixels = context.getImageData(left, top, 640 * scale, 480 * scale).data;
      const at = (x, y) => { const i = 4 * (y * 640 * scale + x); return pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]; };
      let uneven = 0, edges = 0;
      for (let y = 0; y < 480; ++y) {
        for (let x = 0; x < 640; ++x) {
          const colour = at(x * scale, y * scale);
          let even = true;
          for (let dy = 0; dy < scale && even; ++dy) for (let dx = 0; dx < scale; ++dx) even = even && at(x * scale + dx, y * scale + dy) === colour;
          if (!even) ++uneven;
          if (x > 0 && at(x * scale - 1, y * scale) !== colour) ++edges;
        }
      }
      return { scale, left, top, uneven, edges };
    };
    const left = Math.round(picture.left * ratio), top = Math.round(picture.top * ratio);
    let best = null;
    for (const dy of [0, -1, 1]) for (const dx of [0, -1, 1]) {
      const figures = count(left + dx, top + dy);
      if (!best || figures.uneven < best.uneven) best = figures;
    }
    return best;
  }, [shot, ratio, picture]);
}

async function checkPixelRatios(page) {
  const session = await page.context().newCDPSession(page);
  try {
    for (const screen of Pixel_Ratios) {
      await session.send('Emulation.setDeviceMetricsOverride', { width: screen.width, height: screen.height,
        deviceScaleFactor: screen.ratio, mobile: false });
      await page.waitForFunction((ratio) => window.devicePixelRatio === ratio, screen.ratio, { timeout: 5000 });
      await wait(page, 2);
      const where = `at ${screen.width}x${screen.height}, ${screen.ratio} device pixels a pixel`;
      const figures = await checkFit(page, screen);
      assert.strictEqual(figures.exact, screen.exact, `the picture is ${figures.exact ? '' : 'not '}exact ${where}`);
      if (screen.exact) {
        const shown = await blocksOnScreen(page, session, screen.ratio, figures.picture);
        assert.ok(shown.uneven === 0 && shown.edges > 1000,
          `the exact picture is not shown ${shown.scale}x${shown.scale} device pixels a pixel ${where}: ${JSON.stringify(shown)}`);
      }
      console.log(`  ${screen.width}x${screen.height} at ${screen.ratio}: picture ${figures.picture.width.toFixed(1)}x` +
        `${figures.picture.height.toFixed(1)} (${(figures.picture.width * screen.ratio).toFixed(0)} device pixels wide)` +
        (figures.exact ? ', exact' : ', smoothed'));
    }
  } finally {
    await session.send('Emulation.clearDeviceMetricsOverride');
    await session.detach();
  }
}

// What a few keys type on Dvorak and AZERTY, by their place (KeyboardEvent.code): enough of each to
// tell a key taken by its place from one taken by what it types.
const Dvorak = { KeyD: 'e', KeyL: 'n', KeyI: 'c', KeyJ: 'h', KeyK: 't', KeyF: 'u', KeyS: 'o', KeyA: 'a', KeyE: '.',
  KeyV: 'k', KeyC: 'j', KeyX: 'q', KeyZ: ';' };
const Azerty = Object.assign(Object.fromEntries([...'abcdefghijklnoprstuvxy'].map((letter) => ['Key' + letter.toUpperCase(), letter])),
  { KeyQ: 'a', KeyA: 'q', KeyZ: 'w', KeyW: 'z', KeyM: ',' });

// A key at `code`'s place on a keyboard of `layout`, pressed or let go through DevTools' input.
function pressAt(session, layout, code, upOrDown) {
  const key = layout[code];
  return session.send('Input.dispatchKeyEvent', { type: upOrDown === 'down' ? 'keyDown' : 'keyUp', code, key,
    text: upOrDown === 'down' ? key : undefined, windowsVirtualKeyCode: key.toUpperCase().charCodeAt(0) });
}

// The same as tap, for the key at `code`'s place on a keyboard of `layout`.
async function tapAt(page, session, layout, code, frames = 4) {
  await pressAt(session, layout, code, 'down');
  await wait(page, frames);
  await pressAt(session, layout, code, 'up');
  await wait(page, 4);
}

// A page on a touch screen whose browser tells an AZERTY layout: one line over the picture says what
// the game needs until a key shows there is a keyboard, and the panels show the keys' AZERTY labels.
async function checkTouchAndLayoutMap(browser) {
  const { server, url } = await servePage(folder);
  const page = await browser.newPage();
  try {
    const session = await page.context().newCDPSession(page);
    await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'pointer', value: 'coarse' }, { name: 'hover', value: 'none' }] });
    await page.addInitScript((layout) => {
      Object.defineProperty(navigator, 'keyboard', { value: { getLayoutMap: () => Promise.resolve(new Map(Object.entries(layout))) } });
    }, Azerty);
    await page.setViewportSize({ width: 844, height: 390 });
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.browserFramesShown > 0, null, { timeout: 30000 });
    assert.match(await page.locator('#notice').textContent(), /This game is played with a keyboard or gamepads\./);
    assert.ok(await page.locator('#notice').isVisible(), 'a touch screen is not told that the game needs a keyboard');
    await page.click('#show-keys');
    const labels = await page.evaluate(() => [...document.querySelectorAll('kbd[data-code]')].map((key) => key.dataset.code + '=' + key.textContent));
    for (const code of ['KeyA', 'KeyQ', 'KeyZ']) {
      if (!labels.some((label) => label.startsWith(code + '='))) continue;
      assert.ok(labels.includes(`${code}=${Azerty[code].toUpperCase()}`), `the key at ${code}'s place is not labelled ` +
        `${Azerty[code].toUpperCase()}: ${labels.join(' ')}`);
    }
    assert.ok(await page.locator('.keys .layout').first().isHidden(), 'the panels still say "US keyboard" with the layout known');
    await shoot(page, 'web-touch-azerty-844x390');
    await page.locator('#canvas').focus();
    await page.keyboard.press('Shift');
    await page.waitForFunction(() => document.getElementById('notice').hidden, null, { timeout: 5000 });
    await session.detach();
  } finally {
    await page.close();
    server.close();
  }
}

// The other order: the later files come before the program has started (from a kept copy, on a slow
// machine, while the machine code compiles). They go into the game's files once it has them, and the
// title shows whole. Here the program's start is held back 3 s.
async function checkLaterFilesBeforeTheProgram(browser) {
  const { server, url } = await servePage(folder);
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  try {
    await page.addInitScript(() => {
      const instantiate = WebAssembly.instantiate;
      WebAssembly.instantiate = (...args) => new Promise((resolve) => setTimeout(resolve, 3000)).then(() => instantiate(...args));
    });
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.browserFramesShown > 0 && Module.browserFilesOnTheirWay &&
      Object.keys(Module.browserFilesOnTheirWay).length === 0, null, { timeout: 30000 });
    const early = await page.evaluate(() => {
      const later = performance.getEntriesByType('resource').find((entry) => /-later\.data/.test(entry.name));
      const firstFrame = performance.getEntriesByName('first-frame')[0];
      return later && firstFrame && later.responseEnd < firstFrame.startTime;
    });
    assert.ok(early, 'the later files did not come before the program started');
    await playsTheTitle(page, 'with the later files in before the program');
    assert.deepStrictEqual(errors, [], 'a file that came early was taken as missing');
  } finally {
    await page.close();
    server.close();
  }
}

// The first frame waits for the program and the first download alone, with one progress bar over
// them in megabytes; the rest comes while the opening plays, and a scene that needs a file of it
// waits: with the later download held back, F on the opening goes to a title that shows whole, with
// its music, once the files are in, and no file is ever said to be missing.
async function checkLoading(browser) {
  const Held_Back = 4000;
  const { server, url } = await servePage(folder, { [`${Program}-first.data`]: { delay: 600 },
    [`${Program}-later.data`]: { delay: Held_Back } });
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  try {
    await page.goto(url);
    const sizes = await page.evaluate(() => Page_Files.program.scriptSize + Page_Files.program.machineCodeSize + Page_Files.first.size);
    const loading = await page.locator('#message').textContent();
    assert.match(loading, new RegExp(`^Loading\u2026 \\d+\\.\\d of ${(sizes / 1e6).toFixed(1)} MB$`),
      'the progress bar does not show the megabytes of what the first frame waits for');
    await page.waitForFunction(() => window.Module && Module.browserFramesShown > 0, null, { timeout: 30000 });
    const started = Date.now();
    assert.ok(await page.evaluate(() => Object.keys(Module.browserFilesOnTheirWay).length > 0),
      'the later files came before the first frame');
    await tap(page, 'f');
    await page.waitForFunction(() => Object.keys(Module.browserFilesOnTheirWay).length === 0, null, { timeout: 30000 });
    assert.ok(Date.now() - started >= Held_Back / 2, 'the later download was not held back');
    await wait(page, 220);
    const title = await picture(page, 0, 0, 640, 480);
    assert.ok(title.colours > 50, `the title shows only ${title.colours} colours`);
    await countSoundHeard(page);
    const until = (await framesShown(page)) + 80;
    await page.waitForFunction((n) => window.soundSamplesHeard > 0 || Module.browserFramesShown >= n, until, { timeout: 60000 });
    assert.ok(await page.evaluate(() => window.soundSamplesHeard > 0), 'the title\'s music, held back, was never heard');
    assert.deepStrictEqual(errors, [], 'a file on its way was taken as missing');
  } finally {
    await page.close();
    server.close();
  }
}

// A page of another version than the one built: the same program and files, with its style sheet
// changed, made the way the build makes the page.
function anotherVersion() {
  const sources = path.join(__dirname, '..', '..', 'packaging', 'web');
  const other = fs.mkdtempSync(path.join(os.tmpdir(), 'brakmor-web-update-'));
  process.on('exit', () => fs.rmSync(other, { recursive: true, force: true }));
  for (const name of fs.readdirSync(sources).filter((name) => name !== 'pack-page.js')) {
    fs.copyFileSync(path.join(sources, name), path.join(other, name));
  }
  for (const name of [`${Program}.js`, `${Program}.wasm`, `${Program}.svg`]) fs.copyFileSync(path.join(folder, name), path.join(other, name));
  fs.appendFileSync(path.join(other, 'page.css'), '/* the next version */\n');
  execFileSync('node', [path.join(sources, 'pack-page.js'), path.join(folder, '..', 'assets'), other]);
  return other;
}

// Which versions of the page's files the page loaded, and the one it is.
const versionsLoaded = (page) => page.evaluate(() => ({
  page: Page_Files.version,
  files: [...new Set(performance.getEntriesByType('resource').map((entry) => /[?&]v=(\w+)/.exec(entry.name)).filter(Boolean).map((match) => match[1]))]
}));

// The title comes once its pictures are in: from the kept copy they may still be on their way when
// the opening ends, on a slow machine, and the title waits for them. It must show within 600 frames.
async function playsTheTitle(page, when) {
  await page.waitForFunction(() => window.Module && Module.browserFramesShown > 0, null, { timeout: 30000 });
  await tap(page, 'f');
  await wait(page, 220);
  let title = await picture(page, 0, 0, 640, 480);
  for (let waited = 220; title.colours <= 50 && waited < 600; waited += 20) {
    await wait(page, 20);
    title = await picture(page, 0, 0, 640, 480);
  }
  assert.ok(title.colours > 50, `${when}, the title shows only ${title.colours} colours`);
}

function stop(served) {
  served.server.close();
  served.server.closeAllConnections();
}

// Once played, the page plays with its server gone; a new version served over the kept one gives
// the new files alone, and with the server gone again the kept version plays whole.
async function checkOffline(browser) {
  let served = await servePage(folder);
  const port = Number(new URL(served.url).port);
  const page = await browser.newPage();
  const said = [];
  page.on('console', (message) => said.push(message.text()));
  try {
    await page.goto(served.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    const kept = (await versionsLoaded(page)).page;
    stop(served);
    await page.reload();
    await playsTheTitle(page, 'offline');
    assert.deepStrictEqual(await versionsLoaded(page), { page: kept, files: [kept] }, 'offline, the page is not the kept one');

    served = await servePage(anotherVersion(), {}, { port });
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.browserFramesShown > 0, null, { timeout: 30000 });
    const update = await versionsLoaded(page);
    assert.notStrictEqual(update.page, kept, 'the new version was not served');
    assert.deepStrictEqual(update.files, [update.page], 'the new version came with files of another version');
    // The new version's worker keeps its files beside the old ones until no page of the old is open.
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((registration) =>
      !!(registration && (registration.waiting || registration.active) && !registration.installing)), null, { timeout: 60000 });
    stop(served);
    await page.reload();
    await playsTheTitle(page, 'offline after the update');
    const offline = await versionsLoaded(page);
    assert.deepStrictEqual(offline.files, [offline.page], 'offline after the update, the page mixes versions');
    console.log(`  kept version ${kept}; the update ${update.page}; offline after it ${offline.page}`);
  } catch (error) {
    console.error('the page\'s console:\n  ' + said.join('\n  ') + '\nwhat the page says: ' +
      await page.evaluate(() => document.getElementById('message').textContent + ' / ' + document.getElementById('notice').textContent).catch(() => ''));
    throw error;
  } finally {
    await page.close();
    stop(served);
  }
}

// Counts, from now on, the samples other than silence that the game's mixer sends to the speakers
// (window.soundSamplesHeard); the sound itself passes unchanged.
const countSoundHeard = (page) => page.evaluate(() => {
  window.soundSamplesHeard = 0;
  const node = Module.audioNode, play = node.onaudioprocess;
  node.onaudioprocess = (event) => {
    play(event);
    for (let channel = 0; channel < event.outputBuffer.numberOfChannels; ++channel) {
      for (const sample of event.outputBuffer.getChannelData(channel)) if (sample !== 0) ++window.soundSamplesHeard;
    }
  };
});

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
  { what: 'the first frame\'s data answered 404', changes: { [`${Program}-first.data`]: null },
    says: `The game's data (${Program}-first.data) could not be downloaded: 404 Not Found.` },
  { what: 'the later data answered 404', changes: { [`${Program}-later.data`]: null },
    says: `The game's data (${Program}-later.data) could not be downloaded: 404 Not Found.` },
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

// The page as game hosts show it: the zip unpacked and served from a sub-path, in a frame of a host's
// page from another origin, at the frame sizes hosts use. The picture fills the frame, the keys fold
// away behind a button that shows them, no game key scrolls the host's page (also after the game has
// ended), and a full screen the frame may not take is said on the page while the game plays on.
const Frames = [{ width: 640, height: 480 }, { width: 800, height: 600, play: true }, { width: 960, height: 720 }];

function hostPage(gameUrl, frame) {
  return `<!DOCTYPE html><html><head><title>A game host</title></head><body style="margin:0;background:#345">
<p>Games of the week</p><iframe id="game" src="${gameUrl}" width="${frame.width}" height="${frame.height}"
style="border:0;display:block"></iframe><div style="height:4000px">More games below</div></body></html>`;
}

async function unpackZip(zip) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'brakmor-web-zip-'));
  execFileSync('python3', ['-m', 'zipfile', '-e', zip, folder]);
  process.on('exit', () => fs.rmSync(folder, { recursive: true, force: true }));
  return folder;
}

async function checkHosts(browser) {
  const unpacked = await unpackZip(path.join(folder, '..', 'brakmor-drosk-2-web.zip'));
  assert.ok(fs.existsSync(path.join(unpacked, 'index.html')), 'the zip has no index.html at its root');
  const game = await servePage(unpacked, {}, { under: '/games/brakmor-drosk-2/' });
  let frameSize;
  const host = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(hostPage(game.url, frameSize));
  });
  await new Promise((resolve) => host.listen(0, '127.0.0.1', resolve));
  // Another origin than the game's: another host name as well as another port.
  const hostUrl = `http://localhost:${host.address().port}/`;
  const page = await browser.newPage();
  try {
    for (const size of Frames) {
      frameSize = size;
      await page.setViewportSize({ width: size.width + 200, height: size.height + 300 });
      await page.goto(hostUrl);
      const frame = await (await page.waitForSelector('#game')).contentFrame();
      await frame.waitForFunction(() => window.Module && Module.browserFramesShown > 0, null, { timeout: 30000 });
      const where = `in a ${size.width}x${size.height} frame`;
      const figures = await checkFit(frame, size);
      console.log(`  ${where}: ${figures.layout}, picture ${figures.picture.width}x${figures.picture.height}, ` +
        `${(100 * figures.share).toFixed(1)} % of the limiting dimension`);
      await shoot(page, `web-frame-${size.width}x${size.height}`);
      assert.ok(await frame.evaluate(() => [...document.querySelectorAll('.keys .layout')].every((note) => !note.hidden)),
        `the panels do not say the keys are by their place on a US keyboard ${where}`);
      if (figures.layout === 'folded') {
        await frame.click('#show-keys');
        const shown = await pageLayout(frame);
        assert.strictEqual(shown.panels.length, 2, `the Keys button shows no keys ${where}`);
        for (const panel of shown.panels) assert.ok(inside(panel.box, shown.window), `${panel.name} leave the frame ${where}`);
        await shoot(page, `web-frame-${size.width}x${size.height}-keys`);
        await frame.click('#show-keys');
      }
      if (!size.play) continue;
      await frame.click('#canvas');
      const hostScroll = () => page.evaluate(() => window.scrollY);
      await tap(frame, 'f', 4, page);
      await wait(frame, 220);
      // The title's menu: its full-screen line, which this frame may not take.
      await tap(frame, 'f', 4, page);
      await wait(frame, 30);
      await tap(frame, 'ArrowDown', 4, page);
      await tap(frame, 'ArrowDown', 4, page);
      assert.strictEqual(await hostScroll(), 0, `the game's keys scroll the host's page ${where}`);
      await tap(frame, 'f', 4, page);
      await frame.waitForFunction(() => !document.getElementById('notice').hidden &&
        /refused full screen/.test(document.getElementById('notice').textContent), null, { timeout: 10000 });
      await shoot(page, 'web-frame-full-screen-refused');
      await wait(frame, 10); // the game plays on
      await page.keyboard.down('Escape');
      await page.waitForTimeout(200);
      await page.keyboard.up('Escape');
      await frame.waitForFunction(() => !document.getElementById('again').hidden, null, { timeout: 5000 });
      for (const key of ['ArrowDown', 'Space', 'PageDown', 'End']) await page.keyboard.press(key);
      await page.waitForTimeout(200);
      assert.strictEqual(await hostScroll(), 0, `after the game's end its keys scroll the host's page ${where}`);
    }
  } finally {
    await page.close();
    host.close();
    game.server.close();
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
      assert.strictEqual(await page.title(), 'Brakmor Drosk II', 'the tab does not show the game\'s name alone');
      assert.ok(await page.locator('#overlay').isHidden(), 'the page still covers the game');
    });

    await check('the picture fills every window, the keys read one line each beside it, under it or a button away', async () => {
      await checkViewports(page);
      await page.setViewportSize({ width: 1280, height: 1000 });
    });
    await check('with more device pixels than CSS pixels the picture is exact at a whole scale and smoothed between', async () => {
      await checkPixelRatios(page);
      await page.setViewportSize({ width: 1280, height: 1000 });
      await page.waitForFunction(() => window.devicePixelRatio === 1, null, { timeout: 5000 });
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
      await countSoundHeard(page);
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
      const scale = Math.min(room.width / 640, room.height / 480);
      assert.deepStrictEqual(full, { width: 640 * scale, height: 480 * scale }, 'the picture in full screen is not ' +
        `the largest 4:3 area of a ${room.width}x${room.height} screen`);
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

    await check('keys by their place: on Dvorak and AZERTY each player\'s keys do what they do on a US keyboard', async () => {
      const session = await page.context().newCDPSession(page);
      // Player 2 rides on the key at L's place, which types N on Dvorak.
      const before = await field(page);
      await tapAt(page, session, Dvorak, 'KeyL', 30);
      await wait(page, 80);
      assert.notDeepStrictEqual(await field(page), before, 'player 2 did not ride on the key at L\'s place (Dvorak N)');
      // The key at D's place types E on Dvorak: player 1's button B, not the editor. What B leaves
      // in the arena, once its strike is over, is first seen with the US keyboard's D.
      await tap(page, 'd');
      await wait(page, 120);
      await tap(page, 'd');
      await wait(page, 120);
      const arena = await field(page);
      await tapAt(page, session, Dvorak, 'KeyD');
      await wait(page, 120);
      assert.deepStrictEqual(await field(page), arena, 'the key at D\'s place (Dvorak E) did not leave the arena as it was');
      // On AZERTY the editor's close key is at Q's place, where A is written.
      await tap(page, 'e');
      await wait(page, 30);
      assert.notDeepStrictEqual(await field(page), arena, 'e showed no editor');
      await tapAt(page, session, Azerty, 'KeyQ');
      await wait(page, 20);
      assert.deepStrictEqual(await field(page), arena, 'the key at Q\'s place (AZERTY A) did not close the editor');
      await session.detach();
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

    await check('the first frame waits for its own files alone; a scene waits for files still coming', () => checkLoading(browser));
    await check('the later files, come before the program has started, are there for the title', () => checkLaterFilesBeforeTheProgram(browser));
    await check('once played, the page plays offline; an update comes whole, never mixed with the kept version', () => checkOffline(browser));
    await check('a touch screen is told the game needs a keyboard; the panels show the layout\'s own labels', () => checkTouchAndLayoutMap(browser));
    await check('the zip served from a sub-path plays in a host\'s frames from another origin', () => checkHosts(browser));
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
