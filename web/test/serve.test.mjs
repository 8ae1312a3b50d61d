// The dev server: files of the site are served, nothing outside it is, even
// through a symbolic link, and a file that cannot be read answers 500 while
// the server goes on answering.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, rm, symlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { readFile } from 'node:fs/promises';

import { startServer } from '../serve.mjs';

async function withSite(options, body) {
  const base = await mkdtemp(join(tmpdir(), 'burrowers-serve-'));
  const site = join(base, 'site');
  await mkdir(join(site, 'sub'), { recursive: true });
  await writeFile(join(site, 'index.html'), '<p>home</p>');
  await writeFile(join(site, 'sub', 'a.js'), 'let a = 1;');
  await writeFile(join(base, 'secret.txt'), 'outside the site');
  await symlink(join(base, 'secret.txt'), join(site, 'escape.txt'));
  await symlink(base, join(site, 'up'));
  await symlink(join(site, 'sub', 'a.js'), join(site, 'inside.js'));
  const server = await startServer({ dir: site, port: 0, ...options });
  const { port } = server.address();
  const get = (path, headers = {}) => fetch(`http://127.0.0.1:${port}${path}`, { headers });
  try {
    await body(get, site);
  } finally {
    await new Promise((done) => server.close(done));
    await rm(base, { recursive: true, force: true });
  }
}

test('files of the site are served, with and without gzip', async () => {
  await withSite({}, async (get) => {
    const plain = await get('/', { 'accept-encoding': 'identity' });
    assert.equal(plain.status, 200);
    assert.equal(await plain.text(), '<p>home</p>');
    const zipped = await get('/sub/a.js', { 'accept-encoding': 'gzip' });
    assert.equal(zipped.status, 200);
    assert.equal(await zipped.text(), 'let a = 1;');
    assert.equal((await get('/inside.js')).status, 200, 'a link that stays inside the site is followed');
  });
});

test('nothing outside the site is served, through a symbolic link or a path', async () => {
  await withSite({}, async (get) => {
    for (const path of ['/escape.txt', '/up/secret.txt', '/../secret.txt', '/%2e%2e/secret.txt', '/sub/']) {
      const res = await get(path);
      assert.notEqual(res.status, 200, path);
      assert.ok(!(await res.text()).includes('outside the site'), path);
    }
  });
});

test('a site folder reached through a link is served; a missing one refuses to start', async () => {
  const base = await mkdtemp(join(tmpdir(), 'burrowers-serve-'));
  try {
    await mkdir(join(base, 'site'));
    await writeFile(join(base, 'site', 'index.html'), '<p>linked</p>');
    await symlink(join(base, 'site'), join(base, 'current'));
    const server = await startServer({ dir: join(base, 'current'), port: 0 });
    try {
      const res = await fetch(`http://127.0.0.1:${server.address().port}/`);
      assert.equal(res.status, 200);
      assert.equal(await res.text(), '<p>linked</p>');
    } finally {
      await new Promise((done) => server.close(done));
    }
    await assert.rejects(startServer({ dir: join(base, 'missing'), port: 0 }), /no site folder to serve/);
  } finally {
    await rm(base, { recursive: true, force: true });
  }
});

test('a read that fails after the stat answers 500 and the server goes on', async () => {
  let failing = true;
  const read = async (file) => {
    if (failing) throw Object.assign(new Error('gone'), { code: 'ENOENT' });
    return readFile(file);
  };
  await withSite({ read }, async (get) => {
    for (const encoding of ['identity', 'gzip']) {
      const res = await get('/index.html', { 'accept-encoding': encoding });
      assert.equal(res.status, 500, encoding);
    }
    failing = false;
    const res = await get('/index.html');
    assert.equal(res.status, 200);
    assert.equal(await res.text(), '<p>home</p>');
  });
});
