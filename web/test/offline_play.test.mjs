// The game as a player on a phone meets it: the first visit leaves an
// installable app with an offline copy; then, with the network gone (the
// browser offline and the server stopped), the game starts from that copy,
// the tutorial's first run is played by touch and collected, and the progress
// is still there after another offline start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ICONS } from '../stamp_site.mjs';
import { openBrowser, running, tapButton, waitFor, waitForWorker } from './browser.mjs';

const saveOf = (s) => ({ level: s.save.level, tutorialStep: s.save.tutorialStep, coins: s.save.coins });

test('installed on the first visit, then played and kept with no network', { timeout: 240000 }, async (t) => {
  const env = await openBrowser();
  try {
    let { page } = env;
    await page.goto(env.url);
    const first = await waitFor(page, 'the first frame', running, 60000, env.errors);
    assert.ok(first.firstFrameMs < 3000, `the first frame came ${first.firstFrameMs} ms after navigation (budget 3000)`);
    assert.ok(first.save, 'a save record exists once the game runs');
    const before = saveOf(first);

    // Installable: Chromium's own check (manifest, icons, service worker), and each icon at its size.
    await waitForWorker(page);
    const { installabilityErrors } = await env.cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await env.cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      return `${bitmap.width}x${bitmap.height}`;
    })), ICONS);
    assert.deepEqual(sizes, ICONS.map((icon) => icon.sizes));

    // The network goes.
    await env.stopServer();
    await env.context.setOffline(true);
    await page.reload();
    const offline = await waitFor(page, 'the first frame offline', running, 30000, env.errors);
    t.diagnostic(`first frame ${first.firstFrameMs.toFixed(0)} ms online, ${offline.firstFrameMs.toFixed(0)} ms offline from the cache`);
    assert.ok(offline.firstFrameMs < 1000, `the offline start took ${offline.firstFrameMs} ms to its first frame (budget 1000)`);
    assert.deepEqual(saveOf(offline), before);

    await tapButton(env, /^ButtonStart$/);
    await waitFor(page, 'the run to start', (s) => s.runs.started >= 1, 10000, env.errors);
    await waitFor(page, 'the run to end', (s) => s.runs.ended >= 1, 120000, env.errors);
    await tapButton(env, /Collect/);
    const after = await waitFor(page, 'the reset after collecting', (s) => s.runs.reset >= 1, 30000, env.errors);
    const advanced = after.save.level > before.level || after.save.tutorialStep > before.tutorialStep;
    assert.ok(advanced, `the save moved on: before ${JSON.stringify(before)}, after ${JSON.stringify(after.save)}`);

    // Everything written so far is in IndexedDB before the page goes.
    const settled = await waitFor(page, 'the save to reach IndexedDB',
                                  (s) => s.storage.writes >= 1 && !s.storage.syncing && s.frame > after.frame + 2, 10000, env.errors);
    await page.reload();
    const again = await waitFor(page, 'the first frame of the second offline start', running, 30000, env.errors);
    assert.equal(again.storage.failed, false);
    assert.deepEqual(saveOf(again), saveOf(settled));
    assert.deepEqual(env.errors, []);
  } finally {
    await env.close();
  }
});
