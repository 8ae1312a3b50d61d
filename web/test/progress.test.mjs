// The tutorial's first run, played in headless Chromium with touches as a
// player would: tap play, wait for the run to end, collect; the save has moved
// on, and a reload finds it as it was left.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, running, state, tapButton, waitFor } from './browser.mjs';

test('the first run is played by touch and its progress survives a reload', { timeout: 240000 }, async (t) => {
  const env = await openBrowser();
  try {
    const { page } = env;
    await page.goto(env.url);
    const first = await waitFor(page, 'the first frame', running, 60000, env.errors);
    assert.ok(first.save, 'a save record exists once the game runs');
    assert.ok(first.firstFrameMs < 3000, `the first frame came ${first.firstFrameMs} ms after navigation (budget 3000)`);
    const before = first.save;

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
    const kept = settled.save;
    t.diagnostic(`first frame at ${first.firstFrameMs.toFixed(0)} ms; save before ${JSON.stringify(before)}, kept ${JSON.stringify(kept)}`);
    await page.reload();
    const again = await waitFor(page, 'the first frame after the reload', running, 60000, env.errors);
    assert.equal(again.storage.failed, false);
    assert.deepEqual(
      { level: again.save.level, tutorialStep: again.save.tutorialStep, coins: again.save.coins },
      { level: kept.level, tutorialStep: kept.tutorialStep, coins: kept.coins },
    );
    assert.deepEqual(env.errors, []);
    const s = await state(page);
    assert.equal(s.phase, 'running');
  } finally {
    await env.close();
  }
});
