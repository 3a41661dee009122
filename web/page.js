// The page's side of the web backend (WebBackend.cpp calls Module.karsolde)
// and the page around the game: the mouse and touch, the page's clock and
// rests, the start gate, the save folder in IndexedDB (web/saves.js) and
// the one tab that plays, fullscreen, and downloading and loading a slot
// file.
(function () {
  'use strict';
  const kWidth = 640, kHeight = 480;
  const kSaveFolder = '/sav';
  const MOUSE_BITS = [1, 4, 2];  // event.button 0, 1, 2: left, middle, right

  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const context = canvas.getContext('2d');
  let frame = null;   // ImageData reused for every frame
  let frameShownAt = 0;  // performance.now() when the canvas last changed
  let dpr = 1;
  const mouse = { x: -1, y: -1, held: 0, pressed: 0 };
  // Every input the game may answer counts: a still screen rests until the
  // count moves (see rest below).
  let inputs = 0;
  function noteInput() {
    ++inputs;
    wakeRest();
  }

  // --- mouse --------------------------------------------------------------
  function stagePoint(event) {
    const r = stage.getBoundingClientRect();
    return { x: Math.floor(event.clientX - r.left), y: Math.floor(event.clientY - r.top) };
  }
  function track(event) {
    const p = stagePoint(event);
    mouse.x = p.x;
    mouse.y = p.y;
    noteInput();
  }
  const isTouch = (event) => event.pointerType === 'touch';
  stage.addEventListener('pointermove', (event) => {
    if (!isTouch(event)) track(event);
  });
  stage.addEventListener('pointerdown', (event) => {
    if (isTouch(event)) return;
    track(event);
    const bit = MOUSE_BITS[event.button] || 0;
    mouse.held |= bit;
    mouse.pressed |= bit;
    event.preventDefault();
  });
  window.addEventListener('pointerup', (event) => {
    if (isTouch(event)) return;
    if (event.target === stage || stage.contains(event.target)) track(event);
    mouse.held &= ~(MOUSE_BITS[event.button] || 0);
    noteInput();
  });
  stage.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('resize', noteInput);

  // --- touch --------------------------------------------------------------
  // A finger acts when it lifts: the game sees the pointer come to the place
  // with the buttons up for a frame (so a button there is ready for a
  // press), then a left click. Holding still for kLongPress, or a tap with
  // two fingers, is a right click (it cancels a placement in battle).
  const kLongPress = 500;  // ms
  const kSteady = 12;      // CSS pixels a finger may wander and still hold still
  const clicks = [];       // { x, y, bit, shown }: the clicks still to give the game
  let gesture = null;      // the fingers down: { fingers, first, start, timer, right }
  function clickAt(point, bit) {
    clicks.push({ x: point.x, y: point.y, bit, shown: false });
    noteInput();
  }
  // What the game takes at one pump: the pointer moves to the next click's
  // place at one pump and the button goes down and up at the next.
  function nextClickStep() {
    const click = clicks[0];
    if (!click) return;
    mouse.x = click.x;
    mouse.y = click.y;
    if (!click.shown) {
      click.shown = true;
    } else {
      mouse.pressed |= click.bit;
      clicks.shift();
    }
    ++inputs;  // the game has more to see: no rest meanwhile
  }
  stage.addEventListener('pointerdown', (event) => {
    if (!isTouch(event)) return;
    event.preventDefault();
    const point = stagePoint(event);
    if (!gesture) {
      gesture = { fingers: new Map(), first: point, start: point, right: false, several: false,
                  timer: 0 };
      gesture.timer = setTimeout(() => {
        gesture.timer = 0;
        gesture.right = true;
        clickAt(gesture.first, MOUSE_BITS[2]);
      }, kLongPress);
    } else {
      clearTimeout(gesture.timer);  // a second finger: a right click when they lift
      gesture.timer = 0;
      gesture.several = true;
    }
    gesture.fingers.set(event.pointerId, point);
  });
  stage.addEventListener('pointermove', (event) => {
    if (!isTouch(event) || !gesture || !gesture.fingers.has(event.pointerId)) return;
    const point = stagePoint(event);
    gesture.fingers.set(event.pointerId, point);
    if (gesture.several || gesture.right) return;
    gesture.first = point;
    if (Math.hypot(point.x - gesture.start.x, point.y - gesture.start.y) > kSteady) {
      clearTimeout(gesture.timer);
      gesture.timer = 0;
    }
  });
  function liftFinger(event, cancelled) {
    if (!isTouch(event) || !gesture || !gesture.fingers.has(event.pointerId)) return;
    if (!gesture.several && !cancelled) gesture.first = stagePoint(event);
    gesture.fingers.delete(event.pointerId);
    if (gesture.fingers.size > 0) return;
    clearTimeout(gesture.timer);
    if (!cancelled && !gesture.right) clickAt(gesture.first, MOUSE_BITS[gesture.several ? 2 : 0]);
    gesture = null;
  }
  window.addEventListener('pointerup', (event) => liftFinger(event, false));
  window.addEventListener('pointercancel', (event) => liftFinger(event, true));

  // --- keys: the game's names (platform/KeyNames.h), by the key's place ----
  // F5, F11, F12 and every Ctrl, Alt or Meta combination stay the browser's.
  const keys = [];
  const kBrowserKeys = new Set(['F5', 'F11', 'F12']);
  function keyName(code) {
    if (/^Key[A-Z]$/.test(code)) return code.slice(3);
    if (/^Digit[0-9]$/.test(code)) return code.slice(5);
    if (/^F([1-9]|1[0-2])$/.test(code)) return code;
    return { Space: 'Space', Escape: 'Esc', Enter: 'Return', NumpadEnter: 'Return' }[code] || '';
  }
  window.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || event.repeat) return;
    if (kBrowserKeys.has(event.code)) return;
    const target = event.target;
    if (target && (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA')) return;
    const name = keyName(event.code);
    if (name === '') return;
    if (gateShown && !gate.hidden) return;  // the gate's own keys
    if (!playing) return;  // the keys of the page's notice (one tab plays)
    keys.push(name);
    noteInput();
    event.preventDefault();
  });

  // --- audio: Web Audio, started by the player's first click or key --------
  let audio = null;
  let musicGain = null;
  let musicVolume = 255;
  let music = { path: '', loop: false, source: null, token: 0 };
  const decoded = new Map();  // path -> Promise of AudioBuffer (null: undecodable)
  const sounds = new Map();   // handle -> { path, volume, playing: Set }
  let nextSound = 1;

  function fileBytes(path) {
    try {
      return FS.readFile(path);
    } catch (e) {
      return null;
    }
  }
  function decode(path) {
    if (!decoded.has(path)) {
      const bytes = fileBytes(path);
      decoded.set(path, bytes === null ? Promise.resolve(null)
          : audio.decodeAudioData(bytes.slice().buffer).catch(() => null));
    }
    return decoded.get(path);
  }
  function startAudio() {
    if (gameStops) return;
    if (audio) {
      // A touch's first press may come before the browser lets sound start.
      if (audio.state === 'suspended' && !document.hidden) audio.resume().catch(() => {});
      return;
    }
    try {
      audio = new AudioContext();
    } catch (e) {
      return;
    }
    musicGain = audio.createGain();
    musicGain.gain.value = musicVolume / 255;
    musicGain.connect(audio.destination);
    if (music.path) startMusic();
  }
  for (const type of ['pointerdown', 'pointerup', 'keydown']) {
    window.addEventListener(type, startAudio, { capture: true });
  }
  function startMusic() {
    const token = ++music.token;
    fetchSong(music.path).then((buffer) => {
      if (!buffer || token !== music.token) return;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.loop = music.loop;
      source.connect(musicGain);
      source.start();
      music.source = source;
    });
  }
  // Every song is an Ogg file on the page: the .mid files were rendered to
  // Ogg when the site was built.
  function songPath(path) { return path.replace(/\.mid$/i, '.ogg'); }

  // --- songs: fetched from the site when first played ----------------------
  // The songs are not in the start-up data (data.data): each is fetched, at
  // the same path beside the page, the first time it plays, and decoded once.
  // A song that cannot be fetched or decoded plays nothing, and is asked for
  // again the next time.
  const songs = new Map();  // path -> Promise of AudioBuffer
  function fetchSong(path) {
    if (!songs.has(path)) {
      const forget = () => {
        songs.delete(path);
        return null;
      };
      songs.set(path, fetch(path)
        .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject()))
        .then((bytes) => audio.decodeAudioData(bytes))
        .catch(forget));
    }
    return songs.get(path);
  }

  // --- offline play: the service worker (sw.js) ----------------------------
  // Registered once the game runs, so the worker's copy of the site comes
  // after the page's own loading (mostly from the browser's HTTP cache).
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  Module.postRun = Module.postRun || [];
  Module.postRun.push(registerServiceWorker);

  // --- the page's clock and rests ------------------------------------------
  // The game's clock stands still while the page is hidden, and so does the
  // game: a rest lasts until the page shows again, with the sound paused.
  // Back on the page, the game goes on from where it stopped.
  let hiddenFor = 0;     // ms the page has been hidden so far
  let hiddenAt = null;   // performance.now() when it was hidden, while it is
  let wake = null;       // ends the rest under way early
  let restTimer = 0;
  function pageClock() {
    const now = performance.now();
    return now - hiddenFor - (hiddenAt === null ? 0 : now - hiddenAt);
  }
  function wakeRest() {
    if (wake) wake();
  }
  function restFor(ms) {
    return new Promise((resolve) => {
      wake = resolve;
      restTimer = setTimeout(resolve, Math.max(0, ms));
    }).then(() => {
      clearTimeout(restTimer);
      wake = null;
    });
  }
  // At least one turn for the browser, then until `ms` of the page's clock
  // have passed (or, untilInput, an input after the `seen`th one).
  async function rest(ms, untilInput, seen) {
    const due = pageClock() + ms;
    const inputCame = () => untilInput && inputs !== seen;
    do {
      await restFor(inputCame() ? 0 : due - pageClock());
      while (document.hidden) await restFor(kLongestHiddenRest);
    } while (pageClock() < due && !inputCame());
    if (gameStops) await new Promise(() => {});  // another tab plays now: this one never goes on
  }
  const kLongestHiddenRest = 60000;
  function pageHiddenOrShown() {
    if (document.hidden && hiddenAt === null) {
      hiddenAt = performance.now();
      if (audio && audio.state === 'running') audio.suspend().catch(() => {});
    } else if (!document.hidden && hiddenAt !== null) {
      hiddenFor += performance.now() - hiddenAt;
      hiddenAt = null;
      if (audio && audio.state === 'suspended' && !gameStops) audio.resume().catch(() => {});
      noteInput();
    }
  }
  document.addEventListener('visibilitychange', pageHiddenOrShown);

  // --- the start gate -------------------------------------------------------
  // Browsers let sound start only from a click. The game's first frame shows
  // under a gate whose click starts the sound and the title's song; that
  // click is the gate's alone, the game never sees it.
  // The gate opens once the rest of the data is in (below).
  const gate = document.getElementById('gate');
  let gateShown = false;
  function showGate() {
    if (gateShown || !gate) return;
    gateShown = true;
    gate.hidden = false;
    if (restState !== 'in') gate.dataset.loading = '';
    document.getElementById('status').textContent = '';
  }
  function passGate() {
    if (!gateShown || gate.hidden || restState !== 'in') return;
    gate.hidden = true;
    startAudio();
    noteInput();
  }
  if (gate) {
    gate.addEventListener('pointerdown', (event) => {
      event.stopPropagation();
      event.preventDefault();
    });
    gate.addEventListener('pointerup', (event) => {
      event.stopPropagation();
      passGate();
    });
    gate.addEventListener('pointermove', (event) => event.stopPropagation());
    gate.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('keydown', (event) => {
      if (gateShown && !gate.hidden && (event.key === 'Enter' || event.key === ' ')) passGate();
    });
  }

  // --- the rest of the data: fetched once the title shows ------------------
  // data.data holds what the title needs (the fonts, the translations, the
  // title's picture); rest.data (web/build.sh) the other pictures and the
  // sounds. The game sees no input until the start gate is passed, and the
  // gate opens only when the rest is in: every file the game may open by
  // then is there.
  let restState = 'not asked';  // then 'coming', 'in' or 'failed'
  function fetchRest() {
    if (restState !== 'not asked') return;
    restState = 'coming';
    // The packager's script counts its files as run dependencies: none left,
    // every file is in place.
    Module.monitorRunDependencies = (left) => {
      if (left !== 0 || restState !== 'coming') return;
      restState = 'in';
      if (gate) delete gate.dataset.loading;
      say('');  // the packager's download count
    };
    // A script that does not come, or a package that does not (the
    // packager throws an error naming it): the gate stays shut, and says why.
    const failed = () => {
      restState = 'failed';
      say('The game\'s data did not load. Reload the page to try again.');
    };
    window.addEventListener('error', (event) => {
      if (restState === 'coming' && String(event.message).includes('rest.data')) failed();
    });
    const script = document.createElement('script');
    script.src = 'rest.js';
    script.onerror = failed;
    document.body.appendChild(script);
  }

  // --- the page's texts about the saves and the other tabs ------------------
  const kText = {
    openElsewhere: 'Karsolde is open in another tab of this browser.',
    playHere: 'Play here',
    movedAway: 'Karsolde is now playing in another tab; the saves are kept. Reload this page to play here.',
    savesWaiting: 'Waiting for the saves: another tab of this site keeps them open; closing it ends the wait.',
    savesUnread: (why) => 'The saves in this browser could not be read (' + why + '); the game starts without them.',
    notKept: (file, why) => file + ' could not be kept in this browser (' + why + '); download it to keep it.',
  };

  // --- saves: each file in IndexedDB as the game replaces it ----------------
  // The save folder is in memory, read from IndexedDB (web/saves.js) before
  // the game starts; a file renamed into it, as the game writes a save, is
  // written to IndexedDB on its own.
  const saves = karsoldeSaveFolder(kSaveFolder);
  let stored = new Set();  // the paths IndexedDB holds, as far as this tab knows
  const reason = (error) => (error && error.name) || String(error);
  // The path a name the game gave (however spelled: relative to the working
  // folder, with "./" or doubled slashes) comes to, when it lies in the save
  // folder; else null.
  function savePath(path) {
    try {
      const found = FS.lookupPath(path, { follow: true }).path;
      return found.startsWith(kSaveFolder + '/') ? found : null;
    } catch (e) {
      return null;
    }
  }
  function keep(path) {
    saves.write(path).then(() => {
      stored.add(path);
      refreshSlots();
      tell({ stored: path });
    }, (error) => say(kText.notKept(path.slice(kSaveFolder.length + 1), reason(error))));
  }

  // --- one tab plays -------------------------------------------------------
  // The game plays in one tab of the browser at a time: the one that holds
  // the lock kLock. A tab opened while another plays says so and waits (it
  // plays when that tab goes); its button asks the playing tab to stop, which
  // it does once its writes are in, and takes the lock then (or after
  // kTakeOverPatience if that tab never answers). A tab whose lock is taken
  // stops for good and says so. The tabs talk over a BroadcastChannel:
  // { stop: true } asks the playing tab to stop, { stopped: true } answers,
  // { stored: path } tells the others a file is in IndexedDB.
  const kLock = 'karsolde-game';
  const kTakeOverPatience = 5000;  // ms
  let holding = false;    // this tab holds the lock
  let playing = false;    // and plays
  let gameStops = false;  // this tab played and stops (stopped: its writes are in) for another
  let stopped = false;
  let waiting = null;    // while waiting in the lock's queue: its AbortController
  let takingOver = 0;    // the timer that takes the lock when the other tab never answers
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel('karsolde') : null;
  const tell = (message) => { if (channel) channel.postMessage(message); };
  if (channel) {
    channel.onmessage = ({ data }) => {
      if (!data || typeof data !== 'object') return;
      if (data.stop && playing) stopPlaying();
      else if (data.stop && stopped && holding) tell({ stopped: true });
      else if (data.stopped && takingOver) takeLock();
      else if (typeof data.stored === 'string' && data.stored.startsWith(kSaveFolder + '/')) {
        stored.add(data.stored);
        refreshSlots();
      }
    };
  }
  const notice = document.getElementById('notice');
  const noticeButton = document.getElementById('notice-button');
  function showNotice(text, button) {
    document.getElementById('notice-text').textContent = text;
    noticeButton.hidden = !button;
    noticeButton.disabled = false;
    if (button) noticeButton.textContent = button;
    notice.hidden = false;
  }
  noticeButton.addEventListener('click', () => {
    noticeButton.disabled = true;
    if (waiting) waiting.abort();
    waiting = null;
    takingOver = setTimeout(takeLock, kTakeOverPatience);
    tell({ stop: true });
  });
  // Holds the lock while this page lives (or until another tab takes it).
  function play(lock) {
    if (!lock) return null;
    holding = true;
    startPlaying();
    return new Promise(() => {});
  }
  // A request for the lock failed: this tab's lock was taken by another
  // (or the queue it waited in was left).
  function lost() {
    if (!holding) return;
    holding = false;
    if (playing) stopPlaying();
  }
  function takeLock() {
    clearTimeout(takingOver);
    takingOver = 0;
    navigator.locks.request(kLock, { steal: true }, play).catch(lost);
  }
  function claimTheGame() {
    if (!navigator.locks) {  // no locks (a page not served securely): the tab just plays
      startPlaying();
      return;
    }
    navigator.locks.request(kLock, { ifAvailable: true }, (lock) => {
      if (lock) return play(lock);
      showNotice(kText.openElsewhere, kText.playHere);
      saves.paths().then((paths) => {
        stored = new Set(paths);
        refreshSlots();
      }, () => {});
      waiting = new AbortController();
      navigator.locks.request(kLock, { signal: waiting.signal }, play).catch(lost);
      return null;
    }).catch(lost);
  }
  async function startPlaying() {
    playing = true;
    waiting = null;
    notice.hidden = true;
    saves.hooks.waiting = () => (gateShown ? say(kText.savesWaiting) : showNotice(kText.savesWaiting));
    let paths = [];
    try {
      paths = await saves.read();
    } catch (error) {
      say(kText.savesUnread(reason(error)));
    }
    if (!playing) return;  // another tab took over meanwhile
    notice.hidden = true;
    stored = new Set(paths);
    refreshSlots();
    setSaveButtons(true);
    removeRunDependency('karsolde-saves');
  }
  // The game stops in the rest it is in (rest below), for good.
  async function stopPlaying() {
    playing = false;
    gameStops = true;
    if (audio) audio.suspend().catch(() => {});
    if (gate) gate.hidden = true;
    setSaveButtons(false);
    showNotice(kText.movedAway);
    await saves.written();
    saves.close();
    stopped = true;
    tell({ stopped: true });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(kSaveFolder);
    addRunDependency('karsolde-saves');
    claimTheGame();
    // The game writes a slot as a temporary file renamed over the slot: once
    // the slot is in place, its file goes to IndexedDB.
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.call(FS, from, to);
      const path = savePath(to);
      if (path) keep(path);
      return result;
    };
  });

  // --- the page's own controls --------------------------------------------
  const slotSelect = document.getElementById('slot');
  function slotName(slot) { return String(slot).padStart(2, '0') + '.sav'; }
  function slotExists(slot) {
    try {
      return FS.isFile(FS.stat(kSaveFolder + '/' + slotName(slot)).mode);
    } catch (e) {
      return false;
    }
  }
  // The slots IndexedDB holds; the buttons work in the tab that plays.
  function refreshSlots() {
    for (const option of slotSelect.options) {
      const path = kSaveFolder + '/' + slotName(option.value);
      option.textContent = option.value + (stored.has(path) ? '' : ' (empty)');
    }
  }
  function setSaveButtons(enabled) {
    for (const id of ['download', 'load']) document.getElementById(id).disabled = !enabled;
  }
  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => {});
  });
  function say(text) { document.getElementById('status').textContent = text; }
  document.getElementById('download').addEventListener('click', () => {
    const slot = slotSelect.value;
    const bytes = slotExists(slot) ? fileBytes(kSaveFolder + '/' + slotName(slot)) : null;
    if (!bytes) {
      say('Slot ' + slot + ' is empty: there is nothing to download.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = slotName(slot);
    link.click();
    // The browser reads the file after this handler: keep it a while.
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  });
  // A save file is 353 bytes; nothing much larger is one.
  const kLargestSave = 64 * 1024;
  // Whether the game itself would load these bytes as a save.
  function loadableSave(bytes) {
    const at = Module._karsolde_save_bytes();
    const head = bytes.subarray(0, 353);
    HEAPU8.fill(0, at, at + 353);
    HEAPU8.set(head, at);
    return Module._karsolde_save_is_loadable(bytes.length) === 1;
  }
  const upload = document.getElementById('upload');
  document.getElementById('load').addEventListener('click', () => upload.click());
  upload.addEventListener('change', async () => {
    const file = upload.files[0];
    upload.value = '';
    if (!file) return;
    const slot = slotSelect.value;
    // Checked before anything touches the slot: a file the game would refuse
    // never replaces a save.
    if (file.size > kLargestSave) {
      say(file.name + ' is not a Karsolde save (too large); slot ' + slot + ' is unchanged.');
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!loadableSave(bytes)) {
      say(file.name + ' is not a Karsolde save; slot ' + slot + ' is unchanged.');
      return;
    }
    if (slotExists(slot) && !confirm('Replace slot ' + slot + ' with ' + file.name + '?')) return;
    const path = kSaveFolder + '/' + slotName(slot);
    FS.writeFile(path + '.tmp', bytes);
    FS.rename(path + '.tmp', path);  // written back like a save the game makes
    say(file.name + ' is now in slot ' + slot + '.');
    noteInput();  // a file screen on show lists it
  });

  // --- what WebBackend.cpp calls --------------------------------------------
  Module.karsolde = {
    setCaption(text) { document.title = text; },
    showError(text) { document.getElementById('status').textContent = text; },
    showFrame(pointer) {
      if (!frame) frame = context.createImageData(kWidth, kHeight);
      frame.data.set(HEAPU8.subarray(pointer, pointer + kWidth * kHeight * 4));
      context.putImageData(frame, 0, 0);
      frameShownAt = performance.now();
      showGate();
      fetchRest();
    },
    stageSize(pointer) {
      dpr = window.devicePixelRatio || 1;
      const w = stage.clientWidth, h = stage.clientHeight;
      HEAP32.set([w, h, Math.round(w * dpr), Math.round(h * dpr)], pointer >> 2);
    },
    placeFrame(x, y, w, h, sharp) {
      canvas.style.left = x / dpr + 'px';
      canvas.style.top = y / dpr + 'px';
      canvas.style.width = w / dpr + 'px';
      canvas.style.height = h / dpr + 'px';
      canvas.style.imageRendering = sharp ? 'pixelated' : 'auto';
    },
    // The earliest key not yet taken, its (ASCII) name into the buffer with
    // a closing 0; '' when none.
    takeKey(buffer, size) {
      const name = keys.length > 0 ? keys.shift() : '';
      const n = Math.min(name.length, size - 1);
      for (let i = 0; i < n; ++i) HEAPU8[buffer + i] = name.charCodeAt(i);
      HEAPU8[buffer + n] = 0;
    },
    takeMouse(pointer) {
      nextClickStep();
      HEAP32.set([mouse.x, mouse.y, mouse.held, mouse.pressed, inputs], pointer >> 2);
      mouse.pressed = 0;
    },
    clock: pageClock,
    rest,
    seed() {
      const seed = new URLSearchParams(location.search).get('seed');
      return seed !== null && /^\d+$/.test(seed) ? Number(seed) : -1;
    },
    playMusic(path, loop) {
      this.stopMusic();
      music.path = songPath(path);
      music.loop = loop;
      if (audio) startMusic();
    },
    stopMusic() {
      music.token++;
      music.path = '';
      if (music.source) music.source.stop();
      music.source = null;
    },
    musicVolume(volume) {
      musicVolume = volume;
      if (musicGain) musicGain.gain.value = volume / 255;
    },
    loadSound(path) {
      if (fileBytes(path) === null) return -1;
      const handle = nextSound++;
      sounds.set(handle, { path, volume: 255, playing: new Set() });
      return handle;
    },
    playSound(handle, loop) {
      const sound = sounds.get(handle);
      if (!sound || !audio) return;  // nothing plays before the first click
      decode(sound.path).then((buffer) => {
        if (!buffer || sounds.get(handle) !== sound) return;
        const source = audio.createBufferSource();
        const gain = audio.createGain();
        source.buffer = buffer;
        source.loop = loop;
        gain.gain.value = sound.volume / 255;
        source.connect(gain).connect(audio.destination);
        const playing = { source, gain };
        sound.playing.add(playing);
        source.onended = () => sound.playing.delete(playing);
        source.start();
      });
    },
    stopSound(handle) {
      const sound = sounds.get(handle);
      if (!sound) return;
      sound.playing.forEach((p) => p.source.stop());
      sound.playing.clear();
    },
    deleteSound(handle) {
      this.stopSound(handle);
      sounds.delete(handle);
    },
    soundVolume(handle, volume) {
      const sound = sounds.get(handle);
      if (!sound) return;
      sound.volume = volume;
      sound.playing.forEach((p) => { p.gain.gain.value = volume / 255; });
    },
    // For the browser test: the start gate 'not yet' up, up but 'loading'
    // the rest of the data, 'up' to be passed, or 'passed'.
    gateState() {
      if (!gateShown) return 'not yet';
      return gate.hidden ? 'passed' : restState === 'in' ? 'up' : 'loading';
    },
    // For the browser test: when the frame on the canvas was shown, in ms
    // after navigation.
    frameShownAt() { return frameShownAt; },
    // For the browser test: whether sound runs, and the song playing.
    audioStatus() {
      return { state: audio ? audio.state : 'not started', song: music.source ? music.path : '' };
    },
    // For the browser test: resolves once every save is in IndexedDB.
    savesWritten() { return saves.written(); },
  };
})();
