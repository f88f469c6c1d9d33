// The page's stores: the game's data folder lives in the browser's IndexedDB (Emscripten's IDBFS),
// copied in before the game starts and written back after every change the stores make durable (SQLite's
// sync at a commit), and again when the page is hidden. Where the browser keeps nothing (a private
// window, a full disk), the page says so once and the game plays on in memory. PageStorage.js does it all;
// the loop only asks whether a frame must wait.
#pragma once

extern "C" {
// Nonzero while changes the stores made durable have not yet reached IndexedDB (for at most a
// couple of seconds): the frame that would show them waits, so that nothing the player sees as done can
// be lost by closing the tab.
int huruf_storage_holds_frames();
// The stores are open: what opening them wrote (empty files, their tables) holds no frame.
void huruf_storage_opened();
}

namespace engine {

inline bool pageStorageHoldsFrames() { return huruf_storage_holds_frames() != 0; }

}  // namespace engine
