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
