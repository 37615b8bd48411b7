// The page around the game: downloads the game and its content with a progress bar, then starts
// it on the full-screen canvas. Touches reach the game as SDL finger events (several at once).
(function () {
  'use strict';
  const fill = document.getElementById('bar-fill');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  const canvas = document.getElementById('canvas');

  function fail(message) {
    loading.classList.add('failed');
    status.textContent = message;
  }

  // The few game options a page address may set (?seed=7&trace&autoplay&skip-loading): numbers only, a fixed
  // trace target (the page's log), nothing else from the address reaches the game.
  function gameArguments() {
    const query = new URLSearchParams(location.search);
    const args = [];
    const number = /^[0-9]{1,19}$/;
    for (const name of ['seed', 'trace-every']) {
      const v = query.get(name);
      if (v !== null && number.test(v)) args.push('--' + name, v);
    }
    if (query.has('trace')) args.push('--trace', '/dev/stdout');
    for (const flag of ['autoplay', 'skip-loading']) if (query.has(flag)) args.push('--' + flag);
    return args;
  }

  // Fetches a file, reporting received bytes; resolves to its ArrayBuffer.
  function download(url, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      const reader = response.body.getReader();
      const chunks = [];
      let received = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            const all = new Uint8Array(received);
            let at = 0;
            for (const c of chunks) {
              all.set(c, at);
              at += c.length;
            }
            return all.buffer;
          }
          chunks.push(step.value);
          received += step.value.length;
          onBytes(received);
          return pump();
        });
      }
      return pump();
    });
  }

  // Sizes before compression are known from the build; the bar follows the bytes as they arrive.
  const files = { wasm: 'obstacle-rush.wasm', data: 'obstacle-rush.data' };
  const got = { wasm: 0, data: 0 };
  let expected = 0;
  function progress() {
    const total = got.wasm + got.data;
    const share = expected > 0 ? Math.min(total / expected, 1) : 0;
    fill.style.width = (share * 90).toFixed(1) + '%';
    status.textContent = 'Loading… ' + (total / 1048576).toFixed(1) + ' MB';
  }

  const sizes = fetch('sizes.json').then(function (r) { return r.ok ? r.json() : {}; }).catch(function () { return {}; });

  sizes.then(function (s) {
    expected = (s.wasm || 0) + (s.data || 0);
    return Promise.all([
      download(files.wasm, function (n) { got.wasm = n; progress(); }),
      download(files.data, function (n) { got.data = n; progress(); }),
    ]);
  }).then(function (buffers) {
    status.textContent = 'Starting…';
    fill.style.width = '95%';
    start(buffers[0], buffers[1]);
  }).catch(function (e) {
    fail('The game could not be loaded (' + e.message + '). Check the connection and reload.');
  });

  function start(wasm, data) {
    window.Module = {
      canvas: canvas,
      arguments: gameArguments(),
      wasmBinary: wasm,
      getPreloadedPackage: function () { return data; },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onRuntimeInitialized: function () {
        fill.style.width = '100%';
        loading.classList.add('done');
        canvas.focus();
      },
      onAbort: function (what) { fail('The game stopped: ' + what + '. Reload the page to play again.'); },
    };
    const script = document.createElement('script');
    script.src = 'obstacle-rush.js';
    script.onerror = function () { fail('The game could not be loaded. Check the connection and reload.'); };
    document.body.appendChild(script);
  }

  // Browsers start sound only after a gesture; the first touch or click wakes it.
  function wakeSound() {
    const sdl = window.Module && window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  for (const type of ['pointerdown', 'touchstart', 'keydown']) addEventListener(type, wakeSound, { capture: true, passive: true });

  // The page is the game: no scrolling, zooming or long-press menu on it.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
})();
