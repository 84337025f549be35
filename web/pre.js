// Runs inside the module before main: mounts the data folder, loads what earlier visits kept
// in IndexedDB, passes the page address's options on as the command line, and writes the
// folder back to IndexedDB whenever the store saves; hands the files the app gives away to the
// parent.
Module.arguments = Module.arguments || [];
Module.preRun = Module.preRun || [];

// The data folder lives in memory; IndexedDB keeps a copy. A write takes every file that
// differs from what IndexedDB is known to hold, in one transaction whose requests are all made
// before Write returns, so that they still complete while the page is being closed. A write
// that fails (storage full or refused) leaves the files in memory and marks the storage as
// failing; the next write, at the latest a second later, tries again.
Module.crayvelleStorage = (() => {
  const folder = "/crayvelle";
  // Path to modification time of what IndexedDB holds; null while that is not known.
  let known = null;
  // When the last write that reached IndexedDB looked at the files: a file changed within
  // that same millisecond has the same time and must go again.
  let takenAt = 0;
  let failing = false;
  // Nothing is written before the start has read what IndexedDB holds, nor once another tab
  // has taken the pictures over (the page's crayvelleOwns says so).
  let ready = false;
  let latest = Promise.resolve(true);
  let report = "";

  const Mount = () => FS.lookupPath(folder).node.mount;
  const Times = () => {
    const times = {};
    IDBFS.getLocalSet(Mount(), (error, local) => {
      if (error) throw error;
      for (const path of Object.keys(local.entries)) times[path] = local.entries[path].timestamp.getTime();
    });
    return times;
  };
  // Logs once per kind of failure, and once when storing works again.
  const Report = text => {
    if (text === report) return;
    report = text;
    if (text) console.error("Pictures and settings cannot be stored, they are kept until the page closes: " + text);
    else console.info("Pictures and settings are stored again");
  };
  const Failed = error => {
    failing = true;
    // Opened again for the next try: a database that failed may have been closed under the page.
    if (IDBFS.dbs[folder]) IDBFS.dbs[folder].close();
    delete IDBFS.dbs[folder];
    Report(String(error && error.name ? error.name + ": " + error.message : error));
    return false;
  };
  const Database = () => new Promise((resolve, reject) => IDBFS.getDB(folder, (error, db) => {
    // A refused open may come without its error.
    if (error || !db) return reject(error || new Error("IndexedDB cannot be opened"));
    resolve(db);
  }));
  // After a start that could not read IndexedDB, what it holds is looked at before anything
  // is written: files this run never read are never written over.
  const LearnKnown = db => new Promise((resolve, reject) => IDBFS.getRemoteSet(Mount(), (error, remote) => {
    if (error) return reject(error);
    if (Object.keys(remote.entries).length)
      return reject(new Error("IndexedDB holds pictures this page could not read at start"));
    known = {};
    resolve(db);
  }));
  const Changes = times => {
    const put = Object.keys(times).filter(path => times[path] !== known[path] || times[path] >= takenAt);
    const removed = Object.keys(known).filter(path => !(path in times));
    return {put: put, removed: removed};
  };
  // The minifier of the build takes no destructuring, hence changes.put and changes.removed.
  const Transaction = (db, changes) => new Promise((resolve, reject) => {
    const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite", {durability: "strict"});
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    const requestFailed = error => { if (error) reject(error); };
    for (const path of changes.put)
      IDBFS.loadLocalEntry(path, (error, entry) => {
        if (error) return reject(error);
        IDBFS.storeRemoteEntry(store, path, entry, requestFailed);
      });
    for (const path of changes.removed) IDBFS.removeRemoteEntry(store, path, requestFailed);
    transaction.oncomplete = () => resolve();
    transaction.onabort = () => reject(transaction.error || new Error("the write was cancelled"));
    // Committed now rather than when this task ends, by which time the page may be gone.
    if (transaction.commit) transaction.commit();
  });
  const Confirm = (times, changes, at) => {
    for (const path of changes.put) known[path] = times[path];
    for (const path of changes.removed) delete known[path];
    takenAt = Math.max(takenAt, at);
    failing = false;
    Report("");
    return true;
  };
  // Resolves to whether the folder is in IndexedDB; the database is open after the first time,
  // so the transaction then starts before this returns.
  const WriteFrom = db => {
    const at = Date.now();
    const times = Times();
    const changes = Changes(times);
    if (!changes.put.length && !changes.removed.length) return Promise.resolve(true);
    return Transaction(db, changes).then(() => Confirm(times, changes, at));
  };
  const Write = () => {
    if (!ready || (Module.crayvelleOwns && !Module.crayvelleOwns())) return Promise.resolve(false);
    const cached = known && IDBFS.dbs[folder];
    const write = cached ? WriteFrom(cached) : Database().then(db => (known ? db : LearnKnown(db))).then(WriteFrom);
    return write.catch(Failed);
  };

  setInterval(Write, 1000);
  return {
    // Read once before main runs; a refusal shows from the first frame.
    Read(done) {
      const read = () => new Promise((resolve, reject) => FS.syncfs(true, error => (error ? reject(error) : resolve())));
      Database().then(read).then(() => {
        known = Times();
        takenAt = Date.now();
      }, Failed).then(() => {
        ready = true;
        done();
      });
    },
    // held: the page holds its next frame until this write is done.
    Write(held) {
      const write = Write();
      if (held) latest = write;
      return write;
    },
    Failing: () => failing,
    // Resolves when the last held write is done.
    Settled: () => latest,
  };
})();

// A file for the parent (the camera's picture, the export's zip): the share sheet where the
// browser can share files, else a download. The page gets the event with the file first.
Module.crayvelleOffer = (file, event) => {
  window.dispatchEvent(new CustomEvent(event, {detail: file}));
  const download = () => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };
  if (navigator.canShare && navigator.canShare({files: [file]}))
    navigator.share({files: [file]}).catch(error => { if (error.name !== "AbortError") download(); });
  else
    download();
};

Module.preRun.push(() => {
  FS.mkdir("/crayvelle");
  FS.mount(IDBFS, {}, "/crayvelle");
  addRunDependency("crayvelle-data");
  Module.crayvelleStorage.Read(() => removeRunDependency("crayvelle-data"));
});
