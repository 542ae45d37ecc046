// The arena's frame work in the browser beside the desktop's, in one run: the same benchmark
// (bench/ArenaFrameBench.cpp, both knights busy, unpaced) built for the desktop and for the browser,
// run in turn, round after round. In the browser it draws into a page's canvas, so its flip includes
// the canvas's copy of every frame (the desktop's dummy driver copies nothing): its figure is the
// whole frame as a player's browser does it. The page is cross-origin isolated, which gives the
// browser's clock 5 us steps instead of 100 us.
// Usage: node bench/web/frame-bench.js <desktop build> <browser bench build> [rounds]
//   e.g. node bench/web/frame-bench.js build build-web/bench 3
'use strict';
const { execFileSync } = require('child_process');
const path = require('path');
const { chromium } = require('../../tests/web/node_modules/playwright-core');
const { servePage, launchChromium } = require('../../tests/web/serve');
const { loadAverage, summary } = require('./figures');

const [desktopBuild = 'build', browserBuild = 'build-web/bench', roundsArgument = '3'] = process.argv.slice(2);
const Program = 'arena_frame_bench.js';
const Isolated = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' };
const Page = `<!DOCTYPE html><meta charset="utf-8"><title>frame bench</title><body>
<canvas id="canvas" width="640" height="480"></canvas><script>
window.output = [];
window.Module = {
  canvas: document.getElementById('canvas'),
  print: (text) => window.output.push(text),
  printErr: (text) => console.log(text),
  onExit: (status) => { window.exitStatus = status; }
};
</script><script src="${Program}"></script>`;

// The two figures of the benchmark's output: the frame's wall-time median and p99, in microseconds.
function frameFigures(output) {
  const line = output.split('\n').find((text) => /^\s*wall time/.test(text));
  if (!line) throw new Error('no frame figures in:\n' + output);
  const [median, p99] = line.trim().split(/\s+/).slice(2, 4).map(Number);
  return { median, p99 };
}

function runDesktop() {
  const game = path.resolve(desktopBuild, 'game');
  return execFileSync(path.resolve(desktopBuild, 'bench/arena_frame_bench'), { cwd: game, encoding: 'utf8' });
}

async function runBrowser(browser, url) {
  const page = await browser.newPage();
  await page.route(url + 'frame-bench.html', (route) =>
    route.fulfill({ contentType: 'text/html', headers: Isolated, body: Page }));
  // Every file of the program is served with the same headers, as an isolated page needs.
  await page.route(url + Program.replace('.js', '') + '*', async (route) => {
    const response = await route.fetch();
    route.fulfill({ response, headers: { ...response.headers(), ...Isolated } });
  });
  await page.goto(url + 'frame-bench.html');
  await page.waitForFunction(() => window.exitStatus !== undefined, null, { timeout: 600000, polling: 500 });
  const { status, output, isolated } = await page.evaluate(() =>
    ({ status: window.exitStatus, output: window.output.join('\n'), isolated: self.crossOriginIsolated }));
  await page.close();
  if (status !== 0) throw new Error('the browser benchmark ended with ' + status);
  if (!isolated) console.log('(the page was not cross-origin isolated: the browser clock has 100 us steps)');
  return output;
}


async function main() {
  const rounds = Number(roundsArgument);
  const { server, url } = await servePage(path.join(browserBuild, 'bench'));
  const browser = await launchChromium(chromium);
  const desktop = [], web = [];
  try {
    for (let round = 1; round <= rounds; ++round) {
      const load = loadAverage();
      const d = frameFigures(runDesktop());
      const w = frameFigures(await runBrowser(browser, url));
      desktop.push(d); web.push(w);
      console.log(`round ${round} (load average ${load}): desktop median ${d.median} us, p99 ${d.p99} us; ` +
        `browser median ${w.median} us, p99 ${w.p99} us; browser / desktop ${(w.median / d.median).toFixed(2)}`);
    }
  } finally {
    await browser.close();
    server.close();
  }
  const d = summary(desktop.map((f) => f.median)).median, w = summary(web.map((f) => f.median)).median;
  console.log(`arena frame work, median of ${rounds} rounds: desktop ${d} us, browser ${w} us (canvas copy included), ` +
    `browser / desktop ${(w / d).toFixed(2)} (target at most 3)`);
}

main().catch((error) => { console.error(error); process.exitCode = 1; });
