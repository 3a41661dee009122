// The page's own texts (the game's are in its catalogues, po/).
export const kText = {
  loading: 'Loading…',
  starting: 'Starting…',
  dataFailed: 'The game\'s data did not load. Reload the page to try again.',
  openElsewhere: 'Karsolde is open in another tab of this browser.',
  playHere: 'Play here',
  movedAway: 'Karsolde is now playing in another tab; the saves are kept. Reload this page to play here.',
  savesWaiting: 'Waiting for the saves: another tab of this site keeps them open; closing it ends the wait.',
  savesUnread: (why) => 'The saves in this browser could not be read (' + why + '); the game starts without them.',
  notKept: (file, why) => file + ' could not be kept in this browser (' + why + '); download it to keep it.',
  slotEmpty: (slot) => 'Slot ' + slot + ' is empty: there is nothing to download.',
  tooLarge: (file, slot) => file + ' is not a Karsolde save (too large); slot ' + slot + ' is unchanged.',
  notASave: (file, slot) => file + ' is not a Karsolde save; slot ' + slot + ' is unchanged.',
  replace: (slot, file) => 'Replace slot ' + slot + ' with ' + file + '?',
  loaded: (file, slot) => file + ' is now in slot ' + slot + '.',
  empty: ' (empty)',
  savesMayGo: 'This browser may clear the saves it keeps (as when the site\'s data is cleared): ' +
    '"Download all saves" keeps a copy.',
  newVersion: 'A new version is ready — reload',
  noSaves: 'No slot holds a save: there is nothing to download.',
};
