// Stamps a built site as one installable version: writes the web app manifest
// (colours from the game's palette), puts the theme colour into the page, and
// writes the list of every file with its SHA-256 into the service worker, whose
// cache is named after the hash of that list. Run after the site's files are in
// place, icons included; running it again on the same files gives the same build.
//
//   node web/stamp_site.mjs --dir build/web/site --palette app/content/palette.h
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const ICONS = [
  { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
  { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
  { src: 'icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
];
// The sky fills the first frame and the title screen's top, so the splash, the
// status bar and the page around the game all take it.
const BACKGROUND = 'kSky';
const THEME = 'kSky';

const sha256 = (data) => createHash('sha256').update(data).digest('hex');

// "static constexpr glm::vec4 kSky{0.53f, 0.78f, 0.93f, 1.f};" -> '#87c7ed'.
export function paletteColour(header, name) {
  const m = new RegExp(`\\b${name}\\s*\\{([^}]*)\\}`).exec(header);
  if (!m) throw new Error(`palette: no colour ${name}`);
  const parts = m[1].split(',').map((s) => Number(s.trim().replace(/f$/, '')));
  if (parts.length < 3 || parts.slice(0, 3).some((v) => !(v >= 0 && v <= 1)))
    throw new Error(`palette: ${name} is not three numbers in 0..1: {${m[1]}}`);
  return '#' + parts.slice(0, 3).map((v) => Math.round(v * 255).toString(16).padStart(2, '0')).join('');
}

export function manifest(background, theme) {
  return {
    id: './',
    name: 'Burrowers',
    short_name: 'Burrowers',
    description: 'Merge diggers on the board, launch them, dig out the level.',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    background_color: background,
    theme_color: theme,
    icons: ICONS,
  };
}

// Returns the build's id.
export function stampSite(dir, paletteFile) {
  const header = readFileSync(paletteFile, 'utf8');
  const background = paletteColour(header, BACKGROUND);
  const theme = paletteColour(header, THEME);
  writeFileSync(join(dir, 'manifest.json'), JSON.stringify(manifest(background, theme), null, 2) + '\n');

  const page = join(dir, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8')
    .replace(/(<meta name="theme-color" content=")[^"]*(")/, `$1${theme}$2`)
    .replace(/(--background: )[^;]*(;)/, `$1${background}$2`));

  const files = readdirSync(dir).filter((f) => f !== 'sw.js').sort()
    .map((path) => ({ path, sha256: sha256(readFileSync(join(dir, path))) }));
  for (const icon of ICONS)
    if (!files.some((f) => f.path === icon.src)) throw new Error(`stamp: ${icon.src} is missing from ${dir}`);
  const id = sha256(files.map((f) => `${f.path} ${f.sha256}\n`).join('')).slice(0, 16);
  const worker = join(dir, 'sw.js');
  const source = readFileSync(worker, 'utf8');
  const line = /^const BUILD = .*;$/m;
  if (!line.test(source)) throw new Error(`stamp: ${worker} has no BUILD line`);
  writeFileSync(worker, source.replace(line, `const BUILD = ${JSON.stringify({ id, files })};`));
  return id;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const argv = process.argv.slice(2);
  const opt = (name) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : undefined);
  const dir = opt('--dir');
  const palette = opt('--palette');
  if (!dir || !palette) {
    console.error('usage: node web/stamp_site.mjs --dir SITE --palette app/content/palette.h');
    process.exit(2);
  }
  try {
    console.log(stampSite(dir, palette));
  } catch (e) {
    console.error(`stamp_site: ${e.message}`);
    process.exit(1);
  }
}
