// The browser test's checks of the saves with more than one tab of the game
// open in one browser (tabs of one browser context share its IndexedDB):
// the game plays in one tab at a time and a second one offers to take it
// over (from a tab that never answers too); a save writes its own file only, so saves made in two tabs are both
// kept; the bar's slot list shows what is stored; a database deleted from
// another tab is let go and a start that waits for the saves says so; and
// the saves an earlier build kept (Emscripten's IDBFS) are read as they are.
'use strict';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A slot file replaced as the game replaces one (a temporary file renamed
// over it), with these bytes.
function writeSave(page, name, bytes) {
  return page.evaluate((file, content) => {
    FS.writeFile('/sav/' + file + '.tmp.test', new Uint8Array(content));
    FS.rename('/sav/' + file + '.tmp.test', '/sav/' + file);
  }, name, bytes);
}
// The bytes of a file of the page's save folder once every save is written
// (null: none).
function readSave(page, name) {
  return page.evaluate(async (file) => {
    await karsoldeProbe.savesWritten();
    try {
      return Array.from(FS.readFile('/sav/' + file));
    } catch (e) {
      return null;
    }
  }, name);
}
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
let kText = null;  // the page's texts (web/page/text.js), in the language the tabs play in
// The slots the bar lists as saved.
const listedSlots = (page) => page.$$eval('#slot option', (options) =>
  options.filter((o) => o.textContent === o.value).map((o) => o.value).join(' '));
// What the page's notice over the game says ('' when none shows).
const notice = (page) => page.evaluate(() => {
  const shown = document.getElementById('notice');
  return shown && !shown.hidden ? shown.textContent.trim() : '';
});
// Waits up to `seconds` for the notice to say `text`; what it says.
async function noticeSaying(page, text, seconds) {
  let said = '';
  for (const end = Date.now() + seconds * 1000; Date.now() < end && !said.includes(text); await sleep(100)) {
    said = await notice(page);
  }
  return said;
}
// Whether the game began in the page (it has shown a frame).
const gameBegan = (page) => page.evaluate(() => karsoldeProbe.gateState() !== 'not yet');
// Clicks the notice's button, when it has one.
async function clickNoticeButton(page) {
  const button = await page.$('#notice:not([hidden]) button:not([hidden])');
  if (button) await button.click();
}
// A page of the site that does not run the game, to reach its IndexedDB
// (past the service worker, which answers every page of the site with the
// game's).
async function siteOnlyPage(context, url) {
  const page = await context.newPage();
  await page.setBypassServiceWorker(true);
  await page.goto(new URL('manifest.ja.webmanifest', url).href);
  return page;
}

module.exports = async function checkSavesAcrossTabs(browser, url, { check, gateState, japanesePage, texts }) {
  kText = texts;
  const errors = [];
  const watched = async (context) => {
    const page = await japanesePage(context);
    page.on('pageerror', (e) => errors.push(String(e)));
    return page;
  };

  // Tab A plays; tab B, opened next, says so and offers to take over. A saves
  // slot 5 and B takes over at once: A stops after that write and says so,
  // and B finds slot 5. B saves slot 6; both are listed and both are there
  // after a reload.
  {
    const context = await browser.createBrowserContext();
    const a = await watched(context);
    await a.goto(url);
    check(await gateState(a) === 'up', 'tab A starts the game');
    const b = await watched(context);
    await b.goto(url);
    const elsewhere = await noticeSaying(b, kText.openElsewhere, 10);
    check(elsewhere.includes(kText.openElsewhere) && !(await gameBegan(b)),
          `tab B opened next says the game is open in another tab, and waits ("${elsewhere}")`);
    await writeSave(a, '05.sav', [5, 5, 5]);
    await b.bringToFront();
    await clickNoticeButton(b);
    const moved = await noticeSaying(a, kText.movedAway, 10);
    check(moved.includes(kText.movedAway), `taking over in B stops the game in A, which says so ("${moved}")`);
    check(await gateState(b) === 'up', 'then tab B starts the game');
    check(same(await readSave(b, '05.sav'), [5, 5, 5]), 'B finds the slot A saved just before it stopped');
    await writeSave(b, '06.sav', [6, 6, 6]);
    await readSave(b, '06.sav');
    await sleep(500);  // for A to hear of it
    const [listedB, listedA] = [await listedSlots(b), await listedSlots(a)];
    check(listedB === '5 6' && listedA === '5 6',
          `both tabs' bars list slots 5 and 6 as saved (B: ${listedB}; A: ${listedA})`);
    await b.reload();
    check(await gateState(b) === 'up', 'tab B starts again after a reload');
    const kept = [await readSave(b, '05.sav'), await readSave(b, '06.sav')];
    check(same(kept, [[5, 5, 5], [6, 6, 6]]) && await listedSlots(b) === '5 6',
          `the slots saved in two tabs are both kept over a reload (${JSON.stringify(kept)})`);
    await context.close();
  }

  // The database deleted from another page of the site while the game plays:
  // the game's tab lets it go, and a tab of the game opened next starts (here
  // by taking over) rather than wait for ever. A connection that never lets
  // go holds the start up: the page says what it waits for, and starts once
  // it is let go.
  {
    const context = await browser.createBrowserContext();
    const a = await watched(context);
    await a.goto(url);
    await gateState(a);
    await writeSave(a, '03.sav', [3]);
    await readSave(a, '03.sav');
    const other = await siteOnlyPage(context, url);
    const deletion = await other.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.deleteDatabase('/sav');
      request.onsuccess = () => resolve('deleted');
      request.onerror = () => resolve('failed: ' + request.error);
      setTimeout(() => resolve('still waiting after 5 s'), 5000);
    }));
    check(deletion === 'deleted', `the game's tab lets its database be deleted from another page (${deletion})`);
    const b = await watched(context);
    await b.goto(url);
    await noticeSaying(b, kText.openElsewhere, 10);
    await clickNoticeButton(b);
    check(await gateState(b, 20) === 'up', 'a tab of the game opened after the deletion starts');
    await a.close();
    await b.close();

    await other.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.open('/sav');
      request.onsuccess = () => {
        window.heldOpen = request.result;  // deaf to versionchange
        window.deletion = indexedDB.deleteDatabase('/sav');
        resolve();
      };
    }));
    const c = await watched(context);
    await c.goto(url);
    const waiting = await noticeSaying(c, kText.savesWaiting, 15);
    check(waiting.includes(kText.savesWaiting) && !(await gameBegan(c)),
          `a start held up by a connection that never lets go says what it waits for ("${waiting}")`);
    await other.evaluate(() => window.heldOpen.close());
    check(await gateState(c, 20) === 'up' && await notice(c) === '', 'and starts once it is let go');
    await c.close();

    // A holder of the game's lock that never answers (as a tab the browser
    // froze would not): taking over takes the lock from it after a while.
    await other.evaluate(() => {
      window.lockTaken = navigator.locks.request('karsolde-game', () => new Promise(() => {}))
        .then(() => 'kept', (e) => e.name);
    });
    const d = await watched(context);
    await d.goto(url);
    await noticeSaying(d, kText.openElsewhere, 10);
    await clickNoticeButton(d);
    check(await gateState(d, 20) === 'up' && await other.evaluate(() => window.lockTaken) === 'AbortError',
          'taking over from a tab that never answers takes the game all the same');
    await context.close();
  }

  // Saves kept by an earlier build, as its IDBFS wrote them (Emscripten
  // 3.1.6's library_idbfs.js: database "/sav" of version 21, store FILE_DATA
  // with the index 'timestamp', one record per file at its full path), with
  // records no build writes: the saves are read, the rest left alone, and a
  // new save adds its own record beside them.
  {
    const context = await browser.createBrowserContext();
    const seeder = await siteOnlyPage(context, url);
    await seeder.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('/sav', 21);
      request.onupgradeneeded = () => {
        const store = request.result.createObjectStore('FILE_DATA');
        store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => {
        const db = request.result;
        const transaction = db.transaction(['FILE_DATA'], 'readwrite');
        const store = transaction.objectStore('FILE_DATA');
        const file = (bytes) => ({ timestamp: new Date(2024, 0, 2), mode: 33188, contents: new Uint8Array(bytes) });
        store.put(file([4, 4]), '/sav/04.sav');
        store.put({ timestamp: new Date(2024, 0, 2), mode: 16895 }, '/sav/old');
        store.put(file([9]), '/sav/old/notes');
        store.put('not a record', '/sav/07.sav');
        store.put({ timestamp: new Date(), mode: 33188, contents: 'text' }, '/sav/01.sav');
        store.put(file([6]), '/sav/../escape');
        store.put(file([6]), '/elsewhere/02.sav');
        store.put(file([6]), 42);
        transaction.oncomplete = () => {
          db.close();
          resolve();
        };
        transaction.onerror = () => reject(transaction.error);
      };
      request.onerror = () => reject(request.error);
    }));
    const page = await watched(context);
    await page.goto(url);
    check(await gateState(page) === 'up', 'the game starts over saves an earlier build kept');
    const read = await page.evaluate(() => {
      const has = (p) => FS.analyzePath(p).exists;
      return { slot4: Array.from(FS.readFile('/sav/04.sav')), notes: Array.from(FS.readFile('/sav/old/notes')),
               strays: ['/sav/07.sav', '/sav/01.sav', '/escape', '/elsewhere/02.sav'].filter(has) };
    });
    const listed = await listedSlots(page);
    check(same(read.slot4, [4, 4]) && same(read.notes, [9]) && read.strays.length === 0 && listed === '4',
          `an earlier build's saves are read and damaged records left out (${JSON.stringify(read)}; listed ${listed})`);
    await writeSave(page, '02.sav', [2, 2]);  // made by FS.writeFile: mode 0666
    await readSave(page, '02.sav');
    const records = await seeder.evaluate(() => new Promise((resolve) => {
      indexedDB.open('/sav').onsuccess = (event) => {
        const db = event.target.result;
        const store = db.transaction(['FILE_DATA']).objectStore('FILE_DATA');
        const out = {};
        store.openCursor().onsuccess = (e) => {
          const cursor = e.target.result;
          if (!cursor) {
            db.close();
            resolve(out);
            return;
          }
          const v = cursor.value;
          out[cursor.key] = v && v.contents instanceof Uint8Array
            ? [Array.from(v.contents), v.mode, v.timestamp instanceof Date] : typeof v;
          cursor.continue();
        };
      };
    }));
    check(same(records['/sav/02.sav'], [[2, 2], 33206, true]) && same(records['/sav/04.sav'], [[4, 4], 33188, true]) &&
          Object.keys(records).length === 9 && await listedSlots(page) === '2 4',
          `a new save adds its record as IDBFS keeps one, beside the others (${JSON.stringify(records)})`);
    await context.close();
  }
  check(errors.length === 0, 'no errors in the tabs' + (errors.length ? ': ' + errors.join(' | ') : ''));
};
