// The save folder kept in the browser's IndexedDB, one record per file: a
// save writes the record of its own file and nothing else, so a file another
// tab wrote is never lost. The records are the ones Emscripten's IDBFS kept
// in earlier builds (the database named for the folder, "/sav", of version
// 21, its store FILE_DATA with the index 'timestamp', each file at its full
// path as { timestamp, mode, contents }): the saves kept then are read as
// they are, and an earlier build would read these.
// The page's saves (saves.js) make it with saveFolder('/sav'), the players'
// mission files (missions.js) with saveFolder('/missions'), and tell the
// player what comes of it.
import { Module } from './runtime.js';

export function saveFolder(name) {
  const kVersion = 21;
  const kStore = 'FILE_DATA';
  // No save is anywhere near this large: a record that is is left out.
  const kLargestFile = 1024 * 1024;
  // How long the database may take to open before the page is told it waits.
  const kPatience = 4000;  // ms

  let opening = null;    // a Promise of the open database; null: closed
  const writes = new Set();  // the Promises of the writes not yet done
  const hooks = { waiting() {} };

  // The database, opened when it is not. Another page that deletes it or
  // opens it in a newer version is let go at once (a later write opens it
  // again). An opening held up (by another page's connection that does not
  // let go) is told to hooks.waiting, then goes on waiting.
  function database() {
    if (opening) return opening;
    const mine = new Promise((resolve, reject) => {
      const request = indexedDB.open(name, kVersion);
      const late = setTimeout(() => hooks.waiting(), kPatience);
      request.onblocked = () => hooks.waiting();
      request.onupgradeneeded = () => {
        const db = request.result;
        const store = db.objectStoreNames.contains(kStore)
          ? request.transaction.objectStore(kStore) : db.createObjectStore(kStore);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => {
        clearTimeout(late);
        const db = request.result;
        const letGo = () => {
          db.close();
          if (opening === mine) opening = null;
        };
        db.onversionchange = letGo;
        db.onclose = letGo;  // the browser closed it (its storage cleared)
        resolve(db);
      };
      request.onerror = (event) => {
        clearTimeout(late);
        event.preventDefault();
        reject(request.error);
      };
    });
    opening = mine;
    mine.catch(() => {
      if (opening === mine) opening = null;
    });
    return mine;
  }

  // Requests of one transaction on the store (`ask` makes them), resolved
  // with their results once the transaction is done.
  function transact(mode, ask) {
    return database().then((db) => new Promise((resolve, reject) => {
      const transaction = db.transaction([kStore], mode);
      const requests = ask(transaction.objectStore(kStore));
      transaction.oncomplete = () => resolve(requests.map((request) => request.result));
      transaction.onabort = () => reject(transaction.error || new Error('AbortError'));
    }));
  }

  // A key that names a file or folder under the save folder, spelled plainly.
  function inFolder(key) {
    return typeof key === 'string' && key.startsWith(name + '/') &&
      key.slice(name.length + 1).split('/').every((part) => part !== '' && part !== '.' && part !== '..');
  }
  // A record's contents as bytes, as IDBFS kept them (a typed array; some
  // builds of it kept an array); null when they are none, or too many.
  function bytesOf(contents) {
    const view = ArrayBuffer.isView(contents);
    if (!view && !(contents instanceof ArrayBuffer) && !Array.isArray(contents)) return null;
    const size = view || contents instanceof ArrayBuffer ? contents.byteLength : contents.length;
    if (size > kLargestFile) return null;
    return view ? new Uint8Array(contents.buffer.slice(contents.byteOffset, contents.byteOffset + size))
      : new Uint8Array(contents);
  }
  // Puts one record in place in the save folder; whether it was a file.
  function place(key, record) {
    if (!inFolder(key) || !record || typeof record !== 'object' || typeof record.mode !== 'number') return false;
    const { FS } = Module;
    try {
      if (FS.isDir(record.mode)) {
        FS.mkdirTree(key);
        return false;
      }
      const bytes = FS.isFile(record.mode) ? bytesOf(record.contents) : null;
      if (!bytes) return false;
      FS.mkdirTree(key.slice(0, key.lastIndexOf('/')));
      FS.writeFile(key, bytes);
      const time = record.timestamp instanceof Date ? record.timestamp.getTime() : NaN;
      if (Number.isFinite(time)) FS.utime(key, time, time);
      return true;
    } catch (e) {
      return false;  // a folder or file in the way: the record is left out
    }
  }

  return {
    hooks,
    // The folder's files from the database into the (memory) file system;
    // resolves to their paths. A record that is not a plain file or folder
    // under the save folder is left out.
    read() {
      return transact('readonly', (store) => [store.getAllKeys(), store.getAll()])
        .then(([keys, records]) => keys.filter((key, i) => place(key, records[i])));
    },
    // The paths of the records under the folder, without reading them.
    paths() {
      return transact('readonly', (store) => [store.getAllKeys()]).then(([keys]) => keys.filter(inFolder));
    },
    // Writes the record of the file at `path` (of the folder) as it is now;
    // resolves once it is in the database. Writes are done in their order.
    write(path) {
      const { FS } = Module;
      let record;
      try {
        const stat = FS.stat(path);
        record = { timestamp: new Date(stat.mtime), mode: stat.mode, contents: FS.readFile(path) };
      } catch (e) {
        return Promise.reject(e);
      }
      const done = transact('readwrite', (store) => [store.put(record, path)]).then(() => undefined);
      writes.add(done);
      const over = () => writes.delete(done);
      done.then(over, over);
      return done;
    },
    // Deletes the record of the file at `path` (of the folder), and no
    // other; resolves once it is gone from the database.
    remove(path) {
      if (!inFolder(path)) return Promise.reject(new Error('NotInFolder'));
      const done = transact('readwrite', (store) => [store.delete(path)]).then(() => undefined);
      writes.add(done);
      const over = () => writes.delete(done);
      done.then(over, over);
      return done;
    },
    // Resolves once every write asked for so far is done (or failed).
    written() {
      return Promise.allSettled([...writes]).then(() => undefined);
    },
    close() {
      if (opening) opening.then((db) => db.close(), () => {});
      opening = null;
    },
  };
}
