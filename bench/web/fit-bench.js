// How much of the window the picture takes: at each window the page is tried at, and in a host's
// frame, the picture's size and its share of the window's limiting dimension (the larger of its
// shares of the width and of the height), for each page given (an earlier build beside this one).
// Usage: node bench/web/fit-bench.js <folder of the page> [<folder of another page>...]
'use strict';
const { chromium } = require('../../tests/web/node_modules/playwright-core');
const { servePage, launchChromium } = require('../../tests/web/serve');

const Windows = [[1920, 953], [1366, 768], [1440, 789], [1024, 600], [390, 844], [844, 390], [640, 480], [800, 600], [960, 720]];

async function main() {
  const folders = process.argv.slice(2);
  if (!folders.length) folders.push('build-web/page');
  const browser = await launchChromium(chromium);
  try {
    for (const folder of folders) {
      const { server, url } = await servePage(folder);
      const page = await browser.newPage();
      await page.goto(url);
      await page.waitForFunction(() => window.Module && Module.browserFramesShown > 0, null, { timeout: 60000 });
      console.log(folder);
      for (const [width, height] of Windows) {
        await page.setViewportSize({ width, height });
        await page.waitForFunction(([width, height]) => document.documentElement.clientWidth === width &&
          document.documentElement.clientHeight === height, [width, height]);
        await page.waitForTimeout(100);
        const { box, scrolls } = await page.evaluate(() => {
          const b = Module.canvas.getBoundingClientRect(), root = document.documentElement;
          return { box: { width: b.width, height: b.height },
            scrolls: root.scrollWidth > root.clientWidth || root.scrollHeight > root.clientHeight };
        });
        const share = Math.max(box.width / width, box.height / height);
        console.log(`  ${width}x${height}: picture ${box.width.toFixed(0)}x${box.height.toFixed(0)}, ` +
          `${(100 * share).toFixed(1)} % of the limiting dimension${scrolls ? ', the page scrolls' : ''}`);
      }
      await page.close();
      server.close();
    }
  } finally {
    await browser.close();
  }
}

main().catch((error) => { console.error(error); process.exitCode = 1; });
