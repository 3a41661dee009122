// How soon the title shows on a first visit, measured by hand (not a test):
//   NODE_PATH=build-web/node/node_modules node web/test/title-time.js SITE_DIR [LOADS]
// Each load is a first visit (first-visits.js), at the browser test's window
// size. It prints, in ms after
// navigation: when the wasm was instantiated, when the first frame was put on
// the canvas, and the bytes (compressed, as sent) asked for before it; then
// the loads' first-frame times sorted.
'use strict';
const firstVisits = require('./first-visits');

const [siteDir, loadsArg] = process.argv.slice(2);

// Marks the page's own times: the wasm instantiated, the first frame put.
function markTimes() {
  window.karsoldeTimes = {};
  const mark = (name) => { if (!(name in window.karsoldeTimes)) window.karsoldeTimes[name] = performance.now(); };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    mark('frame');
    return put.apply(this, args);
  };
  const instantiate = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = (...args) => instantiate(...args).then((r) => { mark('wasm'); return r; });
  try { localStorage.setItem('karsolde-language', 'ja'); } catch (e) {}
}

async function main() {
  const frames = await firstVisits(siteDir, Number(loadsArg || 5), async (page, url, load) => {
    await page.setViewport({ width: 1400, height: 1100 });
    await page.evaluateOnNewDocument(markTimes);
    await page.goto(url);
    await page.waitForFunction(() => window.karsoldeTimes.frame, { polling: 50, timeout: 30000 });
    const t = await page.evaluate(() => {
      const frame = window.karsoldeTimes.frame;
      const bytes = performance.getEntries()
        .filter((e) => (e.entryType === 'navigation' || e.entryType === 'resource') && e.startTime < frame)
        .reduce((sum, e) => sum + e.transferSize, 0);
      return { wasm: window.karsoldeTimes.wasm, frame, bytes };
    });
    console.log(`load ${load}: wasm ${Math.round(t.wasm)} ms, first frame ${Math.round(t.frame)} ms, ` +
                `${(t.bytes / 1e6).toFixed(2)} MB before it`);
    return Math.round(t.frame);
  });
  console.log('first frame, sorted (ms):', frames.sort((a, b) => a - b).join(' '));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
