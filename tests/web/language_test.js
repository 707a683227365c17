// The pages in the browser's language: a German browser gets the pages' own texts (buttons,
// hints, labels, the sliders' names and values, the title) and the program's own log lines in
// German, from the catalogue made from po/de.po; a French or English one gets them in English;
// without JavaScript the sentence that says so comes in English and German at once.
// SPDX-License-Identifier: Zlib
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { web, launch, openPage } = require('./browser.js');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

// What the page shows of its own texts.
async function texts(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent.replace(/\s+/g, ' ').trim();
    const attribute = (id, name) => document.getElementById(id).getAttribute(name);
    return {
      lang: document.documentElement.lang, title: document.title, heading: text('page-heading'),
      save: text('save'), record: text('record'), licences: text('show-licences'), keys: text('keys-help'),
      turn: text('turn-hint'), close: text('hide-licences'), canvas: attribute('canvas', 'aria-label'),
      lambda: attribute('slider-lambda', 'aria-label'), winkel: attribute('slider-winkel', 'aria-label'),
      lambdaValue: attribute('slider-lambda', 'aria-valuetext'), winkelValue: attribute('slider-winkel', 'aria-valuetext'),
    };
  });
}

const English = {
  lang: 'en', title: 'Ondalux', heading: 'Ondalux: the double-slit experiment', save: 'Save picture',
  record: 'Record GIF', licences: 'Licences', close: 'Close', canvas: 'The double-slit experiment, with three sliders',
  lambda: 'Lambda (wavelength, pixels)', winkel: 'Winkel (angle of incidence, degrees)', lambdaValue: '50 pixels',
  winkelValue: '90 degrees',
};
const German = {
  lang: 'de', title: 'Ondalux', heading: 'Ondalux: das Doppelspaltexperiment', save: 'Bild speichern',
  record: 'GIF aufnehmen', licences: 'Lizenzen', close: 'Schließen', canvas: 'Das Doppelspaltexperiment, mit drei Schiebereglern',
  lambda: 'Lambda (Wellenlänge, Pixel)', winkel: 'Winkel (Einfallswinkel, Grad)', lambdaValue: '50 Pixel',
  winkelValue: '90 Grad',
};

test('the page\'s own texts follow the browser\'s language', async () => {
  for (const [locale, expected] of [['de-DE', German], ['de-CH', German], ['en-US', English], ['fr-FR', English]]) {
    const { page, context, faults } = await openPage(browser, 'ondalux.html', { width: 1280, height: 800 }, { locale });
    const shown = await texts(page);
    for (const key of Object.keys(expected)) assert.strictEqual(shown[key], expected[key], `${locale}: ${key}`);
    if (expected === German) {
      assert.match(shown.keys, /^Tasten auf dem Bild: Tab wählt einen Schieberegler/, locale);
      assert.match(shown.turn, /^Drehen Sie das Gerät quer/, locale);
    }
    assert.deepStrictEqual(faults, [], locale);
    await context.close();
  }
});

test('a German browser gets the program\'s own lines in German, and the recording button\'s', async () => {
  const { page, context, log, faults } = await openPage(browser, 'ondalux-fixed.html', { width: 1280, height: 800 },
    { locale: 'de-DE' });
  assert.strictEqual(await page.title(), 'Ondalux (festes Fenster)');
  assert.strictEqual(await page.textContent('#page-heading'), 'Ondalux (festes Fenster): das Doppelspaltexperiment');
  await page.click('#record');
  await page.waitForFunction(() => document.getElementById('record').textContent === 'Stopp');
  await page.waitForTimeout(500);
  await page.click('#record');
  await page.waitForFunction(() => document.getElementById('record').textContent === 'GIF aufnehmen');
  const deadline = Date.now() + 20000;
  while (!log.includes('INFO: SYSTEM: Animierte GIF-Aufnahme beendet') && Date.now() < deadline) await page.waitForTimeout(100);
  assert.ok(log.includes('INFO: SYSTEM: Animierte GIF-Aufnahme gestartet: screenrec000.gif'), log.join('\n'));
  assert.ok(log.includes('INFO: SYSTEM: Animierte GIF-Aufnahme beendet'), log.join('\n'));
  // raylib's own lines stay as raylib writes them.
  assert.ok(log.some((line) => line.startsWith('INFO: Initializing raylib ')), log.join('\n'));
  assert.deepStrictEqual(faults, []);
  await context.close();
});

test('index.html in German, and the sentence without JavaScript in English and German', async () => {
  const index = await browser.newContext({ locale: 'de-DE' });
  const page = await index.newPage();
  await page.goto('file://' + path.join(web, 'index.html'));
  assert.strictEqual(await page.evaluate(() => document.documentElement.lang), 'de');
  assert.match(await page.textContent('#index-about'), /^Das Doppelspaltexperiment: Eine ebene Welle/);
  assert.match(await page.textContent('#index-fixed'), /1728 × 972/);
  assert.strictEqual(await page.textContent('#index-licences-link'), 'Lizenzen');
  await index.close();
  const noScript = await browser.newContext({ locale: 'de-DE', javaScriptEnabled: false });
  const bare = await noScript.newPage();
  await bare.goto('file://' + path.join(web, 'ondalux.html'));
  const sentences = await bare.$$eval('#no-script p', (all) => all.map((p) => [p.lang, p.textContent]));
  assert.deepStrictEqual(sentences.map(([lang]) => lang), ['', 'de']);
  assert.match(sentences[0][1], /^This picture is drawn by a program that runs as JavaScript/);
  assert.match(sentences[1][1], /^Dieses Bild zeichnet ein Programm in JavaScript/);
  await noScript.close();
});
