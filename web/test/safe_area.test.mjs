// A phone of 412 x 915 CSS pixels at 2 pixels each, with a notch strip at the
// top, a gesture bar at the bottom and rounded corners at the sides, as the
// browser reports them to the page (env(safe-area-inset-*)): the game gets
// them in its own pixels, and every control on the start screen lies inside
// them. The screenshot, with the covered strips tinted, goes to build/web/safe_area.png
// (BURROWERS_SAFE_AREA_SHOT=docs/web/safe_area.png renews the committed one), so a
// test run leaves the checkout as it was.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { openBrowser, running, waitFor } from './browser.mjs';

const INSETS = { top: 48, bottom: 34, left: 6, right: 10 };
const SCALE = 2;
const SHOT = process.env.BURROWERS_SAFE_AREA_SHOT || join(import.meta.dirname, '../../build/web/safe_area.png');

let shown = null;  // the start screen as the first test saw it

test('the safe-area insets reach the game in its own pixels', { timeout: 120000 }, async (t) => {
  const env = await openBrowser({ width: 412, height: 915, scale: SCALE, insets: INSETS });
  try {
    const { page } = env;
    await page.goto(env.url);
    await waitFor(page, 'the first frame', running, 60000, env.errors);
    const s = await waitFor(page, 'a tappable play button', (st) => st.buttons.some((b) => b.name === 'ButtonStart' && b.hit), 30000, env.errors);
    assert.deepEqual(s.screen, { w: 412 * SCALE, h: 915 * SCALE });
    assert.deepEqual(s.safeArea, Object.fromEntries(Object.entries(INSETS).map(([k, v]) => [k, v * SCALE])));
    shown = s;

    // The strips the phone covers, tinted for the screenshot only.
    await page.evaluate((inset) => {
      for (const [side, size] of Object.entries(inset)) {
        const strip = document.createElement('div');
        const across = side === 'top' || side === 'bottom';
        strip.style.cssText = `position:fixed;${side}:0;${across ? 'left:0;right:0;height' : 'top:0;bottom:0;width'}:${size}px;` +
                              'background:rgba(255,0,80,0.45);pointer-events:none;z-index:9';
        document.body.appendChild(strip);
      }
    }, INSETS);
    await page.screenshot({ path: SHOT });
    t.diagnostic(`screenshot ${SHOT}`);
    assert.deepEqual(env.errors, []);
  } finally {
    await env.close();
  }
});

test('every control of the start screen lies inside the safe area', () => {
  assert.ok(shown, 'the start screen was seen');
  const { w, h } = shown.screen;
  const px = shown.safeArea;
  const outside = shown.buttons.filter((b) => b.x * w < px.left - 0.5 || (b.x + b.w) * w > w - px.right + 0.5 ||
                                             b.y * h < px.bottom - 0.5 || (b.y + b.h) * h > h - px.top + 0.5)
    .map((b) => `${b.name} [${Math.round(b.x * w)}, ${Math.round(b.y * h)}, ${Math.round(b.w * w)} x ${Math.round(b.h * h)}]`);
  assert.deepEqual(outside, [], `controls under the covered strips of a ${w} x ${h} screen`);
});
