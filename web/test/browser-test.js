// The web build played in headless Chromium through the DevTools protocol,
// checked against the desktop build's headless frames:
//   node browser-test.js SITE_DIR DESKTOP_BUILD_DIR DATA_DIR
// The desktop's karsolde-replay plays the same clicks first and leaves the
// reference frames and save file; the page must show the same pixels (the
// software framebuffer, the font code and the rules are the same sources)
// and write the same save file, keep it over a reload, and log no error.
// The site is served by web/serve.py: it must come compressed, show the
// title after little enough download, fetch a song when it first plays, and
// come back from its service worker with the server stopped.
// A phone's touches (Pixel 5 emulation) play the same frames, the page
// rests on a still screen, in a battle standing still and while hidden, and
// the battle at 8x on the phone's CPU slowed down is printed: its frame rate
// and the gaps between its frames. With more tabs, the saves are
// checked by save-tabs.js, a new version of the site by site-update.js,
// the bar (its languages, its keys, the accessible names) by page-bar.js,
// the game controller by page-pad.js, the players' mission files
// added from disk by page-missions.js, and the mission editor's page by
// page-editor.js.
// What the test reads inside a page it reads through
// page-probe.js, which it puts in each page: the site has no hooks for it.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { KnownDevices } = puppeteer;
const { serveSite } = require('./site-server');
const checkSavesAcrossTabs = require('./save-tabs');
const checkSiteUpdate = require('./site-update');
const checkBar = require('./page-bar');
const { checkPad, padReferenceScript } = require('./page-pad');
const checkMissions = require('./page-missions');
const checkEditor = require('./page-editor');
const probePage = require('./page-probe');
const asSlowPhone = require('./slow-phone');

const [siteDir, buildDir, dataDir] = process.argv.slice(2).map((p) => path.resolve(p));
const W = 640, H = 480;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'karsolde-web-test-'));
const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

// --- the desktop's reference run -------------------------------------------
// Clicks as the game's end-to-end tests give them: move, a frame, press, a
// frame, release, a frame, then two frames for the screen to react.
const click = (x, y) => `click ${x} ${y}\nframes 2\n`;
// The buttons' middles by name, from the game's own table (Ural's menu for the town).
const buttons = JSON.parse(execFileSync(path.join(buildDir, 'karsolde-content'), ['buttons']));
const at = buttons.screens, ural = buttons.towns.ural;
const kNewGame = at['title.new_game'], kContinue = at['title.continue'], kUral = at['map.ural'];
const kDismiss = at['dialogue.next'], kGameData = ural['town.game_data'], kSlot1 = at['file.slot1'], kSlot2 = at['file.slot2'];
// A new game saved in slot 1; after a reload, continued from slot 1 and saved
// in slot 2; after another reload, both slots are listed under つづきから.
const firstSession = [
  ['title', null], ['world', kNewGame], ['welcome', kUral], ['menu', kDismiss],
  ['files', kGameData], ['saved', kSlot1],
];
const secondSession = [
  ['title', null], ['load', kContinue], ['loaded', kSlot1], ['files2', kGameData], ['saved2', kSlot2],
];
const thirdSession = [['title', null], ['load', kContinue]];
const pointAt = (slot, name) => `move ${slot[0]} ${slot[1]}\nframes 2\nshot ${name}.png\n`;
// On a phone: a new game to the town menu, then the guild's first exam, a
// unit type chosen for placing and the placing cancelled (a long press, then
// a two-finger tap): a tap on a ground cell after it places nothing.
const kGuild = ural['town.guild'], kTalk = at['dialogue.next'], kFirstType = at['sortie.owned1'], kSecondType = at['sortie.owned2'];
const kSortie = at['sortie.start'], kPanelUnit = at['battle.slot1'], kCell = [80, 112], kField = [240, 300];
const phoneSession = firstSession.slice(0, 4);
const battleSession = [
  ...phoneSession, ['guild', kGuild], ['guild2', kTalk], ['sortie', kTalk], ['picked', kFirstType],
  ['picked2', kSecondType], ['battle', kSortie], ['chosen', kPanelUnit],
];
// A tap is a click after which the pointer leaves the frame.
const tapAt = (x, y, right) => `${right ? 'rclick' : 'click'} ${x} ${y}\nmove 10000 10000\nframes 2\n`;
const cancelThenTap = (name) =>
  tapAt(kField[0], kField[1], true) + `frames 10\nshot touch-${name}-cancelled.png\n` +
  tapAt(kCell[0], kCell[1]) + `frames 10\nshot touch-${name}-cell.png\n`;

// touch: each click a tap, each frame named touch-NAME.
function replay(folder, steps, extra, touch = false) {
  let script = 'frames 2\n';
  for (const [name, at] of steps) {
    if (at) script += (touch ? tapAt(at[0], at[1]) : click(at[0], at[1])) + 'frames 10\n';
    script += `shot ${touch ? 'touch-' : ''}${name}.png\n`;
  }
  script += extra + 'quit\n';
  fs.writeFileSync(path.join(folder, 'script.txt'), script);
  execFileSync(path.join(buildDir, 'karsolde-replay'), ['script.txt'], { cwd: folder });
}
const reference = path.join(work, 'desktop');
fs.mkdirSync(path.join(reference, 'sav'), { recursive: true });
fs.symlinkSync(dataDir, path.join(reference, 'data'));
replay(reference, firstSession, '');
replay(reference, secondSession, '');
replay(reference, thirdSession, pointAt(kSlot1, 'slot1') + pointAt(kSlot2, 'slot2'));
// The English title and world map, for a page whose language is English.
const englishReference = path.join(work, 'desktop-en');
fs.mkdirSync(path.join(englishReference, 'sav'), { recursive: true });
fs.symlinkSync(dataDir, path.join(englishReference, 'data'));
fs.writeFileSync(path.join(englishReference, 'script.txt'),
                 'lang en\nframes 2\nshot title-en.png\n' + click(...kNewGame) + 'frames 10\nshot world-en.png\nquit\n');
