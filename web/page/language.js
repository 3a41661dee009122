// The game's language: the player's choice in this browser, else the
// browser's own; a new choice reloads the page with it.
const kKey = 'karsolde-language';

function pick() {
  let chosen = null;
  try {
    chosen = localStorage.getItem(kKey);
  } catch (e) {}
  if (chosen === 'ja' || chosen === 'en') return chosen;
  return /^ja\b/i.test(navigator.language || '') ? 'ja' : 'en';
}
export const language = pick();
document.documentElement.lang = language;

export function chooseLanguage(chosen) {
  try {
    localStorage.setItem(kKey, chosen);
  } catch (e) {}
  location.reload();
}
