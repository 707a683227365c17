// Capture in the browser: "Save picture" and F12 hand the picture to the browser as a
// download, "Record GIF" / "Stop" and Left Control + F12 a GIF recording; the files are
// numbered per page visit, the PNG is the canvas's picture, and the GIF's frames are the
// picture too (no recording indicator in them), with their delays from the clock and the loop,
// as our reader and the browser's own decoder show them; a Control held when the page lost the
// focus holds no more.
// SPDX-License-Identifier: Zlib
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const { launch, openPage, picture, settled, fitViewport } = require('./browser.js');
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

// Left Control went down, then the page lost the focus (the user went to another tab, where
// its release went): back on the page, F12 alone takes a picture, not a recording.
test('a Control held when the page lost the focus holds no more: F12 then takes a picture', async () => {
  const { page, faults } = await openOndalux();
  await settled(page);
  await page.evaluate(() => {
    window.dispatchEvent(new KeyboardEvent('keydown', { code: 'ControlLeft', key: 'Control' }));
    window.dispatchEvent(new FocusEvent('blur'));
  });
  await page.waitForTimeout(200);
  const byKey = await download(page, () => page.keyboard.press('F12'));
  assert.strictEqual(byKey.name, 'screenshot000.png');
  assert.strictEqual(await page.textContent('#record'), 'Record GIF');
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

// The frames of a GIF as the browser's own decoder shows them, each as its RGB bytes in base64.
async function browserFrames(page, data) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const decoder = new ImageDecoder({ data: bytes, type: 'image/gif' });
    await decoder.tracks.ready;
    const frames = [];
    for (let i = 0; i < decoder.tracks.selectedTrack.frameCount; i++) {
      const { image } = await decoder.decode({ frameIndex: i });
      const canvas = new OffscreenCanvas(image.displayWidth, image.displayHeight), context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
      const rgb = new Uint8Array((rgba.length / 4) * 3);
      for (let p = 0, q = 0; p < rgba.length; p += 4) { rgb[q++] = rgba[p]; rgb[q++] = rgba[p + 1]; rgb[q++] = rgba[p + 2]; }
      let text = '';
      for (let at = 0; at < rgb.length; at += 0x8000) text += String.fromCharCode(...rgb.subarray(at, at + 0x8000));
      frames.push(btoa(text));
    }
    return frames;
  }, data.toString('base64'));
}

async function checkRecording(page, file, name, shown) {
  assert.strictEqual(file.name, name);
  const gif = decodeGif(file.data);
  assert.deepStrictEqual(await browserFrames(page, file.data), gif.frames.map((f) => f.rgb.toString('base64')),
    `${name}: the browser shows other frames`);
  assert.deepStrictEqual([gif.width, gif.height, gif.loops], [1280, 720, true]);
  assert.ok(gif.frames.length >= 2, `${name}: ${gif.frames.length} frames`);
  for (const [i, frame] of gif.frames.entries())
    assert.ok(frame.rgb.equals(shown.rgb), `${name}: frame ${i} is not the picture (the indicator in it?)`);
  // A frame every sixth of a second, each shown as long as it was on screen.
  const between = gif.frames.slice(0, -1).map((f) => f.delay);
  const mean = between.reduce((a, b) => a + b, 0) / between.length;
  assert.ok(Math.abs(mean - 100 / 6) <= 2, `${name}: ${between.join(', ')} hundredths of a second between frames`);
}

test('Record GIF / Stop and Left Control + F12 download recordings, numbered', async () => {
  const { page, faults } = await openOndalux();
  const shown = await settled(page);
  await recordByButton(page);
  const byButton = await download(page, () => page.click('#record'));
  assert.strictEqual(await page.textContent('#record'), 'Record GIF');
  await checkRecording(page, byButton, 'screenrec000.gif', shown);

  await controlF12(page);
  await page.waitForFunction(() => document.getElementById('record').textContent === 'Stop');
  await page.waitForTimeout(1500);
  const byKeys = await download(page, () => controlF12(page));
  await checkRecording(page, byKeys, 'screenrec001.gif', shown);
  assert.deepStrictEqual(faults, []);
});

