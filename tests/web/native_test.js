// The pages' pictures against the native programs': for a table of settings made by the
// same real mouse drags on both, the control band is identical, and the pixels that differ
// all lie within one pixel of an edge of the native picture (the rasterisers' tie rules on
// line and dot edges differ; anything else is a fault) and are at most 2 % of those edge
// pixels: about 0.2 % of the picture at the default setting, more where the picture is
// denser (at (10, 150, 90) lines and dots cover 40 % of it).
//   ONDALUX_NATIVE_SHOT  native_shot (tests/web/native_shot.cpp) of the native build
//   ONDALUX_NATIVE       the native build's folder, with src/main/ondalux and src/main_fixed/ondalux-fixed
// SPDX-License-Identifier: Zlib
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch, openPage, settled, drag, fitViewport } = require('./browser.js');
const { decodePng } = require('./png.js');

const native = process.env.ONDALUX_NATIVE;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ondalux-web-'));

// Drags as [fromX, fromY, toX, toY] on a 1728 x 972 picture, from the knobs' start places.
const lambdaTo = (x) => [915, 844, x, 844];
const settings = [
  { program: 'ondalux', drags: [] },
  { program: 'ondalux', drags: [lambdaTo(300)] },
  { program: 'ondalux', drags: [lambdaTo(0), [862, 896, 1727, 896]] },           // (10, 150, 90), the heaviest
  { program: 'ondalux', drags: [[862, 896, 300, 896], [862, 948, 400, 948]] },    // D and Winkel
  { program: 'ondalux-fixed', drags: [] },
  { program: 'ondalux-fixed', drags: [[921, 898, 1400, 898], [867, 952, 1200, 952]] },
];

function nativePicture(program, drags) {
  const binary = path.join(native, program === 'ondalux' ? 'src/main/ondalux' : 'src/main_fixed/ondalux-fixed');
  const out = path.join(scratch, 'native.png');
  execFileSync(process.env.ONDALUX_NATIVE_SHOT, [binary, out, ...drags.flat().map(String)], { stdio: 'inherit' });
  return decodePng(fs.readFileSync(out));
}

// Whether a pixel of the native picture has a neighbour of another colour.
function nearEdge(p, x, y) {
  const at = (y * p.width + x) * 3;
  for (let dy = -1; dy <= 1; dy++) {
    for (let dx = -1; dx <= 1; dx++) {
      const nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
      const n = (ny * p.width + nx) * 3;
      if (p.rgb[n] !== p.rgb[at] || p.rgb[n + 1] !== p.rgb[at + 1] || p.rgb[n + 2] !== p.rgb[at + 2]) return true;
    }
  }
  return false;
}

function compare(webPicture, nativePicture, bandTop) {
  const result = { differing: 0, inBand: 0, awayFromEdges: 0, firstAway: null, edges: 0 };
  for (let y = 0; y < nativePicture.height; y++) {
    for (let x = 0; x < nativePicture.width; x++) {
      const i = (y * nativePicture.width + x) * 3;
      if (nearEdge(nativePicture, x, y)) result.edges++;
      if (webPicture.rgb[i] === nativePicture.rgb[i] && webPicture.rgb[i + 1] === nativePicture.rgb[i + 1] &&
          webPicture.rgb[i + 2] === nativePicture.rgb[i + 2]) continue;
      result.differing++;
      if (y >= bandTop) result.inBand++;
      if (!nearEdge(nativePicture, x, y)) {
        result.awayFromEdges++;
        if (!result.firstAway) result.firstAway = [x, y];
      }
    }
  }
  return result;
}

test('the pages show the native pictures', async () => {
  const browser = await launch();
  const table = [];
  try {
    for (const s of settings) {
      const { page, context, faults } = await openPage(browser, s.program + '.html', { width: 1900, height: 1100 });
      if (s.program === 'ondalux') await fitViewport(page, 1728, 972);
      for (const d of s.drags) await drag(page, d);
      const webPicture = await settled(page);
      await context.close();
      const nativePic = nativePicture(s.program, s.drags);
      assert.deepStrictEqual([webPicture.width, webPicture.height], [nativePic.width, nativePic.height]);
      const bandTop = nativePic.height - (s.program === 'ondalux' ? Math.trunc(nativePic.width / 8) : Math.trunc(nativePic.height / 8));
      const r = compare(webPicture, nativePic, bandTop);
      const share = (100 * r.differing) / (nativePic.width * nativePic.height);
      table.push({ program: s.program, drags: JSON.stringify(s.drags), differing: r.differing,
                   percent: share.toFixed(3), edges: r.edges, ofEdges: (100 * r.differing / r.edges).toFixed(2), inBand: r.inBand, awayFromEdges: r.awayFromEdges });
      assert.deepStrictEqual(faults, [], 'console errors or warnings');
      assert.strictEqual(r.inBand, 0, `${s.program} ${JSON.stringify(s.drags)}: the control band differs`);
      assert.ok(r.differing <= 0.02 * r.edges,
        `${s.program} ${JSON.stringify(s.drags)}: ${r.differing} pixels differ, of ${r.edges} near edges`);
      assert.strictEqual(r.awayFromEdges, 0,
        `${s.program} ${JSON.stringify(s.drags)}: pixels differ away from any edge, the first at ${r.firstAway}`);
    }
  } finally {
    console.table(table);
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
