// The browser test's checks of the players' mission files on the page
// (web/page/missions.js): files the game would refuse are refused and the
// bar says why; a mission file added from disk (by keyboard, as a player
// without a mouse would) is kept over a reload and drawn at the end of the
// request office's list, pixel for pixel as the desktop draws it with the
// same file in its missions folder; a file of the same name replaces it
// once the player agrees; removed, it is gone from the list after a reload
// too; missions added in two tabs are both kept; and past the most the game
// reads, the bar refuses more.
// The office is Murray's, reached from a save standing there (made by
// karsolde-content save), loaded through the bar as a player loads one.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kMission = 'pass.stage';
const kTown = 'murray', kRank = '1';

// The files of the test and the desktop's frames of Murray's office: with
// the mission file in the missions folder beside sav/ ('office-custom', and
// its row pointed at, its map previewed: 'office-custom-row') and without it
// ('office-plain'). The folder of the frames.
function missionReference(work, buildDir, dataDir) {
  const content = (...args) => execFileSync(path.join(buildDir, 'karsolde-content'), args);
  const buttons = JSON.parse(content('buttons'));
  const files = path.join(work, 'mission-files');
  fs.mkdirSync(files);
  // A built-in mission of rank 0 with a title of its own, as a player's
  // file (of characters the game's own texts have: the page's fonts hold
  // only those).
  const stage = content('stage', 'mission', '0').toString() + 'title.ja 街道の守り\ntitle.en Guarding the Road\n';
  fs.writeFileSync(path.join(files, kMission), stage);
  fs.writeFileSync(path.join(files, '01.sav'), content('save', kTown, kRank));
  const at = buttons.screens, office = buttons.towns[kTown]['town.office'];
  const steps = [at['title.continue'], at['file.slot1'], office];
  const folder = path.join(work, 'desktop-missions');
  const row = at['office.row5'];
  const runs = [
    ['custom', [kMission], [['office-custom', kAside], ['office-custom-row', row]]],
    ['plain', [], [['office-plain', kAside]]],
  ];
  for (const [name, missions, shots] of runs) {
    const run = path.join(work, 'desktop-office-' + name);
    fs.mkdirSync(path.join(run, 'sav'), { recursive: true });
    fs.mkdirSync(path.join(run, 'missions'));
    fs.symlinkSync(dataDir, path.join(run, 'data'));
    fs.copyFileSync(path.join(files, '01.sav'), path.join(run, 'sav', '01.sav'));
    for (const file of missions) fs.copyFileSync(path.join(files, file), path.join(run, 'missions', file));
    const script = 'frames 2\n' + steps.map(([x, y]) => `click ${x} ${y}\nframes 12\n`).join('') +
      shots.map(([shot, [x, y]]) => `move ${x} ${y}\nframes 4\nshot ${path.join(folder, shot + '.png')}\n`).join('') +
      'quit\n';
    fs.mkdirSync(folder, { recursive: true });
    fs.writeFileSync(path.join(run, 'script.txt'), script);
    execFileSync(path.join(buildDir, 'karsolde-replay'), ['script.txt'], { cwd: run });
  }
  return { folder, files, steps, row };
}
// Where the pointer rests on the office's screen: on nothing that answers it.
const kAside = [600, 300];

// The names and bytes of the page's missions folder, once every change is
// in IndexedDB.
function missionsIn(page) {
  return page.evaluate(async () => {
    await (await import(new URL('page/missions.js', location.href))).missionsWritten();
    const names = FS.readdir('/missions').filter((n) => n !== '.' && n !== '..').sort();
    return Object.fromEntries(names.map((n) => [n, Array.from(FS.readFile('/missions/' + n))]));
  });
}
const status = (page) => page.$eval('#status', (e) => e.textContent);
// Waits up to 5 s for the status line to say `text` (what it says next may
// follow at once); `text` when it did, else what it says last.
async function saying(page, text) {
  let said = [];
  for (let i = 0; i < 50 && !said.includes(text); ++i) {
    await sleep(100);
    said = await page.evaluate(() => karsoldeProbe.statusSaid());
  }
  return said.includes(text) ? text : said[said.length - 1];
}
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
async function tabTo(page, id) {
  for (let i = 0; i < 16 && await focused(page) !== id; ++i) await page.keyboard.press('Tab');
  return await focused(page) === id;
}

