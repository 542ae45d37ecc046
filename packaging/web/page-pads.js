// The page's word on gamepads: which pad is whose, a line in each player's key panel ("Player 1:
// pad 1 (<the browser's name of it>)", or "Player 1: keyboard" and how a pad is claimed), shown
// once the browser has shown the page a pad; and a line where the browser gives the page no pads
// at all (a host's frame without allow="gamepad", a page not served over https). The game says when a player claims a pad and
// when it lets it go, through Module.padClaimed(player, slot) and Module.padReleased(player):
// player 1 or 2, slot the pad's joystick slot counted from 0 (the page counts pads from 1). A pad
// that goes stays its player's (a pad plugged into its slot plays on at once): its line says so.
'use strict';

(function () {
  if (!window.Module) return; // the page has said why the game cannot run
  var Players = 2;
  var claimed = {}; // player: slot
  var padSeen = false;

  function lineText(player) {
    var slot = claimed[player];
    if (slot === undefined) {
      // Pads are claimed by their first button press, player 1 first.
      return 'Player ' + player + ': keyboard, or the ' + (player === 1 ? 'first' : 'next') + ' pad pressed';
    }
    var name = Module.browserPadName ? Module.browserPadName(slot) : '';
    return 'Player ' + player + ': pad ' + (slot + 1) + ' (' + (name || 'unplugged') + ')';
  }

  // The page places its key panels on its resize event: a line that changes a panel's size asks
  // for that again.
  function placePanelsAgain() { window.dispatchEvent(new Event('resize')); }

  function showLines() {
    if (!padSeen) return;
    var changed = false;
    for (var player = 1; player <= Players; ++player) {
      var line = document.getElementById('player-' + player + '-pad'), text = lineText(player);
      if (!line || (!line.hidden && line.textContent === text)) continue;
      line.textContent = text;
      line.hidden = false;
      changed = true;
    }
    if (changed) placePanelsAgain();
  }

  Module.padClaimed = function (player, slot) {
    claimed[player] = slot;
    padSeen = true;
    showLines();
  };
  Module.padReleased = function (player) {
    delete claimed[player];
    showLines();
  };
  // The browser's pads took or left the game's slots.
  Module.onPadSlotsChanged = function () {
    padSeen = true;
    showLines();
  };

  var note = document.getElementById('pads-unavailable');
  function say(text) {
    if (!note) return;
    note.textContent = text;
    note.hidden = false;
    placePanelsAgain();
  }

  // Why the browser gives this page no pads, or '' when it does.
  function padsUnavailable() {
    if (!window.isSecureContext) return 'Gamepads work only on a page served over https.';
    if (!navigator.getGamepads) return 'This browser gives the page no gamepads.';
    try {
      navigator.getGamepads();
    } catch (error) {
      if (window.self !== window.top) {
        return 'Gamepads are not allowed in this frame: the page around the game must give its frame ' +
          'allow="gamepad".';
      }
      return 'This browser does not let the page use gamepads.';
    }
    return '';
  }
  var unavailable = padsUnavailable();
  if (unavailable) say(unavailable);

  window.addEventListener('gamepadconnected', function (event) {
    var pad = event.gamepad;
    if (pad && pad.mapping !== 'standard') {
      say('The pad "' + pad.id + '" is not used: this browser gives it no standard layout.');
    }
  });
})();
