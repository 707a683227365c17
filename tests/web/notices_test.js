// The licence notices in the pages: each page holds them and shows them over the picture from
// its "Licences" link, without touching the canvas, its layout or (on the resizable page) the
// scroll bars; index.html links to them; and they name every part compiled into the pages and
// none that is not, as the native install test does for data/copyright.
// SPDX-License-Identifier: Zlib
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { web, launch, openPage, settled, fitViewport } = require('./browser.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

// The parts of the sources a page could hold, as the notices name them (a Files line), and the
// functions in the page's symbol map (ondalux.html.symbols, from the link) that show it is
// compiled in. null: always linked, but no function of its own survives optimisation (giflib's
// reallocarray and compiler-rt's long double arithmetic are inlined into their callers).
const parts = [
  ['raylib/src/*', /^(DrawText|LoadShaderFromMemory)$/],
  ['raylib/src/external/stb_image_resize2.h', /^stbir_/],
  ['giflib/*', /^(EGif|Gif)/],
  ['giflib/openbsd-reallocarray.c', null],
  ['zlib/*', /^(deflate|crc32|adler32)$/],
  ['emscripten/src/*', /^(glfwInit|emscripten_set_main_loop)$/],
  ['emscripten/system/lib/gl/*', /^emscripten_gl[A-Z]/],
  ['emscripten/system/lib/libc/*', /^__memcpy$/],
  ['emscripten/system/lib/compiler-rt/stack_ops.S', /^stackSave$/],
  ['emscripten/system/lib/libc/musl/*', /^(printf_core|__stdio_write)$/],
  ['emscripten/system/lib/libc/musl/src/math/*', /^(__sin|__cos|__rem_pio2)$/],
  ['emscripten/system/lib/dlmalloc.c', /^dlmalloc$/],
  ['emscripten/system/lib/libcxx/*', /^std::__2::/],
  ['emscripten/system/lib/libcxxabi/*', /^__cxxabiv1::/],
  ['emscripten/system/lib/compiler-rt/*', null],
  // raylib's other parts, which the pages do not use.
  ['raylib/src/external/rltexgpu.h', /^rl_load_dds_from_memory$/],
  ['raylib/src/external/rprand.h', /^rprand_/],
  ['raylib/src/external/RGFW/RGFW.h', /^RGFW_/],
  ['raylib/src/external/glfw/*', /^_glfw/],
  ['raylib/src/external/glad.h', /^glad_gl/],
  ['raylib/src/external/qoi.h', /^qoi_/],
  ['raylib/src/external/sdefl.h', /^sdefl/],
  ['raylib/src/external/sinfl.h', /^sinfl/],
  ['raylib/src/external/stb_image.h', /^stbi__/],
  ['raylib/src/external/stb_image_write.h', /^(stbiw__|stbi_write)/],
  ['raylib/src/external/stb_perlin.h', /^stb_perlin_/],
  ['raylib/src/external/stb_rect_pack.h', /^stbrp_/],
  ['raylib/src/external/stb_truetype.h', /^stbtt_/],
  ['raylib/src/external/miniaudio.h', /^ma_/],
  ['raylib/src/external/cgltf.h', /^cgltf_/],
  ['raylib/src/external/par_shapes.h', /^par_shapes_/],
  ['raylib/src/external/m3d.h', /^m3d_/],
  ['raylib/src/external/dr_mp3.h', /^drmp3_/],
];

// The page's notices, as its text.
const notices = (page) => page.textContent('#licences pre');

// The paths the notices' machine-readable part names: "Files: PATH" and the lines below it.
function namedPaths(text) {
  const named = [];
  let inFiles = false;
  for (const line of text.split('\n')) {
    const m = /^Files: (.*)$/.exec(line);
    if (m) named.push(m[1]);
    else if (inFiles && /^ +\S+$/.test(line)) named.push(line.trim());
    inFiles = m !== null || (inFiles && /^ +\S+$/.test(line));
  }
  return named;
}

test('the notices name every part compiled into the pages, and only those', async () => {
  for (const file of ['ondalux.html', 'ondalux-fixed.html']) {
    const symbols = fs.readFileSync(path.join(web, file + '.symbols'), 'utf8').split('\n').map((l) => l.replace(/^\d+:/, ''));
    const opened = await openPage(browser, file, { width: 1900, height: 1100 });
    const text = await notices(opened.page);
    await opened.context.close();
    const named = namedPaths(text);
    const unknown = named.filter((p) => p !== '*' && !parts.some(([part]) => part === p));
    assert.deepStrictEqual(unknown, [], `${file}: the notices name parts the table does not know`);
    const table = parts.map(([part, pattern]) => {
      const linked = pattern === null || symbols.some((s) => pattern.test(s));
      return { part, linked, named: named.includes(part) };
    });
    for (const row of table) assert.strictEqual(row.named, row.linked, `${file}: ${row.part} ${row.linked ? 'is compiled in but not named' : 'is named but not compiled in'}`);
    // Every licence named has its text: a paragraph "License: NAME" of its own.
    const held = new Set([...text.matchAll(/^License: (.*)\n /gm)].map((m) => m[1]));
    for (const m of text.matchAll(/^Files: [^]*?\nLicense: (.*)$/gm))
      for (const name of m[1].split(/ or | and /)) assert.ok(held.has(name), `${file}: no text of the licence ${name}`);
    for (const upstream of ['Rich Felker', 'TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION'])
      assert.ok(text.includes(upstream), `${file}: no "${upstream}" in the notices`);
  }
});

// The page's layout: where the canvas is and how large, and how far the page scrolls.
const layout = (page) => page.evaluate(() => {
  const box = document.getElementById('canvas').getBoundingClientRect();
  const root = document.documentElement;
  return { canvas: [box.x, box.y, box.width, box.height], scrolls: [root.scrollWidth > root.clientWidth, root.scrollHeight > root.clientHeight] };
});
const shown = (page) => page.isVisible('#licences');

test('"Licences" shows the notices over the page and "Close" hides them; the picture stays as it was', async () => {
  const cases = [['ondalux.html', { width: 1280, height: 720 }], ['ondalux-fixed.html', { width: 1900, height: 1100 }]];
  for (const [file, size] of cases) {
    const { page, context, faults } = await openPage(browser, file, { width: 1900, height: 1100 });
    if (file === 'ondalux.html') await fitViewport(page, size.width, size.height);
    const before = await settled(page), laidOut = await layout(page);
    assert.strictEqual(await shown(page), false, `${file}: the notices show from the start`);
    await page.click('#show-licences');
    assert.strictEqual(await shown(page), true, `${file}: "Licences" does not show them`);
    assert.deepStrictEqual(await layout(page), laidOut, `${file}: the notices move the canvas or make the page scroll`);
    await page.click('#hide-licences');
    assert.strictEqual(await shown(page), false, `${file}: "Close" does not hide them`);
    assert.deepStrictEqual(await layout(page), laidOut);
    assert.ok((await settled(page)).rgb.equals(before.rgb), `${file}: the picture changed`);
    if (file === 'ondalux.html') assert.deepStrictEqual(laidOut.scrolls, [false, false], 'the resizable page scrolls');
    assert.deepStrictEqual(faults, []);
    await context.close();
  }
});

test('index.html links to the notices', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, screen: { width: 3840, height: 2160 } });
  const page = await context.newPage();
  await page.goto('file://' + path.join(web, 'index.html'));
  await page.click('a >> text=Licences');
  await page.waitForFunction(() => window.Module && Module.calledRun);
  assert.strictEqual(await shown(page), true);
  assert.match(await notices(page), /^Files: giflib\/\*$/m);
  await context.close();
});
