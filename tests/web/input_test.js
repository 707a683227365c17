// Input and the page around the picture: a page left alone runs no frames and wakes for input,
// a resize or a button, a finger drags a slider as the mouse does, a tap within one frame acts
// as a held press, the keyboard alone reaches every control
// and moves the sliders, assistive technology sees the sliders, the resizable page follows the
// browser window's size without scroll bars, and the pages work from a static web server as
// from file://.
// SPDX-License-Identifier: Zlib
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const http = require('http');
const fs = require('fs');
const path = require('path');
const { web, launch, openPage, picture, settled, drag, resizeWindow, fitViewport } = require('./browser.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

// The page opened with its canvas at width x height.
async function ondaluxAt(width, height, options) {
  const opened = await openPage(browser, 'ondalux.html', { width: 1900, height: 1100 }, options);
  await fitViewport(opened.page, width, height);
  return opened;
}

// Counts the page's WebGL draw calls from now on, in window.draws.
async function countDraws(page) {
  await page.evaluate(() => {
    window.draws = 0;
    for (const gl of [WebGLRenderingContext, WebGL2RenderingContext])
      for (const name of ['drawArrays', 'drawElements']) {
        const draw = gl.prototype[name];
        gl.prototype[name] = function (...args) { window.draws++; return draw.apply(this, args); };
      }
  });
}

// The animation frames the page has run and its draw calls, once what woke it is over: half a
// second later, and again a second after that, they must not have moved.
async function restsAgain(page, after) {
  await page.waitForTimeout(500);
  const count = () => page.evaluate(() => [window.animationFrames, window.draws]);
  const before = await count();
  await page.waitForTimeout(1000);
  assert.deepStrictEqual(await count(), before, `frames run or drawn a second after ${after}`);
}

// What wakes a resting page, and what each must have done by the time the page rests again.
const wakers = [
  ['a drag on Lambda', async (page) => {
    await drag(page, [915, 844, 300, 844]);
    assert.deepStrictEqual(await valuesShown(page, ['20.56', '75', '90']), ['20.56', '75', '90']);
  }],
  ['the mouse over D', async (page) => {
    const box = await page.locator('canvas').boundingBox();
    const plain = await picture(page);
    await page.mouse.move(box.x + 600, box.y + 896);
    await page.waitForTimeout(200);
    assert.ok(!(await picture(page)).rgb.equals(plain.rgb), 'D is not drawn hovered');
  }],
  ['a key on the canvas', async (page) => {
    await page.focus('canvas');
    await press(page, 'End');
    assert.deepStrictEqual(await valuesShown(page, ['85', '75', '90']), ['85', '75', '90']);
  }],
  ['a tap on D within one frame', async (page) => {
    await tapWithinAFrame(page, [600, 896], false);
    assert.notStrictEqual((await valuesShown(page, ['85', '75', '90']))[1], '75', 'D did not move');
  }],
  ['a resize', async (page) => { await fitViewport(page, 1280, 720); }],
  ['"Save picture"', async (page) => {
    const download = page.waitForEvent('download');
    await page.click('#save');
    assert.strictEqual((await download).suggestedFilename(), 'screenshot000.png');
  }],
  ['a recording', async (page) => {
    const download = page.waitForEvent('download');
    await page.click('#record');
    const frames = await page.evaluate(() => window.animationFrames);
    await page.waitForTimeout(1000);
    assert.ok(await page.evaluate(() => window.animationFrames) - frames > 20, 'the recording runs no frames');
    await page.click('#record');
    assert.strictEqual((await download).suggestedFilename(), 'screenrec000.gif');
  }],
];

test('a page left alone runs no frames; input, a resize or a button wakes it, and it rests again', async () => {
  const rested = await ondaluxAt(1728, 972);
  await settled(rested.page);
  await countDraws(rested.page);
  await restsAgain(rested.page, 'the start');
  assert.strictEqual(await rested.page.evaluate(() => window.draws), 0, 'drawn while nothing changed');
  for (const [waker, wake] of wakers) {
    const frames = await rested.page.evaluate(() => window.animationFrames);
    await wake(rested.page);
    assert.ok(await rested.page.evaluate(() => window.animationFrames) > frames, `${waker} ran no frame`);
    await restsAgain(rested.page, waker);
  }
  await rested.context.close();
  assert.deepStrictEqual(rested.faults, []);
});

test('a drag after a rest gives the picture it gives on a fresh page', async () => {
  const rested = await ondaluxAt(1728, 972);
  await settled(rested.page);
  await rested.page.waitForTimeout(1500);
  await drag(rested.page, [915, 844, 300, 844]);
  const afterRest = await settled(rested.page);
  await rested.context.close();

  const fresh = await ondaluxAt(1728, 972);
  await drag(fresh.page, [915, 844, 300, 844]);
  const direct = await settled(fresh.page);
  await fresh.context.close();
  assert.ok(afterRest.rgb.equals(direct.rgb), 'the drag after a rest gives another picture than on a fresh page');
  assert.deepStrictEqual([...rested.faults, ...fresh.faults], []);
});

test('a touch drag on Lambda moves it like a mouse drag', async () => {
  const byMouse = await ondaluxAt(1728, 972);
  await drag(byMouse.page, [915, 844, 300, 844]);
  const mousePicture = await settled(byMouse.page);
  await byMouse.context.close();

  const byTouch = await ondaluxAt(1728, 972, { touch: true });
  const untouched = await settled(byTouch.page);
  const cdp = await byTouch.page.context().newCDPSession(byTouch.page);
  const box = await byTouch.page.locator('canvas').boundingBox();
  const touch = async (type, x) => {
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: box.x + x, y: box.y + 844 }] });
    await byTouch.page.waitForTimeout(30);
  };
  await touch('touchStart', 915);
  await byTouch.page.waitForTimeout(100);
  for (let i = 1; i <= 10; i++) await touch('touchMove', 915 + Math.trunc((300 - 915) * i / 10));
  await byTouch.page.waitForTimeout(100);
  await touch('touchEnd', 300);
  const touchPicture = await settled(byTouch.page);

  assert.ok(!touchPicture.rgb.equals(untouched.rgb), 'the touch changed nothing');
  assert.ok(touchPicture.rgb.equals(mousePicture.rgb), 'the touch drag and the mouse drag give different pictures');
  await byTouch.context.close();
  assert.deepStrictEqual([...byMouse.faults, ...byTouch.faults], []);
});

