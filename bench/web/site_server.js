// Serves the built site and the floor page on the loopback as a static host would: each file with
// its type, and the ones that compress sent gzip-encoded, so that what a visit transfers is what a
// player's browser would be sent.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const { contentType } = require('../../web/tests/lib/server');

// WOFF2 and PNG are compressed already: hosts send them as they are.
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.css', '.json', '.webmanifest', '.svg', '.ico', '.txt']);

// Serves the files of the folders in roots, the first folder that has a path answering for it;
// resolves to {origin, sent, close}, sent() being the bytes of the bodies sent so far. Every file is read and compressed before the first request, so that
// no answer waits on the disk or on the compressor.
function serve(roots) {
  const files = new Map();
  for (const root of roots.map((folder) => path.resolve(folder)).reverse()) {
    for (const name of filesUnder(root)) {
      const extension = path.extname(name).toLowerCase();
      const body = fs.readFileSync(path.join(root, name));
      files.set('/' + name.split(path.sep).join('/'), {
        type: contentType(name),
        body,
        gzip: COMPRESSED.has(extension) ? zlib.gzipSync(body, { level: 9 }) : null,
      });
    }
  }

  let sent = 0;
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    let name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = files.get(name);
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    let body = file.body;
    const headers = { 'Content-Type': file.type, 'Cache-Control': 'no-cache' };
    if (file.gzip) {
      headers.Vary = 'Accept-Encoding';
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = file.gzip;
        headers['Content-Encoding'] = 'gzip';
      }
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    sent += body.length;
    response.end(body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        origin: `http://127.0.0.1:${server.address().port}`,
        sent: () => sent,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(() => done());
        }),
      });
    });
  });
}

// The paths of the files under root, relative to it.
function filesUnder(root, folder = '') {
  const found = [];
  for (const entry of fs.readdirSync(path.join(root, folder), { withFileTypes: true })) {
    const name = path.join(folder, entry.name);
    if (entry.isDirectory()) found.push(...filesUnder(root, name));
    else if (entry.isFile()) found.push(name);
  }
  return found;
}

module.exports = { serve };
