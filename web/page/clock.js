// The page's clock and rests. The game's clock stands still while the page
// is hidden, and so does the game: a rest lasts until the page shows again.
// Back on the page, the game goes on from where it stopped.
const kLongestHiddenRest = 60000;  // ms
let hiddenFor = 0;     // ms the page has been hidden so far
let hiddenAt = null;   // performance.now() when it was hidden, while it is
let wake = null;       // ends the rest under way early
let restTimer = 0;
let stopped = false;   // the game stopped for good in this tab

// Milliseconds of the page's clock.
export function clock() {
  const now = performance.now();
  return now - hiddenFor - (hiddenAt === null ? 0 : now - hiddenAt);
}

// Ends the rest under way (an input came).
export function wakeRest() {
  if (wake) wake();
}

// The browser's timers count whole milliseconds and may end a fraction of
// one early; a timer asked again for that fraction, from within a timer,
// waits at least 4 ms: a rest is over that little before its end.
const kEarlyEnough = 1;  // ms
function restFor(ms) {
  return new Promise((resolve) => {
    wake = resolve;
    restTimer = setTimeout(resolve, Math.max(0, Math.ceil(ms)));
  }).then(() => {
    clearTimeout(restTimer);
    wake = null;
  });
}

// At least one turn for the browser, then until `ms` of the page's clock
// have passed, or inputCame() (when given) says an input came.
export async function rest(ms, inputCame) {
  const due = clock() + ms;
  const came = () => inputCame !== null && inputCame();
  do {
    await restFor(came() ? 0 : due - clock());
    while (document.hidden) await restFor(kLongestHiddenRest);
  } while (clock() < due - kEarlyEnough && !came());
  if (stopped) await new Promise(() => {});  // another tab plays now: this one never goes on
}

// The display's next refresh for a new frame: the first one at least
// kShortestFrame after the last frame's, so that a display of 120 Hz shows
// sixty frames a second as one of 60 Hz does. A browser that has not
// refreshed for kLongestFrameWait (it draws nothing meanwhile) is not waited for.
const kShortestFrame = 12.5;       // ms
const kLongestFrameWait = 100;     // ms
let lastRefresh = -Infinity;       // performance.now() of the last frame's refresh
function refresh() {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(performance.now()), kLongestFrameWait);
    requestAnimationFrame((at) => {
      clearTimeout(timer);
      resolve(at);
    });
  });
}
export async function nextFrame() {
  let at;
  do at = await refresh(); while (at - lastRefresh < kShortestFrame);
  lastRefresh = at;
  while (document.hidden) await restFor(kLongestHiddenRest);
  if (stopped) await new Promise(() => {});
}

// The game stops in the rest it is in (or the next one), for good.
export function stopForGood() {
  stopped = true;
}

document.addEventListener('visibilitychange', () => {
  if (document.hidden && hiddenAt === null) {
    hiddenAt = performance.now();
  } else if (!document.hidden && hiddenAt !== null) {
    hiddenFor += performance.now() - hiddenAt;
    hiddenAt = null;
  }
});
