// The page around the game: its data folder in IndexedDB, the wardrobe's pictures fetched when
// the game first opens them, the sound started by the first touch, the offline worker, and the
// browser side of the game's native calls (links, mail, pictures). lumidoll.js (emscripten's
// output) reads `Module`; lumidoll-files.js names every file of the build with its hash.
'use strict';

var lumidollPage = (function () {
  var dataFolder = '/data';  // BrowserStorage::DataFolder
  var resources = '/resources';  // where the first load's files are (cmake/Web.cmake)
  var syncing = false, again = false;
  // Until the saved data has been read, nothing may be written over it in IndexedDB.
  var loaded = false;
  var status = document.getElementById('status');
  var times = { script: performance.now() };

  // The page's own two lines in the languages the game speaks (its MultiLang files).
  var words = {
    ja: ['読み込み中…', 'スマホを縦にして遊んでね。'],
    ko: ['불러오는 중…', '휴대폰을 세로로 세워 주세요.'],
    zh: ['加载中…', '请把手机竖过来玩。']
  }[(navigator.language || 'en').slice(0, 2)];
  var loadingWord = words ? words[0] : status.textContent;
  if (words) {
    status.textContent = words[0];
    document.getElementById('turn').textContent = words[1];
  }
  // Emscripten reports "Downloading data... (DONE/TOTAL)" while the first load comes in.
  function progress(text) {
    var parts = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (parts && +parts[2] > 0) say(loadingWord + ' ' + Math.floor(100 * parts[1] / parts[2]) + '%');
  }

  function say(text) { status.textContent = text; status.style.display = text ? 'flex' : 'none'; }

  // Every file as NAME?v=HASH: no cache, the browser's or the worker's, hands out another build's.
  function versioned(name) { return lumidollFiles[name] ? name + '?v=' + lumidollFiles[name] : name; }

  // Copies the data folder into IndexedDB; a flush asked for meanwhile runs right after.
  function persist() {
    if (typeof FS === 'undefined') return;
    if (!loaded) { console.error('lumidoll: the saved data was not read, so nothing is saved over it'); return; }
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('lumidoll: cannot save to IndexedDB', error);
      if (again) { again = false; persist(); } else times.saved = performance.now();
    });
  }

  // The wardrobe's pictures: the first load holds a transparent stand-in of each (its size is
  // right from the start); the first time the game opens one, the real picture is fetched,
  // written over it and shown (lumidoll_picture_arrived). One that cannot be fetched is tried
  // again when the browser is back online.
  var pictures = { wanted: {}, pending: 0, fetched: 0, failed: {}, lastArrival: 0 };
  var lazy = {};
  Object.keys(lumidollFiles).forEach(function (name) {
    if (name.indexOf('art/') === 0) lazy[resources + '/' + name.slice(4)] = name;
  });

  function fetchPicture(path) {
    if (pictures.wanted[path]) return;
    pictures.wanted[path] = true;
    pictures.pending++;
    fetch(versioned(lazy[path])).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      FS.writeFile(path, new Uint8Array(bytes));
      Module.ccall('lumidoll_picture_arrived', null, ['string'], [path.slice(resources.length + 1, -'.png'.length)]);
      pictures.fetched++;
    }).catch(function (error) {
      console.warn('lumidoll: cannot fetch ' + lazy[path] + ' (' + error.message + ')');
      delete pictures.wanted[path];
      pictures.failed[path] = true;
    }).then(function () {
      pictures.pending--;
      pictures.lastArrival = performance.now();
    });
  }

  window.addEventListener('online', function () {
    var failed = Object.keys(pictures.failed);
    pictures.failed = {};
    failed.forEach(fetchPicture);
  });

  // The game reads every file through FS.open: a stand-in it opens for reading is a picture it
  // wants (the first load writes them, which asks for nothing).
  function watchPictures() {
    var open = FS.open;
    FS.open = function (path, flags) {
      var stream = open.apply(FS, arguments);
      var reading = flags === undefined || flags === 'r' || (typeof flags === 'number' && (flags & 3) === 0);
      if (reading && typeof path === 'string' && lazy[path]) fetchPicture(path);
      return stream;
    };
  }

  // Browsers start sound only from a tap or a key: each one until then resumes SDL's audio.
  var soundEvents = ['pointerup', 'touchend', 'click', 'keydown'];
  function startSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'running') {
      soundEvents.forEach(function (name) { document.removeEventListener(name, startSound, true); });
    } else {
      context.resume();
    }
  }
  soundEvents.forEach(function (name) { document.addEventListener(name, startSound, true); });

  // No page gestures: pull to refresh, rubber-band scrolling and Safari's pinch zoom.
  document.addEventListener('touchmove', function (event) { event.preventDefault(); }, { passive: false });
  ['gesturestart', 'gesturechange', 'dblclick'].forEach(function (name) {
    document.addEventListener(name, function (event) { event.preventDefault(); }, { passive: false });
  });

  // An installed app stays upright where the browser lets a page say so.
  if (screen.orientation && screen.orientation.lock && matchMedia('(display-mode: standalone)').matches) {
    screen.orientation.lock('portrait').catch(function () {});
  }

  // The offline worker (only where browsers allow one: HTTPS or localhost), once the first load
  // is done and no picture has been fetched for a moment, so that it does not slow the game's
  // start: it then keeps every file of this build for the next visits.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    var idle = function () {
      if (pictures.pending || performance.now() - pictures.lastArrival < 3000) { setTimeout(idle, 1000); return; }
      navigator.serviceWorker.register('service-worker.js').then(function (registration) {
        times.worker = performance.now();
        lumidollPage.worker = registration;
      }).catch(function (error) { console.warn('lumidoll: no offline play (' + error.message + ')'); });
    };
    setTimeout(idle, 1000);
  }

  // Links leave the game only for the web, mail and the store's pages.
  function allowed(url) {
    try { return ['http:', 'https:', 'mailto:'].indexOf(new URL(url).protocol) >= 0; } catch (e) { return false; }
  }

  function open(url) {
    if (!allowed(url)) { console.warn('lumidoll: not opening ' + url); return; }
    window.open(url, '_blank', 'noopener');
  }

  function mail(address, subject, body) {
    var link = document.createElement('a');
    link.href = 'mailto:' + encodeURIComponent(address) + '?subject=' + encodeURIComponent(subject) +
                '&body=' + encodeURIComponent(body);
    link.click();
  }

  function download(blob, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }

  // The share sheet where the browser has one for files, else a download of the picture.
  function offerPicture(bytes, name, text, share) {
    var blob = new Blob([bytes], { type: 'image/png' });
    if (share && navigator.canShare) {
      var file = new File([blob], name, { type: 'image/png' });
      var data = text ? { files: [file], text: text } : { files: [file] };
      if (navigator.canShare(data)) {
        navigator.share(data).catch(function (error) {
          if (error.name !== 'AbortError') download(blob, name);
        });
        return;
      }
    }
    download(blob, name);
  }

  // Out of sight, the game saves what it keeps for its next start (as an app sent to the background).
  document.addEventListener('visibilitychange', function () {
    if (typeof Module._lumidoll_focus === 'function') Module._lumidoll_focus(document.hidden ? 0 : 1);
    if (document.hidden) persist();
  });
  window.addEventListener('pagehide', persist);

  // The outfit codes' clipboard. Each answer goes back to the game later, by the id it asked with,
  // as the browser's promise settles; a refusal or a browser without the API answers "no".
  var clipboardTextLimit = 1000;  // far beyond any outfit code; more is cut (and refused as no code)
  function copyText(id, text) {
    var written = function (copied) {
      Module.ccall('lumidoll_clipboard_written', null, ['number', 'number'], [id, copied ? 1 : 0]);
    };
    var clipboard = navigator.clipboard;
    if (!clipboard || !clipboard.writeText) return setTimeout(function () { written(false); });
    clipboard.writeText(text).then(function () { written(true); }, function (error) {
      console.warn('lumidoll: the clipboard refused the code (' + error.message + ')');
      written(false);
    });
  }
  function pasteText(id) {
    var read = function (ok, text) {
      Module.ccall('lumidoll_clipboard_read', null, ['number', 'number', 'string'], [id, ok ? 1 : 0, text]);
    };
    var clipboard = navigator.clipboard;
    if (!clipboard || !clipboard.readText) return setTimeout(function () { read(false, ''); });
    clipboard.readText().then(function (text) { read(true, text.slice(0, clipboardTextLimit)); }, function (error) {
      console.warn('lumidoll: the clipboard cannot be read (' + error.message + ')');
      read(false, '');
    });
  }

  return { dataFolder: dataFolder, persist: persist, dataLoaded: function () { loaded = true; }, open: open, mail: mail,
           offerPicture: offerPicture, times: times, say: say, progress: progress, ready: false, versioned: versioned,
           copyText: copyText, pasteText: pasteText,
           watchPictures: watchPictures, pictures: pictures, registerWorker: registerWorker };
})();

var Module = {
  canvas: document.getElementById('canvas'),
  locateFile: function (name) { return lumidollPage.versioned(name); },
  // The saved data is loaded from IndexedDB before the game starts.
  preRun: [function () {
    lumidollPage.watchPictures();
    FS.mkdir(lumidollPage.dataFolder);
    FS.mount(IDBFS, {}, lumidollPage.dataFolder);
    addRunDependency('lumidoll-data');
    FS.syncfs(true, function (error) {
      if (error) console.error('lumidoll: cannot load the saved data from IndexedDB', error);
      else lumidollPage.dataLoaded();
      removeRunDependency('lumidoll-data');
    });
  }],
  onRuntimeInitialized: function () {
    lumidollPage.times.started = performance.now();
    lumidollPage.ready = true;
    lumidollPage.say('');
    lumidollPage.registerWorker();
  },
  setStatus: function (text) { lumidollPage.progress(text); },
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  onAbort: function (what) { lumidollPage.say('The game stopped: ' + what); }
};
