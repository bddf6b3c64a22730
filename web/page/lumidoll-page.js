// The page around the game: its data folder in IndexedDB, and the browser side of the game's
// native calls (links, mail, pictures). lumidoll.js (emscripten's output) reads `Module`.
'use strict';

var lumidollPage = (function () {
  var dataFolder = '/data';  // BrowserStorage::DataFolder
  var syncing = false, again = false;
  // Until the saved data has been read, nothing may be written over it in IndexedDB.
  var loaded = false;
  var status = document.getElementById('status');
  var times = { script: performance.now() };

  function say(text) { status.textContent = text; status.style.display = text ? 'flex' : 'none'; }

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

  return { dataFolder: dataFolder, persist: persist, dataLoaded: function () { loaded = true; }, open: open, mail: mail, offerPicture: offerPicture,
           times: times, say: say, ready: false };
})();

var Module = {
  canvas: document.getElementById('canvas'),
  // The saved data is loaded from IndexedDB before the game starts.
  preRun: [function () {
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
  },
  setStatus: function (text) { if (text) lumidollPage.say(text.replace(/\(.*\)/, '')); },
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  onAbort: function (what) { lumidollPage.say('The game stopped: ' + what); }
};
