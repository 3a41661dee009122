// First visits of the site, one after another, for the hand timers
// (title-time.js, gate-time.js): each in a new headless Chromium with an
// empty profile, so nothing is cached. `visit(page, url)` measures one and
// returns what it measured; the list of them is returned.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serveSite } = require('./site-server');

async function firstVisits(siteDir, loads, visit) {
  const { server, port } = await serveSite(siteDir);
  const measured = [];
  try {
    for (let i = 0; i < loads; ++i) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'karsolde-first-visit-'));
      const browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--disable-dev-shm-usage'],
      });
      try {
        measured.push(await visit(await browser.newPage(), `http://127.0.0.1:${port}/`, i + 1));
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
  } finally {
    server.kill();
  }
  return measured;
}

module.exports = firstVisits;
