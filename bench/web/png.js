// Reads the rows of a PNG picture as Chromium's screencast sends them (8 bits a channel, RGB or RGBA,
// not interlaced): enough to compare a few rows of two frames, without a library for it.
'use strict';
const zlib = require('zlib');

const Channels = { 2: 3, 6: 4 }; // colour type: truecolour, truecolour with alpha

function paeth(left, up, upLeft) {
  const p = left + up - upLeft;
  const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
  return pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
}

// Returns { width, height, channels, rows } where rows[y] is row y's bytes without its filter byte;
// with `rowsWanted`, only the rows above that one are undone (a row's filter reads the row above).
function decodePng(buffer, rowsWanted = Infinity) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = Channels[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('png: not 8-bit RGB or RGBA without interlace');
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  // Undone in place, row by row, one loop a filter: this runs for every frame the benchmark looks at.
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, c = channels;
  const rows = [];
  let up = new Uint8Array(stride);
  for (let y = 0; y < Math.min(height, rowsWanted); ++y) {
    const start = y * (stride + 1) + 1;
    const filter = raw[start - 1];
    const row = raw.subarray(start, start + stride);
    if (filter === 1) {
      for (let i = c; i < stride; ++i) row[i] = row[i] + row[i - c];
    } else if (filter === 2) {
      for (let i = 0; i < stride; ++i) row[i] = row[i] + up[i];
    } else if (filter === 3) {
      for (let i = 0; i < c; ++i) row[i] = row[i] + (up[i] >> 1);
      for (let i = c; i < stride; ++i) row[i] = row[i] + ((row[i - c] + up[i]) >> 1);
    } else if (filter === 4) {
      for (let i = 0; i < c; ++i) row[i] = row[i] + up[i];
      for (let i = c; i < stride; ++i) row[i] = row[i] + paeth(row[i - c], up[i], up[i - c]);
    }
    rows.push(row);
    up = row;
  }
  return { width, height, channels, rows };
}

module.exports = { decodePng };
