// The key panels' labels. The game takes every key by its place on the keyboard, the place a US
// keyboard's label names; where the browser tells the player's own layout (the keyboard's layout
// map: Chromium's, in a secure context), each key shows the label it has there, and the panels'
// note goes. Elsewhere the panels say the keys are by their place on a US keyboard.
'use strict';

(function () {
  var keyboard = navigator.keyboard;
  if (!keyboard || typeof keyboard.getLayoutMap !== 'function') return;
  keyboard.getLayoutMap().then(function (layout) {
    var keys = document.querySelectorAll('kbd[data-code]');
    var labelled = 0;
    keys.forEach(function (key) {
      var label = layout.get(key.dataset.code);
      if (!label) return;
      key.textContent = label.toUpperCase();
      ++labelled;
    });
    if (labelled === keys.length) {
      document.querySelectorAll('.keys .layout').forEach(function (note) { note.hidden = true; });
    }
    window.dispatchEvent(new Event('resize')); // the labels may change the panels' widths
  }, function () { /* the page keeps the US keyboard's labels and says so */ });
})();
