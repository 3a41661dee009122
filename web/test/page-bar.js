// The browser test's checks of the bar under the game and of the page's
// accessible names: the bar's texts (all from the page's table of texts,
// web/page/text.js) in the language the game plays in, with the manifest's
// and the page's own; its controls by keyboard (keys aimed at them are
// theirs, not the game's, and the game's keys still reach it once it is
// clicked); and a change of language that asks first when play may be lost.
'use strict';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Each text of the bar and the start gate: where it shows, and its key in
// the table.
const kShown = [
  ['#fullscreen', 'fullscreen'], ['label[for=slot]', 'saveSlot'], ['#download', 'download'],
  ['#load', 'load'], ['#download-all', 'downloadAll'], ['#add-mission', 'addMission'],
  ['label[for=missions]', 'missions'], ['#remove-mission', 'removeMission'], ['label[for=language]', 'language'],
  ['.hint.touch', 'touchHint'], ['.hint.upright', 'turnHint'],
  ['#gate strong', 'gateStart'], ['#gate .sound', 'gateSound'], ['#gate .loading', 'loading'],
];

// What the page shows in its language: the texts that differ from the
// table's, the page's and the manifest's language, and its title.
async function pageTexts(page, text) {
  return page.evaluate(async (shown, want) => {
    const textOf = (where) => (document.querySelector(where) || { textContent: '(none)' }).textContent;
    const wrong = shown.filter(([where, key]) => textOf(where) !== want[key]).map(([where]) => `${where}: "${textOf(where)}"`);
    const firstSlot = document.querySelector('#slot option').textContent;
    if (firstSlot !== '1' + want.empty) wrong.push(`slot 1: "${firstSlot}"`);
    const title = document.getElementById('fullscreen').title;
    if (title !== want.fullscreenTitle) wrong.push(`#fullscreen's title: "${title}"`);
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json().catch(() => ({}));
    return { wrong, lang: document.documentElement.lang, manifest: manifest.lang, title: document.title };
  }, kShown, text);
}

// The keys the page took from their targets (cancelled them) so far, as
// "key@id of the element aimed at".
const keysTaken = (page) => page.evaluate(() => karsoldeProbe.keysTaken());
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
// Moves the focus with Tab, as a player does, to the element `id`.
async function tabTo(page, id) {
  for (let i = 0; i < 12 && await focused(page) !== id; ++i) await page.keyboard.press('Tab');
  return await focused(page) === id;
}
const fullscreen = (page) => page.evaluate(() => (document.fullscreenElement || {}).id || '');

