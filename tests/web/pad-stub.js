// Gamepads for the browser's tests and benchmarks, in place of the browser's own: given to the page
// before it loads (an init script: Playwright's page.addInitScript, the DevTools protocol's
// Page.addScriptToEvaluateOnNewDocument), navigator.getGamepads lists the pads made here, and the
// browser's gamepadconnected and gamepaddisconnected events come when they are plugged and pulled.
// window.padStub drives them: each call changes what the next reading of the pads finds, and each
// reading hands out copies, as Chromium's are (a reading never changes after it was taken).
(function () {
  var Buttons = 17, Axes = 4;
  var pads = [null, null, null, null];

  function copy(pad) {
    return {
      id: pad.id, index: pad.index, connected: pad.connected, mapping: pad.mapping, timestamp: pad.timestamp,
      buttons: pad.buttons.map(function (b) { return { pressed: b.pressed, touched: b.pressed, value: b.value }; }),
      axes: pad.axes.slice()
    };
  }
  function announce(type, pad) {
    var event = new Event(type);
    event.gamepad = copy(pad);
    window.dispatchEvent(event);
  }
  function changed(pad) { pad.timestamp = performance.now(); }

  Object.defineProperty(navigator, 'getGamepads', {
    configurable: true,
    value: function () { return pads.map(function (pad) { return pad && copy(pad); }); }
  });

  window.padStub = {
    // A pad plugged in at the browser's place `index`; mapping 'standard' unless told otherwise.
    plug: function (index, id, mapping) {
      pads[index] = { id: id, index: index, connected: true, mapping: mapping === undefined ? 'standard' : mapping,
        timestamp: performance.now(), buttons: [], axes: [] };
      for (var i = 0; i < Buttons; ++i) pads[index].buttons.push({ pressed: false, value: 0 });
      for (i = 0; i < Axes; ++i) pads[index].axes.push(0);
      announce('gamepadconnected', pads[index]);
    },
    button: function (index, button, pressed) {
      pads[index].buttons[button] = { pressed: !!pressed, value: pressed ? 1 : 0 };
      changed(pads[index]);
    },
    axis: function (index, axis, value) {
      pads[index].axes[axis] = value;
      changed(pads[index]);
    },
    // Pulled out: gone from the list, and the browser says so.
    pull: function (index) {
      var pad = pads[index];
      pads[index] = null;
      if (pad) announce('gamepaddisconnected', pad);
    },
    // Gone from the list with no word from the browser.
    vanish: function (index) { pads[index] = null; },
    // The browser says the pad is gone while its list still shows it.
    announceGone: function (index) { announce('gamepaddisconnected', pads[index]); },
    clear: function () { pads = [null, null, null, null]; }
  };
})();
