// The page's service worker: once the game has been played, it plays again with no network, and an
// update comes whole. It keeps one version of the page in one cache, named by the version of the
// files' content (pack-page.js writes the version and the files in here). The page itself is asked
// of the network first, so that a new version is seen at once; its files go by addresses that
// carry their version, so a page of one version never gets another version's files. The cache of
// an older version goes when this one takes over, once no page of the older one is open.
'use strict';

var Version = 'unpacked';
var Files = [];
var Cache_Prefix = 'brakmor-drosk-2 ' + self.registration.scope + ' ';
var Cache_Name = Cache_Prefix + Version;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(Cache_Name).then(function (cache) {
    // A file whose address carries its version may come from the browser's own store (the page has
    // just downloaded it); the others from the network itself, never from an older answer.
    return cache.addAll(Files.map(function (file) {
      return new Request(file, { cache: /\?v=/.test(file) ? 'default' : 'reload' });
    }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(Cache_Prefix) === 0 && name !== Cache_Name;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function isThePage(request) {
  if (request.mode === 'navigate') return true;
  var address = new URL(request.url);
  var scope = new URL(self.registration.scope);
  return address.origin === scope.origin && (address.pathname === scope.pathname || address.pathname === scope.pathname + 'index.html');
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  if (isThePage(request)) {
    event.respondWith(fetch(request).catch(function () {
      return caches.open(Cache_Name).then(function (cache) { return cache.match('index.html'); }).then(function (page) {
        return page || Response.error();
      });
    }));
    return;
  }
  event.respondWith(caches.match(request).then(function (kept) { return kept || fetch(request); }));
});
