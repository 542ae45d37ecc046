// Where the picture and the key panels stand: the picture takes the largest 4:3 area the window
// leaves beside the panels (one each side, or both on one side), or under them in a narrow window;
// where the panels would leave the picture much smaller than the window allows (a small window, a
// phone, a host's frame), they fold away behind a "Keys" button that shows them over the picture.
// A scale of a whole number of device pixels a pixel shows the picture exact; so does one a little
// under what the room allows, where the browser can hold the picture's size and place exactly.
'use strict';

var Page_Fit = (function () {
  var Width = 640, Height = 480;
  var Margin = 8, Gap = 16;
  // Panels that would shrink the picture below this share of what it has without them fold away.
  var Fold_Below = 0.75;
  // A whole scale this close under the room's is taken, for a picture exact to the pixel.
  var Exact_Within = 0.95;
  // The browser keeps every position and size in 64ths of a CSS pixel: one that falls between
  // them is rounded, and on a screen of 1.25 or 1.5 device pixels a CSS pixel that puts the picture
  // a fraction of a device pixel off, where a pixel sampled as it is blends or doubles a column.
  var Layout_Steps = 64;

  function heldExactly(cssPixels) {
    var steps = cssPixels * Layout_Steps;
    return Math.abs(steps - Math.round(steps)) < 1e-6;
  }

  // The place nearest `value` (CSS pixels) on a device pixel's edge that the browser holds exactly.
  function snap(value, pixelRatio) {
    var device = Math.round(value * pixelRatio);
    for (var step = 0; step <= Layout_Steps; ++step) {
      if (heldExactly((device - step) / pixelRatio)) return (device - step) / pixelRatio;
      if (heldExactly((device + step) / pixelRatio)) return (device + step) / pixelRatio;
    }
    return device / pixelRatio;
  }

  // The picture's size in CSS pixels in a room, and whether it is exact: a whole number of device
  // pixels a pixel. At least one device pixel a pixel when the room allows it.
  function pictureIn(roomWidth, roomHeight, pixelRatio) {
    var scale = Math.max(0.1, Math.min(roomWidth / Width, roomHeight / Height));
    var deviceScale = scale * pixelRatio;
    var whole = Math.floor(deviceScale + 1e-9);
    var exact = whole >= 1 && whole / deviceScale >= Exact_Within && heldExactly(Width * whole / pixelRatio) &&
      heldExactly(Height * whole / pixelRatio);
    if (exact) deviceScale = whole;
    return { width: Math.floor(Width * deviceScale) / pixelRatio, height: Math.floor(Height * deviceScale) / pixelRatio,
      exact: exact };
  }

  // The arrangements the panels can take in a window of width x height, with their sizes `one` and
  // `two` ({ width, height }): the room each leaves the picture, and where everything stands.
  function arrangements(width, height, one, two) {
    var list = [];
    var tall = height - 2 * Margin;
    if (Math.max(one.height, two.height) <= tall) {
      list.push({ name: 'beside', room: [width - one.width - two.width - 2 * Gap - 2 * Margin, tall],
        place: function (picture) {
          var total = one.width + two.width + 2 * Gap + picture.width;
          var left = (width - total) / 2;
          var top = (height - picture.height) / 2;
          return { screen: [left + one.width + Gap, top], one: [left, top], two: [left + one.width + 2 * Gap + picture.width, top] };
        } });
    }
    if (one.height + two.height + Gap <= tall) {
      var column = Math.max(one.width, two.width);
      list.push({ name: 'side', room: [width - column - Gap - 2 * Margin, tall],
        place: function (picture) {
          var left = (width - picture.width - Gap - column) / 2;
          var top = (height - picture.height) / 2;
          var panelsTop = (height - one.height - two.height - Gap) / 2;
          var right = left + picture.width + Gap;
          return { screen: [left, top], one: [right, panelsTop], two: [right, panelsTop + one.height + Gap] };
        } });
    }
    if (one.width + two.width + Gap <= width - 2 * Margin) {
      var row = Math.max(one.height, two.height);
      list.push({ name: 'under', room: [width - 2 * Margin, height - row - Gap - 2 * Margin],
        place: function (picture) {
          var top = (height - picture.height - Gap - row) / 2;
          var panelsLeft = (width - one.width - two.width - Gap) / 2;
          var under = top + picture.height + Gap;
          return { screen: [(width - picture.width) / 2, top], one: [panelsLeft, under], two: [panelsLeft + one.width + Gap, under] };
        } });
    }
    return list;
  }

  // The whole layout for a window: { name, picture, screen, one, two, folded } with positions in CSS
  // pixels. Pure: the page's test and benchmark read what the page does, not this.
  function layout(width, height, pixelRatio, one, two) {
    var alone = pictureIn(width, height, pixelRatio);
    var best = null;
    arrangements(width, height, one, two).forEach(function (arrangement) {
      var picture = pictureIn(arrangement.room[0], arrangement.room[1], pixelRatio);
      if (picture.width <= 0 || picture.height <= 0) return;
      if (!best || picture.width > best.picture.width + 0.5) best = { arrangement: arrangement, picture: picture };
    });
    if (best && best.picture.width >= Fold_Below * alone.width) {
      var place = best.arrangement.place(best.picture);
      return { name: best.arrangement.name, picture: best.picture, screen: place.screen, one: place.one, two: place.two,
        folded: false };
    }
    var screen = [(width - alone.width) / 2, (height - alone.height) / 2];
    // Shown over the picture, player 1's keys at the left and player 2's at the right.
    return { name: 'folded', picture: alone, screen: screen, folded: true,
      one: [Margin, Margin + 32], two: [Math.max(Margin, width - two.width - Margin), Margin + 32] };
  }

  return { layout: layout, pictureIn: pictureIn, snap: snap, Width: Width, Height: Height };
})();
