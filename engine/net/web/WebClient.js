// The page's HTTPS posts on the browser's fetch, for engine/net/web/WebClient.cpp: https only, redirects
// refused, no cookies, a total time-out and a cap on the reply. Replies wait here until the game's next
// frame collects them (on the main thread, like every call-back of the game).
mergeInto(LibraryManager.library, {
  $HurufFetch: {
    transfers: {},
    finish: function(id, status, body, error) {
      var t = HurufFetch.transfers[id];
      if (!t || t.done) return;
      clearTimeout(t.timer);
      t.done = true;
      t.status = status;
      t.body = body || new Uint8Array(0);
      t.error = error || '';
      if (Module['_huruf_page_wake']) Module['_huruf_page_wake']();
    },
  },

  huruf_fetch_start__deps: ['$HurufFetch'],
  huruf_fetch_start: function(id, url, headerLines, body, timeoutMs, cap) {
    var address = UTF8ToString(url);
    // "Name: value" a line, as engine/net/web/WebClient.cpp writes them.
    var headers = {};
    UTF8ToString(headerLines).split('\n').forEach(function(line) {
      var colon = line.indexOf(':');
      if (colon > 0) headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    });
    var controller = new AbortController();
    var t = {done: false, timer: 0};
    HurufFetch.transfers[id] = t;
    t.timer = setTimeout(function() {
      controller.abort();
      HurufFetch.finish(id, 0, null, 'the service did not answer within ' + timeoutMs + ' ms');
    }, timeoutMs);
    fetch(address, {
      method: 'POST',
      headers: headers,
      body: UTF8ToString(body),
      redirect: 'error',
      credentials: 'omit',
      cache: 'no-store',
      mode: 'cors',
      signal: controller.signal,
    }).then(function(response) {
      var reader = response.body ? response.body.getReader() : null;
      var parts = [];
      var size = 0;
      var collect = function() {
        if (!reader) return done();
        return reader.read().then(function(step) {
          if (step.done) return done();
          size += step.value.length;
          if (size > cap) {
            controller.abort();
            HurufFetch.finish(id, 0, null, 'the reply is larger than ' + cap + ' bytes');
            return;
          }
          parts.push(step.value);
          return collect();
        });
      };
      var done = function() {
        var all = new Uint8Array(size);
        var at = 0;
        parts.forEach(function(p) { all.set(p, at); at += p.length; });
        HurufFetch.finish(id, response.status, all, '');
      };
      return collect();
    }).catch(function(e) {
      // The browser does not say why (refused, TLS, a redirect, no network): fetch gives only a TypeError.
      HurufFetch.finish(id, 0, null, 'the request failed (' + (e && e.message || e) + ')');
    });
  },

  // -1 while the reply is on its way; 0 when none came (see the error); else the HTTP status.
  huruf_fetch_status__deps: ['$HurufFetch'],
  huruf_fetch_status: function(id) {
    var t = HurufFetch.transfers[id];
    return !t ? 0 : t.done ? t.status : -1;
  },
  huruf_fetch_body_size__deps: ['$HurufFetch'],
  huruf_fetch_body_size: function(id) {
    var t = HurufFetch.transfers[id];
    return t && t.done ? t.body.length : 0;
  },
  huruf_fetch_copy_body__deps: ['$HurufFetch'],
  huruf_fetch_copy_body: function(id, to) {
    var t = HurufFetch.transfers[id];
    if (t && t.done) HEAPU8.set(t.body, to);
  },
  // The error text into `to` (at most `room` bytes with its terminator).
  huruf_fetch_copy_error__deps: ['$HurufFetch'],
  huruf_fetch_copy_error: function(id, to, room) {
    var t = HurufFetch.transfers[id];
    stringToUTF8(t ? t.error : 'unknown transfer', to, room);
  },
  huruf_fetch_forget__deps: ['$HurufFetch'],
  huruf_fetch_forget: function(id) {
    var t = HurufFetch.transfers[id];
    if (t) clearTimeout(t.timer);
    delete HurufFetch.transfers[id];
  },
});
