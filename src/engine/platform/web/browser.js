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
  // The window rectangle {left, top, right, bottom} of the named UI object, or null
  // (engine/ui/web/PageQueries.cpp).
  function widgetRect(name) {
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    const out = _malloc(16);
    try {
      stringToUTF8(name, text, size);
      if (!_or_widget_rect(text, out)) return null;
      const f = HEAPF32.subarray(out >> 2, (out >> 2) + 4);
      return { left: f[0], top: f[1], right: f[2], bottom: f[3] };
    } finally {
      _free(text);
      _free(out);
    }
  }
  return { dataDirectory: dataDirectory, persist: persist, widgetRect: widgetRect };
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