execFileSync(path.join(buildDir, 'karsolde-replay'), ['script.txt'], { cwd: englishReference });
const battleReference = path.join(work, 'desktop-battle');
fs.mkdirSync(path.join(battleReference, 'sav'), { recursive: true });
fs.symlinkSync(dataDir, path.join(battleReference, 'data'));
replay(battleReference, battleSession, cancelThenTap('long') + tapAt(...kPanelUnit) + 'frames 10\n' +
       cancelThenTap('two'), true);
// A new game played by pad alone and saved in slot 1 (page-pad.js).
const padReference = path.join(work, 'desktop-pad');
fs.mkdirSync(path.join(padReference, 'sav'), { recursive: true });
fs.symlinkSync(dataDir, path.join(padReference, 'data'));
fs.writeFileSync(path.join(padReference, 'script.txt'), padReferenceScript() + 'quit\n');
execFileSync(path.join(buildDir, 'karsolde-replay'), ['script.txt'], { cwd: padReference });
// Murray's request office with a player's mission file and without.
const missionReference = checkMissions.missionReference(work, buildDir, dataDir);
// The desktop editor's files for the editor page's clicks (page-editor.js).
const editorReference = checkEditor.editorReference(work, buildDir, dataDir);

// PNG (8-bit RGB or RGBA, as the replay tool writes it) to 0xRRGGBB pixels.
function readPng(file) {
  const png = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, channels = 3;
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at), type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = new Uint32Array(width * height);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = (row[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      const o = x * channels;
      out[y * width + x] = row[o] << 16 | row[o + 1] << 8 | row[o + 2];
    }
    prev = row;
  }
  return out;
}
const expected = (name) => readPng(path.join(
  [reference, englishReference, battleReference, padReference, missionReference.folder]
    .find((f) => fs.existsSync(path.join(f, name + '.png'))) ||
  battleReference, name + '.png'));

// The canvas's pixels as 0xRRGGBB.
// A new page that plays in Japanese whatever the browser's language (the
// desktop's reference frames are Japanese): the language the page's bar
// would remember. The Guide is off, as in the desktop's replays, so the
// frames are the same.
async function japanesePage(browser) {
  const page = await browser.newPage();
  await probePage(page);
  await page.evaluateOnNewDocument(() => {
    try { localStorage.setItem('karsolde-language', 'ja'); } catch (e) {}
    try { localStorage.setItem('karsolde-guide', 'off'); } catch (e) {}
  });
  return page;
}

let frameShownAt = 0;  // when the frame last read was shown, ms after navigation
async function canvasFrame(page) {
  let b64;
  [b64, frameShownAt] = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    }
    return [btoa(s), window.karsoldeProbe ? karsoldeProbe.frameShownAt() : 0];
  });
  const rgba = Buffer.from(b64, 'base64'), out = new Uint32Array(W * H);
  for (let i = 0; i < W * H; ++i) out[i] = rgba[4 * i] << 16 | rgba[4 * i + 1] << 8 | rgba[4 * i + 2];
  return out;
}
const differing = (a, b) => a.reduce((n, v, i) => n + (v !== b[i]), 0);
// Waits up to `seconds` for the canvas to show `name`'s desktop frame;
// the number of pixels that still differ (0: the same frame).
async function waitForCanvas(page, name, seconds = 20) {
  const want = expected(name);
  const end = Date.now() + seconds * 1000;
  let got;
  for (;;) {
    got = await canvasFrame(page);
    const n = differing(got, want);
    if (n === 0 || Date.now() > end) {
      if (n !== 0) writePpm(path.join(work, name + '-browser.ppm'), got);
      return n;
    }
    await sleep(100);
  }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Waits for the start gate over the first frame to open: its state, 'up' or
// 'passed' ('not yet' when it never came, 'loading' when the rest of the
// data never did).
async function gateState(page, seconds = 30) {
  let state = 'not yet';
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
    state = await page.evaluate(() => (window.karsoldeProbe ? karsoldeProbe.gateState() : 'not yet'));
    if (state !== 'not yet' && state !== 'loading') return state;
  }
  return state;
}
// The bytes the page downloaded (compressed, as sent) for what it asked for
// before `ms` after navigation, from its own resource timing.
function downloadedBefore(page, ms) {
  return page.evaluate((before) => performance.getEntries()
    .filter((e) => (e.entryType === 'navigation' || e.entryType === 'resource') && e.startTime < before)
    .reduce((sum, e) => sum + e.transferSize, 0), ms);
}
// Waits up to 5 s for sound to run with a song whose path matches `song`.
async function soundPlaying(page, song) {
  let sound = {};
  for (let i = 0; i < 50 && !(sound.state === 'running' && song.test(sound.song)); ++i) {
    await sleep(100);
    sound = await page.evaluate(() => karsoldeProbe.audioStatus());
  }
  return sound;
}
const kTitleSong = /(^|\/)data\/mid\/title\.ogg$/;
// The share of one core the page's main thread kept busy over `seconds`.
async function busyShare(page, seconds) {
  const before = await page.metrics();
  await sleep(seconds * 1000);
  const after = await page.metrics();
  return (after.TaskDuration - before.TaskDuration) / seconds;
}
const percent = (share) => (100 * share).toFixed(1) + '%';
// Where frame pixel (x, y) shows on the page, in CSS pixels.
async function pageSpot(page, x, y) {
  const r = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
  return { x: r.left + (x + 0.5) * r.width / W, y: r.top + (y + 0.5) * r.height / H };
}

// A left click on frame pixel (x, y), with real mouse events on the page at
// the place the scaled frame shows it: the pointer rests there first, as a
// button takes no press that comes with the move onto it.
async function clickOnFrame(page, x, y) {
  const spot = await pageSpot(page, x, y);
  await page.mouse.move(spot.x, spot.y);
  await sleep(100);
  await page.mouse.down();
  await sleep(100);
  await page.mouse.up();
}

// --- the site on 127.0.0.1, served by web/serve.py ----------------------------
// At most this much (compressed, as sent) is downloaded before the title.
const kMostBeforeTitle = 3 * 1000 * 1000;
let server = null;
async function startServer() {
  let port;
  ({ port, server } = await serveSite(siteDir));
  return port;
}
function stopServer() {
  if (server) server.kill();
  server = null;
}

