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
  // Two ways to put the program's picture on it: with the graphics card
  // (WebGL: the pixels as a texture of one byte or four, the palette as a
  // texture of 256 x 1, the colours looked up by the card), or with the
  // processor (a 2D canvas of RGBA pixels the program converted). The card
  // is used where it is one: a renderer that only emulates it on the
  // processor is slower than the 2D canvas, which is used then and where
  // WebGL is missing. window.kaleidoPresent ('webgl' or '2d'), set before
  // the page's script runs, picks one.
  let drawnSerial = -1, framePending = false, layoutChanged = true;
  const stats = { frames: 0, drawMs: 0 };

  // The picture the program holds (page_bridge.h's Picture).
  function readPicture() {
    const at = Module._kaleido_page_picture(canvas.width, canvas.height);
    if (!at) return null;
    const v = new Int32Array(Module.HEAPU8.buffer, at, 13);
    return { pixels: v[0], width: v[1], height: v[2], x: v[3], y: v[4], w: v[5], h: v[6], kx: v[7], ky: v[8],
             serial: v[9] >>> 0, pixelBytes: v[10], palette: v[11], paletteSerial: v[12] >>> 0 };
  }

  function softwareRenderer(gl) {
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    return /swiftshader|llvmpipe|softpipe|software|basic render/i.test(name);
  }

  function glPresenter(forced) {
    const attributes = { alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: false };
    if (!forced) {
      const probe = document.createElement('canvas').getContext('webgl', attributes);
      if (!probe || softwareRenderer(probe)) return null;
    }
    const gl = canvas.getContext('webgl', attributes);
    if (!gl) return null;
    const vertexSource = `
      attribute vec2 corner;
      uniform float flip;
      varying vec2 at;
      void main() {
        at = vec2(corner.x, mix(corner.y, 1.0 - corner.y, flip));
        gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
      }`;
    const head = `
      #ifdef GL_FRAGMENT_PRECISION_HIGH
      precision highp float;
      #else
      precision mediump float;
      #endif
      varying vec2 at;
      uniform sampler2D image;`;
    const sources = {
      // A pixel value, the palette's colour for it.
      indexed: head + `
        uniform sampler2D palette;
        void main() {
          float v = floor(texture2D(image, at).a * 255.0 + 0.5);
          gl_FragColor = vec4(texture2D(palette, vec2((v + 0.5) / 256.0, 0.5)).rgb, 1.0);
        }`,
      // A pixel of its own colour, or the step's picture.
      direct: head + `
        void main() { gl_FragColor = vec4(texture2D(image, at).rgb, 1.0); }`,
    };
    function shader(type, text) {
      const s = gl.createShader(type);
      gl.shaderSource(s, text);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
      return s;
    }
    const vertex = shader(gl.VERTEX_SHADER, vertexSource);
    const programs = {};
    for (const [name, text] of Object.entries(sources)) {
      const p = gl.createProgram();
      gl.attachShader(p, vertex);
      gl.attachShader(p, shader(gl.FRAGMENT_SHADER, text));
      gl.bindAttribLocation(p, 0, 'corner');
      gl.linkProgram(p);
      if (!gl.getProgramParameter(p, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(p));
      gl.useProgram(p);
      gl.uniform1i(gl.getUniformLocation(p, 'image'), 0);
      const pal = gl.getUniformLocation(p, 'palette');
      if (pal) gl.uniform1i(pal, 1);
      programs[name] = { p, flip: gl.getUniformLocation(p, 'flip') };
    }
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    function texture(filter) {
      const t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, filter);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, filter);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      return t;
    }
    const image = texture(gl.NEAREST), palette = texture(gl.NEAREST);
    let imageShape = '', uploadedSerial = -1, uploadedPalette = -1;
    // Render targets: the whole-factor step (sampled smoothly after), and
    // one of the mode's size for reading the picture back.
    function target() { return { t: texture(gl.LINEAR), fb: gl.createFramebuffer(), w: 0, h: 0 }; }
    const step = target(), readBack = target();
    function size(tg, w, h) {
      if (tg.w === w && tg.h === h) return;
      gl.bindTexture(gl.TEXTURE_2D, tg.t);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      gl.bindFramebuffer(gl.FRAMEBUFFER, tg.fb);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, tg.t, 0);
      tg.w = w;
      tg.h = h;
    }
    // The program's pixels and palette into their textures, each only when
    // it changed.
    function upload(p) {
      const heap = Module.HEAPU8;
      const format = p.pixelBytes === 4 ? gl.RGBA : gl.ALPHA;
      const shape = p.width + 'x' + p.height + 'x' + p.pixelBytes;
      gl.activeTexture(gl.TEXTURE0);
      gl.bindTexture(gl.TEXTURE_2D, image);
      if (shape !== imageShape || p.serial !== uploadedSerial) {
        const bytes = heap.subarray(p.pixels, p.pixels + p.width * p.height * p.pixelBytes);
        if (shape !== imageShape) gl.texImage2D(gl.TEXTURE_2D, 0, format, p.width, p.height, 0, format, gl.UNSIGNED_BYTE, bytes);
        else gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, p.width, p.height, format, gl.UNSIGNED_BYTE, bytes);
        imageShape = shape;
        uploadedSerial = p.serial;
      }
      gl.activeTexture(gl.TEXTURE1);
      gl.bindTexture(gl.TEXTURE_2D, palette);
      if (p.pixelBytes === 1 && p.paletteSerial !== uploadedPalette) {
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 256, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, heap.subarray(p.palette, p.palette + 1024));
        uploadedPalette = p.paletteSerial;
      }
      gl.activeTexture(gl.TEXTURE0);
    }
    // The mode's pixels in their colours onto the framebuffer bound, over
    // the viewport; `flip` puts the picture's first row at the top of the
    // canvas (a render target's first row is its bottom one).
    function source(p, flip) {
      const prog = p.pixelBytes === 4 ? programs.direct : programs.indexed;
      gl.useProgram(prog.p);
      gl.uniform1f(prog.flip, flip ? 1 : 0);
      gl.bindTexture(gl.TEXTURE_2D, image);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    }
    const one = new Uint8Array(4);
    return {
      name: 'webgl',
      present(p) {
        upload(p);
        const ch = canvas.height;
        if (p.kx === 1 && p.ky === 1 && p.w === p.width && p.h === p.height) {
          gl.bindFramebuffer(gl.FRAMEBUFFER, null);
          gl.viewport(0, 0, canvas.width, ch);
          gl.clearColor(0, 0, 0, 1);
          gl.clear(gl.COLOR_BUFFER_BIT);
          gl.viewport(p.x, ch - p.y - p.h, p.w, p.h);
          source(p, true);
          return;
        }
        // Nearest by whole factors into the step, then one smooth step.
        size(step, p.width * p.kx, p.height * p.ky);
        gl.bindFramebuffer(gl.FRAMEBUFFER, step.fb);
        gl.viewport(0, 0, step.w, step.h);
        source(p, false);
        gl.bindFramebuffer(gl.FRAMEBUFFER, null);
        gl.viewport(0, 0, canvas.width, ch);
        gl.clearColor(0, 0, 0, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
        gl.viewport(p.x, ch - p.y - p.h, p.w, p.h);
        gl.useProgram(programs.direct.p);
        gl.uniform1f(programs.direct.flip, 1);
        gl.bindTexture(gl.TEXTURE_2D, step.t);
        gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      },
      // Waits until the canvas holds what was drawn.
      finish() { gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, one); },
      // The picture in its colours as the card makes it, rows from the top.
      read(p) {
        upload(p);
        size(readBack, p.width, p.height);
        gl.bindFramebuffer(gl.FRAMEBUFFER, readBack.fb);
        gl.viewport(0, 0, p.width, p.height);
        source(p, false);
        const bytes = new Uint8Array(p.width * p.height * 4);
        gl.readPixels(0, 0, p.width, p.height, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
        gl.bindFramebuffer(gl.FRAMEBUFFER, null);
        layoutChanged = true;
        return bytes;
      },
    };
  }

  function canvasPresenter() {
    const g = canvas.getContext('2d', { alpha: false });
    const src = document.createElement('canvas');   // the mode's pixels
    const sg = src.getContext('2d', { alpha: false });
    const step = document.createElement('canvas');  // after the whole-factor step
    const stg = step.getContext('2d', { alpha: false });
    let image = null, imageKey = '', fresh = true;
    // The program's picture converted to RGBA, viewed in its own memory:
    // nothing is copied before putImageData. Gives the rows it converted
    // again (the others are as they were).
    function rgba(p) {
      const at = Module._kaleido_page_rgba();
      const key = at + ':' + p.width + ':' + p.height + ':' + Module.HEAPU8.buffer.byteLength;
      if (key !== imageKey) {
        image = new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, at, p.width * p.height * 4), p.width, p.height);
        imageKey = key;
        src.width = p.width;
        src.height = p.height;
        fresh = true;
      }
      const span = new Int32Array(Module.HEAPU8.buffer, Module._kaleido_page_rgba_span(), 2);
      const rows = fresh ? [0, p.height] : [span[0], span[1]];
      fresh = false;
      return rows;
    }
    return {
      name: '2d',
      present(p) {
        // Only the rows converted again are put, unless the canvas is new.
        const [lo, hi] = rgba(p);
        const all = layoutChanged;
        g.fillStyle = '#000';
        if (all) g.fillRect(0, 0, canvas.width, canvas.height);
        if (p.kx === 1 && p.ky === 1 && p.w === p.width && p.h === p.height) {
          if (all || (lo === 0 && hi === p.height)) g.putImageData(image, p.x, p.y);
          else if (hi > lo) g.putImageData(image, p.x, p.y, 0, lo, p.width, hi - lo);
          return;
        }
        if (hi > lo) sg.putImageData(image, 0, 0, 0, lo, p.width, hi - lo);
        if (step.width !== p.width * p.kx || step.height !== p.height * p.ky) {
          step.width = p.width * p.kx;
          step.height = p.height * p.ky;
        }
        stg.imageSmoothingEnabled = false;
        stg.drawImage(src, 0, 0, step.width, step.height);
        g.imageSmoothingEnabled = true;
        g.imageSmoothingQuality = 'low';
        g.drawImage(step, p.x, p.y, p.w, p.h);
      },
      // putImageData is only queued until the canvas's pixels are read.
      finish() { g.getImageData(0, 0, 1, 1); },
      // The converted picture; the next presentation puts it whole.
      read(p) {
        rgba(p);
        fresh = true;
        return new Uint8Array(image.data);
      },
    };
  }

  const asked = window.kaleidoPresent;
  let presenter = null;
  if (asked !== '2d') {
    try { presenter = glPresenter(asked === 'webgl'); } catch (e) { console.warn('WebGL: ' + e.message); }
  }
  if (!presenter) presenter = canvasPresenter();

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

  // Draws the program's picture: nearest-neighbour by whole factors, then
  // one smooth step to the picture's rectangle, when the pixels, the
  // colours or the canvas changed.
  let drawnPalette = -1;
  function draw() {
    framePending = false;
    if (canvas.hidden || !Module._kaleido_page_picture) return;
    const t0 = performance.now();
    const p = readPicture();
    if (!p) return;
    if (p.serial === drawnSerial && p.paletteSerial === drawnPalette && !layoutChanged) return;
    presenter.present(p);
    drawnSerial = p.serial;
    drawnPalette = p.paletteSerial;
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
    // How the page draws: 'webgl' or '2d'.
    presenter: presenter.name,
    // The picture last taken in its colours as the page makes them, RGBA
    // bytes of the mode's size (base64).
    picture() {
      const p = readPicture();
      if (!p) return null;
      const bytes = presenter.read(p);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return { width: p.width, height: p.height, serial: p.serial, rgba: btoa(text) };
    },
    draw() { layoutChanged = true; draw(); },
    // Milliseconds per presentation of the picture (its pixels and colours
    // taken anew each time), and per reference one: a prepared RGBA buffer
    // into an ImageData and putImageData, on a canvas of the picture's size.
    measurePresent(n) {
      const times = { ours: 0, reference: 0, presenter: presenter.name };
      let t = performance.now();
      // Each presentation is made to reach the canvas's pixels (reading one
      // back), or it would only be queued.
      for (let i = 0; i < n; i++) {
        Module._kaleido_page_touch();
        draw();
        presenter.finish();
      }
      times.ours = (performance.now() - t) / n;
      const p = readPicture();
      const w = p.width, h = p.height;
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
      title(text) { document.title = text; },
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
