// The pages in a real browser (headless chromium through puppeteer-core):
// each case runs a program's page and the native program with the same
// keys, and compares what a person would see or get: the text on the
// terminal, the printed sheets byte for byte.
//
//   node pages_test.js WEB_DIR NATIVE_DIR
//
// WEB_DIR is the web build (build/web), NATIVE_DIR a native build with
// demo/kaleido, tools/mkbgi and drivers/. The page server is started here, bound to
// 127.0.0.1 only, and stopped at the end.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServer, launchBrowser, memoryDriver } = require('./page_session.js');
const gif = require('./gif_frames.js');
const png = require('./png_pixels.js');

const [webDir, nativeDir] = process.argv.slice(2).map((p) => path.resolve(p));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- the native program on a pseudo-terminal ---
function runNative(args, keys, cwd) {
  const out = path.join(cwd, 'native-output');
  const code = childProcess.execFileSync('python3',
    [path.join(__dirname, 'native_run.py'), out, JSON.stringify(keys), cwd, ...args], { encoding: 'utf8' });
  return { code: Number(code.trim()), bytes: fs.readFileSync(out) };
}

// --- the page ---
// `present`: how the page draws ('webgl' or '2d'), else its own choice.
async function openPage(browser, port, address, present) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 800 });
  if (present) await page.evaluateOnNewDocument((how) => { window.kaleidoPresent = how; }, present);
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(`http://127.0.0.1:${port}/${address}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.kaleido && document.getElementById('status').textContent.startsWith('Running')
    || (window.kaleido && window.kaleido.exitCode !== null), { timeout: 30000 });
  if (present) assert.strictEqual(await page.evaluate(() => window.kaleido.presenter), present, 'the page draws another way');
  return page;
}

// The picture the page shows, as RGB bytes of the mode's size.
async function shownRgb(page) {
  const p = await page.evaluate(() => window.kaleido.picture());
  const rgba = Buffer.from(p.rgba, 'base64');
  const rgb = Buffer.alloc(p.width * p.height * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) { rgb[j] = rgba[i]; rgb[j + 1] = rgba[i + 1]; rgb[j + 2] = rgba[i + 2]; }
  return { width: p.width, height: p.height, rgb };
}

// How the page can draw: with the graphics card and with the processor.
const presenters = ['webgl', '2d'];

async function typeKeys(page, keys) {
  for (const [pause, key] of keys) {
    await sleep(pause);
    await page.keyboard.press(key);
  }
}

async function waitForExit(page) {
  await page.waitForFunction(() => window.kaleido.exitCode !== null, { timeout: 60000 });
  return page.evaluate(() => window.kaleido.exitCode);
}

// The terminal's lines, trailing blanks cut and trailing empty lines left out.
function terminalLines(page, which) {
  return page.evaluate((which) => {
    const t = which ? window[which] : window.kaleido.terminal;
    const b = t.buffer.active, lines = [];
    for (let i = 0; i < b.length; i++) lines.push(b.getLine(i).translateToString(true));
    while (lines.length && lines[lines.length - 1] === '') lines.pop();
    return lines;
  }, which);
}

// What the native program printed, as an xterm of the same size shows it.
async function nativeLines(page, bytes) {
  await page.evaluate((data) => new Promise((resolve) => {
    window.nativeTerm = new Terminal({ cols: 80, rows: 25, convertEol: false, scrollback: 1000 });
    const box = document.createElement('div');
    document.body.appendChild(box);
    window.nativeTerm.open(box);
    window.nativeTerm.write(new Uint8Array(data), resolve);
  }), Array.from(bytes));
  return terminalLines(page, 'nativeTerm');
}

// --- the cases ---
const cases = [
  {
    // KALEIDO's header, driver text and prompt on WIN256 and WIN16, then
    // Esc at the prompt: the terminal shows what the native one does.
    name: 'terminal text of KALEIDO WIN256 3 and WIN16 2 equals the native output',
    async run(browser, port, tmp) {
      for (const [driver, mode] of [['WIN256', '3'], ['WIN16', '2']]) {
        const page = await openPage(browser, port, `kaleido.html?${driver}+${mode}`);
        await sleep(1000);
        await typeKeys(page, [[0, 'Escape']]);
        const code = await waitForExit(page);
        await page.evaluate(() => window.kaleido.flushTerminal());
        await sleep(200);
        const shown = await terminalLines(page);
        const native = runNative([path.join(nativeDir, 'demo/kaleido'), path.join(nativeDir, 'drivers', driver + '.BGI'), mode],
          [[1500, '\x1b']], tmp);
        const expected = await nativeLines(page, native.bytes);
        // The native program names its driver by the path it was given.
        const normal = (lines) => lines.map((l) => l.replace(/\S*drivers\//g, ''));
        assert.deepStrictEqual(normal(shown), normal(expected), `${driver} ${mode}: the terminals differ`);
        assert.strictEqual(code, native.code, `${driver} ${mode}: exit codes differ`);
        await page.close();
      }
    },
  },
  {
    // KALEIDO's first two pages on the canvas, each as it waits for its key:
    // the picture is a frame the memory device showed for the same driver
    // and mode (a memory driver of the same name and modes, its run
    // recorded at every sync point), drawn either way.
    name: 'canvas pictures of KALEIDO WIN256 3 and WIN16 2 are the memory device\'s frames',
    async run(browser, port, tmp) {
      for (const [driver, mode, present] of [['WIN256', '3', 'webgl'], ['WIN16', '2', 'webgl'], ['WIN256', '3', '2d'], ['WIN16', '2', '2d']]) {
        const dir = fs.mkdtempSync(path.join(tmp, driver + '-'));
        const memory = memoryDriver(nativeDir, driver, dir);
        runNative([path.join(nativeDir, 'demo/kaleido'), memory, '(record=run.gif)', mode],
          [[1500, '\r'], [1500, '\r'], [1500, '\x1b']], dir);
        const recorded = gif.frames(fs.readFileSync(path.join(dir, 'run.gif')));
        const page = await openPage(browser, port, `kaleido.html?${driver}+${mode}`, present);
        await sleep(1500);
        for (const n of [1, 2]) {
          await page.keyboard.press('Enter');
          await sleep(1500);
          const p = await shownRgb(page);
          assert.strictEqual(`${p.width}x${p.height}`, `${recorded.width}x${recorded.height}`);
          assert.ok(recorded.frames.some((f) => f.equals(p.rgb)),
            `${driver} ${mode} ${present} page ${n}: the canvas shows no frame of the memory device's ${recorded.frames.length}`);
        }
        await page.keyboard.press('Escape');
        await waitForExit(page);
        await page.close();
      }
    },
  },
  {
    // Windows of initwindow: true colour in the pixels' own colours, the
    // window's title the page's. balls.cpp ends on the frame the native
    // program leaves (the classroom test's picture); of two_windows.cpp
    // the page shows the first window, drawn while the second is current.
    name: 'true-colour windows show their own colours and titles, drawn either way',
    async run(browser, port) {
      const golden = png.pixels(fs.readFileSync(path.join(__dirname, '../golden/classroom/balls.png')));
      for (const present of presenters) {
        let page = await openPage(browser, port, 'balls.html', present);
        // 120 frames of about 20 ms, then it waits for a key.
        await sleep(4000);
        assert.strictEqual(await page.evaluate(() => document.title), 'Balls');
        const p = await shownRgb(page);
        assert.strictEqual(`${p.width}x${p.height}`, `${golden.width}x${golden.height}`);
        assert.ok(p.rgb.equals(golden.rgb), `balls.cpp ${present}: the last frame differs from the native one`);
        await page.keyboard.press('x');
        assert.strictEqual(await waitForExit(page), 0);
        await page.close();

        page = await openPage(browser, port, 'two_windows.html', present);
        await sleep(1500);
        assert.strictEqual(await page.evaluate(() => document.title), 'Circles');
        const left = await shownRgb(page);
        // The first window's own background, COLOR(255, 240, 240), at a corner.
        const corner = 299 * 3;
        assert.deepStrictEqual([...left.rgb.subarray(corner, corner + 3)], [255, 240, 240], `two_windows.cpp ${present}`);
        await page.keyboard.press('x');
        assert.strictEqual(await waitForExit(page), 0);
        await page.close();
      }
    },
  },
  {
    // A classic program of its own, made a page by scripts/web-build: a
    // click on the canvas reaches it in the mode's coordinates.
    name: 'a click on the canvas reaches a program built by web-build at its mode coordinates',
    async run(browser, port) {
      childProcess.execFileSync(path.join(__dirname, '../../scripts/web-build'),
        [path.join(__dirname, 'mouse_click.c'), '-o', path.join(webDir, 'tests/mouse_click.html')], { stdio: 'ignore' });
      const page = await openPage(browser, port, 'tests/mouse_click.html');
      await sleep(1000);
      // A point of the page over mode pixel (100, 50), and the mode pixel
      // it stands for (the picture's pixels are larger than the mode's).
      const at = await page.evaluate(() => {
        const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
        const p = Module._kaleido_page_picture(c.width, c.height);
        const [, width, height, x, y, w, h] = new Int32Array(Module.HEAPU8.buffer, p, 10);
        // Mouse events come at whole page coordinates.
        const px = Math.round(r.left + (x + (100.5 * w) / width) * (r.width / c.width));
        const py = Math.round(r.top + (y + (50.5 * h) / height) * (r.height / c.height));
        const cx = Math.floor((px - r.left) * c.width / r.width), cy = Math.floor((py - r.top) * c.height / r.height);
        return { mx: Math.floor(((cx - x) * width) / w), my: Math.floor(((cy - y) * height) / h), x: px, y: py };
      });
      assert.ok(Math.abs(at.mx - 100) <= 1 && Math.abs(at.my - 50) <= 1);
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await page.mouse.up();
      const code = await waitForExit(page);
      await sleep(200);
      const lines = await terminalLines(page);
      assert.strictEqual(code, 0);
      const expected = new RegExp(`^click ${at.mx} ${at.my} of \\d+ \\d+ at ${at.mx} ${at.my}$`);
      assert.ok(lines.some((l) => expected.test(l)), 'the program printed: ' + lines.join(' | '));
      await page.close();
    },
  },
  {
    // KALEIDO on the printer through its first pages: every sheet the page
    // printed is the native program's sheet, byte for byte, and shows in
    // the page as a picture with a download.
    name: 'printer sheets of KALEIDO PRINTER 2 equal the native sheets',
    async run(browser, port, tmp) {
      // The first two pages wait for a key with their picture complete;
      // the ones after them animate until a key comes, so what they print
      // depends on when it came.
      const keys = [[1500, 'Enter'], [1500, 'Enter'], [1500, 'Escape']];
      const page = await openPage(browser, port, 'kaleido.html?PRINTER+2');
      await typeKeys(page, keys);
      const code = await waitForExit(page);
      const sheets = await page.evaluate(() => {
        window.kaleido.scanFiles();
        const out = {};
        for (const [p, e] of window.kaleido.files) if (/^\/printout\/sheet-\d+\.png$/.test(p)) out[p] = Array.from(e.bytes);
        return out;
      });
      const shownPictures = await page.$$eval('#sheets img', (imgs) => imgs.length);
      const native = runNative([path.join(nativeDir, "demo/kaleido"), path.join(nativeDir, "drivers/PRINTER.BGI"), "2"],
        keys.map(([pause, key]) => [pause, key === 'Enter' ? '\r' : '\x1b']), tmp);
      const names = fs.readdirSync(path.join(tmp, 'printout')).filter((n) => /^sheet-\d+\.png$/.test(n)).sort();
      assert.ok(names.length >= 2, 'the native run printed ' + names.length + ' sheets');
      assert.deepStrictEqual(Object.keys(sheets).sort(), names.map((n) => '/printout/' + n));
      for (const n of names)
        assert.ok(Buffer.from(sheets['/printout/' + n]).equals(fs.readFileSync(path.join(tmp, 'printout', n))), n + ' differs');
      assert.strictEqual(shownPictures, names.length, 'every sheet shows in the page');
      assert.strictEqual(code, native.code);
      await page.close();
    },
  },
];

(async () => {
  const { server, port } = await startServer(webDir);
  const browser = await launchBrowser(['--disable-gpu']);
  let failed = 0;
  try {
    for (const c of cases) {
      const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'kaleido-web-'));
      try {
        await c.run(browser, port, tmp);
        console.log('ok   ' + c.name);
      } catch (e) {
        failed++;
        console.log('FAIL ' + c.name + '\n' + (e.stack || e));
      } finally {
        fs.rmSync(tmp, { recursive: true, force: true });
      }
    }
  } finally {
    await browser.close();
    server.kill();
  }
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