// One file fetched from the server as a browser asking for `encoding`.
function get(port, file, encoding) {
  return new Promise((resolve, reject) => {
    const headers = encoding ? { 'Accept-Encoding': encoding } : {};
    http.get({ host: '127.0.0.1', port, path: '/' + file, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

// Every file of the site comes as the browser takes it: brotli, gzip or as
// it is, with its own type and a Vary header; Ogg is sent as it is.
async function checkServedCompressed(port) {
  const unpack = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (b) => b };
  const cases = [
    ['index.wasm', 'gzip, deflate, br', 'br', 'application/wasm'],
    ['index.wasm', 'gzip', 'gzip', 'application/wasm'],
    ['index.wasm', '', 'none', 'application/wasm'],
    ['index.wasm', 'br;q=0, gzip', 'gzip', 'application/wasm'],
    ['data.data', 'br', 'br', 'application/octet-stream'],
    ['rest.data', 'gzip, br', 'br', 'application/octet-stream'],
    ['index.html', 'gzip, br', 'br', 'text/html'],
    ['sw.js', 'gzip, br', 'br', 'text/javascript'],
    ['manifest.ja.webmanifest', 'br', 'br', 'application/manifest+json'],
  ];
  for (const [file, accept, encoding, type] of cases) {
    const { headers, body } = await get(port, file, accept);
    const sent = headers['content-encoding'] || 'none';
    const same = sent === encoding && unpack[sent](body).equals(fs.readFileSync(path.join(siteDir, file)));
    check(same && headers['content-type'].startsWith(type) && headers.vary === 'Accept-Encoding',
          `${file} asked for with "${accept}" comes ${encoding} as ${type} ` +
          `(${sent}, ${headers['content-type']}, Vary: ${headers.vary})`);
  }
  const song = fs.readdirSync(path.join(siteDir, 'data', 'mid')).find((f) => f.endsWith('.ogg'));
  const { headers, body } = await get(port, 'data/mid/' + song, 'gzip, br');
  check(!headers['content-encoding'] && headers['content-type'] === 'audio/ogg' &&
        body.equals(fs.readFileSync(path.join(siteDir, 'data', 'mid', song))),
        `a song comes as it is, as audio/ogg (${headers['content-type']})`);
}

// Prints the files of the .zip archive argv[1] as JSON, { name: base64 }.
const kUnzip = `import base64, json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    print(json.dumps({i.filename: base64.b64encode(z.read(i)).decode() for i in z.infolist()}))`;

// The page's own texts (web/page/text.js), in each language; kText: the
// Japanese ones, the language the test plays in.
let kTexts = null, kText = null;

async function main() {
  ({ kTexts } = await import(pathToFileURL(path.join(__dirname, '..', 'page', 'text.js'))));
  kText = kTexts.ja;
  const port = await startServer();
  await checkServedCompressed(port);
  const url = `http://127.0.0.1:${port}/?seed=0`;
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(work, 'profile'),
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-dev-shm-usage',
           '--autoplay-policy=user-gesture-required'],
  });
  try {
    await play(browser, url);
    await playOnAPhone(browser, url);
    // The earlier server was stopped for the offline check; these pages
    // come from a new one, in browser contexts of their own (no service
    // worker).
    const port2 = await startServer();
    const url2 = `http://127.0.0.1:${port2}/?seed=0`;
    await slowPhone(browser, url2);
    await playInEnglish(browser, url2);
    await checkBar(browser, url2, { check, gateState, probePage, kTexts, waitForCanvas, pageSpot });
    const pixelsDiffer = async (page, name) => differing(await canvasFrame(page), expected(name));
    await checkPad(browser, url2, { check, gateState, japanesePage, waitForCanvas, pixelsDiffer, busyShare,
                                    desktopSave: fs.readFileSync(path.join(padReference, 'sav', '01.sav')) });
    await keptForGood(browser, url2);
    await checkMissions(browser, url2, missionReference,
                        { check, gateState, japanesePage, waitForCanvas, pageSpot, clickOnFrame, kText });
    await checkEditor(browser, `http://127.0.0.1:${port2}/`, editorReference, { check, japanesePage, kText });
    await restThatNeverComes(browser, url2);
    await laterThatComesLate(browser, url2);
    await laterThatNeverComes(browser, url2);
    await checkSavesAcrossTabs(browser, url2, { check, gateState, japanesePage, texts: kText });
    await checkSiteUpdate(browser, siteDir, work, { check, gateState, japanesePage, kText });
  } finally {
    await browser.close();
    stopServer();
  }
}

async function play(browser, url) {
  const page = await japanesePage(browser);
  await page.setViewport({ width: 1400, height: 1100 });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push('request failed: ' + r.url()));
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  // What the page asks for: each request's address.
  const requests = new Map();
  await cdp.send('Network.enable');
  cdp.on('Network.requestWillBeSent', (e) => requests.set(e.requestId, e.request.url));
  const fetched = () => [...requests.values()].map((u) => new URL(u).pathname);

  const waitForFrame = (name, seconds) => waitForCanvas(page, name, seconds);
  const clickFrame = (x, y) => clickOnFrame(page, x, y);
  // The start gate of a page loaded again is clicked through as a player would.
  const session = async (steps) => {
    for (const [name, at] of steps) {
      if (at) await clickFrame(at[0], at[1]);
      const n = await waitForFrame(name);
      check(n === 0, `${name}: the canvas matches the desktop's headless frame` +
                     (n ? ` (${n} pixels differ)` : ''));
      if (n) return false;
      if (!at && (await gateState(page)) === 'up') {
        const spot = await pageSpot(page, W / 2, H / 2);
        await page.mouse.click(spot.x, spot.y);
        await page.mouse.move(1, 1);
      }
    }
    return true;
  };
  const readSave = (slot) => page.evaluate(async (file) => {
    await karsoldeProbe.savesWritten();
    try {
      return Array.from(FS.readFile('/sav/' + file));
    } catch (e) {
      return null;
    }
  }, slot);

  await page.goto(url);
  check(await page.title() !== '', 'the page has a title');
  // The page's side of the backend is what WebBackend.cpp calls, no more:
  // what the test reads, it reads from outside (page-probe.js).
  const called = new Set([...fs.readFileSync(path.join(__dirname, '..', '..', 'platform', 'web', 'WebBackend.cpp'), 'utf8')
    .matchAll(/Module\.karsolde\.(\w+)/g)].map((m) => m[1]));
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.karsolde, { timeout: 30000 });
  const bridge = await page.evaluate(() => Object.keys(Module.karsolde).sort().join(' '));
  check(bridge === [...called].sort().join(' '), `Module.karsolde is what WebBackend.cpp calls (${bridge})`);
  const silent = await page.evaluate(() => karsoldeProbe.audioStatus());
  check(silent.state === 'not started', `no sound before the first click (${silent.state})`);
  // The first visit: what comes down before the title, and how soon it shows.
  // Reading the canvas takes the page's main thread for a while, so the
  // first frame is waited for by a lighter look first: the time measured is
  // the page's own, not slowed by the measuring.
  await page.waitForFunction(() => karsoldeProbe.frameShownAt() > 0, { polling: 50, timeout: 30000 });
  const titleShown = await waitForFrame('title') === 0;
  const beforeTitle = await downloadedBefore(page, frameShownAt), fetchedBeforeTitle = fetched();
  check(titleShown && beforeTitle <= kMostBeforeTitle,
        `the title shows after ${(beforeTitle / 1e6).toFixed(2)} MB downloaded ` +
        `(at most ${kMostBeforeTitle / 1e6} MB), ${(frameShownAt / 1000).toFixed(2)} s after navigation`);
  check(!fetchedBeforeTitle.some((p) => p.endsWith('.ogg')), 'no song is downloaded before the title');
  await startGate(page);
  await atRest(page);
  await hiddenPage(browser, page);
  const asked = () => page.evaluate(() => karsoldeProbe.persistAsked());
  const notes = async () => (await page.evaluate(() => karsoldeProbe.statusSaid()))
    .filter((t) => t === kText.savesMayGo).length;
  check(await asked() === 0, 'no persistent storage is asked for before the first save');
  const played = await session(firstSession);
  // The first click started the sound; the town's song is the Ogg rendering
  // of its MIDI file.
  let sound = {};
  for (let i = 0; i < 50 && !(sound.state === 'running' && sound.song); ++i) {
    await new Promise((r) => setTimeout(r, 100));
    sound = await page.evaluate(() => karsoldeProbe.audioStatus());
  }
  check(sound.state === 'running' && /(^|\/)data\/mid\/town\d\.ogg$/.test(sound.song),
        `sound runs after the first click and the town's song plays (${sound.state} ${sound.song})`);
  // The song came from the site when it first played, not in data.data.
  const songFetched = fetched().some((p) => p === '/' + sound.song);
  const songPackaged = await page.evaluate((song) => FS.analyzePath('/' + song).exists, sound.song || 'none');
  check(songFetched && !songPackaged, `the town's song is fetched when it first plays (${sound.song})`);
  // The game's caption names its screen, as a window's title (without the
  // caption's trailing space); the page's title is the page's own.
  const label = await page.$eval('#canvas', (c) => c.getAttribute('aria-label'));
  check(label === kText.screen('Karsolde ver1.02') && await page.title() === kText.pageTitle,
        `the caption names the game's screen ("${label}"), the page has its own title ("${await page.title()}")`);
  const box = await page.$eval('#canvas', (c) => [c.clientWidth, c.clientHeight, c.style.imageRendering]);
  check(box[0] === 1280 && box[1] === 960 && box[2] === 'pixelated',
        `the frame is scaled sharply by a whole factor (${box.join(' ')})`);
  const desktopSave = fs.readFileSync(path.join(reference, 'sav', '01.sav'));
  const desktopSave2 = fs.readFileSync(path.join(reference, 'sav', '02.sav'));
  const sameSave = (bytes, desktop) => bytes !== null && Buffer.from(bytes).equals(desktop);
  // Points at a slot of the file screen with real mouse events and waits for
  // the desktop's frame of it.
  const pointAtSlot = async (slot, name) => {
    await page.mouse.move(0, 0);
    const r = await page.$eval('#canvas', (c) => c.getBoundingClientRect().toJSON());
    await page.mouse.move(r.left + (slot[0] + 0.5) * r.width / W, r.top + (slot[1] + 0.5) * r.height / H);
    return waitForFrame(name);
  };
  if (played) {
    check(sameSave(await readSave('01.sav'), desktopSave), 'the save file is byte for byte the desktop\'s');
    // Chromium keeps a site's storage persistently only when told to: the
    // first save asks, is refused, and the bar says so.
    for (let i = 0; i < 50 && await notes() === 0; ++i) await sleep(100);
    check(await asked() === 1 && await notes() === 1,
          `the first save asks for persistent storage; refused, the bar says saves may be cleared ` +
          `(asked ${await asked()}, said ${await notes()})`);

    // A slot replaced through paths spelled as the game's C library may
    // spell them (relative to the working folder, "./", doubled slashes) is
    // kept in IndexedDB just the same.
    await page.evaluate(() => {
      FS.writeFile('sav/08.sav.tmp.test', new Uint8Array([8, 8, 8]));
      FS.rename('sav/08.sav.tmp.test', './sav//08.sav');
    });
    await readSave('08.sav');
    await sleep(500);
    check(await asked() === 1 && await notes() === 1, 'a second save asks and says nothing more');

    // Nothing but a reload after the save: the game continues from slot 1,
    // then saves slot 2.
    await page.reload();
    if (await session(secondSession)) {
      check(sameSave(await readSave('02.sav'), desktopSave2), 'the second save is byte for byte the desktop\'s');
      await sleep(500);
      check(await asked() === 1 && await notes() === 0,
            `after a reload the first save asks again, and the bar says no more (asked ${await asked()})`);
      await page.reload();
      if (await session(thirdSession)) {
        for (const [slot, name] of [[kSlot1, 'slot1'], [kSlot2, 'slot2']]) {
          const n = await pointAtSlot(slot, name);
          check(n === 0, `after two reloads ${name} shows under つづきから as on the desktop` +
                         (n ? ` (${n} pixels differ)` : ''));
        }
        check(sameSave(await readSave('01.sav'), desktopSave) && sameSave(await readSave('02.sav'), desktopSave2),
              'both slots saved in the game are kept in IndexedDB over reloads');
        check(sameSave(await readSave('08.sav'), Buffer.from([8, 8, 8])),
              'a slot renamed through a relative path is kept over reloads');
      }
    }

    // Download slot 1, load it from disk into slot 3.
    await page.click('#download');
    const file = path.join(downloads, '01.sav');
    for (let i = 0; i < 50 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
    check(fs.existsSync(file) && fs.readFileSync(file).equals(desktopSave), 'slot 1 downloads as 01.sav');
    await page.select('#slot', '3');
    const input = await page.$('#upload');
    await input.uploadFile(path.join(reference, 'sav', '01.sav'));
    let loaded = null;
    for (let i = 0; i < 50 && loaded === null; ++i) {
      await new Promise((r) => setTimeout(r, 100));
      loaded = await readSave('03.sav');
    }
    check(sameSave(loaded, desktopSave), 'a .sav file loads from disk into slot 3');

    // Every slot at once, as one .zip archive (read back by Python's
    // zipfile, which checks each file's CRC).
    await page.click('#download-all');
    const archive = path.join(downloads, 'karsolde-saves.zip');
    for (let i = 0; i < 50 && !fs.existsSync(archive); ++i) await sleep(100);
    const unzipped = fs.existsSync(archive) ? JSON.parse(execFileSync('python3', ['-c', kUnzip, archive])) : {};
    const slots = { '01.sav': desktopSave, '02.sav': desktopSave2, '03.sav': desktopSave, '08.sav': Buffer.from([8, 8, 8]) };
    check(Object.keys(unzipped).sort().join(' ') === Object.keys(slots).join(' ') &&
          Object.entries(slots).every(([name, bytes]) => Buffer.from(unzipped[name], 'base64').equals(bytes)),
          `"Download all saves" downloads every slot byte for byte in one .zip (${Object.keys(unzipped).join(' ')})`);

    // Files the game would not load never replace a good slot, and say so.
    let dialogs = 0;
    page.on('dialog', (d) => { ++dialogs; d.dismiss(); });
    const status = () => page.$eval('#status', (e) => e.textContent);
    let seed = 1;
    const noise = Buffer.alloc(1024).map(() => (seed = (seed * 1103515245 + 12345) % 2147483648) >> 16);
    const bad = { 'empty.sav': Buffer.alloc(0), 'noise.sav': noise, 'huge.sav': Buffer.alloc(10 << 20, 1) };
    await page.select('#slot', '1');
    for (const [name, bytes] of Object.entries(bad)) {
      const file = path.join(work, name);
      fs.writeFileSync(file, bytes);
      await input.uploadFile(file);
      let said = '';
      for (let i = 0; i < 50 && !said.includes(name); ++i) {
        await new Promise((r) => setTimeout(r, 100));
        said = await status();
      }
      const refusal = name === 'huge.sav' ? kText.tooLarge(name, '1') : kText.notASave(name, '1');
      check(said.includes(refusal) && sameSave(await readSave('01.sav'), desktopSave),
            `${name} is refused and slot 1 is kept ("${said}")`);
    }
    check(dialogs === 0, `no replace prompt for a refused file (${dialogs})`);
    // An empty slot has nothing to download.
    await page.select('#slot', '4');
    await page.click('#download');
    await new Promise((r) => setTimeout(r, 1000));
    const said = await status();
    check(said.includes(kText.slotEmpty('4')) && !fs.existsSync(path.join(downloads, '04.sav')),
          `downloading an empty slot says there is nothing to download ("${said}")`);
  }
  // The memory the game grew to (the wasm's INITIAL_MEMORY is set to hold it).
  const memory = await page.evaluate(() => HEAPU8.length);
  console.log(`     the game's memory after these screens: ${(memory / 1048576).toFixed(1)} MiB`);

  // After the first visit the game plays with the server stopped: the service
  // worker has the site and the song played so far; the saves stay.
  const offline = await page.evaluate(async (song) => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !navigator.serviceWorker.controller; ++i) {
      await new Promise((r) => setTimeout(r, 100));
    }
    return { controlled: !!navigator.serviceWorker.controller, song: !!(await caches.match(song, { ignoreSearch: true })),
             later: !!(await caches.match('later.data', { ignoreSearch: true })) };
  }, sound.song || 'none');
  check(offline.controlled && offline.song && offline.later,
        `the service worker runs the page and keeps the song played and later.data (${JSON.stringify(offline)})`);
  // The mission editor is kept only once its page is opened: a player who
  // never opens it never downloads it.
  const editorKept = () => page.evaluate(async () => !!(await caches.match('editor.wasm', { ignoreSearch: true })));
  const keptBefore = await editorKept();
  const editorOnline = await japanesePage(browser);
  await editorOnline.goto(new URL('editor.html', page.url()).href);
  for (let i = 0; i < 100 && !(await editorKept()); ++i) await new Promise((r) => setTimeout(r, 100));
  await editorOnline.close();
  const keptAfter = await editorKept();
  check(!keptBefore && keptAfter,
        `the editor's program is kept once its page is opened, not before (before ${keptBefore}, after ${keptAfter})`);
  stopServer();
  await page.reload();
  const offlineTitle = await waitForFrame('title');
  check(offlineTitle === 0, 'with the server stopped a reload shows the title' +
        (offlineTitle ? ` (${offlineTitle} pixels differ)` : ''));
  check(!played || sameSave(await readSave('01.sav'), desktopSave), 'the saves are there offline');
  // The mission editor's page, opened once, comes from the same worker: its
  // own page, not the game's.
  const editor = await japanesePage(browser);
  await editor.goto(new URL('editor.html', page.url()).href);
  let editorSaid = [];
  for (let i = 0; i < 100 && !editorSaid.includes(kText.editorReady); ++i) {
    await sleep(100);
    editorSaid = await editor.evaluate(() => karsoldeProbe.statusSaid());
  }
  const editorWidth = await editor.$eval('#canvas', (c) => c.width);
  check(editorSaid.includes(kText.editorReady) && editorWidth === 960,
        `with the server stopped the mission editor's page opens (${editorSaid.slice(-1)[0]}, its frame ${editorWidth} wide)`);
  await editor.close();

  // The fullscreen button puts the game's stage on the whole screen, the frame
  // placed again by the same rule.
  await page.click('#fullscreen');
  await new Promise((r) => setTimeout(r, 500));
  const full = await page.evaluate(() => [
    document.fullscreenElement ? document.fullscreenElement.id : '',
    document.getElementById('stage').clientWidth, document.getElementById('stage').clientHeight,
    document.getElementById('canvas').clientWidth]);
  check(full[0] === 'stage', `the fullscreen button shows the game fullscreen (${full.join(' ')})`);
  await page.evaluate(() => document.exitFullscreen().catch(() => {}));

  check(errors.length === 0, 'no errors in the browser console' + (errors.length ? ': ' + errors.join(' | ') : ''));
  await page.close();  // the game plays in one tab at a time: the phone's page is next
}

