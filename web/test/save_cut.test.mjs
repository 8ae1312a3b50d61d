// A page closed while its save folder is being written to IndexedDB: the next
// start finds the last whole save, byte for byte, and plays on it; the same
// write, left to finish, is what the start after it finds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, running, waitFor } from './browser.mjs';

const SAVE = '/persistent/Save.s';
const readSave = (page) => page.evaluate((path) => Module.FS.readFile(path, { encoding: 'utf8' }), SAVE);
const settled = (s) => running(s) && s.storage.writes >= 1 && !s.storage.syncing;

// The game's own record with the coins changed: what a later save would write.
const withCoins = (xml, coins) => {
  const next = xml.replace(/<coins>\d+<\/coins>/, `<coins>${coins}</coins>`);
  assert.notEqual(next, xml, 'the save holds a coin count');
  return next;
};

test('a page closed in the middle of writing its save leaves the last whole save', { timeout: 120000 }, async () => {
  const env = await openBrowser();
  try {
    let page = env.page;
    await page.goto(env.url);
    await waitFor(page, 'the first save in IndexedDB', settled, 60000, env.errors);
    const whole = await readSave(page);

    // Every IndexedDB write from now on is held open after its first put, as a
    // slow disk would; then the game's folder changes and is written at once,
    // as when the page is hidden, and the page is closed with no goodbye.
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        if (!this.held) {
          this.held = true;
          window.heldWrites = (window.heldWrites || 0) + 1;
          const store = this;
          const spin = () => { store.count().onsuccess = spin; };  // keeps the transaction from committing
          spin();
        }
        return request;
      };
    });
    await page.evaluate(([path, xml]) => {
      Module.FS.writeFile(path, xml);
      Module.browserStorage.writeNow();
    }, [SAVE, withCoins(whole, 777)]);
    await page.waitForFunction(() => window.heldWrites >= 1 && window.burrowers.state().storage.syncing, null, { polling: 50 });
    await page.close({ runBeforeUnload: false });

    page = await env.newPage();
    await page.goto(env.url);
    const again = await waitFor(page, 'the start after the cut', running, 60000, env.errors);
    assert.equal(await readSave(page), whole);
    assert.equal(again.save.coins, Number(/<coins>(\d+)<\/coins>/.exec(whole)[1]));

    // The same write with nothing in its way is kept. Closing a page hides it,
    // and the game saves its own record then, so the page is hidden first and
    // its save is waited for: the game's record, coins and all, is then the
    // last whole write, whichever of the two the browser would have finished.
    const next = withCoins(whole, 778);
    const writesBefore = await page.evaluate(() => window.burrowers.state().storage.writes);
    await page.evaluate(([path, xml]) => {
      Module.FS.writeFile(path, xml);
      Module.browserStorage.writeNow();
    }, [SAVE, next]);
    await waitFor(page, 'the write to finish', (s) => s.storage.writes > writesBefore && !s.storage.syncing, 10000, env.errors);
    const hiddenFrom = await page.evaluate(() => window.burrowers.state().storage.writes);
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await waitFor(page, "the game's save on hiding", (s) => s.storage.writes > hiddenFrom && !s.storage.syncing, 10000, env.errors);
    const last = await readSave(page);
    const lastCoins = Number(/<coins>(\d+)<\/coins>/.exec(last)[1]);
    await page.close({ runBeforeUnload: false });
    page = await env.newPage();
    await page.goto(env.url);
    const kept = await waitFor(page, 'the start after the whole write', running, 60000, env.errors);
    assert.equal(await readSave(page), last);
    assert.equal(kept.save.coins, lastCoins);
    assert.deepEqual(env.errors, []);
  } finally {
    await env.close();
  }
});

test('a browser without IndexedDB plays on and keeps nothing', { timeout: 60000 }, async () => {
  const env = await openBrowser();
  try {
    const { page } = env;
    await page.addInitScript(() => Object.defineProperty(window, 'indexedDB', { get: () => undefined }));
    await page.goto(env.url);
    const s = await waitFor(page, 'the first frame', running, 60000, env.errors);
    assert.equal(s.storage.failed, true);
    assert.ok(s.save, 'the game runs on a fresh record');
    assert.deepEqual(env.errors, []);
  } finally {
    await env.close();
  }
});
