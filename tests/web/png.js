// Reads PNG files of 8-bit RGB or RGBA pixels (what chromium's screenshots, raylib and the
// native tests write) into {width, height, rgb}, three bytes a pixel, top row first. The
// decoding is npm's pngjs, which owes nothing to the programs' own PNG writer.
// SPDX-License-Identifier: Zlib
'use strict';
const { PNG } = require('pngjs');

function decodePng(buffer) {
  const png = PNG.sync.read(buffer);
  if (png.depth !== 8 || (png.colorType !== 2 && png.colorType !== 6)) throw new Error('unsupported PNG kind');
  const { width, height, data } = png, out = Buffer.alloc(width * height * 3);
  for (let i = 0, o = 0; o < out.length; i += 4, o += 3) {
    out[o] = data[i]; out[o + 1] = data[i + 1]; out[o + 2] = data[i + 2];
  }
  return { width, height, rgb: out };
}

module.exports = { decodePng };