// A press and its release by the mouse or a finger at (x, y) on the canvas that the page saw
// within one animation frame, as a touchpad's or a finger's tap comes; tried again (at the
// same place, which gives the same) until they came so, as they mostly do.
async function tapWithinAFrame(page, [x, y], byFinger) {
  const [down, up] = byFinger ? ['touchstart', 'touchend'] : ['mousedown', 'mouseup'];
  await page.evaluate((types) => {
    window.tapFrames = [];
    for (const type of types) Module.canvas.addEventListener(type, () => window.tapFrames.push(window.animationFrames), true);
  }, [down, up]);
  const box = await page.locator('canvas').boundingBox();
  for (let tries = 0; tries < 10; tries++) {
    if (byFinger) {
      await page.touchscreen.tap(box.x + x, box.y + y);
    } else {
      await page.mouse.move(box.x + x, box.y + y);
      await page.waitForTimeout(300);
      await Promise.all([page.mouse.down(), page.mouse.up()]);  // sent together, as a touchpad's tap comes
    }
    const frames = await page.evaluate(() => window.tapFrames.splice(0));
    if (frames.length === 2 && frames[0] === frames[1]) return;
    await page.waitForTimeout(300);
  }
  assert.fail(`no ${down} and ${up} within one frame in ten tries`);
}

// A press held for several frames at (x, y), by the mouse or a finger, then let go there.
async function heldPress(page, [x, y], byFinger) {
  const box = await page.locator('canvas').boundingBox();
  if (byFinger) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: box.x + x, y: box.y + y }] });
    await page.waitForTimeout(150);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } else {
    await page.mouse.move(box.x + x, box.y + y);
    await page.waitForTimeout(300);
    await page.mouse.down();
    await page.waitForTimeout(150);
    await page.mouse.up();
  }
}

