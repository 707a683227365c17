// Measures what a still picture costs in headless chromium: each web page opened and left
// alone, the CPU time (utime + stime in /proc) of all of the browser's processes over 10 s,
// as a share of one core, beside about:blank and a page that only asks for animation frames
// (what a frame loop that never rests costs). Not a test; run it pinned to the cores to
// measure on, for example
//   ONDALUX_WEB=build-web NODE_PATH=<cache>/web/node-<lock>/node_modules taskset -c 0,1 node tests/web/rest_cost.js
// SPDX-License-Identifier: Zlib
'use strict';
const fs = require('fs');
const { launch, openPage } = require('./browser.js');

const ticksPerSecond = 100;  // USER_HZ on Linux

// A process and all its descendants, itself first.
function tree(root) {
  const children = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch (e) { /* gone meanwhile */ }
  }
  const all = [root];
  for (let i = 0; i < all.length; i++) all.push(...(children.get(all[i]) || []));
  return all;
}

function cpuTicks(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch (e) { /* gone meanwhile */ }
  }
  return ticks;
}

// The browser's processes: everything this script started.
async function share(seconds) {
  const pids = tree(process.pid).slice(1);
  const before = cpuTicks(pids);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  return (100 * (cpuTicks(pids) - before)) / ticksPerSecond / seconds;
}

(async () => {
  const seconds = Number(process.env.SECONDS_AT_REST || 10);
  console.log(`| page | CPU of the browser at rest, ${seconds} s (share of one core) | above about:blank |`);
  console.log('|---|---:|---:|');
  let blank = 0;
  for (const file of ['about:blank', 'frames', 'ondalux.html', 'ondalux-fixed.html']) {
    const browser = await launch();
    if (file === 'about:blank') {
      await (await browser.newPage()).goto('about:blank');
    } else if (file === 'frames') {
      const page = await browser.newPage();
      await page.setContent('<p>empty</p>');
      await page.evaluate(() => { const tick = () => requestAnimationFrame(tick); tick(); });
    } else {
      await openPage(browser, file, { width: 1728, height: 1040 });
    }
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const cost = await share(seconds);
    if (file === 'about:blank') blank = cost;
    const name = file === 'frames' ? '(a page that only asks for animation frames)' : file;
    console.log(`| ${name} | ${cost.toFixed(1)} % | ${file === 'about:blank' ? '' : Math.max(0, cost - blank).toFixed(1) + ' %'} |`);
    await browser.close();
  }
})();
