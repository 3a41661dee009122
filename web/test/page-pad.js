// The browser test's checks of the game controller, with a pad of the test's
// own behind the Gamepad API (navigator.getGamepads and gamepadconnected,
// put in the page before its scripts run): the pad's A passes the start gate
// and the game does not see it; the pad alone plays a new game to the town
// and saves it in slot 1, frame by frame the desktop's headless frames of
// the same pad presses (kPadSteps, played by karsolde-replay first) and the
// save byte for byte the desktop's; the still title rests with the pad
// plugged in and wakes at its press; a pad pulled out and another plugged in
// is taken, and a PlayStation pad's help names its own buttons; the pad then
// plays into a battle, which pauses when it is pulled out; the pointer
// hides while the pad plays.
'use strict';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The standard layout's button indices of the game's pad names (the
// Gamepad API's own numbering).
const kStandard = { A: 0, B: 1, X: 2, Y: 3, LB: 4, RB: 5, LT: 6, RT: 7, Back: 8, Start: 9,
                    Up: 12, Down: 13, Left: 14, Right: 15 };
// From the title with the pad plugged in: each step's presses, then the frame
// named pad-NAME ("stick": the left stick pushed down and back; "unplug" and
// "plug": the pad pulled out and one plugged in). The first A lights the main
// action (Down and Up come back to it), the next starts the game; the town
// menu's game data is two below the guild. The pad plugged in again is a
// PlayStation pad in the browser: its help (help2) names its own buttons.
// Then the guild's first exam, both units chosen, the battle, and the pad
// pulled out pauses it.
const kPadSteps = [
  ['focus', ['A', 'Down', 'Up']], ['world', ['A']], ['welcome', ['A']], ['menu', ['A']], ['on-data', ['Down', 'stick']],
  ['files', ['A']], ['saved', ['A']], ['help', ['Back']], ['closed', ['Back']], ['replugged', ['unplug', 'plug']],
  ['help2', ['Back']], ['closed2', ['Back']], ['guild', ['A']], ['greeting', ['A', 'A']],
  ['chosen', ['A', 'Down', 'A']], ['start', Array(7).fill('Down')], ['battle', ['A']], ['paused', ['unplug']],
];
const kReplayLine = { stick: 'pad-axis lefty 32767\nframes 3\npad-axis lefty 0', unplug: 'pad-unplug', plug: 'pad-plug' };

// The desktop's script of the same: the frames, and the save in sav/01.sav.
function padReferenceScript() {
  let script = 'frames 2\npad-plug\nframes 2\nshot pad-title.png\n';
  for (const [name, presses] of kPadSteps) {
    for (const button of presses) script += `${kReplayLine[button] || 'pad ' + button}\nframes 3\n`;
    script += `frames 10\nshot pad-${name}.png\n`;
  }
  return script;
}

// The test's pad: window.karsoldeTestPad plugs it in (with an id), pulls it
// out, and sets a button.
function testPad() {
  const pad = { id: '', index: 0, connected: false, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0],
                buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true, value: () => [pad.connected ? pad : null, null, null, null] });
  const tell = (type) => {
    const event = new Event(type);
    event.gamepad = pad;
    window.dispatchEvent(event);
  };
  window.karsoldeTestPad = {
    plug(id) {
      pad.id = id;
      pad.connected = true;
      tell('gamepadconnected');
    },
    unplug() {
      pad.connected = false;
      pad.buttons.forEach((b) => Object.assign(b, { pressed: false, value: 0 }));
      tell('gamepaddisconnected');
    },
    stick(y) {
      pad.axes[1] = y;
      pad.timestamp = performance.now();
    },
    set(index, down) {
      Object.assign(pad.buttons[index], { pressed: down, touched: down, value: down ? 1 : 0 });
      pad.timestamp = performance.now();
    },
  };
}
const kXboxId = 'Xbox 360 Controller (XInput STANDARD GAMEPAD)';
const kPlayStationId = 'Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 09cc)';

module.exports = { padReferenceScript, checkPad };

