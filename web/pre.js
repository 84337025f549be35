// Runs inside the module before main: mounts the data folder on IndexedDB and loads what
// earlier visits stored, passes the page address's options on as the command line, and
// keeps IndexedDB in step with the data folder.
Module.arguments = Module.arguments || [];
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir("/crayvelle");
  FS.mount(IDBFS, {}, "/crayvelle");
  addRunDependency("crayvelle-data");
  FS.syncfs(true, error => {
    if (error) console.error("Stored pictures and settings cannot be read: " + error);
    removeRunDependency("crayvelle-data");
  });
});

// Writes the data folder to IndexedDB; one write at a time, later requests join the next one.
Module.crayvelleSync = (() => {
  let running = null;
  let again = null;
  const start = () => new Promise(resolve => FS.syncfs(false, error => {
    if (error) console.error("Pictures and settings cannot be stored: " + error);
    resolve();
  }));
  return () => {
    if (!running) {
      running = start().then(() => { running = null; });
      return running;
    }
    if (!again) again = running.then(() => { again = null; return Module.crayvelleSync(); });
    return again;
  };
})();

// Writes every file of the data folder to IndexedDB in requests made before this returns,
// so that they still complete while the page is being closed: syncfs first reads what
// IndexedDB holds, and a closing page does not get past that.
Module.crayvelleStoreNow = () => {
  const mount = FS.lookupPath("/crayvelle").node.mount;
  const db = IDBFS.dbs[mount.mountpoint];
  if (!db) return Module.crayvelleSync();
  IDBFS.getLocalSet(mount, (error, local) => {
    if (error) return console.error("Pictures and settings cannot be stored: " + error);
    const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    transaction.onerror = event => console.error("Pictures and settings cannot be stored: " + event.target.error);
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    for (const path of Object.keys(local.entries))
      IDBFS.loadLocalEntry(path, (failure, entry) => {
        if (failure) console.error("Cannot store " + path + ": " + failure);
        else IDBFS.storeRemoteEntry(store, path, entry, () => {});
      });
    // Committed now rather than when this task ends, by which time the page may be gone.
    if (transaction.commit) transaction.commit();
  });
};
