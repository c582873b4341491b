// Before main: the folder the prefs store and the notification schedule live in is mounted on
// IndexedDB (IDBFS) and filled from it, so the game reads last session's files as on the desktop.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('prefs');
  FS.syncfs(true, function(error) {
    // The game starts all the same, with an empty store, as after a fresh install.
    if (error) console.error('storage: cannot read IndexedDB: ' + error);
    removeRunDependency('prefs');
  });
});
