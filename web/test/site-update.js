// The browser test's check of a new version of the site: a copy of the
// built site is played, then changed as a new build changes it (a page with
// a mark of its own, a song with other bytes, the service worker written
// again by web/build.sh). The next load of the page still plays the version
// it has and the bar says a new one is ready, and the page never reloads by
// itself; one reload then plays the new version, with the saves and the
// songs whose bytes did not change kept: offline, a kept song still plays,
// and the changed one is not kept in its old bytes.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { serveSite } = require('./site-server');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kMark = '<meta name="karsolde-test-version" content="2">';
const kKept = 'data/mid/title.ogg', kChanged = 'data/mid/town1.ogg', kOther = 'data/mid/town2.ogg';

// Runs `what` in the page until it gives a truthy answer (or `seconds`
// pass), through the page's loads; its last answer.
async function waitInPage(page, what, seconds, ...args) {
  let answer;
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
    answer = await page.evaluate(what, ...args).catch(() => undefined);  // between two loads
    if (answer) break;
  }
  return answer;
}
const marked = (page) => page.evaluate(() => !!document.querySelector('meta[name=karsolde-test-version]'));
const status = (page) => page.$eval('#status', (e) => e.textContent);
// The bytes the worker's cache keeps for a file of the site (null: none).
const cachedBytes = (page, file) => page.evaluate(async (f) => {
  const response = await caches.match(f, { ignoreSearch: true });
  return response ? Array.from(new Uint8Array(await response.arrayBuffer())) : null;
}, file);
const same = (bytes, buffer) => bytes !== null && Buffer.from(bytes).equals(buffer);

module.exports = async function checkSiteUpdate(browser, siteDir, work, { check, gateState, japanesePage, kText }) {
  const site = path.join(work, 'site-update');
  fs.cpSync(siteDir, site, { recursive: true, filter: (f) => !/\.(br|gz)$/.test(f) });
  const bytes = (file) => fs.readFileSync(path.join(site, file));
  const { server, port } = await serveSite(site);
  const url = `http://127.0.0.1:${port}/?seed=0`;
  const context = await browser.createBrowserContext();
  const page = await japanesePage(context);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  try {
    // The first version, run by its worker: its title song played, another
    // song fetched, a slot saved.
    await page.goto(url);
    await gateState(page);
    await waitInPage(page, async () => !!(await navigator.serviceWorker.ready) && !!navigator.serviceWorker.controller, 30);
    const gate = await page.$('#gate');
    await gate.click();
    await page.evaluate(async (song) => {
      await fetch(song).then((r) => r.arrayBuffer());
      FS.writeFile('/sav/04.sav.tmp.test', new Uint8Array([4, 4]));
      FS.rename('/sav/04.sav.tmp.test', '/sav/04.sav');
      await karsoldeProbe.savesWritten();
    }, kChanged);
    const kept = await waitInPage(page, async (songs) => {
      for (const song of songs) if (!(await caches.match(song, { ignoreSearch: true }))) return false;
      return true;
    }, 10, [kKept, kChanged]);
    check(kept, 'the first version keeps the songs it played');

    // The new build.
    const index = path.join(site, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n' + kMark));
    fs.copyFileSync(path.join(site, kOther), path.join(site, kChanged));
    execFileSync(path.join(__dirname, '..', 'build.sh'), ['service-worker', site]);

    // The next load: the version it has, and the bar says a new one is ready.
    await page.reload();
    const ready = await waitInPage(page, (text) => document.getElementById('status').textContent.includes(text),
                                   30, kText.newVersion);
    check(ready && !(await marked(page)),
          `the load after a new build plays the version it has and says a new one is ready ("${await status(page)}")`);
    let loads = 0;
    page.on('framenavigated', (frame) => { if (frame === page.mainFrame()) ++loads; });
    await sleep(2000);
    check(loads === 0, `the page does not reload by itself (${loads} loads)`);

    // One reload: the new version, with the saves and the unchanged song.
    await page.reload().catch(() => {});  // the old worker's answer sends it on at once
    const updated = await waitInPage(page, () => !!document.querySelector('meta[name=karsolde-test-version]'), 20);
    const state = await gateState(page);
    const save = await page.evaluate(() => Array.from(FS.readFile('/sav/04.sav'))).catch(() => null);
    check(updated && state === 'up' && same(save, Buffer.from([4, 4])),
          `one reload plays the new version, with its saves (${state}, slot 4 ${JSON.stringify(save)})`);
    const [keptSong, changedSong] = [await cachedBytes(page, kKept), await cachedBytes(page, kChanged)];
    check(same(keptSong, bytes(kKept)) && changedSong === null,
          'the new version keeps the song whose bytes did not change, and not the one that changed');

    // Offline, the new version plays the song it kept.
    server.kill();
    await page.reload();
    const offline = (await waitInPage(page, () => !!document.querySelector('meta[name=karsolde-test-version]'), 20)) &&
                    await gateState(page) === 'up';
    await (await page.$('#gate')).click();
    const sound = await waitInPage(page, (song) => {
      const s = karsoldeProbe.audioStatus();
      return s.state === 'running' && s.song === song && s;
    }, 10, kKept);
    check(offline && sound, `offline after the update, the new version starts and a kept song plays (${JSON.stringify(sound)})`);
    check(errors.length === 0, 'no errors in the updated page' + (errors.length ? ': ' + errors.join(' | ') : ''));
  } finally {
    server.kill();
    await context.close();
  }
};
