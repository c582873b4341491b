// The browser's side of the platform facilities, called from src/platform/web/*.cpp: fetch for
// the HTTP GETs and the feedback mail's POST, a new tab for links, the page's address, and
// keeping the IndexedDB-backed folder (IDBFS, mounted by storage_pre.js) in step with memory.
mergeInto(LibraryManager.library, {
  $GW: {
    requests: {},  // id -> {state: 0 running / 1 answered / 2 failed, status, body, error}
    nextId: 1,
    syncing: false,  // a sync of the stored folder is running
    syncAgain: false,  // a write came while it ran: sync once more when it ends

    // One fetch with a time limit and a cap on the answer's size; fills in `entry` when done.
    run: async function(entry, url, init, timeoutMs, maxBytes) {
      var abort = new AbortController();
      var timer = setTimeout(function() { abort.abort(); }, timeoutMs);
      try {
        // The game asks for nothing else; checked here too, before the browser connects.
        if (new URL(url).protocol !== 'https:') throw new Error('refused: not an HTTPS address');
        init.signal = abort.signal;
        var answer = await fetch(url, init);
        // As on the desktop: a redirect may never leave HTTPS.
        if (answer.redirected && new URL(answer.url).protocol !== 'https:')
          throw new Error('redirected away from HTTPS to ' + answer.url);
        var parts = [], size = 0, reader = answer.body ? answer.body.getReader() : null;
        for (;;) {
          var chunk = reader ? await reader.read() : {done: true};
          if (chunk.done) break;
          size += chunk.value.length;
          if (size > maxBytes) {
            abort.abort();
            throw new Error('the answer is larger than ' + (maxBytes >> 20) + ' MB');
          }
          parts.push(chunk.value);
        }
        var body = new Uint8Array(size), at = 0;
        parts.forEach(function(p) { body.set(p, at); at += p.length; });
        entry.status = answer.status;
        entry.body = body;
        entry.state = 1;
      } catch (e) {
        entry.error = e.name === 'AbortError' ? 'timed out after ' + timeoutMs / 1000 + ' s' : String(e.message || e);
        entry.state = 2;
      } finally {
        clearTimeout(timer);
      }
    },

    newUtf8: function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      return ptr;
    },
  },

  // Starts a request; `body` is null for a GET. Returns its id for the calls below.
  gw_fetch_start__deps: ['$GW'],
  gw_fetch_start: function(url, body, bodyLength, contentType, timeoutMs, maxBytes) {
    var id = GW.nextId++;
    var entry = {state: 0};
    GW.requests[id] = entry;
    // No cookies or credentials go with our requests; an answer is never taken from the cache.
    var init = {method: body ? 'POST' : 'GET', credentials: 'omit', cache: 'no-store', redirect: 'follow'};
    if (body) {
      init.body = HEAPU8.slice(body, body + bodyLength);
      init.headers = {'Content-Type': UTF8ToString(contentType)};
    }
    GW.run(entry, UTF8ToString(url), init, timeoutMs, maxBytes);
    return id;
  },

  // 0 while running, 1 answered, 2 failed.
  gw_fetch_state__deps: ['$GW'],
  gw_fetch_state: function(id) { return GW.requests[id].state; },
  gw_fetch_status__deps: ['$GW'],
  gw_fetch_status: function(id) { return GW.requests[id].status; },
  gw_fetch_body_size__deps: ['$GW'],
  gw_fetch_body_size: function(id) { return GW.requests[id].body.length; },
  gw_fetch_copy_body__deps: ['$GW'],
  gw_fetch_copy_body: function(id, out) { HEAPU8.set(GW.requests[id].body, out); },
  // Why it failed, as a new UTF-8 text the caller frees.
  gw_fetch_error__deps: ['$GW', 'malloc'],
  gw_fetch_error: function(id) { return GW.newUtf8(GW.requests[id].error || ''); },
  gw_fetch_forget__deps: ['$GW'],
  gw_fetch_forget: function(id) { delete GW.requests[id]; },

  // Opens `url` in a new tab that gets no handle on the game's page. False if the browser refused.
  gw_open_tab: function(url) {
    try {
      window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // The page address's query ("?a=1&b=2", or ""), as a new UTF-8 text the caller frees.
  gw_page_query__deps: ['$GW', 'malloc'],
  gw_page_query: function() { return GW.newUtf8(location.search); },

  // The page's host name, as a new UTF-8 text the caller frees.
  gw_page_host__deps: ['$GW', 'malloc'],
  gw_page_host: function() { return GW.newUtf8(location.hostname); },

  // Writes the stored folder's changes to IndexedDB. A write that comes while a sync runs gets a
  // sync of its own once that one ends, so the last write always reaches the database.
  // Module.storageIdle() is true when every write so far is in the database (the tests wait on it).
  gw_storage_sync__deps: ['$GW', '$FS'],
  gw_storage_sync__postset: 'Module.storageIdle = function() { return !GW.syncing; };',
  gw_storage_sync: function() {
    if (GW.syncing) {
      GW.syncAgain = true;
      return;
    }
    GW.syncing = true;
    FS.syncfs(false, function(error) {
      GW.syncing = false;
      if (error) console.error('storage: cannot write to IndexedDB: ' + error);
      if (GW.syncAgain) {
        GW.syncAgain = false;
        _gw_storage_sync();
      }
    });
  },
});
