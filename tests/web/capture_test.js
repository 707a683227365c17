// Capture in the browser: "Save picture" and F12 hand the picture to the browser as a
// download, "Record GIF" / "Stop" and Left Control + F12 a GIF recording; the files are
// numbered per page visit, the PNG is the canvas's picture, and the GIF's frames are the
// picture too (no recording indicator in them), with their delays and the loop.
// SPDX-License-Identifier: Zlib
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const { launch, openPage, settled, fitViewport } = require('./browser.js');
const { decodePng } = require('./png.js');
const { decodeGif } = require('./gif.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });
// Each test's page is closed at its end: pages left open would share the CPU with the next.
test.afterEach(async () => { if (opened) await opened.context.close(); opened = null; });
let opened = null;

// Runs action and returns the download it starts: its name and its bytes.
async function download(page, action) {
  const [file] = await Promise.all([page.waitForEvent('download', { timeout: 20000 }), action()]);
  return { name: file.suggestedFilename(), data: fs.readFileSync(await file.path()) };
}

async function openOndalux() {
  opened = await openPage(browser, 'ondalux.html', { width: 1900, height: 1100 });
  await fitViewport(opened.page, 1280, 720);
  return opened;
}

test('Save picture and F12 download the picture, numbered', async () => {
  const { page, faults } = await openOndalux();
  const shown = await settled(page);
  const byButton = await download(page, () => page.click('#save'));
  const byKey = await download(page, () => page.keyboard.press('F12'));
  assert.deepStrictEqual([byButton.name, byKey.name], ['screenshot000.png', 'screenshot001.png']);
  for (const file of [byButton, byKey]) {
    const png = decodePng(file.data);
    assert.deepStrictEqual([png.width, png.height], [1280, 720]);
    assert.ok(png.rgb.equals(shown.rgb), `${file.name} is not the canvas's picture`);
  }
  assert.deepStrictEqual(faults, []);
});

// Left Control held over a few frames, F12 pressed meanwhile, as a hand does it.
async function controlF12(page) {
  await page.keyboard.down('Control');
  await page.waitForTimeout(100);
  await page.keyboard.press('F12');
  await page.waitForTimeout(100);
  await page.keyboard.up('Control');
}

// Starts a recording with the button and lets it run for a while.
async function recordByButton(page) {
  await page.click('#record');
  await page.waitForFunction(() => document.getElementById('record').textContent === 'Stop');
  await page.waitForTimeout(1500);
}

function checkRecording(file, name, shown) {
  assert.strictEqual(file.name, name);
  const gif = decodeGif(file.data);
  assert.deepStrictEqual([gif.width, gif.height, gif.loops], [1280, 720, true]);
  assert.ok(gif.frames.length >= 2, `${name}: ${gif.frames.length} frames`);
  for (const [i, frame] of gif.frames.entries()) {
    assert.strictEqual(frame.delay, 10, `${name}: frame ${i}'s delay`);
    assert.ok(frame.rgb.equals(shown.rgb), `${name}: frame ${i} is not the picture (the indicator in it?)`);
  }
}

test('Record GIF / Stop and Left Control + F12 download recordings, numbered', async () => {
  const { page, faults } = await openOndalux();
  const shown = await settled(page);
  await recordByButton(page);
  const byButton = await download(page, () => page.click('#record'));
  assert.strictEqual(await page.textContent('#record'), 'Record GIF');
  checkRecording(byButton, 'screenrec000.gif', shown);

  await controlF12(page);
  await page.waitForFunction(() => document.getElementById('record').textContent === 'Stop');
  await page.waitForTimeout(1500);
  const byKeys = await download(page, () => controlF12(page));
  checkRecording(byKeys, 'screenrec001.gif', shown);
  assert.deepStrictEqual(faults, []);
});

test('a resize ends the recording: the file so far is offered and the button says so', async () => {
  const { page, faults } = await openOndalux();
  const shown = await settled(page);
  await recordByButton(page);
  const file = await download(page, () => fitViewport(page, 1000, 600));
  await page.waitForFunction(() => document.getElementById('record').textContent === 'Record GIF');
  checkRecording(file, 'screenrec000.gif', shown);
  assert.deepStrictEqual(faults, []);
});

test('Escape does nothing to the page', async () => {
  const { page, faults } = await openOndalux();
  const before = await settled(page);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(300);
  const after = await settled(page);
  assert.ok(after.rgb.equals(before.rgb));
  assert.ok(await page.evaluate(() => !Module.ABORT));
  assert.deepStrictEqual(faults, []);
});
