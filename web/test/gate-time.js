// How soon the title shows and the start gate opens on a first visit from a
// phone on a slow link (the browser test's profile, slow-phone.js), measured
// by hand (not a test):
//   NODE_PATH=build-web/node/node_modules node web/test/gate-time.js SITE_DIR [LOADS]
// It prints each load's times in s after navigation, as the browser test
// does, then both sorted.
'use strict';
const firstVisits = require('./first-visits');
const probePage = require('./page-probe');
const asSlowPhone = require('./slow-phone');

const [siteDir, loadsArg] = process.argv.slice(2);

async function main() {
  const times = await firstVisits(siteDir, Number(loadsArg || 5), async (page, url, load) => {
    await probePage(page);
    await page.evaluateOnNewDocument(() => {
      try { localStorage.setItem('karsolde-language', 'ja'); } catch (e) {}
    });
    await asSlowPhone(page);
    await page.goto(url);
    await page.waitForFunction(() => karsoldeProbe.gateOpenAt() > 0, { polling: 200, timeout: 60000 });
    const [title, gate] = await page.evaluate(() => [karsoldeProbe.firstFrameAt(), karsoldeProbe.gateOpenAt()]);
    console.log(`load ${load}: the title ${(title / 1000).toFixed(2)} s, ` +
                `the gate open ${(gate / 1000).toFixed(2)} s after navigation`);
    return { title: title / 1000, gate: gate / 1000 };
  });
  const sorted = (list) => list.sort((a, b) => a - b).map((t) => t.toFixed(2)).join(' ');
  console.log('the title, sorted (s):', sorted(times.map((t) => t.title)));
  console.log('the gate open, sorted (s):', sorted(times.map((t) => t.gate)));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
