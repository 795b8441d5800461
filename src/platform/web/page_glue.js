// The page's side of the web backend, run before the program starts (emcc --pre-js).
//
// - the address's development-run options (?scene=LVL7&lang=12&seed=1&log) become the
//   program's arguments; nothing else of the address reaches it;
// - the progress and stored settings live in IndexedDB: mounted at /data and read before
//   the program starts, written out right after every file the game replaces or removes
//   there and when the page is hidden; the browser is asked to keep the storage;
// - the canvas is sized to the visual viewport, with the device pixel ratio and the
//   safe-area insets, on every resize and rotation;
// - sound: the audio context resumes on the first pointerdown, touchend or keydown,
//   is suspended while the page is hidden and resumes after;
// - the Android back action is the back key (a history entry is kept to catch it);
// - a tap asks for full screen where the Fullscreen API exists;
// - a touch's force is kept for the program's touch handler.
(function () {
  // Reachable from the page's console (and the browser tests) under its own name.
  window['Module'] = Module;
  var canvas = document.getElementById('canvas');
  Module['canvas'] = canvas;

  var query = new URLSearchParams(location.search);
  var args = [];
  [['scene', '--scene'], ['lang', '--lang'], ['seed', '--seed']].forEach(function (p) {
    var v = query.get(p[0]);
    if (v !== null) args.push(p[1], v);
  });
  if (query.has('log')) args.push('--log');
  Module['arguments'] = args;
  Module['print'] = function (line) { console.log(line); };
  Module['printErr'] = function (line) {
    console.error(line);
    // Until the game shows, what stops it is said on the page too.
    var status = document.getElementById('status');
    if (status) status.textContent = line;
  };

  // ---- storage ----
  var writing = false, again = false;
  function writeOut() {
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.error('quorlex: the progress could not be stored in the browser: ' + err);
      if (again) { again = false; writeOut(); }
    });
  }
  Module['qxWriteOut'] = writeOut;
  function inData(path) { return typeof path == 'string' && path.indexOf('/data/') == 0; }
  Module['preRun'] = (Module['preRun'] || []).concat(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('quorlex-storage');
    FS.syncfs(true, function (err) {
      if (err) console.error('quorlex: the stored progress could not be read: ' + err);
      removeRunDependency('quorlex-storage');
    });
    // Saves and settings are written to a temporary file renamed over the old one.
    var rename = FS.rename, unlink = FS.unlink;
    FS.rename = function (from, to) {
      var result = rename(from, to);
      if (inData(from) || inData(to)) writeOut();
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink(path);
      if (inData(path)) writeOut();
      return result;
    };
  });
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});

  // ---- sound ----
  var contexts = [], suspendedByUs = [];
  var Plain = window.AudioContext || window.webkitAudioContext;
  if (Plain) {
    var Kept = function (options) {
      var c = options ? new Plain(options) : new Plain();
      contexts.push(c);
      return c;
    };
    Kept.prototype = Plain.prototype;
    window.AudioContext = Kept;
    if (window.webkitAudioContext) window.webkitAudioContext = Kept;
  }
  function resumeSound() {
    if (document.hidden) return;
    contexts.forEach(function (c) { if (c.state == 'suspended') c.resume().catch(function () {}); });
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, {capture: true, passive: true});
  });
  Module['qxSoundState'] = function () { return contexts.length ? contexts[0].state : 'none'; };
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      writeOut();
      suspendedByUs = contexts.filter(function (c) { return c.state == 'running'; });
      suspendedByUs.forEach(function (c) { c.suspend(); });
    } else {
      suspendedByUs.forEach(function (c) { c.resume().catch(function () {}); });
      suspendedByUs = [];
    }
  });
  addEventListener('pagehide', writeOut);

  // ---- touches ----
  var forces = {};
  function keepForces(e) {
    for (var i = 0; i < e.changedTouches.length; ++i) {
      var t = e.changedTouches[i];
      forces[t.identifier] = t.force || 0;
    }
  }
  canvas.addEventListener('touchstart', keepForces, {capture: true, passive: true});
  canvas.addEventListener('touchmove', keepForces, {capture: true, passive: true});
  Module['qxTouchForce'] = function (id) { return forces[id] || 0; };
  // iPhones and iPads report a touch's force relative to the strongest press.
  Module['qxForceIsRelative'] = /iPhone|iPad|iPod/.test(navigator.userAgent) ||
      (navigator.platform == 'MacIntel' && navigator.maxTouchPoints > 1);
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });

  document.addEventListener('touchend', function () {
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    if (window.matchMedia('(display-mode: standalone)').matches) return;
    root.requestFullscreen({navigationUI: 'hide'}).catch(function () {});
  }, {passive: true});

  // ---- the page, once the program has started ----
  Module['qxPageReady'] = function (page) {
    var safe = document.getElementById('safe');
    function fit() {
      var vv = window.visualViewport;
      var w = vv ? vv.width : innerWidth, h = vv ? vv.height : innerHeight;
      canvas.style.width = w + 'px';
      canvas.style.height = h + 'px';
      var s = safe ? getComputedStyle(safe) : null;
      var inset = function (side) { return s ? parseFloat(s['padding' + side]) || 0 : 0; };
      Module['_qx_page_resize'](page, w, h, window.devicePixelRatio || 1,
                             inset('Left'), inset('Top'), inset('Right'), inset('Bottom'));
    }
    addEventListener('resize', fit);
    if (window.visualViewport) visualViewport.addEventListener('resize', fit);
    addEventListener('orientationchange', fit);
    fit();
    // The back action leaves this entry; the page puts it back and takes it as the back key.
    history.pushState({quorlex: 1}, '');
    addEventListener('popstate', function () {
      history.pushState({quorlex: 1}, '');
      Module['_qx_page_back'](page);
    });
    Module['qxScene'] = function () { return UTF8ToString(Module['_qx_page_scene'](page)); };
    Module['qxShown'] = function (name) {
      var at = allocateUTF8(name);
      var shown = Module['_qx_page_shown'](page, at) != 0;
      _free(at);
      return shown;
    };
    Module['qxWhere'] = function (name) {
      var at = allocateUTF8(name), xy = _malloc(16);
      var found = Module['_qx_page_where'](page, at, xy) != 0;
      var out = found ? {x: HEAPF64[xy >> 3], y: HEAPF64[(xy >> 3) + 1]} : null;
      _free(at);
      _free(xy);
      return out;
    };
  };
  addEventListener('quorlex-first-frame', function () {
    var status = document.getElementById('status');
    if (status) status.remove();
  }, {once: true});
})();
