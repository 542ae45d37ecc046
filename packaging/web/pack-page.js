// Makes the page's folder ready for any static host: the asset tree packed in two downloads, what
// the first frame waits for (the catalogue's, the status panel's and the opening's pictures, the
// window's icon) and the rest (sounds, music, fonts, the title's pictures), which comes while the
// opening plays; page-files.js, which lists both and the program's files with their sizes; every
// address the page loads marked with the version of the whole folder's content, so that a host
// that keeps files long can never give an old machine code with a new script; the service worker
// (offline.js), which keeps that one version for offline play; the web app manifest.
// Usage: node packaging/web/pack-page.js <asset tree> <page folder>   (by recipes/web/build.sh, after
// the page's own files and the program are in the folder)
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const Program = 'brakmor-drosk-2';
const [assets, page] = process.argv.slice(2);
if (!assets || !page) {
  console.error('usage: node pack-page.js <asset tree> <page folder>');
  process.exit(2);
}

// What the first frame waits for: every picture outside the scenes' folder (the catalogue and the
// status panel), the opening's pictures and the window's icon.
function neededForFirstFrame(name) {
  if (!/\.(gif|jpg)$/i.test(name)) return false;
  if (!name.startsWith('Scene/')) return !name.startsWith('font/');
  return name.startsWith('Scene/001Open/') || name === 'Scene/wbarIcon.gif';
}

function filesUnder(root, folder = '') {
  return fs.readdirSync(path.join(root, folder), { withFileTypes: true })
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))
    .flatMap((entry) => {
      const name = folder ? folder + '/' + entry.name : entry.name;
      return entry.isDirectory() ? filesUnder(root, name) : [name];
    });
}

// One download: the files one after another, and where each one lies in it.
function pack(names, file) {
  const parts = [], files = [];
  let offset = 0;
  for (const name of names) {
    const bytes = fs.readFileSync(path.join(assets, name));
    parts.push(bytes);
    files.push(['/' + name, offset, bytes.length]);
    offset += bytes.length;
  }
  fs.writeFileSync(path.join(page, file), Buffer.concat(parts));
  return { file, size: offset, files };
}

const names = filesUnder(assets);
const packages = {
  first: pack(names.filter(neededForFirstFrame), `${Program}-first.data`),
  later: pack(names.filter((name) => !neededForFirstFrame(name)), `${Program}-later.data`)
};
fs.rmSync(path.join(page, `${Program}.data`), { force: true });

// The version: the content of everything the page loads, whatever the files' times.
// The page's own scripts and style are every page*.js and page*.css beside index.html.
const ownFiles = fs.readdirSync(page).filter((name) => /^page[\w-]*\.(js|css)$/.test(name) && name !== 'page-files.js').sort();
const Page_Files = ['index.html', ...ownFiles, 'offline.js',
  `${Program}.js`, `${Program}.wasm`, `${Program}.svg`, packages.first.file, packages.later.file];
const hash = crypto.createHash('sha256');
for (const name of Page_Files.filter((name) => name !== 'offline.js')) {
  hash.update(name + '\0');
  hash.update(fs.readFileSync(path.join(page, name)));
}
const version = hash.digest('hex').slice(0, 16);
const versioned = (name) => `${name}?v=${version}`;

const sizeOf = (name) => fs.statSync(path.join(page, name)).size;
const list = {
  version,
  program: { script: versioned(`${Program}.js`), scriptSize: sizeOf(`${Program}.js`),
    machineCode: versioned(`${Program}.wasm`), machineCodeSize: sizeOf(`${Program}.wasm`) },
  first: { address: versioned(packages.first.file), name: packages.first.file, size: packages.first.size, files: packages.first.files },
  later: { address: versioned(packages.later.file), name: packages.later.file, size: packages.later.size, files: packages.later.files }
};
fs.writeFileSync(path.join(page, 'page-files.js'),
  '// Made by pack-page.js: the page\'s downloads, their sizes and the files in them.\n' +
  `var Page_Files = ${JSON.stringify(list)};\n`);

// index.html loads its own files by their versioned addresses.
const indexFile = path.join(page, 'index.html');
const index = fs.readFileSync(indexFile, 'utf8').replace(/(src|href)="((?:page[\w-]*\.(?:js|css))|[\w-]+\.(?:svg|webmanifest))"/g,
  (whole, attribute, name) => `${attribute}="${name.endsWith('.webmanifest') ? name : versioned(name)}"`);
fs.writeFileSync(indexFile, index);

// The service worker keeps exactly this version's files: './', index.html and the manifest by their
// own addresses, everything else by its versioned one.
const cached = ['./', 'index.html', `${Program}.webmanifest`, `${Program}.svg`]
  .concat(Page_Files.filter((name) => !['index.html', 'offline.js'].includes(name)).concat(['page-files.js']).map(versioned));
const worker = fs.readFileSync(path.join(page, 'offline.js'), 'utf8')
  .replace("var Version = 'unpacked';", `var Version = '${version}';`)
  .replace('var Files = [];', `var Files = ${JSON.stringify(cached)};`);
fs.writeFileSync(path.join(page, 'offline.js'), worker);

console.log(`Browser page: version ${version}; first download ${(packages.first.size / 1e6).toFixed(2)} MB ` +
  `(${packages.first.files.length} files), later ${(packages.later.size / 1e6).toFixed(2)} MB (${packages.later.files.length} files)`);
