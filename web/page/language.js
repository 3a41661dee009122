// The language the game plays in: the player's choice in this browser, else
// the browser's own. The page's texts (text.js) follow it, and so do the
// page's language and its manifest (web/build.sh writes one per language).
import { kTexts } from './text.js';

const kKey = 'karsolde-language';

function pick() {
  let chosen = null;
  try {
    chosen = localStorage.getItem(kKey);
  } catch (e) {}
  if (Object.hasOwn(kTexts, chosen)) return chosen;
  return /^ja\b/i.test(navigator.language || '') ? 'ja' : 'en';
}
export const language = pick();
export const kText = kTexts[language];

// The page's texts in place: each element marked data-text (data-title: its
// title) shows the text of that name; on a touch screen, the one named by
// data-touch-text where there is one (a tap, not a click).
const touchScreen = matchMedia('(pointer: coarse)').matches;
document.documentElement.lang = language;
document.title = kText.pageTitle;
document.querySelector('link[rel=manifest]').href = `manifest.${language}.webmanifest`;
for (const element of document.querySelectorAll('[data-text]')) {
  element.textContent = kText[(touchScreen && element.dataset.touchText) || element.dataset.text];
}
for (const element of document.querySelectorAll('[data-title]')) element.title = kText[element.dataset.title];

// Plays in `chosen` from the next load of the page, now.
export function chooseLanguage(chosen) {
  try {
    localStorage.setItem(kKey, chosen);
  } catch (e) {}
  location.reload();
}
