// The page around the game: loads the program, shows its download, keeps the picture centred and
// scaled by whole multiples, keeps the keyboard on the game, starts the sound on the first key, and
// says so on the page when something goes wrong or the game has ended.
'use strict';

(function () {
  var Program = 'brakmor-drosk-2.js', Machine_Code = 'brakmor-drosk-2.wasm', Data = 'brakmor-drosk-2.data';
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

  // The largest whole multiple of 640x480 that fits the room (or the whole screen when the game is
  // full screen): the pixels stay square and sharp. The keys stand beside the game where the window
  // is wide enough for them and the game at its smallest, else below it.
  var stage = document.getElementById('stage');
  var keyPanels = document.querySelectorAll('.keys');
  function fit() {
    var style = getComputedStyle(stage);
    var gap = parseFloat(style.columnGap) || 0;
    var roomWidth = document.documentElement.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    var roomHeight = window.innerHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    var keysBeside = keyPanels[0].offsetWidth + keyPanels[1].offsetWidth + 2 * gap;
    var beside = roomWidth >= Width + keysBeside;
    stage.classList.toggle('beside', beside);
    if (beside) roomWidth -= keysBeside;
    if (document.fullscreenElement === screen) {
      roomWidth = window.screen.width;
      roomHeight = window.screen.height;
    }
    var scale = Math.max(1, Math.floor(Math.min(roomWidth / Width, roomHeight / Height)));
    // The canvas, not its frame, takes the size: a full-screen element is stretched to the screen.
    canvas.style.width = Width * scale + 'px';
    canvas.style.height = Height * scale + 'px';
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
    if (event.type === 'keydown' && Module.startAudio) {
      Module.startAudio();
      countSoundHeard();
    }
    Module.browserKeyEvent(event);
  }

  // For the page's tests: a page that sets window.soundSamplesHeard to a number before the first key
  // gets the count of the samples other than silence that the game's mixer has sent to the speakers.
  // The sound itself passes unchanged.
  function countSoundHeard() {
    var node = Module.audioNode;
    if (typeof window.soundSamplesHeard !== 'number' || !node || node.counted) return;
    var play = node.onaudioprocess;
    node.onaudioprocess = function (event) {
      play(event);
      for (var channel = 0; channel < event.outputBuffer.numberOfChannels; ++channel) {
        var samples = event.outputBuffer.getChannelData(channel);
        for (var i = 0; i < samples.length; ++i) if (samples[i] !== 0) ++window.soundSamplesHeard;
      }
    };
    node.counted = true;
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
    },
    // The program's machine code, fetched here so that a failed download or a damaged file is
    // named as such rather than as the runtime's abort.
    instantiateWasm: function (imports, receiveInstance) {
      fetch(Machine_Code, { credentials: 'same-origin' }).then(function (response) {
        if (!response.ok) return notDownloaded('program', Machine_Code, response.status + ' ' + response.statusText);
        return response.arrayBuffer().then(function (bytes) {
          return WebAssembly.instantiate(bytes, imports);
        }).then(function (result) {
          receiveInstance(result.instance, result.module);
        }, function (error) {
          fault('The game\'s program (' + Machine_Code + ') could not be started: ' + error.message);
        });
      }, function () { notDownloaded('program', Machine_Code); });
      return {};
    }
  };
  // Failures outside the program's own calls: the data file's download (the runtime's loader
  // reports it by the file's address), a script error.
  window.addEventListener('error', function (event) {
    var text = event.message || 'a file failed to load';
    if (text.indexOf(Data) < 0) return fault('The game could not go on: ' + text);
    var answer = /Error: (.*?) : /.exec(text); // the server's answer, as in "Not Found : <address>"
    notDownloaded('data', Data, answer && answer[1]);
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
