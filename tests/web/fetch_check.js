// Serves the fetch client's cases on 127.0.0.1 and runs its check in node:
//   node fetch_check.js CHECK_JS
'use strict';
const http = require('http');
const { execFile } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'or-fetch-')), 'page with blank.html');
fs.writeFileSync(file, 'from disk');

const server = http.createServer((req, res) => {
  if (req.url === '/ok') res.writeHead(200).end('hello');
  else if (req.url === '/missing') res.writeHead(404).end('no');
  else if (req.url === '/big') res.writeHead(200).end('x'.repeat(5000));
  else if (req.url === '/slow') { /* never answers */ }
  else res.writeHead(500).end();
});
const closed = http.createServer();
server.listen(0, '127.0.0.1', () => {
  closed.listen(0, '127.0.0.1', () => {
    const closedUrl = `http://127.0.0.1:${closed.address().port}/`;
    closed.close(() => {
      const base = `http://127.0.0.1:${server.address().port}`;
      execFile(process.execPath, [process.argv[2], base, closedUrl, file], { timeout: 60000 }, (err, stdout, stderr) => {
        process.stdout.write(stdout);
        process.stderr.write(stderr);
        server.closeAllConnections();
        server.close();
        process.exit(err ? 1 : 0);
      });
    });
  });
});
