// The browser build's figures, in headless Chromium on 127.0.0.1: the page's size as a server sends
// it compressed, the time from navigation to the game's first frame, the pacing over 1000 arena
// frames, and the arena frame's work (from the wake-up after a frame's wait to its flip).
// Usage: node bench/web/page-bench.js <folder of the page>
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('../../tests/web/node_modules/playwright-core');
const { servePage, launchChromium } = require('../../tests/web/serve');
const { summary } = require('./figures');

const folder = process.argv[2] || 'build-web/page';
const Arena_Frames = 1000;

const ms = (value) => value.toFixed(2) + ' ms';

async function main() {
  let compressed = 0, whole = 0;
  for (const name of fs.readdirSync(folder)) {
    const file = path.join(folder, name);
    if (!fs.statSync(file).isFile() || name.endsWith('.zip')) continue;
    const body = fs.readFileSync(file);
    whole += body.length;
    compressed += zlib.gzipSync(body, { level: 9 }).length;
  }
  console.log(`page: ${(whole / 1e6).toFixed(2)} MB, ${(compressed / 1e6).toFixed(2)} MB compressed (gzip -9; target at most 6 MB)`);

  const { server, url } = await servePage(folder);
  const browser = await launchChromium(chromium);
  const page = browser.pages()[0] || await browser.newPage();
  // The program's waits end in the page's timers: each timer's firing is the start of a frame's work.
  await page.addInitScript(() => {
    window.wakeTimes = [];
    const setTimer = window.setTimeout;
    window.setTimeout = (callback, delay, ...rest) =>
      setTimer(() => { window.wakeTimes.push(performance.now()); callback(...rest); }, delay);
  });
  try {
    await page.goto(url);
    // The page's own mark of its first frame, or (a page of an earlier build) the time it kept.
    const firstFrame = () => performance.getEntriesByName('first-frame').length ?
      performance.getEntriesByName('first-frame')[0].startTime : window.firstFrameTime;
    await page.waitForFunction(firstFrame, null, { timeout: 30000 });
    const first = await page.evaluate(firstFrame);
    console.log(`first frame: ${ms(first)} after navigation (target at most 2000 ms)`);

    // Opening, title, menu, duel.
    const tap = async (key) => { await page.keyboard.down(key); await page.waitForTimeout(100); await page.keyboard.up(key); };
    await tap('f');
    await page.waitForTimeout(5500);
    await tap('f');
    await page.waitForTimeout(800);
    await tap('f');
    await page.waitForTimeout(2500);
    // Both knights ride to and fro while the frames are timed.
    await page.evaluate(() => { Module.frameTimes = []; window.wakeTimes = []; });
    let riding = 0;
    const keys = [['ArrowRight', 'j'], ['ArrowLeft', 'l']];
    while (await page.evaluate((n) => Module.frameTimes.length <= n, Arena_Frames)) {
      for (const key of keys[riding % 2]) await page.keyboard.down(key);
      await page.waitForTimeout(1200);
      for (const key of keys[riding % 2]) await page.keyboard.up(key);
      riding++;
    }
    const { frames, wakes } = await page.evaluate(() => ({ frames: Module.frameTimes, wakes: window.wakeTimes }));
    const periods = [], work = [];
    for (let i = 1; i <= Arena_Frames; ++i) periods.push(frames[i] - frames[i - 1]);
    let w = 0;
    for (let i = 1; i <= Arena_Frames; ++i) {
      while (w + 1 < wakes.length && wakes[w + 1] <= frames[i]) ++w;
      if (wakes[w] > frames[i - 1] && wakes[w] <= frames[i]) work.push(frames[i] - wakes[w]);
    }
    const pacing = summary(periods), frameWork = summary(work);
    console.log(`pacing over ${Arena_Frames} arena frames: mean ${ms(pacing.mean)}, p99 ${ms(pacing.p99)}, ` +
      `max ${ms(pacing.max)} (target mean 25.0-25.5 ms, p99 under 27 ms)`);
    console.log(`arena frame work (wake-up to flip, ${work.length} frames): median ${ms(frameWork.median)}, ` +
      `p99 ${ms(frameWork.p99)}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => { console.error(error); process.exitCode = 1; });
