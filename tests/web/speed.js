// Measures the web pages in headless chromium: the time to the first frame and the frames a
// second at the default setting and at (10, 150, 90), as the page runs them (paced by the
// browser, at most 60) and unpaced (how many the machine could draw). Not a test; run it
// pinned to the cores to measure on, for example
//   ONDALUX_WEB=build-web NODE_PATH=<cache>/web/node-<lock>/node_modules taskset -c 0,1 node tests/web/speed.js
// SPDX-License-Identifier: Zlib
'use strict';
const { launch, openPage, drag, resizeWindow, fitViewport } = require('./browser.js');

async function framesPerSecond(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = () => {
      frames++;
      if (performance.now() - start < ms) requestAnimationFrame(count);
      else resolve(frames / ((performance.now() - start) / 1000));
    };
    requestAnimationFrame(count);
  }), seconds * 1000);
}

// The browser's own floor: a page that only clears a WebGL 2 canvas of 1728 x 972 each frame.
async function floor(browser, unpaced) {
  const page = await browser.newPage({ viewport: { width: 1728, height: 1000 } });
  await page.setContent('<canvas id="c" width="1728" height="972"></canvas>');
  await page.evaluate(() => {
    const gl = document.getElementById('c').getContext('webgl2');
    const clear = () => { gl.clearColor(Math.random(), 0.5, 0.5, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(clear); };
    requestAnimationFrame(clear);
  });
  await page.waitForTimeout(1000);
  const fps = await framesPerSecond(page, 5);
  await page.close();
  return { program: '(floor: clear only)', unpaced, firstFrameMs: '', default: fps.toFixed(1), '(10, 150, 90)': '' };
}

async function measure(browser, unpaced) {
  const rows = [await floor(browser, unpaced)];
  for (const program of ['ondalux', 'ondalux-fixed']) {
    const { page, context } = await openPage(browser, program + '.html', { width: 1900, height: 1100 });
    const firstFrame = await page.evaluate(() => window.firstFrameAt);
    // The window just holds the picture (with the room for its focus ring) and the buttons,
    // for both pages alike.
    if (program === 'ondalux') await fitViewport(page, 1728, 972);
    else await resizeWindow(page, 1728 + 8, 972 + 8 + await page.evaluate(() => document.getElementById('bar').offsetHeight));
    await page.waitForTimeout(1000);
    const atDefault = await framesPerSecond(page, 5);
    if (program === 'ondalux') {
      await drag(page, [915, 844, 0, 844]);
      await drag(page, [862, 896, 1727, 896]);
    } else {
      await drag(page, [921, 898, 0, 898]);
      await drag(page, [867, 924, 1727, 924]);
    }
    await page.mouse.move(5, 5);
    await page.waitForTimeout(1000);
    const atHeaviest = await framesPerSecond(page, 5);
    rows.push({ program, unpaced, firstFrameMs: Math.round(firstFrame), default: atDefault.toFixed(1),
                '(10, 150, 90)': atHeaviest.toFixed(1) });
    await context.close();
  }
  return rows;
}

(async () => {
  const rows = [];
  let browser = await launch();
  rows.push(...await measure(browser, false));
  await browser.close();
  browser = await launch(['--disable-gpu-vsync', '--disable-frame-rate-limit']);
  rows.push(...await measure(browser, true));
  await browser.close();
  console.table(rows);
})();
