// Music and sounds through Web Audio, started by the player's first click
// or key (browsers allow sound only then). Every song is an Ogg file on the
// site, fetched the first time it plays (the .mid files were rendered to Ogg
// when the site was built); the sounds are files of the game's data.
import { fileBytes } from './runtime.js';

let audio = null;
let musicGain = null;
let musicVolume = 255;
const music = { path: '', loop: false, source: null, token: 0 };
const decoded = new Map();  // path -> Promise of AudioBuffer (null: undecodable)
const sounds = new Map();   // handle -> { path, volume, playing: Set }
let nextSound = 1;
let stopped = false;        // the game stopped for good in this tab

function decode(path) {
  if (!decoded.has(path)) {
    const bytes = fileBytes(path);
    decoded.set(path, bytes === null ? Promise.resolve(null)
        : audio.decodeAudioData(bytes.slice().buffer).catch(() => null));
  }
  return decoded.get(path);
}

// Starts the sound (once the browser lets it: a touch's first press may come
// too soon).
export function startAudio() {
  if (stopped) return;
  if (audio) {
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
// A hidden page is silent.
document.addEventListener('visibilitychange', () => {
  if (!audio) return;
  if (document.hidden && audio.state === 'running') audio.suspend().catch(() => {});
  else if (!document.hidden && audio.state === 'suspended' && !stopped) audio.resume().catch(() => {});
});
// The game stopped in this tab for good: so does its sound.
export function stopAudioForGood() {
  stopped = true;
  if (audio) audio.suspend().catch(() => {});
}

// --- songs: fetched from the site when first played ------------------------
// Each is fetched at the same path beside the page, and decoded once. A song
// that cannot be fetched or decoded plays nothing, and is asked for again
// the next time.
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
function songPath(path) {
  return path.replace(/\.mid$/i, '.ogg');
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

export function stopMusic() {
  music.token++;
  music.path = '';
  if (music.source) music.source.stop();
  music.source = null;
}
export function playMusic(path, loop) {
  stopMusic();
  music.path = songPath(path);
  music.loop = loop;
  if (audio) startMusic();
}
export function setMusicVolume(volume) {
  musicVolume = volume;
  if (musicGain) musicGain.gain.value = volume / 255;
}

// --- sounds: handles the game keeps -----------------------------------------
export function loadSound(path) {
  if (fileBytes(path) === null) return -1;
  const handle = nextSound++;
  sounds.set(handle, { path, volume: 255, playing: new Set() });
  return handle;
}
export function playSound(handle, loop) {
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
}
export function stopSound(handle) {
  const sound = sounds.get(handle);
  if (!sound) return;
  sound.playing.forEach((p) => p.source.stop());
  sound.playing.clear();
}
export function deleteSound(handle) {
  stopSound(handle);
  sounds.delete(handle);
}
export function setSoundVolume(handle, volume) {
  const sound = sounds.get(handle);
  if (!sound) return;
  sound.volume = volume;
  sound.playing.forEach((p) => { p.gain.gain.value = volume / 255; });
}
