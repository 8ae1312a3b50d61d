// A new build served over the one a player has: it installs in the background
// while a run goes on, the page says "A new version is ready", nothing changes
// mid-run, and the next start runs the new build with the save as it was left.
// A build whose files do not all match its list is never offered.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { stampSite } from '../stamp_site.mjs';
import { copySite, openBrowser, running, tapButton, waitFor, waitForWorker } from './browser.mjs';

const PALETTE = join(import.meta.dirname, '../../app/content/palette.h');
const saveOf = (s) => ({ level: s.save.level, tutorialStep: s.save.tutorialStep, coins: s.save.coins });

// Another build of the same game: the page's script differs by a comment.
function nextBuild(served, mark) {
  const dir = mkdtempSync(join(tmpdir(), 'burrowers-next-'));
  cpSync(served, dir, { recursive: true });
  appendFileSync(join(dir, 'page.js'), `// ${mark}\n`);
  return { dir, id: stampSite(dir, PALETTE) };
}

// Deploys `from` over `served` file by file, the worker last, as a copy to a server would.
function deploy(from, served) {
  for (const f of ['index.html', 'page.js', 'burrowers.js', 'burrowers.wasm', 'burrowers.data', 'manifest.json', 'sw.js'])
    cpSync(join(from, f), join(served, f));
}

const versionOf = (page) => page.evaluate(() => window.burrowers.version());

// Asks the browser to look for a new worker now (it also does so on each start)
// and waits until that one has installed or given up.
const lookForUpdate = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  const worker = registration.installing || registration.waiting;
  if (!worker) return 'none';
  while (worker.state !== 'installed' && worker.state !== 'redundant')
    await new Promise((ok) => worker.addEventListener('statechange', ok, { once: true }));
  return worker.state;
});

test('a new build is taken at the next start, never mid-run, and the save survives it', { timeout: 240000 }, async (t) => {
  const served = copySite();
  const temp = [served];
  const env = await openBrowser({ dir: served });
  try {
    let { page } = env;
    await page.goto(env.url);
    await waitFor(page, 'the first frame', running, 60000, env.errors);
    await waitForWorker(page);
    await page.reload();  // a start under the offline copy
    await waitFor(page, 'the first frame from the cache', running, 30000, env.errors);
    const oldId = await versionOf(page);
    assert.match(oldId, /^[0-9a-f]{16}$/);

    // A deploy whose page script is not the one its list names fails to install.
    // (Headless Chromium runs the first update check of a page that animates
    // only about a minute after it loaded; the later ones at once.)
    const broken = nextBuild(served, 'broken');
    temp.push(broken.dir);
    appendFileSync(join(broken.dir, 'page.js'), '// changed after the list was made\n');
    deploy(broken.dir, served);
    assert.equal(await lookForUpdate(page), 'redundant');

    // A whole new build, deployed during a run.
    await tapButton(env, /^ButtonStart$/);
    const inRun = await waitFor(page, 'the run to start', (s) => s.runs.started >= 1, 10000, env.errors);
    await page.evaluate(() => { window.sameDocument = true; });
    const next = nextBuild(served, 'next');
    temp.push(next.dir);
    deploy(next.dir, served);
    assert.equal(await lookForUpdate(page), 'installed');
    const told = await waitFor(page, 'the page to tell of the new version', (s) => s.updateReady, 10000, env.errors);
    assert.equal(await page.locator('#notice').textContent(), 'A new version is ready');
    assert.equal(told.runs.ended, 0, 'still in the run');
    assert.ok(told.frame > inRun.frame);
    assert.equal(await versionOf(page), oldId, 'the running game keeps its build');

    await waitFor(page, 'the run to end', (s) => s.runs.ended >= 1, 120000, env.errors);
    assert.equal(await page.evaluate(() => window.sameDocument), true, 'the page was not reloaded mid-run');
    assert.equal(await versionOf(page), oldId);
    await tapButton(env, /Collect/);
    const after = await waitFor(page, 'the reset after collecting', (s) => s.runs.reset >= 1, 30000, env.errors);
    const kept = await waitFor(page, 'the save to reach IndexedDB',
                               (s) => !s.storage.syncing && s.frame > after.frame + 2, 10000, env.errors);

    // The next start, as on a phone: the game is closed and opened again.
    await page.close();
    const reopened = await env.newPage();
    await reopened.goto(env.url);
    const started = await waitFor(reopened, 'the first frame of the new build', running, 30000, env.errors);
    assert.equal(await versionOf(reopened), next.id);
    assert.deepEqual(saveOf(started), saveOf(kept));
    assert.deepEqual(await reopened.evaluate(() => caches.keys()), [`burrowers-${next.id}`]);
    t.diagnostic(`build ${oldId} -> ${next.id}; save ${JSON.stringify(saveOf(started))}`);
    assert.deepEqual(env.errors, []);
  } finally {
    await env.close();
    for (const dir of temp) rmSync(dir, { recursive: true, force: true });
  }
});
