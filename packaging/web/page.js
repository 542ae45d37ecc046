// The page around the game: loads the program, shows its download, fits the picture and the keys
// to the window (page-fit.js), keeps the keyboard on the game, starts the sound on the first key,
// and says so on the page when something goes wrong or the game has ended.
'use strict';

(function () {
  // The page's downloads, their sizes and the files in them (page-files.js, made by pack-page.js).
  var Files = window.Page_Files;
  // A download's file name as the page says it: its address without the version it asks for.
  function fileName(address) { return address.split('?')[0]; }
  var Width = 640, Height = 480;
  var canvas = document.getElementById('canvas');
  var screen = document.getElementById('screen');
  var overlay = document.getElementById('overlay');
  var message = document.getElementById('message');
  var progress = document.getElementById('progress');
  var again = document.getElementById('again');
  var state = 'loading'; // loading, playing, ended, fault

  function show(text, options) {
    options = options || {};
    message.textContent = text;
    progress.hidden = !options.progress;
    again.hidden = !options.again;
    overlay.classList.toggle('fault', !!options.fault);
    overlay.hidden = false;
  }

  function hide() { overlay.hidden = true; }

  function notDownloaded(what, file, answer) {
    fault('The game\'s ' + what + ' (' + file + ') could not be downloaded' + (answer ? ': ' + answer : '') + '.');
  }

  function fault(text) {
    if (state === 'fault' || state === 'ended') return;
    state = 'fault';
    show(text + '\nReload the page to try again.', { fault: true, again: true });
    again.textContent = 'Reload';
  }

  // The picture and the key panels placed for the window (page-fit.js), again on every change of
  // the window's size or of the device's pixel ratio (a zoom, another screen). In full screen the
  // picture alone takes the whole screen the same way.
  var stage = document.getElementById('stage');
  var panels = [document.getElementById('player-1'), document.getElementById('player-2')];
  var showKeys = document.getElementById('show-keys');
  var keysShownOverPicture = false;
  function panelSize(panel) {
    panel.classList.remove('over');
    panel.hidden = false;
    return { width: Math.ceil(panel.offsetWidth), height: Math.ceil(panel.offsetHeight) };
  }
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    // Whole device pixels: a picture at an exact scale starts on a pixel's edge too.
    var snap = function (value) { return Page_Fit.snap(value, ratio); };
    var width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
    var full = document.fullscreenElement === screen;
    var one = panelSize(panels[0]), two = panelSize(panels[1]);
    var layout = full ? { picture: Page_Fit.pictureIn(window.screen.width, window.screen.height, ratio), screen: [0, 0],
      folded: true, name: 'full screen' } : Page_Fit.layout(width, height, ratio, one, two);
    canvas.style.width = layout.picture.width + 'px';
    canvas.style.height = layout.picture.height + 'px';
    canvas.classList.toggle('exact', layout.picture.exact);
    screen.style.left = snap(layout.screen[0]) + 'px';
    screen.style.top = snap(layout.screen[1]) + 'px';
    stage.dataset.layout = layout.name;
    showKeys.hidden = !layout.folded || full;
    showKeys.setAttribute('aria-expanded', String(layout.folded && keysShownOverPicture));
    [one, two].forEach(function (size, player) {
      var panel = panels[player], place = layout.one && (player === 0 ? layout.one : layout.two);
      panel.hidden = full || (layout.folded && !keysShownOverPicture);
      panel.classList.toggle('over', !!layout.folded);
      if (!place) return;
      // Over the picture a panel has a frame of its own: its size is measured again with it.
      if (layout.folded) size = { width: panel.offsetWidth, height: panel.offsetHeight };
      var left = layout.folded && player === 1 ? width - size.width - 8 : place[0];
      var top = Math.max(0, Math.min(place[1], height - size.height - 8));
      panel.style.left = snap(Math.max(0, left)) + 'px';
      panel.style.top = snap(top) + 'px';
    });
  }
  function fitOnPixelRatioChange() {
    window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)').addEventListener('change', function () {
      fit();
      fitOnPixelRatioChange();
    }, { once: true });
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  showKeys.addEventListener('click', function () {
    keysShownOverPicture = !keysShownOverPicture;
    fit();
    focusGame();
  });
  fit();
  fitOnPixelRatioChange();

  // One line over the picture: a touch screen without a keyboard is told what the game needs (the
  // line goes at the first key: there is a keyboard after all); a full screen the browser refused.
  var notice = document.getElementById('notice');
  var noticeTimer = null;
  function say(text, seconds) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = seconds ? setTimeout(function () { notice.hidden = true; }, seconds * 1000) : null;
  }
  var touchOnly = window.matchMedia && window.matchMedia('(hover: none) and (pointer: coarse)').matches;
  if (touchOnly) say('This game is played with a keyboard or gamepads.');
  window.addEventListener('keydown', function () {
    if (touchOnly) { touchOnly = false; notice.hidden = true; }
  }, true);

  function focusGame() {
    canvas.focus({ preventScroll: true });
  }

  // The keyboard: every key goes to the game while it plays. The first key also starts the sound,
  // which browsers allow only after the player has done something.
  // The game's keys never reach the page, nor a host's page around it: not before the game runs,
  // not after it has ended (a host's page would scroll on the arrows and Space).
  function onKey(event) {
    if (state !== 'playing') {
      if (window.Module && Module.browserKeyIsGames && Module.browserKeyIsGames(event)) event.preventDefault();
      return;
    }
    if (event.type === 'keydown' && Module.startAudio) Module.startAudio();
    Module.browserKeyEvent(event);
  }

  window.addEventListener('keydown', onKey, true);
  window.addEventListener('keyup', onKey, true);

  // A page without the keyboard says so, and lets go of the keys the game held.
  window.addEventListener('blur', function () {
    if (Module.browserReleaseAllKeys) Module.browserReleaseAllKeys();
    if (state === 'playing') show('Click to play', {});
  });
  window.addEventListener('focus', function () {
    if (state === 'playing') hide();
  });
  overlay.addEventListener('click', function () {
    if (state === 'playing') { hide(); focusGame(); }
  });
  canvas.addEventListener('click', focusGame);
  again.addEventListener('click', function (event) {
    event.stopPropagation();
    window.location.reload();
  });

  // The game is built with WebAssembly's SIMD and bulk memory, which every current browser has: a tiny
  // module that uses both tells whether this one does, before anything is downloaded.
  var Features_Module = 'AGFzbQEAAAABCAJgAAF7YAAAAwMCAAEFAwEAAQpHAjgA/QwAAAAAAAAAAAAAAAAAAAAA/QwAAAAAAAAAAAAAAAAAAAAA/' +
    'Q0AAQIDBAUGBwgJCgsMDQ4PCwwAQQBBAEEA/AoAAAs=';
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    state = 'fault';
    show('This browser cannot run WebAssembly, which the game needs.\n' +
      'A current Firefox, Chromium or Chrome plays it.', { fault: true });
    return;
  }
  if (!WebAssembly.validate(Uint8Array.from(atob(Features_Module), function (c) { return c.charCodeAt(0); }))) {
    state = 'fault';
    show('This browser\'s WebAssembly is too old for the game (it lacks SIMD or bulk memory).\n' +
      'A current Firefox, Chromium, Chrome or Safari plays it.', { fault: true });
    return;
  }

  window.Module = {
    canvas: canvas,
    fullScreenElement: screen,
    // The game's messages go where a desktop's terminal would show them.
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    // The first download's asset files go into the game's file tree before the program starts.
    preRun: [],
    onRuntimeInitialized: function () {
      if (state === 'fault') return; // a download that failed meanwhile stays said
      state = 'playing';
      if (document.hasFocus()) hide();
      else show('Click to play', {});
      focusGame();
    },
    // The first frame's time, for the page's benchmark and for anyone's performance tools.
    onFirstFrame: function () {
      performance.mark('first-frame');
    },
    onFullScreenRefused: function () {
      say('The browser refused full screen: the game goes on in the page.', 6);
    },
    onExit: function (status) {
      if (state === 'fault') return;
      state = 'ended';
      if (Module.browserReleaseAllKeys) Module.browserReleaseAllKeys();
      if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
      show(status === 0 ? 'The duel is over.' : 'The game ended (status ' + status + ').', { again: true });
      again.textContent = 'Play again';
    },
    onAbort: function (what) {
      fault('The game stopped: ' + what);
    },
    // The program's machine code, fetched here so that a failed download or a damaged file is
    // named as such rather than as the runtime's abort; it starts once the first frame's files are
    // in too.
    instantiateWasm: function (imports, receiveInstance) {
      Promise.all([machineCode, firstFiles]).then(function (downloads) {
        var fileTreeReady = new Promise(function (ready) {
          Module.preRun.push(function () {
            Page_Load.putFiles(Module.FS, Files.first, downloads[1]);
            ready();
          });
        });
        downloadLater(fileTreeReady);
        return WebAssembly.instantiate(downloads[0], imports).then(function (result) {
          receiveInstance(result.instance, result.module);
        }, function (error) {
          fault('The game\'s program (' + fileName(Files.program.machineCode) + ') could not be started: ' + error.message);
        });
      }, function () { /* said by the download that failed */ });
      return {};
    }
  };
  window.addEventListener('error', function (event) {
    fault('The game could not go on: ' + (event.message || 'a script failed'));
  });
  window.addEventListener('unhandledrejection', function (event) {
    fault('The game could not go on: ' + (event.reason && event.reason.message || event.reason));
  });

  // One progress bar over everything the first frame waits for: the program (its script and its
  // machine code) and the first download of files, with the megabytes done and to go.
  var firstFrameBytes = { script: 0, machineCode: 0, first: 0 };
  var firstFrameSize = Files.program.scriptSize + Files.program.machineCodeSize + Files.first.size;
  function counted(part) {
    return function (bytes) {
      firstFrameBytes[part] = bytes;
      if (state !== 'loading') return;
      var done = firstFrameBytes.script + firstFrameBytes.machineCode + firstFrameBytes.first;
      progress.value = done / firstFrameSize;
      message.textContent = 'Loading\u2026 ' + Page_Load.megabytes(done) + ' of ' + Page_Load.megabytes(firstFrameSize) + ' MB';
    };
  }
  function downloadOrSay(what, address, onBytes) {
    return Page_Load.download(address, onBytes).catch(function (failure) {
      notDownloaded(what, fileName(address), failure.answer);
      throw failure;
    });
  }

  // The rest of the files (sounds, music, fonts, the later scenes' pictures) come while the opening
  // plays. Until they are in, a file among them that the game opens is waited for
  // (recipes/web/backend/BrowserFiles.c), never taken as missing; the page says what it waits for.
  Module.browserFilesOnTheirWay = {};
  Files.later.files.forEach(function (file) { Module.browserFilesOnTheirWay[file[0]] = true; });
  var laterBytes = 0;
  Module.onWaitingForFile = function () {
    say('Loading\u2026 ' + Page_Load.megabytes(laterBytes) + ' of ' + Page_Load.megabytes(Files.later.size) + ' MB');
  };
  // The files go into the game's file tree once the program has one (`fileTreeReady`): from the
  // kept copy they can come before the program has started. A failed download is said, and its
  // files are missing from then on; a failure to put them in is the page's fault, said as one.
  function downloadLater(fileTreeReady) {
    var later = downloadOrSay('data', Files.later.address, function (bytes) { laterBytes = bytes; });
    Promise.all([later, fileTreeReady]).then(function (done) {
      Page_Load.putFiles(Module.FS, Files.later, done[0]);
    }, function () { /* said; the files are missing now */ }).then(function () {
      Module.browserFilesOnTheirWay = {};
      if (/^Loading/.test(notice.textContent)) notice.hidden = true;
      keepForOffline();
    });
  }

  // Once everything has come, the service worker (offline.js) keeps this version of the page for
  // play without the network. Browsers allow one over HTTPS and on 127.0.0.1 only; elsewhere the
  // page plays all the same, from the network.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('offline.js').catch(function (error) {
      console.log('No offline play: ' + error.message);
    });
  }

  show('Loading\u2026', { progress: true });
  var machineCode = downloadOrSay('program', Files.program.machineCode, counted('machineCode'));
  var firstFiles = downloadOrSay('data', Files.first.address, counted('first'));
  var script = document.createElement('script');
  script.src = Files.program.script;
  script.onload = function () { counted('script')(Files.program.scriptSize); };
  script.onerror = function () { fault('The game\'s program (' + fileName(Files.program.script) + ') could not be downloaded.'); };
  document.body.appendChild(script);
})();