async function checkPad(browser, url, helpers) {
  const { check, gateState, japanesePage, waitForCanvas, pixelsDiffer, busyShare, desktopSave } = helpers;
  const context = await browser.createBrowserContext();
  const page = await japanesePage(context);
  await page.evaluateOnNewDocument(testPad);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewport({ width: 1000, height: 800 });
  // A press as a hand gives it: down for a few of the browser's frames.
  const press = async (button) => {
    if (button === 'unplug' || button === 'plug') {
      await page.evaluate((id) => (id ? karsoldeTestPad.plug(id) : karsoldeTestPad.unplug()),
                          button === 'plug' ? kPlayStationId : '');
      await sleep(240);
      return;
    }
    if (button === 'stick') {
      await page.evaluate(() => karsoldeTestPad.stick(1));
      await sleep(120);
      await page.evaluate(() => karsoldeTestPad.stick(0));
      await sleep(120);
      return;
    }
    await page.evaluate((i) => karsoldeTestPad.set(i, true), kStandard[button]);
    await sleep(120);
    await page.evaluate((i) => karsoldeTestPad.set(i, false), kStandard[button]);
    await sleep(120);
  };
  const frameIs = async (name, seconds) => {
    const n = await waitForCanvas(page, name, seconds);
    return [n === 0, n ? ` (${n} pixels differ)` : ''];
  };
  await page.goto(url);
  const up = await gateState(page);
  await page.evaluate((id) => karsoldeTestPad.plug(id), kXboxId);
  await press('A');
  await sleep(500);
  let [same, differ] = await frameIs('pad-title', 1);
  check(up === 'up' && await gateState(page) === 'passed' && same,
        `the pad's A passes the start gate (${up}) and the game does not see it: the title stays${differ}`);

  // Nothing held, the pad looked at each frame: the still title rests.
  await sleep(1000);
  const busy = await busyShare(page, 3);
  check(busy < 0.10, `the still title with a pad plugged in keeps the main thread busy ${(100 * busy).toFixed(1)}% ` +
                     'of the time (under 10%)');
  // Each press ends the rest at once, long before the rest would end itself
  // (it looks again after at most 1000 ms): A lights the main action, Down
  // the button below, Up the main action again.
  const answers = [];
  for (const button of ['A', 'Down', 'Up']) {
    await sleep(600);  // still again: the page rests
    const before = await page.evaluate(() => karsoldeProbe.frameShownAt());
    const pressedAt = await page.evaluate((i) => {
      karsoldeTestPad.set(i, true);
      return performance.now();
    }, kStandard[button]);
    await page.waitForFunction((t) => karsoldeProbe.frameShownAt() > t, { polling: 10, timeout: 3000 }, before)
      .catch(() => {});
    answers.push((await page.evaluate(() => karsoldeProbe.frameShownAt())) - pressedAt);
    await page.evaluate((i) => karsoldeTestPad.set(i, false), kStandard[button]);
  }
  [same, differ] = await frameIs('pad-focus');
  check(same && Math.max(...answers) < 150,
        `a still title wakes at each press of the pad: its frame changes ${answers.map((t) => t.toFixed(0)).join(', ')} ` +
        `ms after A, Down and Up${differ}`);

  const readSave = () => page.evaluate(async () => {
    await karsoldeProbe.savesWritten();
    try {
      return Array.from(FS.readFile('/sav/01.sav'));
    } catch (e) {
      return null;
    }
  });
  let played = same;
  for (const [name, presses] of kPadSteps.slice(1)) {
    if (!played) break;
    for (const button of presses) await press(button);
    if (name === 'help2') {
      // A PlayStation pad's labels are a few small glyphs: the rest of the
      // help is the desktop's (with an Xbox pad's labels).
      await sleep(500);
      const labels = await pixelsDiffer(page, 'pad-help2'), town = await pixelsDiffer(page, 'pad-closed2');
      played = labels > 0 && labels < town / 10;
      check(played, `a pad pulled out and a PlayStation pad plugged in: its Back opens the help with its own ` +
                    `labels (${labels} pixels differ from the Xbox pad's help, ${town} from the town)`);
      continue;
    }
    [played, differ] = await frameIs('pad-' + name);
    check(played, `pad ${presses.join(' ')}: pad-${name} is the desktop's frame${differ}`);
    if (name === 'saved') {
      const saved = await readSave();
      check(saved !== null && Buffer.from(saved).equals(desktopSave),
            'the game saved by pad alone is byte for byte the desktop\'s save');
    }
  }
  // The pointer hid while the pad played, and shows as the mouse moves.
  const cursor = () => page.$eval('#stage', (e) => getComputedStyle(e).cursor);
  const hidden = await cursor();
  await page.mouse.move(200, 200);
  await page.mouse.move(220, 210);
  const shown = await cursor();
  check(hidden === 'none' && shown !== 'none',
        `the pointer hides while the pad plays (${hidden}) and shows as the mouse moves (${shown})`);
  check(errors.length === 0, 'no errors with the pad' + (errors.length ? ': ' + errors.join(' | ') : ''));
  await context.close();
}
