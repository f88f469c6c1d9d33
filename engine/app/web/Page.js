// What the game tells the page around its canvas (index.html's script does the page's part).
mergeInto(LibraryManager.library, {
  // The first frame is on the canvas: the loading screen can go.
  huruf_page_first_frame: function() {
    if (Module['hurufFirstFrame']) Module['hurufFirstFrame']();
  },
  // A step of the start-up is done: a mark on the page's timeline, for the benchmark's breakdown.
  huruf_page_mark: function(name) {
    performance.mark(UTF8ToString(name));
  },
  // The rest of the assets (all but what the menu needs) is mounted: the game may read any of its files.
  huruf_page_assets_complete: function() {
    return Module['hurufAssetsComplete'] ? 1 : 0;
  },
  // A text field took or lost the focus: the phone's keyboard comes up or goes (a hidden input).
  huruf_page_keyboard: function(show) {
    if (Module['hurufKeyboard']) Module['hurufKeyboard'](!!show);
  },
});
