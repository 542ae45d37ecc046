// Runs one of the browser build's test programs in headless Chromium: its standard output and error
// come here, its exit status is this script's, and files it wrote may be copied out of its memory.
// Usage: node tests/web/run-program.js [--init-script=<file>]... <folder> <program>.js
//          [<file in the program>=<file here>]...
// An init script is given the page before anything of it runs (tests/web/pad-stub.js, say).
'use strict';
const fs = require('fs');
const { chromium } = require('playwright-core');
const { servePage, launchChromium } = require('./serve');

const Init_Option = '--init-script=';
const options = process.argv.slice(2);
const initScripts = options.filter((o) => o.startsWith(Init_Option)).map((o) => o.slice(Init_Option.length));
const [folder, program, ...copies] = options.filter((o) => !o.startsWith(Init_Option));

const Page = `<!DOCTYPE html><meta charset="utf-8"><title>test</title><body><script>
window.Module = {
  print: (text) => console.log(text),
  printErr: (text) => console.log(text),
  onExit: (status) => { window.exitStatus = status; },
  onAbort: (what) => { window.exitStatus = 'abort: ' + what; }
};
</script><script src="${program}"></script>`;

async function main() {
  const { server, url } = await servePage(folder);
  const browser = await launchChromium(chromium);
  const page = browser.pages()[0] || await browser.newPage();
  page.on('console', (message) => console.log(message.text()));
  page.on('pageerror', (error) => console.log('page error: ' + error));
  for (const script of initScripts) await page.addInitScript({ path: script });
  await page.route(url + 'run-program.html', (route) => route.fulfill({ contentType: 'text/html', body: Page }));
  try {
    await page.goto(url + 'run-program.html');
    await page.waitForFunction(() => window.exitStatus !== undefined, null, { timeout: 600000, polling: 500 });
    const status = await page.evaluate(() => window.exitStatus);
    for (const copy of copies) {
      const [inside, here] = copy.split('=');
      const text = await page.evaluate((name) => { try { return Module.FS.readFile(name, { encoding: 'utf8' }); } catch (e) { return null; } }, inside);
      if (text === null) console.log(`run-program: ${inside} was not written`);
      else fs.writeFileSync(here, text);
    }
    console.log(`run-program: ${program} ended with ${status}`);
    process.exitCode = status === 0 ? 0 : 1;
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => { console.error(error); process.exitCode = 1; });
