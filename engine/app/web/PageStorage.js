// The game's data folder in IndexedDB; see PageStorage.h.
mergeInto(LibraryManager.library, {
  $PageStorage__deps: ['$FS', '$IDBFS', '$MEMFS'],
  // Started as the program's script loads, so that reading IndexedDB overlaps the wasm's instantiation
  // (the game's main waits for it, as a run dependency).
  $PageStorage__postset: 'PageStorage.start();',
  $PageStorage: {
    // The folder the page passes to the game as --data-dir.
    folder: '/huruf-data',
    kept: true,
    inFlight: false,
    again: false,
    // When the oldest change not yet in IndexedDB was made (performance.now()), 0 when none is waiting.
    waitingSince: 0,
    // A frame waits this long at most for IndexedDB; past it the game goes on and the copy follows.
    maxHoldMs: 2000,

    start: function() {
      FS.mkdir(PageStorage.folder);
      try {
        FS.mount(IDBFS, {}, PageStorage.folder);
      } catch (e) {
        PageStorage.lost(e);
        return;
      }
      addRunDependency('huruf-storage');
      FS.syncfs(true, function(err) {
        if (err) PageStorage.lost(err);
        performance.mark('huruf-storage-read');
        PageStorage.watchSyncs();
        removeRunDependency('huruf-storage');
      });
      var onHide = function() { PageStorage.request(); };
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') onHide();
      });
      window.addEventListener('pagehide', onHide);
    },

    // SQLite syncs a file when a change must be durable (a commit): that is when the folder is copied to
    // IndexedDB. The copy starts once the current call into the game returns, so that the several syncs of
    // one commit make one copy.
    watchSyncs: function() {
      var fileOps = MEMFS.ops_table.file.stream;
      var previous = fileOps.fsync;
      fileOps.fsync = function(stream) {
        var mount = stream.node && stream.node.mount;
        if (mount && mount.mountpoint === PageStorage.folder) PageStorage.request();
        return previous ? previous(stream) : 0;
      };
    },

    request: function() {
      if (!PageStorage.kept) return;
      if (!PageStorage.waitingSince) PageStorage.waitingSince = performance.now();
      if (PageStorage.inFlight) {
        PageStorage.again = true;
        return;
      }
      PageStorage.inFlight = true;
      Promise.resolve().then(PageStorage.copyOut);
    },

    copyOut: function() {
      var started = PageStorage.waitingSince;
      PageStorage.again = false;
      FS.syncfs(false, function(err) {
        PageStorage.inFlight = false;
        if (err) {
          PageStorage.lost(err);
        } else if (PageStorage.again) {
          PageStorage.request();
          return;
        }
        if (PageStorage.waitingSince === started) PageStorage.waitingSince = 0;
        // A frame held for this copy can be shown now.
        if (Module['_huruf_page_wake']) Module['_huruf_page_wake']();
      });
    },

    // Nothing can be kept from here on: say it once, and let the game play on with its files in memory.
    lost: function(cause) {
      if (!PageStorage.kept) return;
      PageStorage.kept = false;
      PageStorage.waitingSince = 0;
      err('huruf: progress cannot be kept in this browser (' + ((cause && (cause.message || cause.name)) || cause) + ')');
      if (Module['hurufStorageLost']) Module['hurufStorageLost']();
    },
  },

  // The stores are open. Opening them makes their files and tables, nothing a player could see as done:
  // no frame waits for that copy (it still goes out).
  huruf_storage_opened__deps: ['$PageStorage'],
  huruf_storage_opened: function() {
    PageStorage.waitingSince = 0;
  },

  huruf_storage_holds_frames__deps: ['$PageStorage'],
  huruf_storage_holds_frames: function() {
    var since = PageStorage.waitingSince;
    return since && performance.now() - since < PageStorage.maxHoldMs ? 1 : 0;
  },
});
