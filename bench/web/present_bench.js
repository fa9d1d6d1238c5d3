// How long the page takes to present a 640 x 480 frame, against the least
// any page can: copying a prepared RGBA buffer into an ImageData and
// putImageData. Run by hand on a web build (not a test):
//
//   node bench/web/present_bench.js build/web
//
// It serves the build on 127.0.0.1, opens KALEIDO on WIN256 mode 3 and on
// WIN16 mode 1 (both 640 x 480) in headless chromium with a canvas of the
// mode's size (no scaling), waits
// for the first page and presents it over and over: once drawn with the
// graphics card (WebGL: pixel values and palette as textures, the colours
// looked up by the card) and once with the processor (the program converts
// to RGBA, putImageData). The page itself uses WebGL only where the
// renderer is a graphics card, not one emulated on the processor.
'use strict';
const path = require('path');
const { startServer, launchBrowser } = require('../../tests/web/page_session.js');

const webDir = path.resolve(process.argv[2] || 'build/web');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

(async () => {
  const { server, port } = await startServer(webDir);
  const browser = await launchBrowser();
  try {
  for (const [present, mode] of [['2d', 'WIN256+3'], ['2d', 'WIN16+1'], ['webgl', 'WIN256+3']]) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument((how) => { window.kaleidoPresent = how; }, present);
    await page.setViewport({ width: 640, height: 600, deviceScaleFactor: 1 });
    await page.goto(`http://127.0.0.1:${port}/kaleido.html?${mode}`, { waitUntil: 'load' });
    // The screen box exactly the mode's size.
    await page.addStyleTag({ content: 'main { flex: none !important; width: 640px; height: 480px; }' });
    await sleep(1500);
    await page.keyboard.press('Enter');
    await sleep(1500);
    await page.evaluate(() => window.kaleido.measurePresent(20));  // warm up
    const runs = [];
    for (let i = 0; i < 5; i++) runs.push(await page.evaluate(() => window.kaleido.measurePresent(200)));
    const best = (k) => Math.min(...runs.map((r) => r[k]));
    const ours = best('ours'), reference = best('reference');
    const renderer = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return gl ? String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER)) : 'none';
    });
    console.log(`${mode.replace('+', ' mode ')}, ${runs[0].presenter} (WebGL renderer: ${renderer}): picture ${runs[0].width}x${runs[0].height} on a canvas of ${runs[0].canvas.join('x')}`);
    console.log(`  ours ${ours.toFixed(3)} ms, reference ${reference.toFixed(3)} ms, reference/ours ${(reference / ours).toFixed(2)}`);
    await page.close();
  }
  } finally {
    await browser.close();
    server.kill();
  }
})();
