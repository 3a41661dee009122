// What the browser test reads of a page of the game from outside it, put
// in every page by the test before the page's own scripts run (none of it is
// part of the site): window.karsoldeProbe.
//   gateState()     the start gate 'not yet' up (no frame shown yet), up but
//                   'loading' the rest of the data, 'up' to be passed, or 'passed'
//   frameShownAt()  when the canvas last changed, in ms after navigation
//   firstFrameAt()  when the canvas first changed, the same way
//   framesShown()   how many times the canvas changed
//   frameTimesSince(t)  when the canvas changed since t, the same way (the
//                   last 4000 changes)
//   gateOpenAt()    when the start gate stopped loading, in ms after
//                   navigation (0 while it has not)
//   audioStatus()   { state: the AudioContext's ('not started' before one),
//                     song: the path of the song fetched and playing, or '' }
//   savesWritten()  resolves once every save is in IndexedDB (the page's
//                   own saves module, page/saves.js, says when)
//   persistAsked()  how many times the page asked for persistent storage
//   statusSaid()    every text the bar's status line showed, in order
//   keysTaken()     the keys the page took from what they were aimed at (it
//                   cancelled them), each as "code@id" of that element
'use strict';

function probe() {
  const seen = { frameTimes: [], framesShown: 0, firstFrameAt: 0, frameShownAt: 0, gateOpenAt: 0, audio: null, song: '', songSource: null };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const result = put.apply(this, args);
    seen.frameShownAt = performance.now();
    seen.firstFrameAt = seen.firstFrameAt || seen.frameShownAt;
    ++seen.framesShown;
    seen.frameTimes.push(seen.frameShownAt);
    if (seen.frameTimes.length > 4000) seen.frameTimes.splice(0, 1000);
    return result;
  };

  // A song is bytes fetched from the site, decoded, then played by a source.
  const fetched = new WeakMap();  // ArrayBuffer -> the path it came from
  const songs = new WeakMap();    // AudioBuffer -> the path its bytes came from
  const arrayBuffer = Response.prototype.arrayBuffer;
  Response.prototype.arrayBuffer = function () {
    const path = new URL(this.url).pathname.slice(1);
    return arrayBuffer.call(this).then((bytes) => {
      fetched.set(bytes, path);
      return bytes;
    });
  };
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (bytes, ...rest) {
    const path = fetched.get(bytes);
    return decode.call(this, bytes, ...rest).then((buffer) => {
      if (path) songs.set(buffer, path);
      return buffer;
    });
  };
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(...args) {
      super(...args);
      seen.audio = this;
    }
  };
  const { start, stop } = AudioBufferSourceNode.prototype;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const path = songs.get(this.buffer);
    if (path) [seen.song, seen.songSource] = [path, this];
    return start.apply(this, args);
  };
  AudioBufferSourceNode.prototype.stop = function (...args) {
    if (this === seen.songSource) [seen.song, seen.songSource] = ['', null];
    return stop.apply(this, args);
  };

  let persistAsked = 0;
  if (window.isSecureContext) {  // the storage manager is there only then
    const persist = StorageManager.prototype.persist;
    StorageManager.prototype.persist = function (...args) {
      ++persistAsked;
      return persist.apply(this, args);
    };
  }
  const said = [];
  // Once the page is parsed, before its deferred scripts run.
  document.addEventListener('readystatechange', () => {
    if (document.readyState !== 'interactive') return;
    const status = document.getElementById('status');
    if (!status) return;  // not a page of the game
    said.push(status.textContent);
    const gate = document.getElementById('gate');  // none on the editor's page
    if (gate) {
      new MutationObserver(() => {
        if (!seen.gateOpenAt && !gate.hidden && !('loading' in gate.dataset)) seen.gateOpenAt = performance.now();
      }).observe(gate, { attributes: true });
    }
    new MutationObserver(() => said.push(status.textContent))
      .observe(status, { childList: true, characterData: true, subtree: true });
  });

  const taken = [];
  window.addEventListener('keydown', (event) => {
    setTimeout(() => {  // once every listener had it
      if (event.defaultPrevented) taken.push(event.code + '@' + (event.target.id || event.target.tagName));
    });
  }, { capture: true });

  window.karsoldeProbe = {
    gateState() {
      if (!seen.frameShownAt) return 'not yet';
      const gate = document.getElementById('gate');
      return gate.hidden ? 'passed' : 'loading' in gate.dataset ? 'loading' : 'up';
    },
    frameShownAt: () => seen.frameShownAt,
    firstFrameAt: () => seen.firstFrameAt,
    framesShown: () => seen.framesShown,
    frameTimesSince: (t) => seen.frameTimes.filter((shown) => shown >= t),
    gateOpenAt: () => seen.gateOpenAt,
    audioStatus: () => ({ state: seen.audio ? seen.audio.state : 'not started', song: seen.song }),
    persistAsked: () => persistAsked,
    statusSaid: () => said.slice(),
    keysTaken: () => taken.slice(),
    savesWritten: async () => (await import(new URL('page/saves.js', location.href))).savesWritten(),
  };
}

// Puts the probe in every document `page` opens from now on.
module.exports = function probePage(page) {
  return page.evaluateOnNewDocument(probe);
};