// The phone of the page tests (390 x 844 at a ratio of 3): its canvas, on a resting page, and
// the place on its Lambda bar at the middle of the canvas' width, a whole CSS pixel.
const phone = { viewport: { width: 390, height: 844 }, options: { deviceScaleFactor: 3, isMobile: true, touch: true } };
async function phoneLambda(page) {
  const box = await page.locator('canvas').boundingBox();
  // The picture is laid out 968 wide, as its labels need (page_test.js), in proportion; its
  // band an eighth of the width high, the bar a third of it below its top.
  const width = 968, height = Math.trunc(box.height * width / box.width), band = Math.trunc(width / 8);
  const row = height - band + Math.trunc(band * 0.3305785) + Math.trunc(Math.trunc(band * 0.16528925) / 2);
  return [Math.round(box.width / 2), Math.round(row * box.height / height)];
}

// On the desktop page (by the mouse, and by a finger on a touch screen) and on a phone's (by
// a finger), a tap on Lambda whose press and release come within one frame wakes the resting
// page and gives the value and the picture of a press held there.
test('a tap on a slider within one frame acts as a held press, on the desktop and on a phone', async () => {
  const cases = [
    { name: 'the desktop page by the mouse', byFinger: false, open: () => ondaluxAt(1728, 972), at: async () => [300, 844] },
    { name: 'the desktop page by a finger', byFinger: true, open: () => ondaluxAt(1728, 972, { touch: true }),
      at: async () => [300, 844] },
    { name: 'a phone by a finger', byFinger: true, open: () => openPage(browser, 'ondalux.html', phone.viewport, phone.options),
      at: phoneLambda },
  ];
  const values = (page) => page.$$eval('[role=slider]', (all) => all.map((s) => s.getAttribute('aria-valuenow')));
  for (const c of cases) {
    const tapped = await c.open();
    const untouched = await settled(tapped.page);
    const at = await c.at(tapped.page);
    await tapWithinAFrame(tapped.page, at, c.byFinger);
    const tap = await settled(tapped.page);
    const tapValues = await values(tapped.page);
    await tapped.context.close();

    const held = await c.open();
    await settled(held.page);
    await heldPress(held.page, at, c.byFinger);
    const press = await settled(held.page);
    assert.deepStrictEqual(tapValues, await values(held.page), `${c.name}: the tap and the held press give other values`);
    await held.context.close();
    assert.notDeepStrictEqual(tapValues, ['50', '75', '90'], `${c.name}: the tap did nothing`);
    assert.ok(!tap.rgb.equals(untouched.rgb), `${c.name}: the tap changed nothing`);
    assert.ok(tap.rgb.equals(press.rgb), `${c.name}: the tap and the held press give other pictures`);
    assert.deepStrictEqual([...tapped.faults, ...held.faults], [], c.name);
  }
});

test('the resizable page follows the window without scroll bars', async () => {
  const resized = await ondaluxAt(1728, 972);
  await fitViewport(resized.page, 1280, 720);
  const afterResize = await settled(resized.page);
  const fresh = await ondaluxAt(1280, 720);
  const direct = await settled(fresh.page);
  await fresh.context.close();
  assert.deepStrictEqual([afterResize.width, afterResize.height], [1280, 720]);
  assert.ok(afterResize.rgb.equals(direct.rgb), 'the resized page is not laid out as one opened at that size');
  for (const [w, h] of [[1280, 757], [801, 640], [1900, 1100]]) {
    await resizeWindow(resized.page, w, h);
    const scroll = await resized.page.evaluate(() => [document.documentElement.scrollWidth > innerWidth,
      document.documentElement.scrollHeight > innerHeight]);
    assert.deepStrictEqual(scroll, [false, false], `scroll bars at ${w} x ${h}`);
  }
  await resized.context.close();
  assert.deepStrictEqual([...resized.faults, ...fresh.faults], []);
});

