// The browser test's checks of the mission editor's page (web/editor.html,
// web/page/editor.js): the editor opens at its own size; a few clicks paint
// the map, a name is typed into its field, and the bar's download gives the
// very bytes the desktop editor saves for the same script (its --replay);
// a file opened from disk through the bar downloads as the desktop editor
// saves it after opening it; and that stage, added to the game's missions,
// is in the game's missions folder the next time the game's page opens.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const W = 960, H = 600;  // the editor's frame (tools/editor/EditorLayout.h)
const kFile = 'mission.stage';  // the editor's file on the page (web/EditorPage.cpp)
const cell = (col, row) => [16 + 32 * col + 16, 44 + 32 * row + 16];
// Road on three cells, an entry beside them (the third tool), a name typed
// into the name field (its row at the panel's top) and left with Return.
const kClicks = [cell(3, 3), cell(4, 3), cell(5, 3), [214, 546], cell(2, 3), [700, 55]];
const kName = 'web1';
// A mission file to open: a built-in one, as the game's content tool writes it.
const kOpened = 'opened.stage';

// The desktop editor's files for the same input: the painted stage
// ('painted.stage') and the file to open as it saves it after opening it
// (kOpened in 'saved/'); the folder that holds them.
function editorReference(work, buildDir, dataDir) {
  const folder = path.join(work, 'desktop-editor');
  fs.mkdirSync(path.join(folder, 'saved'), { recursive: true });
  const editor = (script, file) => {
    fs.writeFileSync(path.join(folder, 'script.txt'), script + 'key S\nframes 4\nquit\n');
    execFileSync(path.join(buildDir, 'karsolde-editor'), ['--replay', 'script.txt', '--data', dataDir, file],
                 { cwd: folder });
  };
  const clicks = kClicks.map(([x, y]) => `click ${x} ${y}\nframes 2\n`).join('');
  editor('lang ja\nframes 2\n' + clicks + `text ${kName}\nframes 2\nkey Return\nframes 2\n`, 'painted.stage');
  const stage = execFileSync(path.join(buildDir, 'karsolde-content'), ['stage', 'mission', '0']);
  fs.writeFileSync(path.join(folder, kOpened), stage);
  fs.copyFileSync(path.join(folder, kOpened), path.join(folder, 'saved', kOpened));
  editor('lang ja\nframes 2\n', path.join('saved', kOpened));
  return folder;
}

module.exports = async function checkEditor(browser, siteUrl, reference, helpers) {
  const { check, japanesePage, kText } = helpers;
  const errors = [];
  const context = await browser.createBrowserContext();
  const page = await japanesePage(context);
  await page.setViewport({ width: 1200, height: 800 });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  const downloads = path.join(reference, 'downloads');
  fs.mkdirSync(downloads);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior',
                 { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
  const said = () => page.evaluate(() => karsoldeProbe.statusSaid());
  const saying = async (text) => {
    for (let i = 0; i < 100 && !(await said()).includes(text); ++i) await sleep(100);
    return (await said()).includes(text);
  };
  const spot = async (x, y) => {
    const r = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
    return { x: r.left + (x + 0.5) * r.width / W, y: r.top + (y + 0.5) * r.height / H };
  };
  const clickOnFrame = async (x, y) => {
    const at = await spot(x, y);
    await page.mouse.move(at.x, at.y);
    await sleep(100);
    await page.mouse.down();
    await sleep(100);
    await page.mouse.up();
    await sleep(200);
  };
  const downloaded = async (name) => {
    const file = path.join(downloads, name);
    for (let i = 0; i < 50 && !fs.existsSync(file); ++i) await sleep(100);
    await sleep(200);
    return fs.existsSync(file) ? fs.readFileSync(file) : Buffer.alloc(0);
  };

  await page.goto(new URL('editor.html', siteUrl).href);
  const ready = await saying(kText.editorReady);
  const size = await page.$eval('#canvas', (c) => [c.width, c.height]);
  check(ready && size[0] === W && size[1] === H, `the editor's page opens at its own size (${size.join(' x ')})`);

  for (const [x, y] of kClicks) await clickOnFrame(x, y);
  await page.keyboard.type(kName);
  await page.keyboard.press('Enter');
  await sleep(300);
  await page.click('#download');
  const painted = await downloaded(kFile);
  const want = fs.readFileSync(path.join(reference, 'painted.stage'));
  check(painted.length > 0 && painted.equals(want),
        `a stage painted and named on the page downloads as the desktop editor saves it (${painted.length} bytes, ` +
        `the desktop's ${want.length})`);

  // A file from disk, opened through the bar (the editor has nothing unsaved):
  // it downloads under its own name as the desktop editor saves it.
  const input = await page.$('#upload');
  await input.uploadFile(path.join(reference, kOpened));
  const opened = await saying(kText.editorOpened(kOpened));
  await sleep(500);
  await page.click('#download');
  const reopened = await downloaded(kOpened);
  const saved = fs.readFileSync(path.join(reference, 'saved', kOpened));
  check(opened && reopened.length > 0 && reopened.equals(saved),
        `a file opened from disk downloads under its name as the desktop editor saves it (${reopened.length} bytes, ` +
        `the desktop's ${saved.length})`);

  // Added to the game's missions; the game's page, opened again, has it.
  await page.click('#send');
  const sent = await saying(kText.editorSent(kOpened));
  check(sent, `the stage is added to the game's missions and the bar says so (${(await said()).slice(-1)[0]})`);
  const game = await japanesePage(context);
  await game.goto(siteUrl);
  let inGame = null;
  for (let i = 0; i < 100 && inGame === null; ++i) {
    await sleep(200);
    inGame = await game.evaluate((file) => {
      try {
        return Array.from(FS.readFile('/missions/' + file));
      } catch (e) {
        return null;
      }
    }, kOpened);
  }
  check(inGame !== null && Buffer.from(inGame).equals(saved),
        `the game's page opened next has the stage in its missions folder, byte for byte (${inGame ? inGame.length : 'none'})`);
  await game.close();
  check(errors.length === 0, `the editor's page logs no error (${errors.join('; ')})`);
  await context.close();
};
module.exports.editorReference = editorReference;
