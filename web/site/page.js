// The page's side of the game: hands the URL's query to the program as its
// command line, shows loading progress and fatal errors, keeps the browser's
// own gestures off the game, tells the game which parts of the screen a notch
// or a gesture bar covers, and gives scripts (the browser test) the game's
// state as window.burrowers.state().
//
// It also runs the offline copy (sw.js). A new version installs in the
// background while the game plays; the page says so, and takes the new version
// the next time the game starts, before the game's script is loaded, so a run
// never changes version under the player's finger.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const notice = document.getElementById('notice');
  const safeArea = document.getElementById('safe-area');
  const workers = 'serviceWorker' in navigator ? navigator.serviceWorker : null;

  function show(text, failed) {
    status.textContent = text;
    status.classList.toggle('failed', !!failed);
    status.style.display = text ? 'flex' : 'none';
  }

  function tell(text) {
    notice.textContent = text;
    notice.classList.add('shown');
    clearTimeout(tell.timer);
    tell.timer = setTimeout(() => notice.classList.remove('shown'), 8000);
  }

  // ?seed=3&scene=shell becomes --seed 3 --scene shell.
  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  }

  // Touches belong to the game: no context menu, no pinch-zoom (Safari's
  // gesture events and two-finger moves), no double-tap zoom, no pull-to-refresh.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  for (const type of ['gesturestart', 'gesturechange', 'gestureend', 'dblclick'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
  document.addEventListener('selectstart', (e) => e.preventDefault());
  // Upright, where the browser lets a page choose (an installed app or full screen).
  if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(() => {});

  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    show('The graphics context was lost. Reload the page to play on.', true);
  });

  // The safe area in CSS pixels of the canvas (which may be a column narrower
  // than the screen); the game turns them into its own pixels.
  // Only once the game's code is running: before that the export exists but
  // has nothing behind it (a resize while a slow device still compiles it
  // would throw), and the start reports the insets itself.
  let runtimeReady = false;
  function reportSafeArea() {
    if (!runtimeReady) return;
    const pad = getComputedStyle(safeArea);
    const r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    const w = document.documentElement.clientWidth;
    const h = document.documentElement.clientHeight;
    const inset = (value, outside) => Math.max(0, (parseFloat(value) || 0) - outside);
    Module._burrowers_set_safe_area(inset(pad.paddingTop, r.top), inset(pad.paddingBottom, h - r.bottom),
                                    inset(pad.paddingLeft, r.left), inset(pad.paddingRight, w - r.right),
                                    r.width, r.height);
  }
  window.addEventListener('resize', reportSafeArea);
  window.addEventListener('orientationchange', reportSafeArea);
  if (window.visualViewport) visualViewport.addEventListener('resize', reportSafeArea);
  if (window.ResizeObserver) new ResizeObserver(reportSafeArea).observe(canvas);

  // Asks a service worker something and waits for its answer.
  function ask(worker, type) {
    return new Promise((ok) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => ok(e.data || {});
      worker.postMessage({ type }, [channel.port2]);
    });
  }

  // At start, before the game loads: a version that finished installing during
  // an earlier visit takes over, and the page loads again from it. The save
  // lives in IndexedDB, apart from the versions, and the last page wrote it
  // when it was hidden. A worker that does not answer in time leaves this
  // start to the version that has the page (the browser activates the new one
  // once every window of the game has closed). True when the page is about to reload.
  const TAKE_SECONDS = 3;
  async function takeWaitingVersion() {
    if (!workers || !workers.controller) return false;
    const registration = await workers.getRegistration();
    const waiting = registration && registration.waiting;
    if (!waiting) return false;
    const activated = new Promise((ok) => {
      const settled = () => waiting.state === 'activated' || waiting.state === 'redundant';
      if (settled()) ok();
      else waiting.addEventListener('statechange', () => settled() && ok());
    });
    ask(waiting, 'take');
    let timer;
    const late = new Promise((ok) => { timer = setTimeout(ok, TAKE_SECONDS * 1000); });
    await Promise.race([activated, late]);
    clearTimeout(timer);
    if (waiting.state !== 'activated') return false;  // this version plays on
    location.reload();
    return true;
  }

  // A new version that has every file cached: the save is written out now (the
  // browser may close the page without another word), and the player is told.
  function watchForUpdates(registration) {
    const ready = () => {
      window.burrowers.updateReady = true;
      if (Module.browserStorage && Module.browserStorage.writeNow) Module.browserStorage.writeNow();
      tell('A new version is ready');
    };
    const follow = (worker) => {
      if (!worker) return;
      const check = () => worker.state === 'installed' && workers.controller && ready();
      worker.addEventListener('statechange', check);
      check();
    };
    follow(registration.installing || registration.waiting);
    registration.addEventListener('updatefound', () => follow(registration.installing));
  }

  // Registered once the game is loaded, so that a first visit's download is the
  // game's alone; the worker then fetches the same files, from the browser's
  // HTTP cache where it can.
  function registerWorker() {
    if (!workers) return;
    workers.register('sw.js', { updateViaCache: 'none' }).then(watchForUpdates,
      (e) => console.warn('no offline copy:', e && e.message ? e.message : e));
  }

  let state = null;
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => {
      console.error(text);
      if (text.startsWith('burrowers: ')) show(text.slice(11), true);  // a fatal error; warnings say 'burrowers warning:'
    },
    setStatus: (text) => {
      if (status.classList.contains('failed')) return;
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      show(m ? 'Loading… ' + Math.round((100 * m[1]) / m[2]) + '%' : text ? 'Loading…' : '');
    },
    onRuntimeInitialized: () => {
      runtimeReady = true;
      state = Module.cwrap('burrowers_state', 'string', []);
      window.burrowers.resetFrameStats = Module.cwrap('burrowers_reset_frame_stats', null, []);
      show('');
      reportSafeArea();
      registerWorker();
    },
    onAbort: (what) => show('The game stopped: ' + what, true),
  };
  window.burrowers = {
    state: () => {
      const s = state ? JSON.parse(state()) : { phase: 'loading' };
      s.updateReady = window.burrowers.updateReady;
      return s;
    },
    resetFrameStats: () => {},
    updateReady: false,
    // The build the offline copy serves this page from, or null (no worker, or not yet).
    version: async () => (workers && workers.controller ? (await ask(workers.controller, 'version')).id : null),
  };
  window.addEventListener('error', (e) => show('The game could not start: ' + e.message, true));

  function loadGame() {
    const script = document.createElement('script');
    script.src = 'burrowers.js';
    script.async = true;
    document.body.appendChild(script);
  }
  takeWaitingVersion().then((reloading) => reloading || loadGame(), (e) => {
    console.warn('the waiting version could not take over:', e);
    loadGame();
  });
})();
