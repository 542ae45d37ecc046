// Key-to-screen latency of the browser build in headless Chromium, beside that of the display path
// alone, in one run: the browser's counterpart of bench/latency/run.sh.
// Usage: node bench/web/key-latency.js [--presses N] <folder of the page>
//
// The key goes in through the DevTools protocol (Input.dispatchKeyEvent), as Chromium's own input
// event. What is displayed is read from the compositor's frames (Page.startScreencast), each with the
// time Chromium took it from the compositor: a canvas read back shows a picture as soon as the page
// draws it, before the compositor has put it on the screen. The press is timed from the moment the
// page's first keydown listener (in the capture phase, before the page's own) sees it and,
// separately, from the DevTools call.
//
// The game is played from the opening straight into the arena (button D, a); then player 2's button
// A (v) is pressed 200 times at random phases of the 25 ms frame: knight 1 faces right at the start,
// so button A turns nothing and the charging rider shows in the frame that reads the press. A
// six-row strip across the knight is compared with the picture at rest, frame by frame, until it
// changes; the key is let go 40 ms later, and the next press waits until the strip is at rest again.
// The display probe (bench/web/display-probe/, a canvas that turns white the moment it sees a key) is
// measured the same way first, twice: drawn on a key alone, and drawn again every 25 ms as the game
// draws its frames (a page that changes all the time reaches the screen later). The game's share is
// the game's figure less the second probe's; the first is printed beside it. Then where the game's
// time goes: the key to the flip of its next frame, that flip to the screen, and the frames' pacing.
// Then the same button as a gamepad's (a pad of tests/web/pad-stub.js, in place of the browser's, the
// second pad claimed, so player 2's), measured the same way from the moment the pad's new state is
// there for the page to read, and set beside the key's figure: its target is the key's plus 2 ms.
'use strict';
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('../../tests/web/node_modules/playwright-core');
const { servePage, launchChromium } = require('../../tests/web/serve');
const { decodePng } = require('./png');
const { loadAverage, summary } = require('./figures');

const Frame_Ms = 25;
const Strip_Rows = 6;
const Hold_Ms = 40;        // how long a press is held after it shows
const Rest_Gap_Ms = 300;   // at rest this long, plus a random part of two frames, before a press
const Give_Up_Ms = 2000;   // a press not seen by then is counted as missed
// The page at scale 1 with both players' keys beside it: the screencast's frames stay small.
const Viewport = { width: 1100, height: 520 };
// The screencast's frames at half the view's size: at full size Chromium's PNG of each game frame and
// this script's reading of it (12 to 27 ms a frame here, with 30 to 40 frames a second coming) take
// the processor from the game on a machine of two cores.
const Cast_Size = { width: Viewport.width / 2, height: Viewport.height / 2 };
// The desktop's share (classic SDL 1.2 in a window under Xvfb, bench/latency/run.sh, 874fc10):
// the browser's target is one display refresh above it.
const Desktop_Share = { median: 12.35, p90: 21.07 };
const Key_V = { key: 'v', code: 'KeyV', windowsVirtualKeyCode: 86 };
const Pad_Stub = path.join(__dirname, '../../tests/web/pad-stub.js');
const Pad_Margin_Ms = 2;

