// The title at 1366x768 (a scale of 1.57), smoothed as the page shows it and by nearest pixels, side
// by side for the choice between whole scales (docs/web.md).
// Usage: node bench/web/scale-shots.js <folder of the page> <folder for the two screenshots>
'use strict';
const { chromium } = require('../../tests/web/node_modules/playwright-core');
const { servePage, launchChromium } = require('../../tests/web/serve');
(async () => {
  const [folder, out] = process.argv.slice(2);
  const { server, url } = await servePage(folder);
  const browser = await launchChromium(chromium);
  const page = browser.pages()[0];
  await page.setViewportSize({ width: 1366, height: 768 });
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.browserFramesShown > 0, null, { timeout: 30000 });
  await page.keyboard.down('f'); await page.waitForTimeout(150); await page.keyboard.up('f');
  await page.waitForFunction(() => Module.browserFramesShown > 260, null, { timeout: 30000 });
  // The game's picture stands still for the two shots: the frames are no longer shown.
  await page.evaluate(() => { Module.browserShowFrame = () => {}; });
  const box = await page.locator('#canvas').boundingBox();
  const clip = { x: box.x + 300, y: box.y + 430, width: 420, height: 300 };
  await page.screenshot({ path: out + '/web-1366x768-smooth.png', clip });
  await page.evaluate(() => Module.canvas.classList.add('exact'));
  await page.screenshot({ path: out + '/web-1366x768-nearest.png', clip });
  await browser.close(); server.close();
})();
