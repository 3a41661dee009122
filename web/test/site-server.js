// The site served by web/serve.py on a free port of 127.0.0.1, for the
// browser test and the title timer: resolves to { port, server } once it
// listens (server: the process, to kill when done).
'use strict';
const path = require('path');
const { spawn } = require('child_process');

function serveSite(siteDir) {
  const server = spawn(path.join(__dirname, '..', 'serve.py'), [siteDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /127\.0\.0\.1:(\d+)/.exec(said);
      if (port) resolve({ port: Number(port[1]), server });
    });
    server.on('exit', () => reject(new Error('web/serve.py stopped: ' + said)));
  });
}

module.exports = { serveSite };
