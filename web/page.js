// The page around a program built with emcc: its terminal (xterm.js) for
// what it writes in text mode, the canvas its graphics show on, the keys,
// the mouse and the tone, and the files it writes (printed sheets, a
// recording, image files) as downloads. Nothing leaves the browser.
//
// The program's side is platform/graph/device/browser/page_bridge.h: it
// calls Module.kaleidoPage, and the page calls its exported functions while
// the program waits.
'use strict';

(function () {
  const body = document.body;
  const statusLine = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const screenBox = document.getElementById('screen');

  // The arguments: the page address's query, words joined by "+"
  // (kaleido.html?WIN256+3), else the page's own.
  function pageArguments() {
    const query = location.search.length > 1 ? location.search.slice(1) : body.dataset.arguments;
    if (!query) return [];
    return query.split('+').filter((w) => w.length > 0).map((w) => decodeURIComponent(w));
  }
  const args = pageArguments();

  // --- the form: a driver and a mode (KALEIDO) or settings (ROSTRUM) ---
  const form = document.getElementById('choose');
  if (body.dataset.form !== 'none') {
    form.hidden = false;
    const kind = body.dataset.form;
    form.querySelector('.mode').hidden = kind !== 'driver';
    form.querySelector('.settings').hidden = kind !== 'settings';
    if (args[0]) form.driver.value = args[0].replace(/\.BGI$/i, '').toUpperCase();
    if (kind === 'driver' && args[1]) form.mode.value = args[1];
    if (kind === 'settings' && args[1]) form.settings.value = args[1];
    form.addEventListener('submit', (e) => {
      e.preventDefault();
      const words = [form.driver.value];
      const extra = kind === 'driver' ? form.mode.value.trim() : form.settings.value.trim();
      if (extra) words.push(extra);
      location.search = '?' + words.map(encodeURIComponent).join('+');
    });
  }

  // --- the terminal ---
  const term = new Terminal({
    cols: 80, rows: 25, cursorBlink: true, disableStdin: true, convertEol: true,
    fontFamily: 'monospace', fontSize: 16, scrollback: 1000,
    theme: { background: '#000000', foreground: '#aaaaaa' },
  });
  term.open(document.getElementById('terminal'));
  let pending = [];
  let flushQueued = false;
  function flushTerminal() {
    flushQueued = false;
    if (pending.length === 0) return;
    term.write(new Uint8Array(pending));
    pending = [];
  }
  function output(byte) {
    pending.push(byte & 0xFF);
    if (!flushQueued) {
      flushQueued = true;
      setTimeout(flushTerminal, 0);
    }
  }

  // --- the canvas ---
  const g = canvas.getContext('2d', { alpha: false });
  const source = document.createElement('canvas');   // the mode's pixels
  const sg = source.getContext('2d', { alpha: false });
  const step = document.createElement('canvas');     // after the whole-factor step
  const stg = step.getContext('2d', { alpha: false });
  let image = null, imageKey = '';
  let drawnSerial = -1, framePending = false, layoutChanged = true;
  const stats = { frames: 0, drawMs: 0 };

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(screenBox.clientWidth * ratio));
    const h = Math.max(1, Math.round(screenBox.clientHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      layoutChanged = true;
      frameWaiting();
    }
  }

  // Draws the program's picture: the mode's pixels (converted by the
  // program) into `source`, then nearest-neighbour by whole factors, then
  // one smooth step to the picture's rectangle.
  function draw() {
    framePending = false;
    if (canvas.hidden || !Module._kaleido_page_picture) return;
    const t0 = performance.now();
    const p = Module._kaleido_page_picture(canvas.width, canvas.height);
    if (!p) return;
    const v = new Int32Array(Module.HEAPU8.buffer, p, 10);
    const [rgba, width, height, x, y, w, h, kx, ky] = v;
    const serial = v[9] >>> 0;
    if (serial === drawnSerial && !layoutChanged) return;
    const key = rgba + ':' + width + ':' + height + ':' + Module.HEAPU8.buffer.byteLength;
    if (key !== imageKey) {
      // A view of the program's own memory, where it converted the
      // picture: nothing is copied before putImageData.
      image = new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, rgba, width * height * 4), width, height);
      imageKey = key;
      source.width = width;
      source.height = height;
    }
    g.fillStyle = '#000';
    if (layoutChanged) g.fillRect(0, 0, canvas.width, canvas.height);
    if (kx === 1 && ky === 1 && w === width && h === height) {
      g.putImageData(image, x, y);
    } else {
      sg.putImageData(image, 0, 0);
      if (step.width !== width * kx || step.height !== height * ky) {
        step.width = width * kx;
        step.height = height * ky;
      }
      stg.imageSmoothingEnabled = false;
      stg.drawImage(source, 0, 0, step.width, step.height);
      g.imageSmoothingEnabled = true;
      g.imageSmoothingQuality = 'low';
      g.drawImage(step, x, y, w, h);
    }
    drawnSerial = serial;
    layoutChanged = false;
    stats.frames++;
    stats.drawMs += performance.now() - t0;
  }

  function frameWaiting() {
    if (framePending) return;
    framePending = true;
    requestAnimationFrame(draw);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else screenBox.requestFullscreen().catch(() => {});
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  new ResizeObserver(fitCanvas).observe(screenBox);

  // --- the tone: a square wave, started on the first key or click ---
  let audio = null, oscillator = null;
  function startAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }
  function tone(hz) {
    if (!audio) return;
    if (hz <= 0) {
      if (oscillator) oscillator.stop();
      oscillator = null;
      return;
    }
    if (!oscillator) {
      oscillator = audio.createOscillator();
      oscillator.type = 'square';
      const gain = audio.createGain();
      gain.gain.value = 0.08;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.frequency.value = hz;
      oscillator.start();
    } else {
      oscillator.frequency.value = hz;
    }
  }

  // --- keys and the mouse ---
  const modifierKeys = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'NumLock', 'ScrollLock']);
  let running = false;
  window.addEventListener('keydown', (e) => {
    if (e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement) return;
    startAudio();
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      toggleFullscreen();
      return;
    }
    if (!running || modifierKeys.has(e.key) || e.metaKey) return;
    e.preventDefault();
    const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    const name = Module._kaleido_page_key_name();
    const bytes = new TextEncoder().encode(e.key.slice(0, 20));
    Module.HEAPU8.set(bytes, name);
    Module.HEAPU8[name + bytes.length] = 0;
    Module._kaleido_page_key(name, mods);
  }, true);

  function canvasPoint(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * canvas.width / r.width),
            Math.floor((e.clientY - r.top) * canvas.height / r.height)];
  }
  const downKinds = [0x0201, 0x0207, 0x0204], upKinds = [0x0202, 0x0208, 0x0205];
  function mouse(kind, e) {
    if (!running) return;
    const [x, y] = canvasPoint(e);
    Module._kaleido_page_mouse(kind, x, y);
  }
  canvas.addEventListener('mousemove', (e) => mouse(0x0200, e));
  canvas.addEventListener('mousedown', (e) => { startAudio(); if (e.button < 3) mouse(downKinds[e.button], e); });
  canvas.addEventListener('mouseup', (e) => { if (e.button < 3) mouse(upKinds[e.button], e); });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // --- files the program writes, offered for download ---
  const filesBox = document.getElementById('files');
  const downloads = document.getElementById('downloads');
  const sheets = document.getElementById('sheets');
  const known = new Map();  // path -> { size, mtime, link, img }
  let ownFiles = new Set();
  const types = { png: 'image/png', gif: 'image/gif', bmp: 'image/bmp', pdf: 'application/pdf' };
  function walk(dir, found) {
    let names;
    try { names = FS.readdir(dir); } catch (e) { return; }
    for (const name of names) {
      if (name === '.' || name === '..' || name.startsWith('.')) continue;
      const path = (dir === '/' ? '' : dir) + '/' + name;
      if (path === '/dev' || path === '/proc' || path === '/tmp' || path === '/home') continue;
      let st;
      try { st = FS.stat(path); } catch (e) { continue; }
      if (FS.isDir(st.mode)) walk(path, found);
      else if (FS.isFile(st.mode)) found.push([path, st]);
    }
  }
  function scanFiles() {
    if (typeof FS === 'undefined') return;
    const found = [];
    walk('/', found);
    for (const [path, st] of found) {
      if (ownFiles.has(path)) continue;
      const stamp = st.size + ':' + (st.mtime && st.mtime.getTime ? st.mtime.getTime() : st.mtime);
      const old = known.get(path);
      if (old && old.stamp === stamp) continue;
      const bytes = FS.readFile(path);
      const ext = path.split('.').pop().toLowerCase();
      const url = URL.createObjectURL(new Blob([bytes], { type: types[ext] || 'application/octet-stream' }));
      let entry = old;
      if (!entry) {
        entry = { link: document.createElement('a') };
        const li = document.createElement('li');
        li.appendChild(entry.link);
        downloads.appendChild(li);
        if (ext === 'png' && /sheet-\d+\.png$/.test(path)) {
          entry.img = document.createElement('img');
          entry.img.alt = path;
          sheets.appendChild(entry.img);
        }
        known.set(path, entry);
      } else {
        URL.revokeObjectURL(entry.link.href);
      }
      entry.stamp = stamp;
      entry.bytes = bytes;
      entry.link.href = url;
      entry.link.download = path.split('/').pop();
      entry.link.textContent = path.slice(1) + ' (' + bytes.length + ' bytes)';
      if (entry.img) entry.img.src = url;
      filesBox.hidden = false;
    }
  }

  const turnChannel = new MessageChannel(), turnQueue = [];
  turnChannel.port1.onmessage = () => { const f = turnQueue.shift(); if (f) f(); };

  function setStatus(text) { statusLine.textContent = text; }

  function ended(code) {
    if (window.kaleido.exitCode !== null) return;
    running = false;
    tone(0);
    flushTerminal();
    scanFiles();
    window.kaleido.exitCode = code;
    setStatus('The program ended (exit code ' + code + ')');
  }
  // The program's exit ends the turn of the page it happens in with the
  // run time's exit marker; that is no error of the page.
  window.addEventListener('error', (e) => {
    if (e.error && e.error.name === 'ExitStatus') e.preventDefault();
  });

  // What the tests and a person's console may look at.
  window.kaleido = {
    terminal: term,
    stats,
    exitCode: null,
    files: known,
    scanFiles,
    flushTerminal,
    // The picture last taken, as RGBA bytes of the mode's size (base64).
    picture() {
      const p = Module._kaleido_page_picture(canvas.width, canvas.height);
      if (!p) return null;
      const v = new Int32Array(Module.HEAPU8.buffer, p, 10);
      const bytes = new Uint8Array(Module.HEAPU8.buffer, v[0], v[1] * v[2] * 4);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return { width: v[1], height: v[2], serial: v[9] >>> 0, rgba: btoa(text) };
    },
    draw() { layoutChanged = true; draw(); },
    // Milliseconds per presentation of the picture (converted each time),
    // and per reference one: a prepared RGBA buffer into an ImageData and
    // putImageData, on a canvas of the picture's size.
    measurePresent(n) {
      const times = { ours: 0, reference: 0 };
      let t = performance.now();
      // Each presentation is made to reach the canvas's pixels (reading one
      // back), or putImageData would only be queued.
      for (let i = 0; i < n; i++) {
        Module._kaleido_page_touch();
        draw();
        g.getImageData(0, 0, 1, 1);
      }
      times.ours = (performance.now() - t) / n;
      const w = source.width, h = source.height;
      const ref = document.createElement('canvas');
      ref.width = w;
      ref.height = h;
      const rg = ref.getContext('2d', { alpha: false });
      const prepared = new Uint8ClampedArray(w * h * 4).map((_, i) => (i * 7) & 255);
      const img = new ImageData(w, h);
      t = performance.now();
      for (let i = 0; i < n; i++) {
        img.data.set(prepared);
        rg.putImageData(img, 0, 0);
        rg.getImageData(0, 0, 1, 1);
      }
      times.reference = (performance.now() - t) / n;
      times.width = w;
      times.height = h;
      times.canvas = [canvas.width, canvas.height];
      return times;
    },
  };

  window.Module = {
    arguments: args,
    canvas,
    kaleidoPage: {
      frameWaiting,
      showCanvas(shown, fullscreen) {
        canvas.hidden = !shown;
        if (shown) {
          layoutChanged = true;
          fitCanvas();
          frameWaiting();
          if (fullscreen && !document.fullscreenElement) screenBox.requestFullscreen().catch(() => {});
        }
      },
      tone,
      // One turn of the page's event loop: a message posted to itself comes
      // after the events, timers and drawing already due.
      turn(wakeUp) {
        turnQueue.push(wakeUp);
        turnChannel.port2.postMessage(0);
      },
    },
    preRun: [function () {
      // Standard output and error go to the terminal byte by byte, and
      // stay terminals for the program (colours, cursor).
      for (const ops of [TTY.default_tty_ops, TTY.default_tty1_ops]) {
        ops.put_char = function (tty, val) { if (val !== null) output(val); };
        ops.get_char = function () { return null; };
        ops.fsync = function () {};
        ops.flush = function () {};
      }
    }],
    onRuntimeInitialized() {
      // Keys come from the page's events alone: without its name the
      // console finds no controlling terminal to read (which the browser
      // would answer with a dialog box). Standard output and error stay
      // terminals, opened already.
      try { FS.unlink('/dev/tty'); } catch (e) { /* not there */ }
      const found = [];
      walk('/', found);
      ownFiles = new Set(found.map(([path]) => path));
      running = true;
      setStatus('Running: ' + [body.dataset.program].concat(args).join(' '));
      canvas.focus();
      setInterval(scanFiles, 300);
      // main's return after it waited reaches the run time only here.
      Asyncify.asyncPromiseHandlers = {
        resolve(code) { try { Module._kaleido_page_main_returned(code | 0); } catch (e) { if (!e || e.name !== 'ExitStatus') throw e; } },
        reject(e) { if (!e || e.name !== 'ExitStatus') throw e; },
      };
    },
    // Every end of the program passes here: exit, halt, a return from main.
    // The run time also comes here when main first waits (and returns to
    // the page for the time being): that is no end.
    quit(code, toThrow) {
      if (typeof Asyncify !== 'undefined' && Asyncify.currData) throw toThrow;
      ended(code);
      throw toThrow;
    },
    print(text) { for (const c of new TextEncoder().encode(text + '\n')) output(c); },
    printErr(text) { console.warn(text); },
    onExit(code) { ended(code); },
    onAbort(what) {
      running = false;
      window.kaleido.exitCode = -1;
      setStatus('The program stopped: ' + what);
    },
  };
})();
