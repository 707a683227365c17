// Opens the web pages in Debian's chromium, headless, with WebGL through SwiftShader, and
// reads what they show. Paths come from the environment the tests run in (CTest sets it):
//   ONDALUX_WEB    the folder with ondalux.html, ondalux-fixed.html and tests/identity.html
//   CHROMIUM       the browser (default: chromium on the PATH)
// SPDX-License-Identifier: Zlib
'use strict';
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { decodePng } = require('./png.js');

const web = path.resolve(process.env.ONDALUX_WEB || path.join(__dirname, '../../build-web'));

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// A screen larger than any page: emscripten's GLFW asks for full screen, which needs a user
// gesture, when a canvas is given exactly the screen's size.
const screen = { width: 3840, height: 2160 };

async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extraArgs],
  });
}

// The browser's own notes on how its GL driver performs ("GPU stall due to ReadPixels"), which
// chromium logs as the page's warnings now and then: about the browser, not the page.
const driverNote = /^\[\.WebGL-[0-9a-fx]+\]GL Driver Message \([^,]+, Performance,/;

// Opens a page from file:// (in English, or in options.locale's language) and collects what it logs; messages of kind error or warning
// (but the driver's notes above), raylib's own WARNING and ERROR lines (a shader that does not
// compile, for one), and uncaught exceptions are the page's faults.
async function openPage(browser, file, viewport, options = {}) {
  const context = await browser.newContext({ viewport, screen, acceptDownloads: true, hasTouch: !!options.touch,
    deviceScaleFactor: options.deviceScaleFactor, isMobile: options.isMobile, locale: options.locale || 'en-US' });
  const page = await context.newPage();
  const log = [], faults = [];
  page.on('console', (m) => {
    log.push(m.text());
    const kind = m.type() === 'error' || m.type() === 'warning';
    if ((kind && !driverNote.test(m.text())) || /^(WARNING|ERROR|FATAL):/.test(m.text()))
      faults.push(m.type() + ': ' + m.text());
  });
  page.on('pageerror', (e) => faults.push('exception: ' + e.message));
  // The time of the first animation frame after the program's main has run: its first frame;
  // and how many animation frames the page has run.
  await page.addInitScript(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.animationFrames = 0;
    window.requestAnimationFrame = (callback) => request((time) => {
      window.animationFrames++;
      callback(time);
      if (window.firstFrameAt === undefined && window.Module && Module.calledRun) window.firstFrameAt = performance.now();
    });
  });
  await page.goto('file://' + path.join(web, file));
  await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 30000 });
  return { page, context, log, faults };
}

// The page's own DevTools session: pictures and window sizes go through it, because
// playwright's screenshots put back the viewport it was opened with.
async function devtools(page) {
  if (!page.ondaluxDevtools) page.ondaluxDevtools = await page.context().newCDPSession(page);
  return page.ondaluxDevtools;
}

// What the canvas shows, as the browser composites it.
async function picture(page) {
  const box = await page.locator('canvas').boundingBox();
  const shot = await (await devtools(page)).send('Page.captureScreenshot', {
    format: 'png', optimizeForSpeed: true, clip: { x: box.x, y: box.y, width: box.width, height: box.height, scale: 1 } });
  return decodePng(Buffer.from(shot.data, 'base64'));
}

// What the canvas shows, in the screen's pixels (devicePixelRatio times its CSS size), as the
// browser composites it. (A screenshot of the page's own DevTools session at a clip would show
// the page at one pixel a CSS pixel.)
async function devicePicture(page) {
  const box = await page.locator('canvas').boundingBox();
  return decodePng(await page.screenshot({ clip: box, scale: 'device' }));
}

// Waits for the picture to stop changing (two reads some frames apart agree) and returns it;
// read is picture or devicePicture.
async function settled(page, read = picture) {
  let last = await read(page);
  for (let i = 0; i < 30; i++) {
    await page.waitForTimeout(100);
    const now = await read(page);
    if (now.width === last.width && now.height === last.height && now.rgb.equals(last.rgb)) return now;
    last = now;
  }
  return last;
}

// A drag as the native tests make it: press, ten steps, release, in canvas coordinates.
async function drag(page, [fromX, fromY, toX, toY]) {
  const box = await page.locator('canvas').boundingBox();
  await page.mouse.move(box.x + fromX, box.y + fromY);
  await page.waitForTimeout(100);
  await page.mouse.down();
  await page.waitForTimeout(100);
  for (let i = 1; i <= 10; i++) {
    await page.mouse.move(box.x + fromX + Math.trunc((toX - fromX) * i / 10), box.y + fromY + Math.trunc((toY - fromY) * i / 10));
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(100);
  await page.mouse.up();
  await page.waitForTimeout(150);
}

// Resizes the browser's window to width x height, keeping the large screen (playwright's own
// resize would make the screen the window's size).
async function resizeWindow(page, width, height) {
  await (await devtools(page)).send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1,
    mobile: false, screenWidth: screen.width, screenHeight: screen.height });
}

// Resizes the window so that the resizable page's canvas (below the button bar, inside the
// room kept for its focus ring) is width x height.
async function fitViewport(page, width, height) {
  const [aside, above] = await page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return [innerWidth - box.width, innerHeight - box.height];
  });
  await resizeWindow(page, width + aside, height + above);
  await page.waitForFunction(([w, h]) => Module.canvas.width === w && Module.canvas.height === h, [width, height],
    { timeout: 10000 });
}

module.exports = { web, launch, openPage, picture, devicePicture, settled, drag, resizeWindow, fitViewport };