test('a resize ends the recording: the file so far is offered and the button says so', async () => {
  const { page, faults } = await openOndalux();
  const shown = await settled(page);
  await recordByButton(page);
  const file = await download(page, () => fitViewport(page, 1000, 600));
  await page.waitForFunction(() => document.getElementById('record').textContent === 'Record GIF');
  await checkRecording(page, file, 'screenrec000.gif', shown);
  assert.deepStrictEqual(faults, []);
});

// The page's working folder in emscripten's file system made read-only (its permission bits
// hold once the program runs), and writable again; the program writes its files there.
async function folderWritable(page, writable) {
  await page.evaluate((mode) => FS.chmod(FS.cwd(), mode), writable ? 0o777 : 0o555);
}

// The top left as the recording indicator and the capture notices show it: the dot.
function showsMark(p) {
  const at = 20 * p.width * 3 + 30 * 3;
  return [190, 33, 55].every((c, i) => Math.abs(p.rgb[at + i] - c) <= 9);
}

// Waits for the page's log to hold line, and for the notice's mark to show.
async function failureShown(opened, line) {
  for (let i = 0; i < 100 && !opened.log.some((l) => l.startsWith(line)); i++) await opened.page.waitForTimeout(100);
  assert.ok(opened.log.some((l) => l.startsWith(line)), `no "${line}" in the log:\n${opened.log.join('\n')}`);
  assert.ok(showsMark(await picture(opened.page)), 'no notice at the top left');
}

// A file that cannot be written or handed over: nothing is offered, the warning says why, the
// notice shows at the top left, and the page goes on; with the folder writable again the
// next file is the first number. The notice's text is the native one ("GIF RECORDING FAILED",
// "SCREENSHOT FAILED").
test('a recording or screenshot that cannot be written offers nothing and says so', async () => {
  const opened = await openOndalux();
  const { page, faults } = opened;
  const shown = await settled(page);
  const offered = [];
  page.on('download', (d) => offered.push(d.suggestedFilename()));
  const cases = [
    ['the recording cannot be created', async () => { await folderWritable(page, false); await page.click('#record'); },
     'WARNING: SYSTEM: GIF recording failed, screenrec000.gif not saved: cannot create screenrec000.gif.part'],
    ['the screenshot cannot be created', async () => { await folderWritable(page, false); await page.click('#save'); },
     'WARNING: SYSTEM: Screenshot failed, screenshot000.png not saved: cannot create screenshot000.png.part'],
    ['the recording cannot be handed over', async () => {
      await recordByButton(page);
      await folderWritable(page, false);
      await page.click('#record');
    }, 'WARNING: SYSTEM: GIF recording failed, screenrec000.gif not saved: cannot hand over screenrec000.gif.part'],
    // A shot is encoded over several frames: the folder made read-only once its file is there.
    ['the screenshot cannot be handed over', async () => {
      await page.evaluate(() => new Promise((resolve) => {
        document.getElementById('save').click();
        const check = () => {
          if (!FS.analyzePath('screenshot000.png.part').exists) return requestAnimationFrame(check);
          FS.chmod(FS.cwd(), 0o555);
          resolve();
        };
        requestAnimationFrame(check);
      }));
    }, 'WARNING: SYSTEM: Screenshot failed, screenshot000.png not saved: cannot hand over screenshot000.png.part'],
  ];
  for (const [name, action, line] of cases) {
    await action();
    await failureShown(opened, line);
    await page.waitForFunction(() => document.getElementById('record').textContent === 'Record GIF');
    await folderWritable(page, true);
    await page.waitForTimeout(3500);  // the notice goes after 3 s
    assert.ok((await settled(page)).rgb.equals(shown.rgb), `${name}: the picture afterwards`);
  }
  assert.deepStrictEqual(offered, []);
  // The read-only folder kept the failed shot's temporary file, and with it its number.
  const after = await download(page, () => page.click('#save'));
  assert.strictEqual(after.name, 'screenshot001.png');
  assert.ok(decodePng(after.data).rgb.equals(shown.rgb));
  assert.deepStrictEqual(faults.filter((f) => !/^log: WARNING: SYSTEM: (GIF recording|Screenshot) failed/.test(f)), []);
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