// The game's first frame shows under the start gate; the gate's click, here
// where はじめから stands, starts the sound and the title's song, and the game
// never sees it.
async function startGate(page) {
  const said = await page.$eval('#gate strong', (e) => e.textContent);
  check(await gateState(page) === 'up' && said === kText.gateStart,
        `a start gate covers the game's first frame and says to click ("${said}")`);
  let n = await waitForCanvas(page, 'title');
  check(n === 0, 'the title shows under the start gate' + (n ? ` (${n} pixels differ)` : ''));
  const spot = await pageSpot(page, ...kNewGame);
  await page.mouse.click(spot.x, spot.y);
  await page.mouse.move(1, 1);
  const sound = await soundPlaying(page, kTitleSong);
  check(sound.state === 'running' && kTitleSong.test(sound.song),
        `the gate's click starts the sound and the title's song (${sound.state} ${sound.song})`);
  await sleep(1000);
  n = await waitForCanvas(page, 'title', 1);
  check(await gateState(page) === 'passed' && n === 0,
        'the gate\'s click is not the game\'s: the title stays' + (n ? ` (${n} pixels differ)` : ''));
}

// The title with nothing happening: the page rests.
async function atRest(page) {
  await sleep(1000);
  const busy = await busyShare(page, 5);
  check(busy < 0.10, `the still title keeps the main thread busy ${percent(busy)} of the time (under 10%)`);
}

