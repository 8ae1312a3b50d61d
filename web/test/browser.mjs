// Helpers of the browser tests and the measurements: the built site (or a copy
// to change) served on 127.0.0.1, the system's Chromium started headless on a
// new empty profile, touches sent as real touch events, and waits on the
// game's own state.
import { cpSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

export const SITE = resolve(process.env.BURROWERS_SITE || join(import.meta.dirname, '../../build/web/site'));

// BURROWERS_CHROMIUM names the browser; otherwise the first of the usual names on PATH.
export function findChromium() {
  if (process.env.BURROWERS_CHROMIUM) return process.env.BURROWERS_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  throw new Error('no Chromium on PATH: install it (scripts/setup.sh web) or set BURROWERS_CHROMIUM');
}

// A served site (`dir`, the built one by default) and a headless browser on a
// profile of its own. `insets` are safe-area insets in CSS pixels that the page
// reads as env(safe-area-inset-*). close() ends both; stopServer() only the server.
export async function openBrowser({ width = 405, height = 720, scale = 1, dir = SITE, insets = null } = {}) {
  if (!existsSync(join(dir, 'index.html'))) throw new Error(`no site in ${dir}: run scripts/web_build.sh`);
  let server = await startServer({ dir, host: '127.0.0.1', port: 0 });
  const profile = mkdtempSync(join(tmpdir(), 'burrowers-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    // Chromium's sandbox cannot start as root; as anyone else it stays on.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
    viewport: { width, height },
    deviceScaleFactor: scale,
    hasTouch: true,
  });
  const errors = [];
  const env = {
    context, errors, url: `http://127.0.0.1:${server.address().port}/`,
    // Another page of the context, with the error listeners and a CDP session of its own.
    async newPage() {
      await this.adopt(await context.newPage());
      return this.page;
    },
    async adopt(page) {
      page.on('pageerror', (e) => errors.push(String(e)));
      page.on('console', (m) => {
        if (m.type() === 'error' && /^burrowers: |Aborted|RuntimeError/.test(m.text())) errors.push(m.text());
      });
      this.page = page;
      this.cdp = await context.newCDPSession(page);
      if (insets) await this.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    },
    async stopServer() {
      if (!server) return;
      await new Promise((ok) => server.close(ok));
      server = null;
    },
    async close() {
      await context.close();
      await this.stopServer();
      rmSync(profile, { recursive: true, force: true });
    },
  };
  await env.adopt(context.pages()[0] || (await context.newPage()));
  return env;
}

// A copy of the built site in a new temporary folder, to serve and change.
export function copySite() {
  const dir = mkdtempSync(join(tmpdir(), 'burrowers-site-'));
  cpSync(SITE, dir, { recursive: true });
  return dir;
}

// Waits until the page's service worker is active, so every file of the build is cached.
export async function waitForWorker(page, ms = 60000) {
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && r.active.state === 'activated');
  }, null, { timeout: ms, polling: 100 });
}

export const state = (page) => page.evaluate(() => window.burrowers.state());

// Polls the game's state until `test` holds; fails with `what` and the last state after `ms`.
export async function waitFor(page, what, test, ms = 30000, errors = []) {
  const until = Date.now() + ms;
  let s;
  for (;;) {
    try {
      s = await state(page);
    } catch (e) {
      // The page is loading again (the start that takes a new version reloads once): ask the next document.
      if (!/Execution context was destroyed|Cannot find context/.test(String(e))) throw e;
      s = { phase: 'loading' };
    }
    if (errors.length) throw new Error(`page error while waiting for ${what}: ${errors.join(' | ')}`);
    if (test(s)) return s;
    if (s.phase === 'failed') throw new Error(`the game failed while waiting for ${what}`);
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(s)}`);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

// A finger on a button of the state's list: down at its centre, held for two
// of the game's frames so it sees the press, then lifted.
export async function tap(page, cdp, button) {
  const box = await page.locator('#canvas').boundingBox();
  const x = box.x + (button.x + button.w / 2) * box.width;
  const y = box.y + (1 - (button.y + button.h / 2)) * box.height;
  const { frame } = await state(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await waitFor(page, 'the press to be seen', (s) => s.frame >= frame + 2, 5000);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Waits until a button whose name matches `name` is on screen and uncovered, and taps it.
export async function tapButton(env, name, ms = 30000) {
  const s = await waitFor(env.page, `a button ${name}`, (st) => st.buttons.some((b) => name.test(b.name) && b.hit), ms, env.errors);
  await tap(env.page, env.cdp, s.buttons.find((b) => name.test(b.name) && b.hit));
}

export const running = (s) => s.phase === 'running' && s.firstFrameMs !== null && s.frame > 0;
