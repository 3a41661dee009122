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
// have passed, or inputCame() (when given) says an input came.
export async function rest(ms, inputCame) {
  const due = clock() + ms;
  const came = () => inputCame !== null && inputCame();
  do {
    await restFor(came() ? 0 : due - clock());
    while (document.hidden) await restFor(kLongestHiddenRest);
  } while (clock() < due && !came());
  if (stopped) await new Promise(() => {});  // another tab plays now: this one never goes on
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