// The two ways player 2's button A is pressed: the key v through the DevTools protocol, timed from
// the page's first keydown listener; and the bottom button of the stubbed pad at the browser's place
// 1, timed from the moment its new state is in what the page's next reading of its pads finds.
const Key_Press = {
  what: 'presses of "v"', from: 'the page\'s keydown listener',
  down: (session) => session.send('Input.dispatchKeyEvent', { type: 'keyDown', ...Key_V, text: 'v' }),
  up: (session) => session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...Key_V }),
  lastSeen: (page) => page.evaluate(() => window.latencyKeys[window.latencyKeys.length - 1])
};
const Pad_Press = {
  what: 'presses of the second pad\'s bottom button', from: 'the pad\'s new state',
  down: (session, page) => page.evaluate(() => {
    padStub.button(1, 0, true);
    window.latencyPadPress = { seen: performance.now() };
  }),
  up: (session, page) => page.evaluate(() => padStub.button(1, 0, false)),
  lastSeen: (page) => page.evaluate(() => window.latencyPadPress)
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function printSummary(title, s) {
  const f = (v) => v.toFixed(2).padStart(7);
  console.log(`  ${title}`);
  console.log(`    median ${f(s.median)} ms  p90 ${f(s.p90)} ms  p99 ${f(s.p99)} ms  max ${f(s.max)} ms`);
  console.log(`    median ${f(s.median / Frame_Ms)} fr  p90 ${f(s.p90 / Frame_Ms)} fr  p99 ${f(s.p99 / Frame_Ms)} fr  ` +
    `max ${f(s.max / Frame_Ms)} fr  (frames of ${Frame_Ms} ms)`);
}

// Both pages record every key press as their first listener sees it, and the game's timers (the
// waits between its frames) with the delay asked for and the moment they fired.
function recordKeysAndTimers() {
  window.latencyKeys = [];
  window.addEventListener('keydown', (event) => {
    if (!event.repeat) window.latencyKeys.push({ seen: performance.now(), stamp: event.timeStamp });
  }, true);
  window.latencyTimers = [];
  const setTimer = window.setTimeout;
  window.setTimeout = function (callback, delay, ...rest) {
    const asked = performance.now();
    return setTimer(() => {
      window.latencyTimers.push({ asked, delay, fired: performance.now() });
      callback(...rest);
    }, delay);
  };
}

// The display refresh the page is composed at: the periods of requestAnimationFrame.
async function displayRefresh(page) {
  const times = await page.evaluate(() => new Promise((resolve) => {
    const seen = [];
    const next = (now) => { seen.push(now); if (seen.length < 121) requestAnimationFrame(next); else resolve(seen); };
    requestAnimationFrame(next);
  }));
  const periods = [];
  for (let i = 1; i < times.length; ++i) periods.push(times[i] - times[i - 1]);
  return summary(periods);
}

// The compositor's frames of one page, in the page's clock (performance.now()).
class Screencast {
  constructor(session, pageOrigin) {
    this.session = session;
    this.pageOrigin = pageOrigin;
    this.frames = [];
    this.decodeMs = 0;
    this.decoded = 0;
    session.on('Page.screencastFrame', (frame) => {
      // Acknowledged at once: Chromium holds further frames back while those it sent are not.
      session.send('Page.screencastFrameAck', { sessionId: frame.sessionId }).catch(() => {});
      this.frames.push({ at: frame.metadata.timestamp * 1000 - pageOrigin, data: frame.data, rows: null, height: Infinity });
    });
  }

  start() {
    return this.session.send('Page.startScreencast', { format: 'png', everyNthFrame: 1, maxWidth: Cast_Size.width, maxHeight: Cast_Size.height });
  }
  stop() { return this.session.send('Page.stopScreencast'); }

  rows(frame, rowsWanted) {
    if (!frame.rows || frame.rows.length < Math.min(rowsWanted, frame.height)) {
      const started = performance.now();
      const picture = decodePng(Buffer.from(frame.data, 'base64'), rowsWanted);
      frame.rows = picture.rows;
      frame.height = picture.height;
      this.channels = picture.channels;
      this.decodeMs += performance.now() - started;
      this.decoded++;
    }
    return frame.rows;
  }

  // Waits for a frame after number `from` that `test` accepts; resolves to its number, or -1.
  async waitFor(from, test, timeoutMs) {
    const end = performance.now() + timeoutMs;
    for (let i = from; ;) {
      while (i < this.frames.length) {
        if (test(this.frames[i])) return i;
        ++i;
      }
      if (performance.now() > end) return -1;
      await sleep(1);
    }
  }
}

const nodeInPageClock = (pageOrigin) => performance.timeOrigin + performance.now() - pageOrigin;

// Measures `presses` presses (Key_Press or Pad_Press) on a page at rest; returns the presses' times
// in the page's clock.
async function measure(page, label, presses, press = Key_Press) {
  const session = await page.context().newCDPSession(page);
  const pageOrigin = await page.evaluate(() => performance.timeOrigin);
  const cast = new Screencast(session, pageOrigin);
  await cast.start();
  await sleep(1000);
  if (!cast.frames.length) throw new Error(`${label}: the screencast sent no frame`);

  // The strip: the rows a held key changes the most.
  const rest = cast.rows(cast.frames[cast.frames.length - 1], Infinity);
  const width = rest[0].length / cast.channels;
  const atRest = cast.frames.length;
  await press.down(session, page);
  const changed = await cast.waitFor(atRest, (f) => cast.rows(f, Infinity).some((row, y) => !row.equals(rest[y])), 5000);
  await press.up(session, page);
  if (changed < 0) throw new Error(`${label}: the key changed nothing on the screen`);
  const held = cast.rows(cast.frames[changed], Infinity);
  const changedBytes = rest.map((row, y) => { let n = 0; for (let i = 0; i < row.length; ++i) n += row[i] !== held[y][i]; return n; });
  let top = 0, best = -1;
  for (let y = 0; y + Strip_Rows <= rest.length; ++y) {
    let n = 0;
    for (let k = 0; k < Strip_Rows; ++k) n += changedBytes[y + k];
    if (n > best) { best = n; top = y; }
  }
  const bottom = top + Strip_Rows;
  const stripDiffers = (frame) => { const rows = cast.rows(frame, bottom); for (let y = top; y < bottom; ++y) if (!rows[y].equals(rest[y])) return true; return false; };
  // Only the newest frame is looked at, every 20 ms: decoding every frame of the knight's attack would
  // take the processor from the game.
  const backAtRest = async () => {
    for (const end = performance.now() + 5000; stripDiffers(cast.frames[cast.frames.length - 1]); await sleep(20)) {
      if (performance.now() > end) throw new Error(`${label}: the screen did not come back to rest`);
    }
  };
  await backAtRest();

  console.log(`${label}: ${presses} ${press.what}, a ${width}x${Strip_Rows} strip at row ${top} of the screencast's ` +
    `${width}x${rest.length} frames; load average ${loadAverage()}`);
  const castFrom = cast.frames.length, castStart = performance.now();
  const measured = [];
  let missed = 0;
  for (let i = 0; i < presses; ++i) {
    await sleep(Rest_Gap_Ms + Math.random() * 2 * Frame_Ms);
    const from = cast.frames.length;
    const called = nodeInPageClock(pageOrigin);
    await press.down(session, page);
    const seen = await cast.waitFor(from, stripDiffers, Give_Up_Ms);
    await sleep(Hold_Ms);
    await press.up(session, page);
    const pressed = await press.lastSeen(page);
    if (seen < 0 || !pressed || pressed.seen < called) ++missed;
    else measured.push({ called, listener: pressed.seen, stamp: pressed.stamp, shown: cast.frames[seen].at });
    await backAtRest();
    for (let f = from; f < cast.frames.length - 1; ++f) cast.frames[f].data = cast.frames[f].rows = null; // memory
  }
  const castSeconds = (performance.now() - castStart) / 1000;
  await cast.stop();
  await session.detach();
  console.log(`  ${measured.length} seen, ${missed} missed; ${((cast.frames.length - castFrom) / castSeconds).toFixed(1)} ` +
    `screencast frames a second, ${(cast.decodeMs / Math.max(1, cast.decoded)).toFixed(2)} ms to decode one`);
  if (!measured.length) throw new Error(`${label}: no press was seen`);
  const fromListener = summary(measured.map((m) => m.shown - m.listener));
  const fromCall = summary(measured.map((m) => m.shown - m.called));
  printSummary(`from ${press.from} to the frame that shows it:`, fromListener);
  printSummary(`from the ${press === Key_Press ? 'DevTools call (Input.dispatchKeyEvent)' : 'benchmark\'s call'} to the same frame:`, fromCall);
  const toPage = summary(measured.map((m) => m.listener - m.called)), stamped = summary(measured.map((m) => m.listener - m.stamp));
  if (press === Key_Press) {
    console.log(`  the DevTools call to the listener: median ${toPage.median.toFixed(2)} ms, p90 ${toPage.p90.toFixed(2)} ms; ` +
      `of which after the event's timeStamp: median ${stamped.median.toFixed(2)} ms`);
  } else {
    console.log(`  the benchmark's call to the pad's new state: median ${toPage.median.toFixed(2)} ms, p90 ${toPage.p90.toFixed(2)} ms`);
  }
  return { measured, fromListener, fromCall, missed };
}

function printShare(game, probe, refresh) {
  for (const [title, g, p] of [['from the listener', game.fromListener, probe.fromListener], ['from the DevTools call', game.fromCall, probe.fromCall]]) {
    console.log(`game's share (less the display path), ${title}: median ${(g.median - p.median).toFixed(2)} ms  ` +
      `p90 ${(g.p90 - p.p90).toFixed(2)} ms  p99 ${(g.p99 - p.p99).toFixed(2)} ms  max ${(g.max - p.max).toFixed(2)} ms  ` +
      `(median ${((g.median - p.median) / Frame_Ms).toFixed(2)} fr, p90 ${((g.p90 - p.p90) / Frame_Ms).toFixed(2)} fr)`);
  }
  const median = game.fromListener.median - probe.fromListener.median, p90 = game.fromListener.p90 - probe.fromListener.p90;
  const limit = { median: Desktop_Share.median + refresh, p90: Desktop_Share.p90 + refresh };
  console.log(`  target: the desktop's share (median ${Desktop_Share.median} ms, p90 ${Desktop_Share.p90} ms) plus one ` +
    `display refresh (${refresh.toFixed(2)} ms): median ${limit.median.toFixed(2)} ms ${median <= limit.median ? 'within' : 'ABOVE'}, ` +
    `p90 ${limit.p90.toFixed(2)} ms ${p90 <= limit.p90 ? 'within' : 'ABOVE'}`);
}

const describe = (s) => `mean ${s.mean.toFixed(2)} ms, median ${s.median.toFixed(2)} ms, p90 ${s.p90.toFixed(2)} ms, ` +
  `p99 ${s.p99.toFixed(2)} ms, max ${s.max.toFixed(2)} ms`;

// Where the game's time goes, press by press: from the key to the flip of the next frame (the wait for
// the frame's poll and the frame's own work), and from that flip to the screencast's frame that
// shows it, to be set beside the probe's figure (which draws in the listener itself).
function printParts(measured, flips, what = 'the key') {
  const toFlip = [], flipToShown = [];
  for (const m of measured) {
    const flip = flips.find((t) => t > m.listener);
    if (flip === undefined || flip > m.shown) continue;
    toFlip.push(flip - m.listener);
    flipToShown.push(m.shown - flip);
  }
  console.log(`game, where the time goes (${toFlip.length} presses):`);
  console.log(`  ${what} to the next flip: ${describe(summary(toFlip))}`);
  console.log(`  that flip to the screencast's frame that shows it: ${describe(summary(flipToShown))}`);
}

// The game's frames' periods over the run, and how late the page's timers woke it from its waits.
function printPacing(flips, timers) {
  const periods = [];
  for (let i = 1; i < flips.length; ++i) periods.push(flips[i] - flips[i - 1]);
  const waits = timers.filter((t) => t.delay >= 1 && t.delay <= Frame_Ms);
  console.log(`game, its frames over the run (${flips.length} frames, ${waits.length} waits of 1 to ${Frame_Ms} ms):`);
  // A key pressed at a random moment waits for the next frame's poll: on average half a period,
  // weighted by the periods' lengths (a long period catches more presses), E[P^2] / 2 E[P].
  const sum = periods.reduce((a, b) => a + b, 0), squares = periods.reduce((a, b) => a + b * b, 0);
  console.log(`  the periods: ${describe(summary(periods))}; a press waits for the next frame's poll ` +
    `${(squares / (2 * sum)).toFixed(2)} ms on average at these periods (12.50 ms at exactly ${Frame_Ms} ms)`);
  console.log(`  the waits' timers fired after the delay asked for by: ${describe(summary(waits.map((t) => t.fired - t.asked - t.delay)))}`);
}

// The pad's press against the key's, both from the moment the page has them.
function printPadAgainstKey(pad, key) {
  const median = pad.fromListener.median - key.fromListener.median, p90 = pad.fromListener.p90 - key.fromListener.p90;
  const verdict = (v) => (v <= Pad_Margin_Ms ? 'within' : 'ABOVE');
  console.log(`the pad's press against the key's: median ${median >= 0 ? '+' : ''}${median.toFixed(2)} ms, ` +
    `p90 ${p90 >= 0 ? '+' : ''}${p90.toFixed(2)} ms; target: the key's plus ${Pad_Margin_Ms} ms ` +
    `(median ${(key.fromListener.median + Pad_Margin_Ms).toFixed(2)} ms ${verdict(median)}, ` +
    `p90 ${(key.fromListener.p90 + Pad_Margin_Ms).toFixed(2)} ms ${verdict(p90)})`);
}

async function openPage(browser, url, initScripts = []) {
  const page = await browser.newPage();
  await page.setViewportSize(Viewport);
  await page.addInitScript(recordKeysAndTimers);
  for (const script of initScripts) await page.addInitScript({ path: script });
  await page.goto(url);
  await page.bringToFront();
  return page;
}

async function main() {
  const args = process.argv.slice(2);
  let presses = 200;
  if (args[0] === '--presses') { presses = Number(args[1]); args.splice(0, 2); }
  const folder = args[0] || 'build-web/page';
  let version = '';
  try { version = execFileSync('/usr/bin/chromium', ['--version'], { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim(); } catch (error) { /* named below */ }
  console.log(`key latency in the browser: ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC, load average ` +
    `${loadAverage()}, ${os.cpus().length} cores, ${version || 'Chromium'} headless`);
  const game = await servePage(folder);
  const probe = await servePage(path.join(__dirname, 'display-probe'));
  const browser = await launchChromium(chromium);
  for (const page of browser.pages()) await page.close();
  try {
    const probePage = await openPage(browser, probe.url);
    const refresh = await displayRefresh(probePage);
    console.log(`display refresh (requestAnimationFrame's periods, ${Viewport.width}x${Viewport.height} view): ` +
      `median ${refresh.median.toFixed(2)} ms (${(1000 / refresh.median).toFixed(1)} Hz), p90 ${refresh.p90.toFixed(2)} ms, max ${refresh.max.toFixed(2)} ms`);
    const stillProbe = await measure(probePage, 'display probe, drawn on a key alone', presses);
    await probePage.close();
    const busyPage = await openPage(browser, probe.url + `?redraw=${Frame_Ms}`);
    const probeFigures = await measure(busyPage, `display probe, drawn again every ${Frame_Ms} ms`, presses);
    await busyPage.close();

    const gamePage = await openPage(browser, game.url, [Pad_Stub]);
    await gamePage.waitForFunction(() => window.Module && Module.browserFramesShown > 0, null, { timeout: 60000 });
    await sleep(1000);
    await gamePage.keyboard.down('a'); // button D: from the opening straight into the arena
    await sleep(60);
    await gamePage.keyboard.up('a');
    await gamePage.waitForFunction(() => {
      const p = Module.canvas.getContext('2d').getImageData(5, 5, 1, 1).data;
      return p[0] === 85 && p[1] === 0 && p[2] === 85;
    }, null, { timeout: 30000, polling: 100 });
    await sleep(1000);
    const gameRefresh = await displayRefresh(gamePage);
    console.log(`display refresh with the game running: median ${gameRefresh.median.toFixed(2)} ms, p90 ${gameRefresh.p90.toFixed(2)} ms`);
    await gamePage.evaluate(() => { Module.frameTimes = []; window.latencyTimers = []; });
    const gameFigures = await measure(gamePage, 'game', presses);
    const { flips, timers } = await gamePage.evaluate(() => ({ flips: Module.frameTimes, timers: window.latencyTimers }));
    console.log('against the probe drawn again every frame (the same display path as the game\'s):');
    printShare(gameFigures, probeFigures, refresh.median);
    console.log('against the probe drawn on a key alone:');
    printShare(gameFigures, stillProbe, refresh.median);
    printParts(gameFigures.measured, flips);
    printPacing(flips, timers);

    // Two pads, claimed before the measure by a shoulder button, which claims a pad and does nothing
    // else: the first one pressed is player 1's, the second player 2's. (The page's lines that say
    // whose they are change the page's picture: they are settled before the picture at rest is taken.)
    await gamePage.evaluate(() => {
      padStub.plug(0, 'Benchmark pad 1 (STANDARD GAMEPAD)');
      padStub.plug(1, 'Benchmark pad 2 (STANDARD GAMEPAD)');
    });
    for (const index of [0, 1]) {
      await gamePage.evaluate((index) => padStub.button(index, 4, true), index);
      await sleep(200);
      await gamePage.evaluate((index) => padStub.button(index, 4, false), index);
      await sleep(200);
    }
    const claims = await gamePage.evaluate(() => [1, 2].map((p) => document.getElementById(`player-${p}-pad`).textContent));
    console.log(`the pads: ${claims.join('; ')}`);
    await gamePage.evaluate(() => { Module.frameTimes = []; window.latencyTimers = []; });
    const padFigures = await measure(gamePage, 'game, the pad', presses, Pad_Press);
    const padRun = await gamePage.evaluate(() => ({ flips: Module.frameTimes, timers: window.latencyTimers }));
    printPadAgainstKey(padFigures, gameFigures);
    printParts(padFigures.measured, padRun.flips, 'the pad\'s press');
    printPacing(padRun.flips, padRun.timers);
    if (stillProbe.missed || probeFigures.missed || gameFigures.missed || padFigures.missed) process.exitCode = 1;
  } finally {
    await browser.close();
    game.server.close();
    probe.server.close();
    console.log(`load average after: ${loadAverage()}`);
  }
}

main().catch((error) => { console.error(error); process.exitCode = 1; });
