// The web build's figures, measured in headless Chromium with software GL:
// the time from navigation to the first frame and to a tappable play button
// on the first visit over a simulated 10 Mbit/s line and on a few starts from
// the offline copy with the network cut, and the frame times of a run with the board full
// (18 units, 18 bodies). Keeps a screenshot of that run in docs/web/.
//
//   node web/test/measure.mjs [--loads N] [--shot PATH] [--size WxH] [--scale DPR]
// (the page's size in CSS pixels, 405x720 by default, and pixels per CSS pixel, 1 by default)
import { join } from 'node:path';
import { openBrowser, running, tapButton, waitFor, waitForWorker } from './browser.mjs';

const argv = process.argv.slice(2);
const opt = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const loads = Number(opt('--loads', 3));
const shot = opt('--shot', join(import.meta.dirname, '../../docs/web/screenshot.png'));

// A player past the tutorial with every tile taken: six columns, three rows, the three directions in turn.
function fullBoardSave() {
  const units = [];
  for (let x = -2; x <= 3; ++x)
    for (let z = -1; z <= 1; ++z)
      units.push(`<Vector4><x>${x}</x><y>${z}</y><z>0</z><w>${(x + 2 + z + 1) % 3}</w></Vector4>`);
  return `<?xml version="1.0" encoding="utf-8"?>
<SaveContainer><progression><coins>0</coins><level>3</level><tutorialStep>4</tutorialStep>
<unitList>${units.join('')}</unitList></progression></SaveContainer>
`;
}

const round = (v) => Math.round(v * 10) / 10;
const [width, height] = opt('--size', '405x720').split('x').map(Number);
const env = await openBrowser({ width, height, scale: Number(opt('--scale', 1)) });
try {
  const { page } = env;
  const results = { firstVisit: null, offlineStarts: [] };
  // The first visit over a 10 Mbit/s line (Chromium's own throttling), to a tappable play button.
  await env.cdp.send('Network.enable');
  await env.cdp.send('Network.emulateNetworkConditions',
                     { offline: false, latency: 20, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
  await page.goto(env.url);
  const visit = await waitFor(page, 'the first frame of the first visit', running, 60000);
  await waitFor(page, 'a tappable play button', (st) => st.buttons.some((b) => b.name === 'ButtonStart' && b.hit), 30000);
  results.firstVisit = { mbitPerSecond: 10, firstFrameMs: round(visit.firstFrameMs),
                         playTappableMs: round(await page.evaluate(() => performance.now())) };
  await env.cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await waitForWorker(page);

  // Starts from the offline copy, with the network cut.
  await env.context.setOffline(true);
  for (let i = 0; i < loads; ++i) {
    await page.reload();
    const s = await waitFor(page, 'the first frame', running, 60000);
    const play = await waitFor(page, 'a tappable play button', (st) => st.buttons.some((b) => b.name === 'ButtonStart' && b.hit), 30000);
    const tappableMs = await page.evaluate(() => performance.now());
    results.offlineStarts.push({ firstFrameMs: round(s.firstFrameMs), playTappableMs: round(tappableMs), frame: play.frame });
  }
  await env.context.setOffline(false);

  // The save goes in while no game runs (an unknown scene stops the page before it builds one).
  await page.goto(env.url + '?scene=none');
  await waitFor(page, 'the save folder', (st) => st.phase === 'failed' && st.storage.ready, 30000);
  await page.evaluate(async (xml) => {
    const dir = Module.browserStorage.path;
    Module.FS.writeFile(dir + '/Save.s', xml);
    await new Promise((ok, fail) => Module.FS.syncfs(false, (e) => (e ? fail(e) : ok())));
  }, fullBoardSave());
  env.errors.length = 0;  // the unknown scene's own complaint
  await page.goto(env.url);
  const full = await waitFor(page, 'the full board', (st) => running(st) && st.save.units === 18, 60000, env.errors);
  await tapButton(env, /^ButtonStart$/);
  await waitFor(page, 'the run to start', (st) => st.runs.started >= 1, 10000, env.errors);
  await page.evaluate(() => window.burrowers.resetFrameStats());
  const t0 = Date.now();
  await page.waitForTimeout(1500);
  await page.screenshot({ path: shot });
  const end = await waitFor(page, 'the run to end', (st) => st.runs.ended >= 1, 180000, env.errors);
  const f = end.frames;
  results.run = {
    units: full.save.units,
    seconds: round((Date.now() - t0) / 1000),
    frames: f.count,
    workMs: { mean: round(f.workMs.mean), p95: round(f.workMs.p95), max: round(f.workMs.max) },
    intervalMs: { mean: round(f.intervalMs.mean), p95: round(f.intervalMs.p95), max: round(f.intervalMs.max) },
    screen: end.screen,
  };
  results.screenshot = shot;
  console.log(JSON.stringify(results, null, 2));
  if (env.errors.length) throw new Error(env.errors.join(' | '));
} finally {
  await env.close();
}
