#!/usr/bin/env node
// Serves the browser build (build/web/site) on 127.0.0.1 with the headers it needs:
//   node scripts/web-serve.js [SITE_DIR] [PORT]     (PORT 0 takes any free port)
// Cross-origin isolation (so the page may use threads and precise timers), the WebAssembly type,
// gzip for whoever accepts it, and no caching while developing. Only files inside the site folder
// are served. The browser test starts it through start().
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.data', '.svg']);

function start(siteDir, port = 8080, host = '127.0.0.1') {
  const root = fs.realpathSync(siteDir);
  const gzipped = new Map();  // path -> {mtime, body}
  const server = http.createServer((req, res) => {
    const common = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'X-Content-Type-Options': 'nosniff',
      'Cache-Control': 'no-cache',
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, common).end();
      return;
    }
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400, common).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    let real;
    try {
      real = fs.realpathSync(file);
    } catch (e) {
      res.writeHead(404, common).end('not found');
      return;
    }
    if (!real.startsWith(root + path.sep) || !fs.statSync(real).isFile()) {
      res.writeHead(404, common).end('not found');
      return;
    }
    const ext = path.extname(real);
    const headers = Object.assign({ 'Content-Type': TYPES[ext] || 'application/octet-stream' }, common);
    let body = fs.readFileSync(real);
    if (COMPRESSIBLE.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const mtime = fs.statSync(real).mtimeMs;
      let cached = gzipped.get(real);
      if (!cached || cached.mtime !== mtime) {
        cached = { mtime, body: zlib.gzipSync(body, { level: 9 }) };
        gzipped.set(real, cached);
      }
      body = cached.body;
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve({ server, url: `http://${host}:${server.address().port}/` }));
  });
}

module.exports = { start };

if (require.main === module) {
  const site = process.argv[2] || path.join(__dirname, '..', 'build', 'web', 'site');
  const port = Number(process.argv[3] || 8080);
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.error(`web-serve: no game in ${site}; build it first (make web)`);
    process.exit(1);
  }
  start(site, port).then(({ url }) => {
    console.log(`Obstacle Rush is served at ${url} (Ctrl+C stops)`);
  }, (e) => {
    console.error(`web-serve: cannot listen on port ${port}: ${e.message}`);
    process.exit(1);
  });
}
