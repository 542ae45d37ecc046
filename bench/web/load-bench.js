// The first frame, and the opening's first picture, over a slow network (DevTools' emulation: 1.5 Mbps both ways, 40 ms a request),
// beside the floor of what it truly needs: the page's own files, the program and the asset files
// the game opens before its first frame (the catalogue's, the panel's and the opening's pictures,
// seen as the game opens them), sent at that bandwidth, plus the round trips on the way (the page,
// its scripts, then the program's downloads). Other pages (an earlier build) run in turn with it,
// round after round, so that they meet the same machine. Then the same on 127.0.0.1 unthrottled.
// Usage: node bench/web/load-bench.js <folder of the page> [<folder of another page>...] [--rounds N]
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('../../tests/web/node_modules/playwright-core');
const { servePage, launchChromium } = require('../../tests/web/serve');
const { loadAverage, summary } = require('./figures');

const Bits_A_Second = 1.5e6, Latency_Ms = 40, Round_Trips = 3;
const roundsAt = process.argv.indexOf('--rounds');
const rounds = roundsAt > 0 ? Number(process.argv[roundsAt + 1]) : 2;
const folders = process.argv.slice(2).filter((argument, i, all) => argument !== '--rounds' && all[i - 1] !== '--rounds');
if (!folders.length) folders.push('build-web/page');

// The time of the page's first frame after navigation: the page's own mark, or (an earlier page)
// the time it kept.
const firstFrame = () => {
  const mark = performance.getEntriesByName('first-frame')[0];
  return mark ? mark.startTime : window.firstFrameTime;
};

async function loadOnce(browser, folder, throttled) {
  const { server, url } = await servePage(folder);
  const page = await browser.newPage();
  try {
    const session = await page.context().newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (throttled) {
      await session.send('Network.emulateNetworkConditions', { offline: false, latency: Latency_Ms,
        downloadThroughput: Bits_A_Second / 8, uploadThroughput: Bits_A_Second / 8 });
    }
    // Which files the game opens before the opening's first picture: every open asks the page
    // whether the file is still on its way (a page of this build), and each flip's time is kept
    // (Module.frameTimes). The first flip is SDL's black screen when the mode is set; the opening's
    // first picture is the flip after the last file opened in the opening's first 100 frames.
    await page.addInitScript(() => {
      window.filesOpened = [];
      const watch = setInterval(() => {
        if (!window.Module || !Module.browserFileOnItsWay) return;
        const ask = Module.browserFileOnItsWay;
        Module.frameTimes = [];
        Module.browserFileOnItsWay = (path) => {
          window.filesOpened.push([path, Module.browserFramesShown]);
          return ask(path);
        };
        clearInterval(watch);
      }, 1);
    });
    await page.goto(url);
    await page.waitForFunction(firstFrame, null, { timeout: 180000, polling: 50 });
    const first = await page.evaluate(firstFrame);
    await page.waitForFunction(() => Module.browserFramesShown > 100, null, { timeout: 180000, polling: 100 });
    const { opened, opening } = await page.evaluate(() => {
      const early = window.filesOpened.filter((open) => open[1] < 100);
      const last = early.length ? early[early.length - 1][1] : 0;
      return { opened: early.map((open) => open[0]), opening: Module.frameTimes && Module.frameTimes[last] };
    });
    await session.detach();
    return { firstFrame: first, opening, opened };
  } finally {
    await page.close();
    server.close();
  }
}

// The bytes the opening's first picture truly needs in a page of this build: its own files, the
// program, and the asset files opened before it (as listed in its page-files.js).
function floorOf(folder, opened) {
  const listFile = path.join(folder, 'page-files.js');
  if (!fs.existsSync(listFile) || !opened.length) return null;
  const Page_Files = new Function(fs.readFileSync(listFile, 'utf8') + '; return Page_Files;')();
  const sizes = new Map([...Page_Files.first.files, ...Page_Files.later.files].map((file) => [file[0], file[2]]));
  const full = (name) => '/' + name.replace(/^\.?\//, '');
  const assets = [...new Set(opened.map(full))].reduce((sum, name) => sum + (sizes.get(name) || 0), 0);
  const own = fs.readdirSync(folder).filter((name) => name === 'index.html' || /^page[\w-]*\.(js|css)$/.test(name))
    .reduce((sum, name) => sum + fs.statSync(path.join(folder, name)).size, 0);
  const bytes = own + Page_Files.program.scriptSize + Page_Files.program.machineCodeSize + assets;
  return { bytes, assets, files: new Set(opened.map(full)).size,
    ms: bytes * 8 / Bits_A_Second * 1000 + Round_Trips * Latency_Ms };
}

async function main() {
  console.log(`load average before: ${loadAverage()}`);
  const browser = await launchChromium(chromium);
  const times = folders.map(() => ({ slow: [], opening: [], local: [] }));
  let floor = null;
  try {
    for (let round = 0; round < rounds; ++round) {
      for (const [i, folder] of folders.entries()) {
        const slow = await loadOnce(browser, folder, true);
        times[i].slow.push(slow.firstFrame);
        if (slow.opening) times[i].opening.push(slow.opening);
        if (i === 0 && !floor) floor = floorOf(folder, slow.opened);
        times[i].local.push((await loadOnce(browser, folder, false)).firstFrame);
        console.log(`round ${round + 1}, ${folder}: first frame ${(slow.firstFrame / 1000).toFixed(2)} s at 1.5 Mbps` +
          (slow.opening ? `, the opening's first picture ${(slow.opening / 1000).toFixed(2)} s` : '') + ', ' +
          `${times[i].local[round].toFixed(0)} ms on 127.0.0.1`);
      }
    }
  } finally {
    await browser.close();
  }
  if (floor) {
    console.log(`floor: ${(floor.bytes / 1e6).toFixed(3)} MB the opening's first picture needs (${(floor.assets / 1e6).toFixed(3)} MB ` +
      `of it the ${floor.files} asset files opened before it), ${(floor.ms / 1000).toFixed(2)} s at 1.5 Mbps with ` +
      `${Round_Trips} round trips of ${Latency_Ms} ms`);
  }
  for (const [i, folder] of folders.entries()) {
    const slow = summary(times[i].slow), local = summary(times[i].local);
    const opening = times[i].opening.length ? summary(times[i].opening) : null;
    console.log(`${folder}: first frame at 1.5 Mbps median ${(slow.median / 1000).toFixed(2)} s` +
      (floor ? ` (${(100 * (slow.median / floor.ms - 1)).toFixed(1)} % over the floor)` : '') +
      (opening ? `, the opening's first picture ${(opening.median / 1000).toFixed(2)} s` +
        (floor ? ` (${(100 * (opening.median / floor.ms - 1)).toFixed(1)} % over the floor; target at most 15 %)` : '') : '') +
      `; on 127.0.0.1 median ${local.median.toFixed(0)} ms, max ${local.max.toFixed(0)} ms (target at most 2 s)`);
  }
  console.log(`load average after: ${loadAverage()}`);
}

main().catch((error) => { console.error(error); process.exitCode = 1; });
