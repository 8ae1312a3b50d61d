// The page's side of the game: hands the URL's query to the program as its
// command line, shows loading progress and fatal errors, keeps the browser's
// own gestures off the canvas, and gives scripts (the browser test) the
// game's state as window.burrowers.state().
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');

  function show(text, failed) {
    status.textContent = text;
    status.classList.toggle('failed', !!failed);
    status.style.display = text ? 'flex' : 'none';
  }

  // ?seed=3&scene=shell becomes --seed 3 --scene shell.
  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  }

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    show('The graphics context was lost. Reload the page to play on.', true);
  });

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
      state = Module.cwrap('burrowers_state', 'string', []);
      window.burrowers.resetFrameStats = Module.cwrap('burrowers_reset_frame_stats', null, []);
      show('');
    },
    onAbort: (what) => show('The game stopped: ' + what, true),
  };
  window.burrowers = {
    state: () => (state ? JSON.parse(state()) : { phase: 'loading' }),
    resetFrameStats: () => {},
  };
  window.addEventListener('error', (e) => show('The game could not start: ' + e.message, true));
})();