test('the pages work from a static web server and index.html links both', async () => {
  const server = http.createServer((request, response) => {
    const file = path.join(web, path.normalize(decodeURIComponent(request.url)).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (error, data) => {
      if (error) { response.writeHead(404); response.end(); return; }
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const context = await browser.newContext({ viewport: { width: 1900, height: 1100 }, screen: { width: 3840, height: 2160 } });
    const page = await context.newPage();
    const faults = [];
    page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') faults.push(m.text()); });
    page.on('pageerror', (e) => faults.push(e.message));
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
    const links = await page.$$eval('li a', (as) => as.map((a) => a.getAttribute('href')));
    assert.deepStrictEqual(links, ['ondalux.html', 'ondalux-fixed.html']);
    for (const link of links) {
      await page.click(`a[href="${link}"]`);
      await page.waitForFunction(() => window.Module && Module.calledRun && Module.canvas.width > 0, null, { timeout: 30000 });
      await page.goBack();
    }
    assert.deepStrictEqual(faults, []);
    await context.close();
  } finally {
    server.close();
  }
});

test("a window of the screen's size is no fault", async () => {
  // Opened without the larger screen: playwright's screen is the window's size then, as in
  // a browser in full screen or kiosk mode.
  const context = await browser.newContext({ viewport: { width: 1600, height: 900 } });
  const page = await context.newPage();
  const faults = [];
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') faults.push(m.text()); });
  page.on('pageerror', (e) => faults.push(e.message));
  await page.goto('file://' + path.join(web, 'ondalux.html'));
  // The canvas takes what the button bar and the room for its focus ring leave.
  const fills = (width) => window.Module && Module.calledRun && Module.canvas.width === width - 8;
  await page.waitForFunction(fills, 1600, { timeout: 30000 });
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.waitForFunction(fills, 1280, { timeout: 10000 });
  await page.mouse.click(640, 700);
  await page.waitForTimeout(300);
  assert.deepStrictEqual(faults, []);
  await context.close();
});

// Where the focus is: the element's id, and the slider the canvas holds; once the frames have
// shown what is expected, or after a while what there is.
async function focusNow(page, expected = '') {
  const now = () => {
    const held = document.getElementById('canvas').getAttribute('aria-activedescendant');
    const id = document.activeElement.id || document.activeElement.tagName.toLowerCase();
    return held ? `${id}/${held}` : id;
  };
  await page.waitForFunction(`(${now})() === ${JSON.stringify(expected)}`, null, { timeout: 2000 }).catch(() => {});
  return page.evaluate(now);
}

async function press(page, key) {
  await page.keyboard.press(key);
  await page.waitForTimeout(60);
}

// The role=slider elements' aria-valuenow, once the frames have drawn what the keys asked.
async function valuesShown(page, expected) {
  const read = () => page.$$eval('[role=slider]', (all) => all.map((s) => s.getAttribute('aria-valuenow')));
  await page.waitForFunction((want) => [...document.querySelectorAll('[role=slider]')]
    .map((s) => s.getAttribute('aria-valuenow')).join() === want.join(), expected, { timeout: 3000 }).catch(() => {});
  return read();
}

test('Tab reaches the buttons, the link and each slider in order, and is never cancelled', async () => {
  for (const file of ['ondalux.html', 'ondalux-fixed.html']) {
    const { page, context, faults } = await openPage(browser, file, { width: 1900, height: 1100 });
    const order = ['save', 'record', 'show-licences', 'canvas/slider-lambda', 'canvas/slider-d', 'canvas/slider-winkel'];
    const forward = [];
    for (const expected of order) { await press(page, 'Tab'); forward.push(await focusNow(page, expected)); }
    assert.deepStrictEqual(forward, order, file);
    await press(page, 'Tab');  // past the last slider: the focus leaves the canvas
    assert.ok(!(await focusNow(page)).startsWith('canvas'), `${file}: Tab after Winkel kept the focus`);
    const back = ['canvas/slider-winkel', 'canvas/slider-d', 'canvas/slider-lambda', 'show-licences'];
    const backward = [];
    for (const expected of back) { await press(page, 'Shift+Tab'); backward.push(await focusNow(page, expected)); }
    assert.deepStrictEqual(backward, back, file);
    // Keys on the link do not reach the sliders; the link's focus is outlined.
    await press(page, 'ArrowRight');
    assert.deepStrictEqual(await valuesShown(page, ['50', '75', '90']), ['50', '75', '90']);
    const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.strictEqual(outline, 'solid', `${file}: no visible focus on the link`);
    await context.close();
    assert.deepStrictEqual(faults, [], file);
  }
});

test('keys on the canvas move the sliders, and the slider elements follow keys and a drag', async () => {
  const { page, context, faults } = await ondaluxAt(1728, 972);
  for (let i = 0; i < 4; i++) await press(page, 'Tab');  // onto the canvas: Lambda holds
  // Each key from a known value: the values of Lambda, D and Winkel after it.
  const steps = [
    ['ArrowRight', ['51', '75', '90']], ['ArrowLeft', ['50', '75', '90']], ['ArrowUp', ['51', '75', '90']],
    ['ArrowDown', ['50', '75', '90']], ['PageUp', ['57.5', '75', '90']], ['PageDown', ['50', '75', '90']],
    ['Home', ['10', '75', '90']], ['ArrowLeft', ['10', '75', '90']], ['End', ['85', '75', '90']],
    ['ArrowRight', ['85', '75', '90']], ['Tab', ['85', '75', '90']], ['PageDown', ['85', '60', '90']],
    ['Tab', ['85', '60', '90']], ['PageUp', ['85', '60', '108']], ['Shift+Tab', ['85', '60', '108']],
    ['Shift+Tab', ['85', '60', '108']], ['Home', ['10', '60', '108']], ['End', ['85', '60', '108']],
  ];
  for (const [key, values] of steps) {
    await press(page, key);
    assert.deepStrictEqual(await valuesShown(page, values), values, `after ${key}`);
  }
  assert.strictEqual(await focusNow(page, 'canvas/slider-lambda'), 'canvas/slider-lambda');
  const texts = await page.$$eval('[role=slider]', (all) => all.map((s) => s.getAttribute('aria-valuetext')));
  assert.deepStrictEqual(texts, ['85 pixels', '60 pixels', '108 degrees']);
  const keyed = await settled(page);

  // The same value from the mouse, with the pointer hovering over the bar, is the same picture;
  // the click ends the keyboard's hold.
  const box = await page.locator('canvas').boundingBox();
  await drag(page, [915, 844, 1727, 844]);
  await page.mouse.move(box.x + 75, box.y + 844);
  assert.ok((await settled(page)).rgb.equals(keyed.rgb), 'End by keys and a drag to the end differ');
  assert.strictEqual(await focusNow(page, 'canvas'), 'canvas');
  await drag(page, [915, 844, 300, 844]);
  assert.deepStrictEqual(await valuesShown(page, ['20.56', '60', '108']), ['20.56', '60', '108']);
  await context.close();
  assert.deepStrictEqual(faults, []);
});

test("assistive technology sees the three sliders with their values", async () => {
  const { page, context, faults } = await openPage(browser, 'ondalux-fixed.html', { width: 1900, height: 1100 });
  const snapshot = await page.locator('body').ariaSnapshot();
  const sliders = snapshot.split('\n').filter((line) => /^ *- slider/.test(line)).map((line) => line.trim());
  assert.deepStrictEqual(sliders, ['- slider "Lambda (wavelength, pixels)"', '- slider "D (slit distance, pixels)"',
    '- slider "Winkel (angle of incidence, degrees)"']);
  assert.match(snapshot, /- group "The double-slit experiment, with three sliders":/);
  // Chromium's own tree, which screen readers read: the names, ranges and values, which follow
  // a key. (Its valuetext stays empty in this chromium even for a plain visible slider; the
  // attribute is checked with the keys.)
  const cdp = await context.newCDPSession(page);
  const tree = async () => (await cdp.send('Accessibility.getFullAXTree')).nodes
    .filter((n) => n.role && n.role.value === 'slider').map((n) => {
      const prop = (name) => ((n.properties || []).find((p) => p.name === name) || {}).value;
      return [n.name.value, prop('valuemin').value, prop('valuemax').value, n.value && n.value.value];
    });
  assert.deepStrictEqual(await tree(), [['Lambda (wavelength, pixels)', 10, 85, 50],
    ['D (slit distance, pixels)', 0, 150, 75], ['Winkel (angle of incidence, degrees)', 0, 180, 90]]);
  for (let i = 0; i < 5; i++) await press(page, 'Tab');  // onto the canvas, then to D
  await press(page, 'PageUp');
  await valuesShown(page, ['50', '90', '90']);
  assert.deepStrictEqual((await tree()).map((s) => s[3]), [50, 90, 90]);
  // A slider element focused itself, as a screen reader may, takes the keys.
  await page.focus('#slider-winkel');
  await press(page, 'ArrowUp');
  assert.deepStrictEqual(await valuesShown(page, ['50', '90', '91']), ['50', '90', '91']);
  await context.close();
  assert.deepStrictEqual(faults, []);
});
