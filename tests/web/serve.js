// A static server for the page on 127.0.0.1, as any static host serves it: the files of one folder
// with their types, nothing else. Used by the page's tests and its benchmark.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.zip': 'application/zip',
  '.txt': 'text/plain; charset=utf-8', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json'
};

// Serves `folder` on a free port of 127.0.0.1 (or on `port`); resolves to { server, url }. A test
// of the page's failures names files in `changes`: null answers that file with 404, a function
// serves what it makes of the file's bytes, { delay: ms } answers that much later. With `under` (as '/games/duel/') the folder is served
// at that sub-path alone, as a host serves a game among others.
function servePage(folder, changes = {}, { under = '/', port = 0 } = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const whole = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (!whole.startsWith(under)) { response.writeHead(404).end(); return; }
    const name = '/' + whole.slice(under.length);
    const file = path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    // Only the folder's own files: no way out of it through dots or links.
    if (!file.startsWith(root + path.sep)) { response.writeHead(403).end(); return; }
    const change = changes[path.basename(file)];
    fs.readFile(file, (error, body) => {
      if (error || change === null) { response.writeHead(404).end(); return; }
      if (typeof change === 'function') body = change(body);
      const answer = () => {
        response.writeHead(200, { 'Content-Type': Types[path.extname(file)] || 'application/octet-stream' });
        response.end(body);
      };
      if (change && change.delay) setTimeout(answer, change.delay);
      else answer();
    });
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}${under}` }));
  });
}

// Debian's Chromium, headless, with a profile of its own that nothing else shares. A test that
// answers requests itself (Playwright's routes) blocks the page's service worker, which would
// answer them first: { serviceWorkers: 'block' }.
async function launchChromium(chromium, { serviceWorkers = 'allow' } = {}) {
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'brakmor-chromium-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    serviceWorkers,
    headless: true,
    viewport: { width: 1280, height: 1000 },
    args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--autoplay-policy=user-gesture-required']
  });
  // Chromium may still be writing its profile as it closes: the folder goes when the process ends.
  process.on('exit', () => { try { fs.rmSync(profile, { recursive: true, force: true }); } catch (error) { /* left in tmp */ } });
  return browser;
}

module.exports = { servePage, launchChromium };
