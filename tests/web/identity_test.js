// In the browser, fast and straightforward frames are identical: tests/identity.html draws
// both programs' frames both ways for a table of settings at three canvas sizes.
// SPDX-License-Identifier: Zlib
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { launch, openPage } = require('./browser.js');

test('fast and straightforward frames are identical in WebGL', async () => {
  const browser = await launch();
  try {
    const { page, log, faults } = await openPage(browser, 'tests/identity.html', { width: 1900, height: 1100 });
    await page.waitForFunction(() => true);
    for (let waited = 0; !log.includes('identity: done'); waited += 100) {
      assert.ok(waited < 60000, 'the identity page did not finish');
      await page.waitForTimeout(100);
    }
    const results = log.filter((line) => line.startsWith('identity: ') && line !== 'identity: done');
    assert.strictEqual(results.length, 36);
    assert.deepStrictEqual(results.filter((line) => !line.endsWith(': identical')), []);
    assert.deepStrictEqual(faults, []);
  } finally {
    await browser.close();
  }
});
