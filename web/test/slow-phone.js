// The browser test's slow phone: a Pixel 5 (device pixel ratio 3, touch) on
// a slow 4G link (1.6 Mbps down, 150 ms) with its CPU 4x slower. The browser
// test and the hand timer of the first visit (gate-time.js) both use it.
'use strict';
const { KnownDevices } = require('puppeteer-core');

async function asSlowPhone(page) {
  const phone = KnownDevices['Pixel 5'];
  await page.emulate({ ...phone, viewport: { ...phone.viewport, deviceScaleFactor: 3 } });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return cdp;
}

module.exports = asSlowPhone;