// Hidden, the game stops with its clock and its sound; shown again, it goes
// on from the same time.
async function setHidden(browser, page, hidden) {
  if (hidden) {
    const other = await browser.newPage();
    await other.bringToFront();
    page.otherTab = other;
  } else {
    await page.bringToFront();
    await page.otherTab.close();
  }
  await sleep(200);
  return page.evaluate(() => document.visibilityState);
}
async function hiddenPage(browser, page) {
  const clock = () => page.evaluate(() => Module.karsolde.clock());
  const state = await setHidden(browser, page, true);
  check(state === 'hidden', `another tab in front hides the page (${state})`);
  const hiddenAt = await clock();
  const busy = await busyShare(page, 2);
  const stood = (await clock()) - hiddenAt;
  const hiddenSound = (await page.evaluate(() => karsoldeProbe.audioStatus())).state;
  check(stood < 50 && hiddenSound === 'suspended' && busy < 0.05,
        `hidden, the clock stands (${stood.toFixed(0)} ms in 2 s), the sound pauses (${hiddenSound}) ` +
        `and the page rests (${percent(busy)} busy)`);
  await setHidden(browser, page, false);
  const sound = await soundPlaying(page, kTitleSong);
  const moved = (await clock()) - hiddenAt;
  check(sound.state === 'running' && moved < 1000,
        `shown again, the sound goes on (${sound.state}) and the clock from where it stood ` +
        `(${moved.toFixed(0)} ms on)`);
}

