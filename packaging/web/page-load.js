// The page's downloads (listed by pack-page.js in page-files.js): each fetched with its bytes
// counted as they come, for the progress bar, and the asset files of a download put in the game's
// file tree.
'use strict';

var Page_Load = (function () {
  // Resolves to the file's bytes; calls onBytes(count) with the bytes come so far. A failed
  // download is rejected with { answer } (the server's answer, or none when no answer came).
  function download(address, onBytes) {
    return fetch(address, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw { answer: response.status + ' ' + response.statusText };
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (bytes) { onBytes(bytes.byteLength); return new Uint8Array(bytes); });
      }
      var reader = response.body.getReader(), parts = [], count = 0;
      function next() {
        return reader.read().then(function (part) {
          if (part.done) return;
          parts.push(part.value);
          count += part.value.length;
          onBytes(count);
          return next();
        });
      }
      return next().then(function () {
        var bytes = new Uint8Array(count), at = 0;
        parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
        return bytes;
      });
    }, function () { throw { answer: null }; });
  }

  // The asset files of one download, each at its path in the game's file tree.
  function putFiles(fileSystem, list, bytes) {
    list.files.forEach(function (file) {
      var path = file[0], folder = path.slice(0, path.lastIndexOf('/'));
      if (folder) fileSystem.mkdirTree(folder);
      fileSystem.writeFile(path, bytes.subarray(file[1], file[1] + file[2]), { canOwn: false });
    });
  }

  function megabytes(bytes) { return (bytes / 1e6).toFixed(1); }

  return { download: download, putFiles: putFiles, megabytes: megabytes };
})();