module.exports = async function checkMissions(browser, url, reference, helpers) {
  const { check, gateState, japanesePage, waitForCanvas, pageSpot, clickOnFrame, kText } = helpers;
  const errors = [];
  const context = await browser.createBrowserContext();
  const page = await japanesePage(context);
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  const dialogs = [];
  page.on('dialog', (d) => {
    dialogs.push(d.message());
    d.accept();
  });
  const passGate = async () => {
    const state = await gateState(page);
    const spot = await pageSpot(page, 320, 240);
    if (state === 'up') await page.mouse.click(spot.x, spot.y);
    await page.mouse.move(1, 1);
    return state;
  };
  // From the title to Murray's office, continued from slot 1; the pixels
  // that differ from the desktop's frame `name`.
  const toOffice = async (name) => {
    await waitForCanvas(page, 'title');
    for (const [x, y] of reference.steps) {
      await clickOnFrame(page, x, y);
      await sleep(1500);
    }
    const aside = await pageSpot(page, ...kAside);
    await page.mouse.move(aside.x, aside.y);
    return waitForCanvas(page, name);
  };

  const frame = (name) => fs.readFileSync(path.join(reference.folder, name + '.png'));
  check(!frame('office-custom').equals(frame('office-plain')),
        'on the desktop the office\'s list with the mission file differs from the list without');
  await page.goto(url);
  check(await passGate() === 'up', 'the missions\' page starts');
  const input = await page.$('#mission-upload');
  const listShown = () => page.$eval('#missions-added', (e) => !e.hidden);

  // Files the game would leave out: refused, and the bar says why (the
  // game's own words for what its reader finds).
  const good = fs.readFileSync(path.join(reference.files, kMission), 'utf8');
  const refused = [
    ['notes.txt', good, kText.missionName],
    ['.stage', good, kText.missionName],
    ['huge.stage', good + '#'.repeat(64 * 1024), kText.missionTooLarge],
    ['hello.stage', 'hello\n', "line 1: expected 'karsolde-stage 1' (a mission file's first line)"],
    ['version2.stage', good.replace('karsolde-stage 1', 'karsolde-stage 2'),
     'line 1: version: 2 is not a version this game reads (1)'],
    ['tiles.stage', good.replace(/^tileset .*$/m, 'tileset 99'), null],
  ];
  for (const [name, text, why] of refused) {
    const file = path.join(reference.files, 'bad', name);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, text);
    const before = await status(page);
    await input.uploadFile(file);
    let said = before;
    for (let i = 0; i < 50 && said === before; ++i) {
      await sleep(100);
      said = await status(page);
    }
    const line = good.split('\n').findIndex((l) => l.startsWith('tileset ')) + 1;
    const want = kText.missionRefused(name, why || `line ${line}: tileset: 99 is more than 15`);
    check(said === want, `${name} is refused and the bar says why ("${said}")`);
  }
  const none = await missionsIn(page);
  check(Object.keys(none).length === 0 && !(await listShown()),
        `no refused file is in the missions folder, and no list of them shows (${Object.keys(none).join(' ')})`);

  // The good file, by keyboard: Tab to the button and Enter opens the file
  // chooser. The bar says when the office lists it.
  const reached = await tabTo(page, 'add-mission');
  const choosing = page.waitForFileChooser({ timeout: 5000 }).catch(() => null);
  await sleep(300);  // for the browser to hold the chooser for the test
  await page.keyboard.press('Enter');
  const chooser = await choosing;
  check(reached && chooser !== null && chooser.isMultiple(),
        `Tab to ${kText.addMission} and Enter opens a chooser of files (${reached ? 'reached' : await focused(page)}, ` +
        `${chooser ? 'opened' : 'none'})`);
  if (chooser) await chooser.accept([path.join(reference.files, kMission)]);
  const said = await saying(page, kText.missionAdded(kMission));
  const listed = await page.$$eval('#missions option', (o) => o.map((e) => e.value).join(' '));
  check(said === kText.missionAdded(kMission) && listed === kMission && await listShown(),
        `the file is added, the bar says when the office lists it ("${said}") and lists it (${listed})`);
  // The same name again: asked first, then replaced.
  await input.uploadFile(path.join(reference.files, kMission));
  for (let i = 0; i < 50 && dialogs.length === 0; ++i) await sleep(100);
  await sleep(300);
  const again = await page.$$eval('#missions option', (o) => o.map((e) => e.value).join(' '));
  check(dialogs.join() === kText.replaceMission(kMission) && again === kMission,
        `a file of a name added before replaces it once the player agrees (${JSON.stringify(dialogs)}; ${again})`);
  // The save in Murray, loaded into slot 1 through the bar.
  await page.select('#slot', '1');
  await (await page.$('#upload')).uploadFile(path.join(reference.files, '01.sav'));
  const loaded = await saying(page, kText.loaded('01.sav', '1'));
  check(loaded === kText.loaded('01.sav', '1'), `a save in Murray loads into slot 1 ("${loaded}")`);

  // Kept over a reload, and drawn in the office's list as on the desktop.
  await page.reload();
  await passGate();
  const kept = await missionsIn(page);
  check(JSON.stringify(Object.keys(kept)) === JSON.stringify([kMission]) &&
        Buffer.from(kept[kMission]).equals(Buffer.from(good)),
        `after a reload the mission file is there byte for byte (${Object.keys(kept).join(' ')})`);
  let n = await toOffice('office-custom');
  check(n === 0, 'the request office lists the added mission last, marked custom, as the desktop draws it' +
                 (n ? ` (${n} pixels differ)` : ''));
  const row = await pageSpot(page, ...reference.row);
  await page.mouse.move(row.x, row.y);
  n = await waitForCanvas(page, 'office-custom-row');
  check(n === 0, 'pointed at, its row previews the mission\'s map as on the desktop' +
                 (n ? ` (${n} pixels differ)` : ''));

  // Removed: the bar says so, and after a reload the office lists only its own.
  if (await listShown()) {
    await page.select('#missions', kMission);
    await page.click('#remove-mission');
  }
  const removed = await saying(page, kText.missionRemoved(kMission));
  check(removed === kText.missionRemoved(kMission) && !(await listShown()),
        `${kText.removeMission} takes the mission out and the bar says so ("${removed}")`);
  await page.reload();
  await passGate();
  const left = await missionsIn(page);
  n = await toOffice('office-plain');
  check(Object.keys(left).length === 0 && n === 0,
        'after a reload the removed mission is gone and the office lists only its own' +
        (n ? ` (${n} pixels differ)` : ` (${Object.keys(left).join(' ')})`));
  check(errors.length === 0, 'no errors with the mission files' + (errors.length ? ': ' + errors.join(' | ') : ''));
  await context.close();

  // Two tabs: A adds a.stage; B takes the game over and adds b.stage; both
  // are kept.
  const two = await browser.createBrowserContext();
  const tab = async () => {
    const p = await japanesePage(two);
    p.on('dialog', (d) => d.accept());
    return p;
  };
  const add = async (p, name) => {
    const file = path.join(reference.files, name);
    fs.writeFileSync(file, good);
    await (await p.$('#mission-upload')).uploadFile(file);
    return saying(p, kText.missionAdded(name));
  };
  const a = await tab();
  await a.goto(url);
  await gateState(a);
  const addedA = await add(a, 'a.stage');
  const b = await tab();
  await b.goto(url);
  for (let i = 0; i < 100 && !(await b.$('#notice:not([hidden]) button:not([hidden])')); ++i) await sleep(100);
  await b.bringToFront();
  const takeOver = await b.$('#notice:not([hidden]) button:not([hidden])');
  if (takeOver) await takeOver.click();
  await gateState(b);
  const addedB = await add(b, 'b.stage');
  await b.reload();
  await gateState(b);
  const both = Object.keys(await missionsIn(b)).join(' ');
  check(addedA === kText.missionAdded('a.stage') && addedB === kText.missionAdded('b.stage') && both === 'a.stage b.stage',
        `missions added in two tabs are both kept (${both})`);
  // Past the most the game reads: the files up to it are added, the rest
  // refused, and the bar says so in one line.
  const most = await b.evaluate(() => Module._karsolde_most_missions());
  const many = Array.from({ length: most - 1 }, (_, i) => `m${String(i).padStart(2, '0')}.stage`);
  for (const name of many) fs.writeFileSync(path.join(reference.files, name), good);
  await (await b.$('#mission-upload')).uploadFile(...many.map((name) => path.join(reference.files, name)));
  const last = many[many.length - 1];
  const full = kText.missionsAdded(most - 2) + ' ' + kText.missionsFull(last, most);
  const saidFull = await saying(b, full);
  const held = Object.keys(await missionsIn(b));
  check(saidFull === full && held.length === most && !held.includes(last),
        `with ${most} files, the most the game reads, another is refused and the bar says so ` +
        `(${held.length} files; "${saidFull}")`);
  await two.close();
};
module.exports.missionReference = missionReference;
