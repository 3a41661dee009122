// How soon the title shows and the start gate opens on a first visit from a
// phone on a slow link (the browser test's profile: a Pixel 5, 1.6 Mbps
// and 150 ms, the CPU 4x slower), measured by hand (not a test):
//   NODE_PATH=build-web/node/node_modules node web/test/gate-time.js SITE_DIR [LOADS]
// Each load is a new headless Chromium with an empty profile, so nothing is
// cached. It prints each load's times in s after navigation, as the browser
// test does, then both sorted.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { KnownDevices } = puppeteer;
const probePage = require('./page-probe');
const { serveSite } = require('./site-server');

const [siteDir, loadsArg] = process.argv.slice(2);
const loads = Number(loadsArg || 5);

async function main() {
  const { server, port } = await serveSite(siteDir);
  const titles = [], gates = [];
  try {
    for (let i = 0; i < loads; ++i) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'karsolde-gate-time-'));
      const browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--disable-dev-shm-usage'],
      });
      try {
        const page = await browser.newPage();
        await probePage(page);
        await page.evaluateOnNewDocument(() => {
          try { localStorage.setItem('karsolde-language', 'ja'); } catch (e) {}
        });
        const phone = KnownDevices['Pixel 5'];
        await page.emulate({ ...phone, viewport: { ...phone.viewport, deviceScaleFactor: 3 } });
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {
          offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
        await page.goto(`http://127.0.0.1:${port}/`);
        await page.waitForFunction(() => karsoldeProbe.gateOpenAt() > 0, { polling: 200, timeout: 60000 });
        const [title, gate] = await page.evaluate(() => [karsoldeProbe.firstFrameAt(), karsoldeProbe.gateOpenAt()]);
        titles.push(title / 1000);
        gates.push(gate / 1000);
        console.log(`load ${i + 1}: the title ${(title / 1000).toFixed(2)} s, ` +
                    `the gate open ${(gate / 1000).toFixed(2)} s after navigation`);
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
  } finally {
    server.kill();
  }
  const sorted = (list) => list.sort((a, b) => a - b).map((t) => t.toFixed(2)).join(' ');
  console.log('the title, sorted (s):', sorted(titles));
  console.log('the gate open, sorted (s):', sorted(gates));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
