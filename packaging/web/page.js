// The page around the game: loads the program, shows its download, keeps the picture centred and
// scaled by whole multiples, keeps the keyboard on the game, starts the sound on the first key, and
// says so on the page when something goes wrong or the game has ended.
'use strict';

(function () {
  var Program = 'brakmor-drosk-2.js';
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

  function fault(text) {
    if (state === 'fault' || state === 'ended') return;
    state = 'fault';
    show(text + '\nReload the page to try again.', { fault: true, again: true });
    again.textContent = 'Reload';
  }

  // The largest whole multiple of 640x480 that fits beside the keys (or the whole screen when the
  // game is full screen): the pixels stay square and sharp.
  function fit() {
    var full = document.fullscreenElement === screen;
    var roomWidth = full ? window.screen.width : window.innerWidth - (window.innerWidth >= 1100 ? 400 : 16);
    var roomHeight = full ? window.screen.height : window.innerHeight - 16;
    var scale = Math.max(1, Math.floor(Math.min(roomWidth / Width, roomHeight / Height)));
    screen.style.width = Width * scale + 'px';
    screen.style.height = Height * scale + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  function focusGame() {
    canvas.focus({ preventScroll: true });
  }

  // The keyboard: every key goes to the game while it plays. The first key also starts the sound,
  // which browsers allow only after the player has done something.
  function onKey(event) {
    if (state !== 'playing') return;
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

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    state = 'fault';
    show('This browser cannot run WebAssembly, which the game needs.\n' +
      'A current Firefox, Chromium or Chrome plays it.', { fault: true });
    return;
  }

  window.Module = {
    canvas: canvas,
    fullScreenElement: screen,
    // The game's messages go where a desktop's terminal would show them.
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    setStatus: function (text) {
      if (state !== 'loading' || !text) return;
      var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (parts) {
        progress.value = Number(parts[1]) / Math.max(1, Number(parts[2]));
        show('Loading\u2026', { progress: true });
      }
    },
    onRuntimeInitialized: function () {
      state = 'playing';
      if (document.hasFocus()) hide();
      else show('Click to play', {});
      focusGame();
    },
    onFirstFrame: function () {
      window.firstFrameTime = performance.now();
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
    }
  };
  // Failures outside the program's own calls: a file that did not download, a script error.
  window.addEventListener('error', function (event) {
    fault('The game could not go on: ' + (event.message || 'a file failed to load'));
  });
  window.addEventListener('unhandledrejection', function (event) {
    fault('The game could not go on: ' + (event.reason && event.reason.message || event.reason));
  });

  show('Loading\u2026', { progress: true });
  var script = document.createElement('script');
  script.src = Program;
  script.onerror = function () { fault('The game\'s program (' + Program + ') could not be downloaded.'); };
  document.body.appendChild(script);
})();
