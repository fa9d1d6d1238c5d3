// A whole KALEIDO run in the page with every key answered at once, against
// the native program's processor time for the same run. Run by hand (not a
// test):
//
//   node bench/web/run_bench.js build/web build/release
//
// The page runs WIN256 mode 3 on the canvas; the native program runs the
// same driver and mode on the memory device (a memory driver of the same
// name and modes), so its time is the program's own work. Keys: the prompt's,
// then Enter for each page, all typed before they are asked for.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServer, launchBrowser, memoryDriver } = require('../../tests/web/page_session.js');

const webDir = path.resolve(process.argv[2] || 'build/web');
const nativeDir = path.resolve(process.argv[3] || 'build/release');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const KEYS = 60;  // more than KALEIDO has pages

function native() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kaleido-bench-'));
  memoryDriver(nativeDir, 'WIN256', dir);
  const script = `
import os, pty, resource, sys
pid, fd = pty.fork()
if pid == 0:
    os.chdir(sys.argv[1]); os.execv(sys.argv[2], sys.argv[2:])
os.write(fd, b"\\r" * ${KEYS + 1})
while True:
    try:
        if not os.read(fd, 65536): break
    except OSError: break
_, status, ru = os.wait4(pid, 0)
print(ru.ru_utime + ru.ru_stime, os.waitstatus_to_exitcode(status))`;
  const out = childProcess.execFileSync('python3', ['-c', script, dir, path.join(nativeDir, 'demo/kaleido'),
    path.join(dir, 'WIN256.BGI'), '3'], { encoding: 'utf8' });
  fs.rmSync(dir, { recursive: true, force: true });
  const [cpu, code] = out.trim().split(/\s+/).map(Number);
  return { cpu, code };
}

(async () => {
  const { server, port } = await startServer(webDir);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1000, height: 800 });
    await page.goto(`http://127.0.0.1:${port}/kaleido.html?WIN256+3`, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module._kaleido_page_key_name && window.kaleido);
    await sleep(500);
    const run = await page.evaluate(async (keys) => {
      const name = Module._kaleido_page_key_name();
      Module.HEAPU8.set(new TextEncoder().encode('Enter\0'), name);
      const t0 = performance.now(), slept0 = Module._kaleido_page_slept_ms();
      for (let i = 0; i <= keys; i++) Module._kaleido_page_key(name, 0);
      while (window.kaleido.exitCode === null) await new Promise((r) => setTimeout(r, 5));
      return { wall: (performance.now() - t0) / 1000, slept: (Module._kaleido_page_slept_ms() - slept0) / 1000,
               code: window.kaleido.exitCode };
    }, KEYS);
    const n = native();
    const busy = run.wall - run.slept;
    console.log(`page: ${run.wall.toFixed(2)} s wall, ${run.slept.toFixed(2)} s of sleeps, ${busy.toFixed(2)} s the rest (exit ${run.code})`);
    console.log(`native: ${n.cpu.toFixed(2)} s user + system (exit ${n.code})`);
    console.log(`page rest / native processor time: ${(busy / n.cpu).toFixed(2)}`);
  } finally {
    await browser.close();
    server.kill();
  }
})();
