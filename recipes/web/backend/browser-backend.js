// The page's half of the browser drivers (BrowserVideo.c, BrowserAudio.c): the frame shown on the
// canvas, the keyboard turned into SDL 1.2 key symbols, and the sound fed to Web Audio. The page
// sets Module.canvas before the program starts.

// SDL 1.2's key symbols of the keys a keyboard's physical position names (KeyboardEvent.code).
var Browser_Key_Symbols = (function () {
  var table = {
    Backspace: 8, Tab: 9, Enter: 13, Pause: 19, Escape: 27, Space: 32, Quote: 39, Comma: 44,
    Minus: 45, Period: 46, Slash: 47, Semicolon: 59, Equal: 61, BracketLeft: 91, Backslash: 92,
    BracketRight: 93, Backquote: 96, Delete: 127,
    NumpadDecimal: 266, NumpadDivide: 267, NumpadMultiply: 268, NumpadSubtract: 269, NumpadAdd: 270,
    NumpadEnter: 271, NumpadEqual: 272,
    ArrowUp: 273, ArrowDown: 274, ArrowRight: 275, ArrowLeft: 276, Insert: 277, Home: 278, End: 279,
    PageUp: 280, PageDown: 281,
    NumLock: 300, CapsLock: 301, ScrollLock: 302, ShiftRight: 303, ShiftLeft: 304, ControlRight: 305,
    ControlLeft: 306, AltRight: 307, AltLeft: 308, MetaRight: 309, MetaLeft: 310, ContextMenu: 319,
    PrintScreen: 316, IntlBackslash: 60
  };
  var i;
  for (i = 0; i < 26; ++i) table['Key' + String.fromCharCode(65 + i)] = 97 + i;
  for (i = 0; i < 10; ++i) table['Digit' + i] = 48 + i;
  for (i = 0; i < 10; ++i) table['Numpad' + i] = 256 + i;
  for (i = 1; i <= 15; ++i) table['F' + i] = 281 + i;
  return table;
})();

// Keys the browser keeps even while the game has the keyboard: reload, its own full screen and its
// developer tools. Every other key the game knows is the game's alone (no scrolling, no help page).
var Browser_Keys_Left_To_The_Browser = { F5: true, F11: true, F12: true };

// The key symbol of a key event: every key by its place on the keyboard (KeyboardEvent.code), the
// symbol a US keyboard gives there, whatever the player's layout prints on it. Both players share
// one keyboard, and what matters is that each hand's keys stay together: on AZERTY or Dvorak the
// same physical keys ride the same knight. (SDL's desktop drivers give the layout's letters.)
function browserKeySymbol(event) {
  return Browser_Key_Symbols[event.code] || 0;
}

// Whether a key event is one the browser keeps for itself (reload, its own full screen, developer
// tools, the shortcuts with Ctrl or Cmd); every other key the game knows is held back from the
// page, so that no key of the game scrolls the page or a page around it.
Module.browserKeyIsGames = function (event) {
  if (!browserKeySymbol(event)) return false;
  return !(Browser_Keys_Left_To_The_Browser[event.code] ||
    ((event.ctrlKey || event.metaKey) && !/^(Control|Meta|Shift|Alt)/.test(event.code)));
};

Module.browserKeyQueue = [];
Module.browserKeysDown = {};

// One key event for the game: a press (down true) or a release of symbol `sym`.
Module.browserQueueKey = function (down, sym) {
  Module.browserKeyQueue.push((down ? 0x10000 : 0) | sym);
};

Module.browserNextKey = function () {
  return Module.browserKeyQueue.length ? Module.browserKeyQueue.shift() : -1;
};

// Lets go of every key the game holds: when the page loses the keyboard, the releases would never
// come, and a knight would ride on for ever.
Module.browserReleaseAllKeys = function () {
  for (var code in Module.browserKeysDown) Module.browserQueueKey(false, Module.browserKeysDown[code]);
  Module.browserKeysDown = {};
};

Module.browserKeyEvent = function (event) {
  var sym = browserKeySymbol(event);
  if (!sym) return;
  if (Module.browserKeyIsGames(event)) event.preventDefault();
  if (event.type === 'keydown') {
    // The desktop library sends no repeats unless a program asks for them, and this game never does.
    if (event.repeat || Module.browserKeysDown[event.code] !== undefined) return;
    Module.browserKeysDown[event.code] = sym;
    Module.browserQueueKey(true, sym);
  } else {
    var held = Module.browserKeysDown[event.code];
    if (held === undefined) return;
    delete Module.browserKeysDown[event.code];
    Module.browserQueueKey(false, held);
  }
};

