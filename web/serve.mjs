// A static file server for the built site: the right types for wasm and the
// packaged data, gzip when the browser takes it, nothing cached between
// builds unchecked (every file carries a validator). Binds 127.0.0.1 unless told otherwise.
//
//   node web/serve.mjs [--dir build/web/site] [--host 127.0.0.1] [--port 8080]
import { createServer } from 'node:http';
import { readFile, realpath, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Resolves `url` inside `root`; null for anything that would leave it.
function fileFor(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

// True when `file`'s real path (every symbolic link followed) lies inside
// `realRoot`, the site folder's own real path: a link in the site must not
// lead out of it.
async function insideRoot(realRoot, file) {
  const realFile = await realpath(file);
  return realFile === realRoot || realFile.startsWith(realRoot + sep);
}

// Rejects when `dir` is not a folder: there would be nothing to serve.
export async function startServer({ dir, host = '127.0.0.1', port = 8080, read = readFile } = {}) {
  const root = resolve(dir);
  // Once: the site folder stays where it is while the server runs.
  let realRoot;
  try {
    realRoot = await realpath(root);
    if (!(await stat(realRoot)).isDirectory()) throw new Error('not a folder');
  } catch {
    throw new Error(`${root}: no site folder to serve (build the site first)`);
  }
  const zipped = new Map();  // file -> {mtimeMs, body}
  const answer = async (req, res) => {
    const file = fileFor(root, req.url);
    if (!file || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(file ? 405 : 400).end();
      return;
    }
    let info;
    try {
      info = await stat(file);
      if (!info.isFile() || !(await insideRoot(realRoot, file))) throw new Error('not a file of the site');
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    // no-cache with a validator: the browser asks each time, and an unchanged file costs a 304.
    const etag = `"${info.size.toString(36)}-${Math.trunc(info.mtimeMs).toString(36)}"`;
    const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: etag };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    let body;
    try {
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        let entry = zipped.get(file);
        if (!entry || entry.mtimeMs !== info.mtimeMs) {
          entry = { mtimeMs: info.mtimeMs, body: gzipSync(await read(file), { level: 9 }) };
          zipped.set(file, entry);
        }
        body = entry.body;
        headers['Content-Encoding'] = 'gzip';
      } else {
        body = await read(file);
      }
    } catch {
      // Removed or replaced between the stat and the read (a rebuild mid-request).
      res.writeHead(500, { 'Content-Type': 'text/plain' }).end('cannot read the file\n');
      return;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  };
  const server = createServer((req, res) => {
    // Whatever goes wrong answers this request only; the server goes on.
    answer(req, res).catch(() => {
      if (!res.headersSent) res.writeHead(500, { 'Content-Type': 'text/plain' }).end('server error\n');
      else res.destroy();
    });
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const opts = { dir: 'build/web/site' };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!['dir', 'host', 'port'].includes(key) || argv[i + 1] === undefined) {
      console.error('usage: node web/serve.mjs [--dir DIR] [--host ADDRESS] [--port N]');
      process.exit(2);
    }
    opts[key] = key === 'port' ? Number(argv[i + 1]) : argv[i + 1];
  }
  let server;
  try {
    server = await startServer(opts);
  } catch (e) {
    console.error(`serve: ${e.message}`);
    process.exit(1);
  }
  const { address, port } = server.address();
  console.log(`serving ${resolve(opts.dir)} on http://${address.includes(':') ? `[${address}]` : address}:${port}/`);
}
