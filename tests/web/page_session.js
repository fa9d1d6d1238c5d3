// What every run of the pages in headless chromium starts with: the build
// served on 127.0.0.1 by Python's server, on a port of its choosing, and
// the installed chromium (--no-sandbox: the tests run as root in CI).
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require(path.join(__dirname, '../../web/node_modules/puppeteer-core'));

// Serves webDir; gives { server, port } once the server says its port.
function startServer(webDir) {
  return new Promise((resolve, reject) => {
    const server = childProcess.spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', webDir],
      // Its log of requests (standard error) is not read: a pipe nobody
      // drains would stop the server once full.
      { stdio: ['ignore', 'pipe', 'ignore'] });
    let seen = '';
    const onData = (d) => {
      seen += d;
      const m = /port (\d+)/.exec(seen);
      if (m) resolve({ server, port: Number(m[1]) });
    };
    server.stdout.on('data', onData);
    server.on('exit', (code) => reject(new Error('the page server ended: ' + code + ' ' + seen)));
  });
}

// Headless chromium with more arguments of the caller's.
function launchBrowser(more = []) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--mute-audio', ...more],
  });
}

// A driver of the same name and modes as drivers/NAME that draws on the
// memory device (for the native run a page is compared with), assembled by
// the native build's tools/mkbgi into dir; gives the driver file's path.
function memoryDriver(nativeDir, name, dir) {
  const src = path.join(__dirname, '../../drivers');
  const desc = path.join(dir, name + '.desc'), driver = path.join(dir, name + '.BGI');
  fs.writeFileSync(desc, fs.readFileSync(path.join(src, name + '.desc'), 'utf8').replace(/^device window$/m, 'device memory'));
  childProcess.execFileSync(path.join(nativeDir, 'tools/mkbgi'), [path.join(src, name + '.header'), desc, driver]);
  return driver;
}

module.exports = { startServer, launchBrowser, memoryDriver };