// The frame: the driver has put the screen in the canvas's byte order, and says which band of rows
// changed since the last frame (top -1: none). That band goes to the canvas in one call, from an
// image over the program's own memory (made again only when that memory moves or the mode changes;
// a new image shows the whole frame, since the canvas was cleared or has not shown this memory yet).
Module.browserFrameImage = null;
Module.browserFramesShown = 0;
Module.browserShowFrame = function (pointer, width, height, top, bottom) {
  var canvas = Module.canvas;
  if (!canvas) return;
  var image = Module.browserFrameImage;
  if (!image || image.pointer !== pointer || image.data.buffer !== HEAPU8.buffer || image.width !== width ||
      image.height !== height) {
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4), width, height);
    image.pointer = pointer;
    Module.browserFrameImage = image;
    Module.browserContext = canvas.getContext('2d', { alpha: false });
    top = 0;
    bottom = height;
  }
  if (top >= 0 && bottom > top) Module.browserContext.putImageData(image, 0, 0, 0, top, width, bottom - top);
  // The frame count is what the page's tests and benchmarks follow the game by, and each frame's
  // time is what the pacing benchmark reads when it sets Module.frameTimes to an array. Both stay in
  // the page players get: the benchmarks measure that very page, and the cost is a counter and one
  // test of a property a frame.
  if (Module.frameTimes) Module.frameTimes.push(performance.now());
  if (Module.browserFramesShown++ === 0 && Module.onFirstFrame) Module.onFirstFrame();
};

// The window's caption stays the game's own (the page's title is the game's name alone): the page
// that wants it sets Module.onCaption.
Module.browserSetCaption = function (title) {
  if (Module.onCaption) Module.onCaption(title);
};

// The game's full-screen mode is the browser's. The browser may refuse it (no key press lately, a
// frame of a host's page without allow="fullscreen"): the game's mode call has succeeded all the
// same, as the game did nothing wrong and plays on in the page, and the page says so
// (Module.onFullScreenRefused).
Module.browserSetFullScreen = function (on) {
  var target = Module.fullScreenElement || Module.canvas;
  var refused = function (error) {
    console.log('Full screen refused: ' + (error && error.message));
    if (Module.onFullScreenRefused) Module.onFullScreenRefused();
  };
  if (on && !document.fullscreenElement) {
    if (!target || !target.requestFullscreen || document.fullscreenEnabled === false) refused(null);
    else target.requestFullscreen().catch(refused);
  } else if (!on && document.fullscreenElement && document.exitFullscreen) {
    document.exitFullscreen().catch(function () {});
  }
};

// Whether a file the game opens is still on its way to the page (BrowserFiles.c waits for it then):
// the page lists the files of a download still coming in Module.browserFilesOnTheirWay, by their
// full paths, and is told of each wait (Module.onWaitingForFile).
function browserFullPath(path) {
  var parts = (path.charAt(0) === '/' ? path : FS.cwd() + '/' + path).split('/'), full = [];
  parts.forEach(function (part) {
    if (part === '..') full.pop();
    else if (part && part !== '.') full.push(part);
  });
  return '/' + full.join('/');
}

Module.browserFileOnItsWay = function (path) {
  var coming = Module.browserFilesOnTheirWay;
  if (!coming || !coming[browserFullPath(path)]) return 0;
  if (Module.onWaitingForFile) Module.onWaitingForFile(path);
  return 1;
};

// Sound: the device is opened at start-up, but browsers start sound only after the player has done
// something; Module.startAudio() (the page calls it on the first key) makes the context and starts
// pulling from the game's mixer. Nothing in the game waits for it.
Module.browserAudioRate = 0;
Module.audioContext = null;
Module.browserOpenAudio = function (rate) {
  if (typeof AudioContext === 'undefined') return 0;
  Module.browserAudioRate = rate;
  Module.browserSilentTime = performance.now();
  if (Module.browserSilentTimer === null) Module.browserSilentTimer = setInterval(browserPlayIntoNothing, 20);
  return 1;
};

// Until the page's audio context runs (before the first key, or while the browser holds the sound
// back), the mixer still takes its samples at the pace of real time and they go nowhere, as a sound
// card with nothing plugged in would take them: fades end on time, and the mixer's own wait for a
// tune's fade-out to end before the next tune starts (it sleeps until the mixing has faded it) ends
// as on the desktop instead of sleeping for ever. Called between the game's sleeps, like the node.
Module.browserSilentTimer = null;
Module.browserSilentTime = 0;
function browserPlayIntoNothing() {
  var now = performance.now();
  var rate = Module.browserAudioRate;
  if (!rate || (Module.audioContext && Module.audioContext.state === 'running')) {
    Module.browserSilentTime = now;
    return;
  }
  var frames = Math.round((now - Module.browserSilentTime) * rate / 1000);
  if (frames <= 0) return;
  // A page held back for long (a hidden tab's timers) catches up by a second at most.
  if (frames > rate) {
    frames = rate;
    Module.browserSilentTime = now;
  } else {
    Module.browserSilentTime += frames * 1000 / rate;
  }
  Module._Browser_AudioFill(frames);
}

Module.browserCloseAudio = function () {
  Module.browserAudioRate = 0;
  if (Module.browserSilentTimer !== null) clearInterval(Module.browserSilentTimer);
  Module.browserSilentTimer = null;
  if (Module.audioNode) Module.audioNode.disconnect();
  Module.audioNode = null;
};

