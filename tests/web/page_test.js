// The page around the picture: the titles and the icon; both pages on phones, tablets and
// desktops, upright and sideways, at the screen's pixels; the fixed page scaled down to fit a
// smaller window with pointer and touch landing where they are aimed; the hint to turn a
// narrow upright screen; and the sentence in place of the picture without WebGL 2.
// SPDX-License-Identifier: Zlib
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { web, launch, openPage, picture, devicePicture, settled, drag, resizeWindow, fitViewport } = require('./browser.js');
const { decodePng } = require('./png.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

const icon = path.resolve(__dirname, '../../data/icons/hicolor/32x32/apps/ondalux.png');

test('each page has its title and the program\'s icon', async () => {
  for (const [file, title] of [['ondalux.html', 'Ondalux'], ['ondalux-fixed.html', 'Ondalux (fixed window)']]) {
    const opened = await openPage(browser, file, { width: 1900, height: 1100 });
    assert.strictEqual(await opened.page.title(), title, file);
    const href = await opened.page.$eval('link[rel="icon"]', (l) => l.getAttribute('href'));
    assert.strictEqual(href, 'data:image/png;base64,' + fs.readFileSync(icon).toString('base64'), file);
    await opened.context.close();
    assert.deepStrictEqual(opened.faults, []);
  }
  const index = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
  assert.ok(index.includes('href="data:image/png;base64,' + fs.readFileSync(icon).toString('base64') + '"'),
    'index.html has no icon');
});

// The narrowest picture whose labels show whole in raylib's default font: "Lambda" needs a
// margin of 40 pixels left of the sliders.
const narrowest = 968;

// Phones, a tablet and desktops, as chromium's mobile emulation gives them, and for each page
// the scale its canvas' backing store has: the whole part of devicePixelRatio, fewer where
// the picture shows smaller and fewer blocks still cover the screen's pixels.
const screens = [
  { name: 'a phone upright', viewport: { width: 390, height: 844 }, ratio: 3, mobile: true, scale: { resizable: 2, fixed: 1 } },
  { name: 'a phone sideways', viewport: { width: 844, height: 390 }, ratio: 3, mobile: true, scale: { resizable: 3, fixed: 2 } },
  { name: 'a tablet', viewport: { width: 768, height: 1024 }, ratio: 2, mobile: true, scale: { resizable: 2, fixed: 1 } },
  { name: 'a desktop', viewport: { width: 1280, height: 800 }, ratio: 1, mobile: false, scale: { resizable: 1, fixed: 1 } },
  { name: 'a HiDPI desktop', viewport: { width: 1900, height: 1100 }, ratio: 2, mobile: false, scale: { resizable: 2, fixed: 2 } },
];

// Where the canvas is, how large it shows and how large its backing store is, and whether the
// page scrolls either way.
const fitted = (page) => page.evaluate(() => {
  const box = document.getElementById('canvas').getBoundingClientRect(), root = document.documentElement;
  return { box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width, height: box.height },
    backing: [Module.canvas.width, Module.canvas.height], view: [root.clientWidth, root.clientHeight],
    scrolls: [root.scrollWidth > root.clientWidth, root.scrollHeight > root.clientHeight] };
});

