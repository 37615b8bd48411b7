// The page's side of the engine's platform, run before the game's main(): the data directory lives
// on the page's lasting storage (IndexedDB). It is read in before main() starts and written back
// after every change the game reports (engine::DataDirectory::changed) and when the page goes away.
Module.orPage = (function () {
  const dataDirectory = '/data';
  let syncing = false;
  let again = false;
  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('obstacle-rush: the game could not be saved in the browser storage: ' + err);
      if (again) {
        again = false;
        persist();
      }
    });
  }
  return { dataDirectory: dataDirectory, persist: persist };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const dir = Module.orPage.dataDirectory;
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('or-data');
  FS.syncfs(true, function (err) {
    // Without the storage the game still runs; it forgets its progress when the page closes.
    if (err) console.error('obstacle-rush: the saved game could not be read from the browser storage: ' + err);
    removeRunDependency('or-data');
  });
});

addEventListener('pagehide', function () {
  Module.orPage.persist();
});