// A Pixel 5: the frame fills the page upright and on its side, and single
// taps play a new game to the town menu and into a battle, where a long
// press and a two-finger tap each cancel the placing of a unit.
// The rest of the data refused by the network: the title shows, the gate
// stays shut and the page says to reload.
async function restThatNeverComes(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await japanesePage(context);
  await page.setRequestInterception(true);
  page.on('request', (r) => (new URL(r.url()).pathname === '/rest.data' ? r.abort() : r.continue()));
  await page.goto(url);
  const n = await waitForCanvas(page, 'title');
  const state = await gateState(page, 5);
  const said = await page.$eval('#status', (e) => e.textContent);
  check(n === 0 && state === 'loading' && said.includes(kText.dataFailed),
        `without rest.data the title shows and the gate stays shut (${state}: "${said}")`);
  await context.close();
}

// later.data held back by the network until the game has asked for one of
// its pictures: the gate opens all the same, a new game waits on the world
// map's picture with the status line counting the package's bytes, and
// shows the desktop's world map once the package is in.
async function laterThatComesLate(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await japanesePage(context);
  await page.setRequestInterception(true);
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  page.on('request', (r) => (new URL(r.url()).pathname === '/later.data' ? released.then(() => r.continue())
                                                                         : r.continue()));
  await page.goto(url);
  let n = await waitForCanvas(page, 'title');
  const state = await gateState(page);
  check(n === 0 && state === 'up', `without later.data the title shows and the gate opens (${state})`);
  const spot = await pageSpot(page, W / 2, H / 2);
  await page.mouse.click(spot.x, spot.y);
  await clickOnFrame(page, ...kNewGame);
  await sleep(1500);
  const waiting = differing(await canvasFrame(page), expected('world')) !== 0;
  const said = await page.$eval('#status', (e) => e.textContent);
  const [got, all] = (/([\d.]+) \/ ([\d.]+) MB/.exec(said) || [0, -1, -1]).slice(1).map(Number);
  const total = fs.statSync(path.join(siteDir, 'later.data')).size / 1e6;
  check(waiting && all >= 0 && said === kText.loadingBytes(got, all) && all.toFixed(1) === total.toFixed(1),
        `a new game waits for the world map's picture of later.data, counting its bytes ("${said}")`);
  release();
  n = await waitForCanvas(page, 'world');
  const after = await page.$eval('#status', (e) => e.textContent);
  check(n === 0 && after === '', 'once later.data is in, the new game shows the world map' +
        (n ? ` (${n} pixels differ)` : '') + (after ? ` ("${after}")` : ''));
  await context.close();
}