test('both pages fit phones, tablets and desktops, upright and sideways, at the screen\'s pixels', async () => {
  for (const s of screens) {
    for (const [file, kind] of [['ondalux.html', 'resizable'], ['ondalux-fixed.html', 'fixed']]) {
      const what = `${file} on ${s.name}`;
      const { page, context, faults } = await openPage(browser, file, s.viewport,
        { deviceScaleFactor: s.ratio, isMobile: s.mobile, touch: s.mobile });
      await page.waitForTimeout(300);
      const f = await fitted(page);
      assert.deepStrictEqual([f.scrolls, f.view], [[false, false], [s.viewport.width, s.viewport.height]], `${what}: the page scrolls`);
      // The whole picture, its sliders with it, on the screen.
      assert.ok(f.box.left >= 0 && f.box.top >= 0 && f.box.right <= f.view[0] && f.box.bottom <= f.view[1],
        `${what}: the canvas at ${JSON.stringify(f.box)}`);
      const scale = s.scale[kind];
      const picture = kind === 'fixed' ? [1728, 972] : [Math.max(Math.trunc(f.box.width), narrowest), 0];
      if (kind === 'resizable') {
        picture[1] = picture[0] === Math.trunc(f.box.width) ? Math.trunc(f.box.height) : Math.trunc(f.box.height * picture[0] / f.box.width);
      }
      assert.deepStrictEqual(f.backing, [picture[0] * scale, picture[1] * scale], `${what}: the backing store`);
      // Shown in proportion.
      assert.ok(Math.abs(f.box.width / f.box.height - picture[0] / picture[1]) < 0.01, `${what}: the canvas at ${JSON.stringify(f.box)}`);
      await context.close();
      assert.deepStrictEqual(faults, [], what);
    }
  }
});

// The y of the resizable picture's slider n (0 Lambda, 1 D, 2 Winkel) at its size: the band
// is an eighth of the width high, and the sliders begin a third of it below its top, a sixth
// of it high.
function sliderRow(width, height, n) {
  const band = Math.trunc(width / 8), tall = Math.trunc(band * 0.16528925);
  return height - band + Math.trunc(band * 0.3305785) + n * (tall + Math.trunc(band * 0.08264463)) + Math.trunc(tall / 2);
}

test('on a phone the resizable picture is laid out as wide as its labels need, shown smaller, and a finger lands', async () => {
  const phone = await openPage(browser, 'ondalux.html', { width: 390, height: 844 }, { deviceScaleFactor: 3, isMobile: true, touch: true });
  await phone.page.waitForTimeout(300);
  const box = await phone.page.locator('canvas').boundingBox();
  const width = narrowest, height = Math.trunc(box.height * width / box.width), row = sliderRow(width, height, 0);
  // Lambda by a finger to the picture's middle, half the canvas' CSS width: a whole CSS pixel.
  const lambda = [Math.trunc(width / 3), row, width / 2, row];
  await scaledDrag(phone.page, lambda, box.width / width, true);
  await phone.page.waitForTimeout(300);
  const values = (page) => page.$$eval('[role=slider]', (all) => all.map((s) => s.getAttribute('aria-valuenow')));
  const touched = await values(phone.page);
  const [file] = await Promise.all([phone.page.waitForEvent('download'), phone.page.click('#save')]);
  const shot = decodePng(fs.readFileSync(await file.path()));
  await phone.context.close();
  assert.deepStrictEqual([shot.width, shot.height], [width, height], 'the picture is laid out narrower than its labels need');

  // The picture and the value a desktop page laid out at that size shows after the same drag.
  const desktop = await openPage(browser, 'ondalux.html', { width: 1900, height: 2100 });
  await fitViewport(desktop.page, width, height);
  await drag(desktop.page, lambda);
  const shown = await settled(desktop.page);
  assert.deepStrictEqual(touched, await values(desktop.page), 'the finger landed elsewhere');
  await desktop.context.close();
  assert.ok(shown.rgb.equals(shot.rgb), 'the phone\'s picture differs from the desktop page\'s at its size');
  assert.deepStrictEqual([...phone.faults, ...desktop.faults], []);
});

// The picture magnified scale times, every pixel a block.
function magnified(png, scale) {
  const out = { width: png.width * scale, height: png.height * scale, rgb: Buffer.alloc(png.width * scale * png.height * scale * 3) };
  for (let y = 0; y < out.height; y++)
    for (let x = 0; x < out.width; x++)
      png.rgb.copy(out.rgb, (y * out.width + x) * 3, ((Math.trunc(y / scale)) * png.width + Math.trunc(x / scale)) * 3,
        ((Math.trunc(y / scale)) * png.width + Math.trunc(x / scale)) * 3 + 3);
  return out;
}

