// Load time of the browser build: navigation to the first drawn frame (the loading bar gone), in
// headless Chromium at 360 x 640, cache off, three fresh profiles per network condition.
//   NODE_PATH=build/web/node/node_modules node bench/web_load_time.js [SITE_DIR]
// (make web-test installs playwright-core there; CHROMIUM overrides the browser's path.)
'use strict';
const path = require('path');
const { chromium } = require('playwright-core');
const { start } = require('../scripts/web-serve.js');

const site = process.argv[2] || path.join(__dirname, '..', 'build', 'web', 'site');
const networks = [
  ['unthrottled (loopback)', 0, 0],
  ['20 Mbit/s, 40 ms', 20e6 / 8, 40],
  ['5 Mbit/s, 80 ms', 5e6 / 8, 80],
];

(async () => {
  const { server, url } = await start(site, 0);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || 'chromium', args });
  for (const [name, bytesPerSecond, latency] of networks) {
    const times = [];
    for (let i = 0; i < 3; i++) {
      const context = await browser.newContext({ viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true });
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      if (bytesPerSecond)
        await cdp.send('Network.emulateNetworkConditions', { offline: false, latency, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond / 4 });
      const t0 = Date.now();
      await page.goto(url);
      await page.waitForFunction(() => document.getElementById('loading').classList.contains('done'), null, { timeout: 120000 });
      times.push(((Date.now() - t0) / 1000).toFixed(2) + ' s');
      await context.close();
    }
    console.log(`${name}: ${times.join(', ')}`);
  }
  await browser.close();
  server.close();
})();