// later.data refused by the network: the gate opens, and a new game that
// opens the world map's picture goes on without it, the page saying the
// data did not load.
async function laterThatNeverComes(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await japanesePage(context);
  await page.setRequestInterception(true);
  page.on('request', (r) => (new URL(r.url()).pathname === '/later.data' ? r.abort() : r.continue()));
  await page.goto(url);
  await waitForCanvas(page, 'title');
  const state = await gateState(page);
  const spot = await pageSpot(page, W / 2, H / 2);
  await page.mouse.click(spot.x, spot.y);
  await clickOnFrame(page, ...kNewGame);
  await sleep(1500);
  const left = differing(await canvasFrame(page), expected('title')) !== 0;
  const said = await page.$eval('#status', (e) => e.textContent);
  check(state === 'up' && left && said.includes(kText.dataFailed),
        `without later.data the gate opens and a new game goes on from the title, saying so ("${said}")`);
  await context.close();
}

// A page in English (the language the page's bar remembers): the desktop's
// English title, and a new game from it to the world map.
async function playInEnglish(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await probePage(page);
  await page.evaluateOnNewDocument(() => {
    try { localStorage.setItem('karsolde-language', 'en'); } catch (e) {}
    try { localStorage.setItem('karsolde-guide', 'off'); } catch (e) {}
  });
  await page.goto(url);
  let n = await waitForCanvas(page, 'title-en');
  check(n === 0, 'in English the title is the desktop\'s English title' + (n ? ` (${n} pixels differ)` : ''));
  check(await gateState(page) === 'up', 'in English the start gate opens');
  const gateSpot = await pageSpot(page, W / 2, H / 2);
  await page.mouse.click(gateSpot.x, gateSpot.y);
  await clickOnFrame(page, ...kNewGame);
  n = await waitForCanvas(page, 'world-en');
  check(n === 0, 'in English a new game opens the English world map' + (n ? ` (${n} pixels differ)` : ''));
  await context.close();
}

// A browser that keeps the site's storage persistently: a save asks for
// nothing and the bar says nothing of it.
async function keptForGood(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await japanesePage(context);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setPermission', { origin: new URL(url).origin, permission: { name: 'persistent-storage' },
                                            setting: 'granted', browserContextId: context.id });
  await page.goto(url);
  await gateState(page);
  await page.evaluate(() => {
    FS.writeFile('/sav/05.sav.tmp.test', new Uint8Array([5]));
    FS.rename('/sav/05.sav.tmp.test', '/sav/05.sav');
  });
  await page.evaluate(() => karsoldeProbe.savesWritten());
  await sleep(500);
  const [asked, said] = await page.evaluate(() => [karsoldeProbe.persistAsked(), karsoldeProbe.statusSaid()]);
  check(asked === 0 && !said.includes(kText.savesMayGo),
        `with the storage kept for good, a save asks nothing and the bar says nothing of it (asked ${asked})`);
  await context.close();
}

// A phone on a slow link, on a first visit: how soon the title shows and
// the gate opens (printed, not checked: it depends on the machine), and the
// status line counting the bytes of the data meanwhile.
async function slowPhone(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await japanesePage(context);
  await asSlowPhone(page);
  await page.goto(url);
  await page.waitForFunction(() => karsoldeProbe.gateOpenAt() > 0, { polling: 200, timeout: 60000 }).catch(() => {});
  const [title, gate, said] = await page.evaluate(() => [karsoldeProbe.firstFrameAt(), karsoldeProbe.gateOpenAt(),
                                                         karsoldeProbe.statusSaid()]);
  console.log(`     a phone on a slow link (1.6 Mbps, 150 ms, CPU 4x slower): the title ${(title / 1000).toFixed(2)} s, ` +
              `the gate open ${(gate / 1000).toFixed(2)} s after navigation`);
  const counted = said.filter((text) => /\d+\.\d \/ \d+\.\d MB/.test(text));
  const last = counted[counted.length - 1] || '';
  const [got, all] = (/([\d.]+) \/ ([\d.]+) MB/.exec(last) || []).slice(1).map(Number);
  const both = ['data.data', 'rest.data'].reduce((sum, name) => sum + fs.statSync(path.join(siteDir, name)).size, 0) / 1e6;
  check(gate > 0 && counted.length >= 3 && last === kText.loadingBytes(got, all) && got === all &&
        all.toFixed(1) === both.toFixed(1),
        `on a slow link the status line counts the bytes of both packages (${counted.length} counts, ` +
        `the last "${last}")`);
  await context.close();
}