// At a devicePixelRatio of 2 or 3 the page shows the picture of one pixel a CSS pixel in
// blocks, and a drag by the mouse and one by a finger land as they do there.
test('at 2 or 3 screen pixels a CSS pixel the picture shows in blocks, and drags land as at one', async () => {
  // Drags in CSS pixels on the canvas, of width x height there, each by the mouse, then by a finger.
  const cases = [
    { file: 'ondalux.html', viewport: { width: 1100, height: 800 }, ratio: 2,
      drags: (w, h) => [[w / 2, sliderRow(w, h, 0), 200, sliderRow(w, h, 0)], [w / 2, sliderRow(w, h, 1), w - 100, sliderRow(w, h, 1)]] },
    { file: 'ondalux.html', viewport: { width: 1100, height: 800 }, ratio: 3, drags: () => [] },
    { file: 'ondalux-fixed.html', viewport: { width: 1900, height: 1100 }, ratio: 2, drags: () => [lambdaDrag, winkelDrag] },
  ];
  for (const c of cases) {
    const what = `${c.file} at ${c.ratio}`;
    const plain = await openPage(browser, c.file, c.viewport, { touch: true });
    const sharp = await openPage(browser, c.file, c.viewport, { deviceScaleFactor: c.ratio, touch: true });
    const box = await plain.page.locator('canvas').boundingBox();
    for (const [n, d] of c.drags(Math.trunc(box.width), Math.trunc(box.height)).entries()) {
      for (const opened of [plain, sharp]) await scaledDrag(opened.page, d.map(Math.trunc), 1, n % 2 === 1);
    }
    const one = await settled(plain.page);
    const blocks = await settled(sharp.page, devicePicture);
    const values = (page) => page.$$eval('[role=slider]', (all) => all.map((s) => s.getAttribute('aria-valuenow')));
    assert.deepStrictEqual(await values(sharp.page), await values(plain.page), `${what}: the drags gave other values`);
    await plain.context.close();
    await sharp.context.close();
    const expected = magnified(one, c.ratio);
    assert.deepStrictEqual([blocks.width, blocks.height], [expected.width, expected.height], what);
    assert.ok(blocks.rgb.equals(expected.rgb), `${what}: not the picture at one pixel a CSS pixel, magnified`);
    assert.deepStrictEqual([...plain.faults, ...sharp.faults], [], what);
  }
});

// Drags on the fixed program's sliders: Lambda to the right by mouse, Winkel by touch. Mouse
// and touch positions reach the program in whole CSS pixels, so the drags end on whole CSS
// pixels in the 1280 x 800 window, where the picture is shown 1272 pixels wide, at 53/72
// (multiples of 72 picture pixels).
const lambdaDrag = [921, 898, 1440, 898], winkelDrag = [864, 952, 1152, 952];

