// The page around the picture: the titles and the icon, the fixed page scaled down to fit a
// smaller window with pointer and touch landing where they are aimed, the hint to turn a
// narrow upright screen, and the sentence in place of the picture without WebGL 2.
// SPDX-License-Identifier: Zlib
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { web, launch, openPage, settled, drag, resizeWindow } = require('./browser.js');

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

// Drags on the fixed program's sliders: D to the right by mouse, Winkel by touch. Touch
// positions reach the program in whole CSS pixels, so Winkel's are whole CSS pixels in the
// 1280 x 800 window, where the picture is shown at 20/27 (multiples of 27 picture pixels).
const dDrag = [921, 898, 1400, 898], winkelDrag = [864, 952, 1188, 952];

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
  await scaledDrag(small.page, dDrag, scale, false);
  await scaledDrag(small.page, winkelDrag, scale, true);
  // Back in a large window, the picture is shown at its own size again.
  await resizeWindow(small.page, 1900, 1100);
  const dragged = await settled(small.page);
  await small.context.close();

  const large = await openPage(browser, 'ondalux-fixed.html', { width: 1900, height: 1100 });
  const untouched = await settled(large.page);
  await drag(large.page, dDrag);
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