async function playOnAPhone(browser, url) {
  const page = await japanesePage(browser);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const phone = KnownDevices['Pixel 5'];
  await page.emulate(phone);
  await page.goto(url);
  const gateText = () => page.$eval('#gate strong', (e) => e.textContent);
  const phoneGate = await gateText();
  check(await gateState(page) === 'up' && phoneGate === kText.gateStartTouch,
        `on a phone the start gate comes up and says to tap ("${phoneGate}")`);
  const fit = () => page.evaluate(() => {
    const stage = document.getElementById('stage').getBoundingClientRect();
    const canvas = document.getElementById('canvas');
    const frame = canvas.getBoundingClientRect();
    const shown = (e) => e.getClientRects().length > 0;
    return { stageW: stage.width, stageH: stage.height, w: frame.width, h: frame.height,
             sharp: canvas.style.imageRendering === 'pixelated', height: innerHeight,
             turnHint: shown(document.querySelector('.hint.upright')),
             touchHint: shown(document.querySelector('.hint.touch')) };
  });
  const size = (f) => `${f.w.toFixed(1)} x ${f.h.toFixed(1)} in ${f.stageW} x ${f.stageH}`;
  let f = await fit();
  check(Math.abs(f.w - f.stageW) < 1 && f.sharp && f.turnHint && f.touchHint,
        `upright, the frame fills the width, pixelated (${size(f)}), with the touch and turn hints`);
  await page.setViewport({ ...phone.viewport, width: phone.viewport.height,
                           height: phone.viewport.width, isLandscape: true });
  await sleep(500);
  f = await fit();
  check(f.stageH === f.height && Math.abs(f.h - f.stageH) < 1 && f.sharp && !f.turnHint,
        `on its side, the frame fills the whole height, pixelated (${size(f)})`);
  await page.setViewport(phone.viewport);
  await sleep(500);

  const tap = async (at) => {
    const spot = await pageSpot(page, ...at);
    await page.touchscreen.tap(spot.x, spot.y);
  };
  await tap([W / 2, H / 2]);
  const sound = await soundPlaying(page, kTitleSong);
  const full = await page.evaluate(() => (document.fullscreenElement ? document.fullscreenElement.id : ''));
  check(await gateState(page) === 'passed' && sound.state === 'running' && full === 'stage',
        `a tap opens the gate, starts the sound and shows the game fullscreen (${sound.state} ${sound.song}, ` +
        `fullscreen "${full}")`);
  const taps = async (steps) => {
    for (const [name, at] of steps) {
      if (at) await tap(at);
      const n = at ? await waitForCanvas(page, 'touch-' + name) : 0;
      if (at) check(n === 0, `${name} after a single tap` + (n ? ` (${n} pixels differ)` : ''));
      if (n) return false;
    }
    return true;
  };
  const cdp = await page.createCDPSession();
  const cancels = {
    long: async () => {
      const spot = await pageSpot(page, ...kField);
      await page.touchscreen.touchStart(spot.x, spot.y);
      await sleep(800);
      await page.touchscreen.touchEnd();
    },
    two: async () => {
      const spot = await pageSpot(page, ...kField);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [
        { x: spot.x, y: spot.y, id: 1 }, { x: spot.x + 30, y: spot.y, id: 2 }] });
      await sleep(100);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    },
  };
  if (await taps(battleSession)) {
    for (const [name, cancel] of Object.entries(cancels)) {
      if (name !== 'long') await tap(kPanelUnit);
      await sleep(300);
      await cancel();
      let n = await waitForCanvas(page, `touch-${name}-cancelled`);
      check(n === 0, `a ${name === 'long' ? 'long press' : 'two-finger tap'} cancels the placing` +
                     (n ? ` (${n} pixels differ)` : ''));
      await tap(kCell);
      n = await waitForCanvas(page, `touch-${name}-cell`);
      check(n === 0, `then a tap on a ground cell places nothing: the resources stay` +
                     (n ? ` (${n} pixels differ)` : ''));
    }
    // The battle before its first wave, nothing moving, on a phone's slower
    // CPU: nothing changes before the player does something, and the page
    // rests until then. The lesser of two spans, so a machine busy with
    // something else for a moment does not count.
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await sleep(1000);
    const busy = Math.min(await busyShare(page, 3), await busyShare(page, 3));
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    check(busy < 0.02, `a still battle before its first wave rests until the player does something: the main ` +
                       `thread busy ${percent(busy)} of the time with the CPU 4x slower (under 2%)`);
    await battleAt8x(page, cdp, tap);
  }
  check(errors.length === 0, 'no errors on the phone' + (errors.length ? ': ' + errors.join(' | ') : ''));
  await page.close();
}

// The battle at 8x with its first wave under way, on the phone's CPU 4x
// slower: how often and how evenly its frames come (printed, not checked:
// it depends on the machine). The speed and the wave come by taps on the
// panel: at 8x the battle pumps a few times a frame and takes a tap only in
// the frames it draws.
async function battleAt8x(page, cdp, tap) {
  await tap(at['battle.speed8x']);
  await sleep(300);
  const before = await page.evaluate(() => karsoldeProbe.framesShown());
  await tap(at['battle.next_wave']);
  // Enemies walking: a new frame every refresh or so.
  const going = await page.waitForFunction((n) => karsoldeProbe.framesShown() > n + 30,
                                           { polling: 100, timeout: 10000 }, before).then(() => true, () => false);
  check(going, 'at 8x a tap on the next-wave button sets the first wave going');
  if (!going) return;
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await sleep(1000);
  const since = await page.evaluate(() => performance.now());
  const busy = await busyShare(page, 4);
  const times = await page.evaluate((t) => karsoldeProbe.frameTimesSince(t), since);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const gapAt = (q) => (gaps.length ? gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))].toFixed(1) : '-');
  const span = times.length > 1 ? (times[times.length - 1] - times[0]) / 1000 : 0;
  const fps = span > 0 ? ((times.length - 1) / span).toFixed(1) : '-';
  console.log(`     the battle at 8x on the phone with the CPU 4x slower: ${fps} frames a second, ` +
              `${percent(busy)} busy; gaps between frames ${gapAt(0.5)} ms (median), ` +
              `${gapAt(0.95)} ms (the slowest 5% from), ${gapAt(1)} ms (longest)`);
}

function writePpm(file, pixels) {
  const body = Buffer.alloc(W * H * 3);
  pixels.forEach((p, i) => { body[3 * i] = p >> 16; body[3 * i + 1] = (p >> 8) & 255; body[3 * i + 2] = p & 255; });
  fs.writeFileSync(file, Buffer.concat([Buffer.from(`P6 ${W} ${H} 255\n`), body]));
  console.log('     the browser frame is in ' + file);
}

main().then(() => {
  if (failures.length) {
    console.log(`${failures.length} browser check(s) failed; files in ${work}`);
    process.exit(1);
  }
  fs.rmSync(work, { recursive: true, force: true });
  console.log('browser test passed');
}, (e) => {
  console.error(e);
  console.log('files in ' + work);
  process.exit(1);
});