// A drag at the picture's own coordinates on a picture shown at scale: by mouse, or by touch.
async function scaledDrag(page, [fromX, fromY, toX, toY], scale, byTouch) {
  const box = await page.locator('canvas').boundingBox();
  const at = (i) => [box.x + (fromX + (toX - fromX) * i / 10) * scale, box.y + fromY * scale];
  const cdp = byTouch && await page.context().newCDPSession(page);
  const touch = (type, [x, y]) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  if (byTouch) await touch('touchStart', at(0)); else { await page.mouse.move(...at(0)); await page.mouse.down(); }
  await page.waitForTimeout(100);
  for (let i = 1; i <= 10; i++) {
    if (byTouch) await touch('touchMove', at(i)); else await page.mouse.move(...at(i));
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(100);
  if (byTouch) await touch('touchEnd', at(10)); else await page.mouse.up();
  await page.waitForTimeout(150);
}

test('the fixed page fits a 1280 x 800 window, and drags land where they are aimed', async () => {
  const small = await openPage(browser, 'ondalux-fixed.html', { width: 1280, height: 800 }, { touch: true });
  const box = await small.page.locator('canvas').boundingBox();
  const scale = box.width / 1728;
  assert.ok(box.x >= 0 && box.x + box.width <= 1280 && box.y + box.height <= 800, `the picture at ${JSON.stringify(box)}`);
  assert.ok(Math.abs(box.height - 972 * scale) < 1 && scale > 0.7, `the picture at ${JSON.stringify(box)}`);
  assert.deepStrictEqual(await small.page.evaluate(() => [Module.canvas.width, Module.canvas.height,
    document.documentElement.scrollWidth > innerWidth, document.documentElement.scrollHeight > innerHeight]),
  [1728, 972, false, false], 'the program\'s canvas changed size, or the page scrolls');
  assert.strictEqual(await small.page.locator('#turn-hint').isVisible(), false);
  await scaledDrag(small.page, lambdaDrag, scale, false);
  await scaledDrag(small.page, winkelDrag, scale, true);
  // Back in a large window, the picture is shown at its own size again.
  await resizeWindow(small.page, 1900, 1100);
  const dragged = await settled(small.page);
  await small.context.close();

  const large = await openPage(browser, 'ondalux-fixed.html', { width: 1900, height: 1100 });
  const untouched = await settled(large.page);
  await drag(large.page, lambdaDrag);
  await drag(large.page, winkelDrag);
  const aimed = await settled(large.page);
  await large.context.close();
  assert.deepStrictEqual([dragged.width, dragged.height], [1728, 972]);
  assert.ok(!dragged.rgb.equals(untouched.rgb), 'the drags on the scaled picture changed nothing');
  assert.ok(dragged.rgb.equals(aimed.rgb), 'the drags on the scaled picture landed elsewhere than at its own size');
  assert.deepStrictEqual([...small.faults, ...large.faults], []);
});

test('a narrow upright screen shows the hint to turn it', async () => {
  for (const file of ['ondalux.html', 'ondalux-fixed.html']) {
    const opened = await openPage(browser, file, { width: 390, height: 844 }, { touch: true });
    assert.strictEqual(await opened.page.locator('#turn-hint').isVisible(), true, file);
    await resizeWindow(opened.page, 844, 390);
    assert.strictEqual(await opened.page.locator('#turn-hint').isVisible(), false, file + ' held sideways');
    await opened.context.close();
    assert.deepStrictEqual(opened.faults, []);
  }
});

test('without WebGL 2 the page says so in place of the picture', async () => {
  const plain = await launch(['--disable-webgl2']);
  try {
    for (const file of ['ondalux.html', 'ondalux-fixed.html']) {
      const context = await plain.newContext({ viewport: { width: 1280, height: 800 } });
      const page = await context.newPage();
      const log = [], faults = [];
      page.on('console', (m) => { log.push(m.text()); if (m.type() === 'error' || m.type() === 'warning') faults.push(m.text()); });
      page.on('pageerror', (e) => faults.push(e.message));
      await page.goto('file://' + path.join(web, file));
      await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 30000 });
      assert.strictEqual(await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2')), false);
      const sentence = page.locator('#no-webgl');
      assert.strictEqual(await sentence.isVisible(), true, file);
      assert.match(await sentence.innerText(), /needs WebGL 2.*try a current/s);
      for (const hidden of ['canvas', '#save', '#record'])
        assert.strictEqual(await page.locator(hidden).isVisible(), false, `${file}: ${hidden} is shown`);
      assert.strictEqual(await page.locator('#show-licences').isVisible(), true, file);
      assert.deepStrictEqual([log.filter((l) => /raylib/.test(l)), faults], [[], []], file);
      await context.close();
    }
  } finally {
    await plain.close();
  }
});