module.exports = async function checkBar(browser, url, helpers) {
  const { check, gateState, probePage, kTexts, waitForCanvas, pageSpot } = helpers;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await probePage(page);
  // Japanese, until the page's own choice is remembered.
  await page.evaluateOnNewDocument(() => {
    if (!localStorage.getItem('karsolde-language')) localStorage.setItem('karsolde-language', 'ja');
  });
  const dialogs = [];
  let answer = 'dismiss';
  page.on('dialog', (d) => {
    dialogs.push(d.message());
    d[answer]();
  });
  let loads = 0;
  page.on('framenavigated', (frame) => { if (frame === page.mainFrame()) ++loads; });

  // The page in Japanese: every text of the bar from the table, and the
  // game's screen named.
  await page.goto(url);
  check(await gateState(page) === 'up', 'the bar\'s page starts');
  let shown = await pageTexts(page, kTexts.ja);
  check(shown.wrong.length === 0 && shown.lang === 'ja' && shown.manifest === 'ja' && shown.title === kTexts.ja.pageTitle,
        `in Japanese the bar, the page and its manifest are Japanese (${JSON.stringify(shown)})`);
  const named = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { role: canvas.getAttribute('role'), label: canvas.getAttribute('aria-label'), tabIndex: canvas.tabIndex,
             live: document.getElementById('status').getAttribute('aria-live') };
  });
  // document.title dropped the caption's trailing space, and so does the screen's name.
  check(named.role === 'application' && String(named.label).startsWith('Karsolde ver1.02 ') && named.tabIndex === 0 &&
        named.live === 'polite',
        `the game's screen is an application named for the game's caption, that takes the focus, ` +
        `and the status line is a live region (${JSON.stringify(named)})`);

  // The bar's buttons by keyboard, once the game plays.
  const gate = await pageSpot(page, 320, 240);
  await page.mouse.click(gate.x, gate.y);
  for (const key of ['Enter', 'Space']) {
    const reached = await tabTo(page, 'fullscreen');
    await page.keyboard.press(key);
    await sleep(500);
    const full = await fullscreen(page);
    await page.evaluate(() => document.exitFullscreen().catch(() => {}));
    await sleep(300);
    check(reached && full === 'stage', `Tab to ${kTexts.ja.fullscreen} and ${key} shows the game fullscreen (${full})`);
    const saying = (await page.evaluate(() => karsoldeProbe.statusSaid())).length;
    const toDownload = await tabTo(page, 'download');
    await page.keyboard.press(key);
    await sleep(300);
    const said = (await page.evaluate(() => karsoldeProbe.statusSaid())).slice(saying);
    check(toDownload && said.includes(kTexts.ja.slotEmpty('1')),
          `Tab to ${kTexts.ja.download} and ${key} downloads the slot (here: says it is empty: ${JSON.stringify(said)})`);
  }
  const takenBefore = (await keysTaken(page)).length;
  const toSlots = await tabTo(page, 'slot');
  await page.keyboard.press('Digit3');
  await page.keyboard.press('Space');
  await page.keyboard.press('Escape');
  await sleep(300);  // for the probe to see what became of them
  const slot = await page.$eval('#slot', (s) => s.value);
  const taken = (await keysTaken(page)).slice(takenBefore);
  check(toSlots && slot === '3' && taken.length === 0,
        `digits and Space typed in the slot list are the list's (slot ${slot}; the game took ${JSON.stringify(taken)})`);
  const spot = await pageSpot(page, 4, 4);
  await page.mouse.click(spot.x, spot.y);
  await page.keyboard.press('KeyN');
  await sleep(300);
  const gameKeys = (await keysTaken(page)).slice(takenBefore);
  check(await focused(page) === 'canvas' && gameKeys.join(' ') === 'KeyN@canvas',
        `a click on the game gives it the focus and its keys (${await focused(page)}: ${gameKeys.join(' ')})`);

  // A change of language once the game played asks first: refused, nothing
  // changes; agreed, the page plays in English, bar and all.
  loads = 0;
  await page.select('#language', 'en');
  await sleep(1000);
  const kept = await page.evaluate(() => [document.getElementById('language').value,
                                         localStorage.getItem('karsolde-language')]);
  check(dialogs.join() === kTexts.ja.changeLanguage && loads === 0 && kept.join() === 'ja,ja',
        `changing the language once the game played asks first; refused, nothing changes (${JSON.stringify(dialogs)}, ` +
        `${loads} loads, ${kept})`);
  answer = 'accept';
  await Promise.all([page.waitForNavigation(), page.select('#language', 'en')]);
  await gateState(page);
  shown = await pageTexts(page, kTexts.en);
  const n = await waitForCanvas(page, 'title-en');
  check(dialogs.length === 2 && n === 0 && shown.wrong.length === 0 && shown.lang === 'en' && shown.manifest === 'en' &&
        shown.title === kTexts.en.pageTitle,
        `agreed, the page reloads in English: the game's title, the bar, the page and its manifest ` +
        `(${n} pixels differ; ${JSON.stringify(shown)})`);

  // Before the game played there is nothing to lose: the page reloads at once.
  await Promise.all([page.waitForNavigation(), page.select('#language', 'ja')]);
  await gateState(page);
  shown = await pageTexts(page, kTexts.ja);
  check(dialogs.length === 2 && shown.lang === 'ja' && shown.wrong.length === 0,
        `before the game played, a change of language reloads at once, asking nothing (${dialogs.length} questions)`);
  await context.close();
};