Module.startAudio = function () {
  if (!Module.browserAudioRate) return;
  if (Module.audioContext) {
    if (Module.audioContext.state !== 'running') Module.audioContext.resume();
    return;
  }
  var context;
  try {
    context = new AudioContext({ sampleRate: Module.browserAudioRate });
  } catch (error) {
    console.log('No sound: ' + error.message);
    return;
  }
  // 2048 frames at 22050 Hz: 93 ms a pull, far above the 25 ms frames, so the sound never starves
  // while the game sleeps between them.
  var node = context.createScriptProcessor(2048, 0, 2);
  node.onaudioprocess = function (event) {
    var output = event.outputBuffer;
    var frames = output.length;
    if (!Module.browserAudioRate || !Module._Browser_AudioFill(frames)) {
      output.getChannelData(0).fill(0);
      output.getChannelData(1).fill(0);
      return;
    }
    output.getChannelData(0).set(HEAPF32.subarray(Module._Browser_AudioLeft() >> 2, (Module._Browser_AudioLeft() >> 2) + frames));
    output.getChannelData(1).set(HEAPF32.subarray(Module._Browser_AudioRight() >> 2, (Module._Browser_AudioRight() >> 2) + frames));
  };
  node.connect(context.destination);
  Module.audioContext = context;
  Module.audioNode = node;
  if (context.state !== 'running') context.resume();
};

// Gamepads (BrowserJoystick.c): the pads the browser shows the page, each in one of the joystick
// slots SDL was told of at its start. A pad takes the first free slot when it appears (browsers show
// a pad once one of its buttons is pressed on the page) and keeps it while the browser lists it; a
// pad that goes (unplugged, its battery flat, the browser's gamepaddisconnected) frees its slot, and
// the slot reads as released and centred in the update after, so that the game lets go of everything
// the pad held. A freed slot takes no other pad in that same reading: the releases come first. Only
// pads the browser gives its standard layout are used: the game's buttons are that layout's places.
Module.browserPadSlots = [null, null, null, null]; // per slot: { index, id, pad } or null
Module.browserPadsGone = {}; // the browser's indices of the pads it said were disconnected

// The browser's pads, or none where it gives the page none (no Gamepad API, or a page in a frame
// that was not allowed them: there getGamepads throws).
function browserGamepads() {
  try {
    return navigator.getGamepads ? Array.prototype.slice.call(navigator.getGamepads() || []) : [];
  } catch (error) {
    return [];
  }
}

// Whether a pad of the browser's list is one a slot takes.
function browserPadUsable(pad) {
  return !!pad && pad.connected !== false && pad.mapping === 'standard' && !Module.browserPadsGone[pad.index];
}

if (typeof window !== 'undefined') {
  window.addEventListener('gamepadconnected', function (event) {
    if (event.gamepad) delete Module.browserPadsGone[event.gamepad.index];
  });
  window.addEventListener('gamepaddisconnected', function (event) {
    if (event.gamepad) Module.browserPadsGone[event.gamepad.index] = true;
  });
}

// One reading of the browser's pads: gone pads leave their slots, new ones take free slots.
Module.browserPollPads = function () {
  var slots = Module.browserPadSlots, listed = {}, freed = {}, changed = false, slot, i;
  browserGamepads().forEach(function (pad) {
    if (browserPadUsable(pad)) listed[pad.index] = pad;
  });
  for (slot = 0; slot < slots.length; ++slot) {
    var held = slots[slot];
    if (!held) continue;
    var pad = listed[held.index];
    // The same place in the browser's list with another name is another pad.
    if (pad && pad.id === held.id) {
      held.pad = pad;
      delete listed[held.index];
    } else {
      slots[slot] = null;
      freed[slot] = changed = true;
    }
  }
  Object.keys(listed).sort(function (a, b) { return a - b; }).forEach(function (index) {
    for (i = 0; i < slots.length; ++i) {
      if (!slots[i] && !freed[i]) {
        slots[i] = { index: listed[index].index, id: listed[index].id, pad: listed[index] };
        changed = true;
        return;
      }
    }
  });
  // The page that shows which pad is whose hears of it after the frame (Module.onPadSlotsChanged).
  if (changed && Module.onPadSlotsChanged) setTimeout(Module.onPadSlotsChanged, 0);
};

// What the browser calls the pad in a slot, or '' for an empty slot.
Module.browserPadName = function (slot) {
  var held = Module.browserPadSlots[slot];
  return held ? String(held.id) : '';
};

// The pad in a slot as the last reading found it, into the driver's arrays: a byte a button (1
// pressed), and each axis from the browser's -1..1 to SDL's -32768..32767. An empty slot leaves
// them as the driver cleared them (released, centred).
Module.browserReadPad = function (slot, buttons, buttonCount, axes, axisCount) {
  var held = Module.browserPadSlots[slot];
  if (!held) return;
  var pad = held.pad, i;
  for (i = 0; i < buttonCount && i < pad.buttons.length; ++i) HEAPU8[buttons + i] = pad.buttons[i].pressed ? 1 : 0;
  for (i = 0; i < axisCount && i < pad.axes.length; ++i) {
    var value = Number(pad.axes[i]) || 0;
    value = Math.round(value < 0 ? value * 32768 : value * 32767);
    HEAP16[(axes >> 1) + i] = Math.max(-32768, Math.min(32767, value));
  }
};
