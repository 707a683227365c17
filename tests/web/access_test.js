// The pages for everyone: axe-core (from npm, its best-practice rules included) finds nothing
// on the three pages; the keyboard's focus on the canvas shows as a ring of 3 : 1 or more
// against the page, drawn outside the picture; the licences are a dialog that takes the focus,
// closes on Escape and gives the focus back; and without JavaScript a sentence says what is
// missing, no button is left that does nothing, and the licences still show.
// SPDX-License-Identifier: Zlib
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { web, launch, openPage, picture } = require('./browser.js');
const { decodePng } = require('./png.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

// axe-core's findings on the page as it is now: each rule broken, with the elements that break
// it; and whether its best-practice rules ran.
async function axeFindings(page) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const results = await page.evaluate(() => window.axe.run(document));
  const ran = [...results.passes, ...results.inapplicable, ...results.violations, ...results.incomplete];
  return {
    violations: results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`),
    incomplete: results.incomplete.map((v) => v.id),
    bestPractices: ran.filter((r) => r.tags.includes('best-practice')).map((r) => r.id),
  };
}

test('axe-core finds nothing on the three pages, the licences shown or not', async () => {
  const cases = [['ondalux.html', false], ['ondalux.html', true], ['ondalux-fixed.html', false],
    ['ondalux-fixed.html', true], ['index.html', false]];
  for (const [file, licences] of cases) {
    const what = `${file}${licences ? ' with the licences shown' : ''}`;
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, screen: { width: 3840, height: 2160 } });
    const page = await context.newPage();
    await page.goto('file://' + path.join(web, file));
    if (file !== 'index.html') await page.waitForFunction(() => window.Module && Module.calledRun && Module.canvas.width > 300);
    if (licences) await page.click('#show-licences');
    const found = await axeFindings(page);
    await context.close();
    assert.deepStrictEqual([found.violations, found.incomplete], [[], []], what);
    for (const rule of ['landmark-one-main', 'page-has-heading-one', 'region'])
      assert.ok(found.bestPractices.includes(rule), `${what}: axe-core did not run ${rule}`);
  }
});

// WCAG's contrast ratio of two colours given as [r, g, b].
function contrast(a, b) {
  const luminance = (c) => {
    const [r, g, bl] = c.map((v) => { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

// The pixels of the page just outside the canvas' edges, half way along each: [r, g, b] each.
async function aroundTheCanvas(page) {
  const box = await page.locator('canvas').boundingBox();
  const shot = decodePng(await page.screenshot());
  const at = (x, y) => { const i = (Math.round(y) * shot.width + Math.round(x)) * 3; return [...shot.rgb.subarray(i, i + 3)]; };
  const midX = box.x + box.width / 2, midY = box.y + box.height / 2;
  return [at(box.x - 2, midY), at(box.x + box.width + 1, midY), at(midX, box.y - 2), at(midX, box.y + box.height + 1)];
}

test('the keyboard\'s focus on the canvas shows as a ring of 3 : 1 or more, outside the picture', async () => {
  for (const file of ['ondalux.html', 'ondalux-fixed.html']) {
    const { page, context, faults } = await openPage(browser, file, { width: 1280, height: 800 });
    const background = (await aroundTheCanvas(page))[0];
    await page.focus('#show-licences');
    await page.keyboard.press('Tab');  // onto the canvas: Lambda holds the keyboard
    await page.waitForTimeout(200);
    const ring = await aroundTheCanvas(page);
    const ringed = await picture(page);
    const noRing = await page.addStyleTag({ content: 'canvas { outline: none !important; }' });
    assert.ok((await picture(page)).rgb.equals(ringed.rgb), `${file}: the ring covers the picture`);
    for (const side of ring) assert.ok(contrast(side, background) >= 3, `${file}: the ring ${side} against ${background}`);
    // A slider element focused by assistive technology shows the same ring.
    await noRing.evaluate((style) => style.remove());
    await page.focus('#slider-d');
    await page.waitForTimeout(200);
    assert.deepStrictEqual(await aroundTheCanvas(page), ring, `${file}: no ring while a slider element has the focus`);
    await context.close();
    assert.deepStrictEqual(faults, [], file);
  }
});

// Where the focus is: the element's id, or "dialog …" for an element inside the open dialog.
const focusNow = (page) => page.evaluate(() => {
  const active = document.activeElement, dialog = document.getElementById('licences');
  return `${dialog.open && dialog.contains(active) ? 'dialog ' : ''}${active.id || active.tagName.toLowerCase()}`;
});

test('the licences are a dialog: the focus goes in, Escape or Close ends it, the focus comes back', async () => {
  for (const file of ['ondalux.html', 'ondalux-fixed.html']) {
    const { page, context, faults } = await openPage(browser, file, { width: 1280, height: 800 });
    for (const close of ['Escape', 'Enter on Close']) {
      await page.focus('#show-licences');
      await page.keyboard.press('Enter');
      assert.strictEqual(await page.isVisible('#licences'), true, `${file}: the link shows no licences`);
      assert.strictEqual(await focusNow(page), 'dialog hide-licences', `${file}: the focus did not move into the licences`);
      await page.keyboard.press(close === 'Escape' ? 'Escape' : 'Enter');
      assert.strictEqual(await page.isVisible('#licences'), false, `${file}: ${close} left the licences shown`);
      assert.strictEqual(await focusNow(page), 'show-licences', `${file}: after ${close} the focus is not back on the link`);
    }
    await context.close();
    assert.deepStrictEqual(faults, [], file);
  }
});

test('without JavaScript a sentence says so, no button is left, and the licences still show', async () => {
  for (const file of ['ondalux.html', 'ondalux-fixed.html']) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto('file://' + path.join(web, file));
    assert.match(await page.innerText('#no-script'), /JavaScript/, file);
    for (const hidden of ['#save', '#record', '#keys-help', 'canvas', '#no-webgl'])
      assert.strictEqual(await page.isVisible(hidden), false, `${file}: ${hidden} is shown`);
    await page.click('#show-licences');
    assert.strictEqual(await page.isVisible('#licences'), true, `${file}: the link shows no licences`);
    await page.click('#hide-licences');
    assert.strictEqual(await page.isVisible('#licences'), false, `${file}: Close leaves them shown`);
    await context.close();
  }
});
