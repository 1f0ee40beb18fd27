// What Tintrex says of colour pairs, compared with the libraries web developers use:
// colorjs.io's contrastAPCA and deltaEOK (the nearest CSS name and its distance too) and
// culori's Machado filters at severity 1. Fails on any difference beyond what is shown.
//   node insight.mjs INSIGHT_BULK [--pairs N]
import { execFileSync } from 'node:child_process';
import Color from 'colorjs.io';
import { colorsNamed, filterDeficiencyProt, filterDeficiencyDeuter, filterDeficiencyTrit } from 'culori';
import { byte } from './libraries.mjs';

const args = process.argv.slice(2);
const at = args.indexOf('--pairs');
const pairCount = at >= 0 ? Number(args[at + 1]) : 100000;
const hex2 = (v) => v.toString(16).padStart(2, '0');
const hexOf = ([r, g, b]) => `#${hex2(r)}${hex2(g)}${hex2(b)}`.toUpperCase();
const channelsOf = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

// The greys, the primaries and their mixes, the multiples of 17, then colours spread by a
// multiplicative hash; each word is paired with a background further along the list.
const colours = [];
for (let v = 0; v < 256; v++) colours.push([v, v, v]);
for (const v of [0, 128, 255]) for (let mask = 1; mask < 8; mask++) colours.push([1, 2, 4].map((bit) => (mask & bit ? v || 255 : 0)));
for (let i = 0; i < 4096; i++) colours.push([(i >> 8) * 17, ((i >> 4) & 15) * 17, (i & 15) * 17]);
for (let i = 0; colours.length < pairCount; i++) {
  const h = Math.imul(i + 1, 2654435761) >>> 0;
  colours.push([h >>> 24, (h >>> 12) & 255, (h >>> 4) & 255]);
}
const pairs = colours.map((word, i) => [word, colours[(i * 7919 + 4099) % colours.length]]);
const lines = execFileSync(args[0], { input: pairs.map(([w, b]) => `${hexOf(w)} ${hexOf(b)}`).join('\n') + '\n', maxBuffer: 1 << 30 })
  .toString().trimEnd().split('\n').map((line) => line.split('\t'));

const failures = new Map();
const fail = (kind, example) => {
  const entry = failures.get(kind) ?? { count: 0, examples: [] };
  entry.count++;
  if (entry.examples.length < 5) entry.examples.push(example);
  failures.set(kind, entry);
};
const counts = { apca: 0, deltaE: 0, name: 0, protanopia: 0, deuteranopia: 0, tritanopia: 0 };

// What a figure shows, and whether the oracle's value lies so near a rounding edge that
// either side would be right (none did when this was written; counted all the same).
const shownLc = (lc) => { const r = Math.sign(lc) * Math.round(Math.abs(lc)); return `APCA Lc ${r < 0 ? '\u2212' + -r : r}`; };
const onEdge = (value, step) => Math.abs(value / step - Math.floor(value / step) - 0.5) < 1e-9;
let edges = 0;

const srgb = (rgb) => new Color('srgb', rgb.map((v) => v / 255));
const names = Object.entries(colorsNamed).sort(([a], [b]) => (a < b ? -1 : 1))
  .map(([name, packed]) => ({ name, color: srgb([packed >> 16, (packed >> 8) & 255, packed & 255]) }));
const filters = { protanopia: filterDeficiencyProt(1), deuteranopia: filterDeficiencyDeuter(1), tritanopia: filterDeficiencyTrit(1) };

pairs.forEach(([word, background], i) => {
  const [lc, lcShown, deltaE, nameShown, ...seen] = lines[i];
  const pair = `${hexOf(word)} on ${hexOf(background)}`;
  const text = srgb(word);
  const paper = srgb(background);

  const lcOracle = Color.contrastAPCA(paper, text);
  counts.apca++;
  if (onEdge(lcOracle, 1)) edges++;
  else if (lcShown !== shownLc(lcOracle)) fail('APCA Lc shown', `${pair}: ${lcShown}, colorjs.io ${lcOracle}`);
  if (Math.abs(Number(lc) - lcOracle) > 1e-9) fail('APCA Lc beyond 1e-9', `${pair}: ${lc}, colorjs.io ${lcOracle}`);

  const deltaEOracle = Color.deltaEOK(text, paper);
  counts.deltaE++;
  if (Math.abs(Number(deltaE) - deltaEOracle) > 1e-6) fail('deltaEOK beyond 1e-6', `${pair}: ${deltaE}, colorjs.io ${deltaEOracle}`);

  // The nearest name by colorjs.io's deltaEOK; equally near names are left to Tintrex.
  counts.name++;
  const distances = names.map(({ name, color }) => ({ name, d: Color.deltaEOK(text, color) }));
  const nearest = Math.min(...distances.map(({ d }) => d));
  const [, sign, name, shownDistance] = nameShown.match(/^(=|≈) (\w+)(?: \(ΔE ([\d.]+)\))?$/) ?? [];
  const chosen = distances.find((d) => d.name === name);
  if (!chosen || chosen.d > nearest + 1e-9) fail('not the nearest name', `${hexOf(word)}: ${nameShown}, colorjs.io ${distances.find(({ d }) => d === nearest).name} ${nearest}`);
  else if ((sign === '=') !== (nearest === 0)) fail('exact name', `${hexOf(word)}: ${nameShown}, colorjs.io ${nearest}`);
  else if (sign === '≈') {
    if (onEdge(nearest * 100, 0.1)) edges++;
    else if (shownDistance !== (nearest * 100).toFixed(1)) fail('ΔE shown', `${hexOf(word)}: ${nameShown}, colorjs.io ${nearest * 100}`);
  }

  Object.entries(filters).forEach(([deficiency, filter], k) => {
    const { r, g, b } = filter({ mode: 'rgb', r: word[0] / 255, g: word[1] / 255, b: word[2] / 255 });
    counts[deficiency]++;
    const expected = hexOf([r, g, b].map(byte));
    if (seen[k] !== expected) fail(`${deficiency}`, `${hexOf(word)}: ${seen[k]}, culori ${expected}`);
  });
});

for (const [what, n] of Object.entries(counts)) console.log(`insight: ${what}: ${n} colours compared`);
console.log(`insight: oracle values on a rounding edge, either side taken: ${edges}`);
for (const [kind, { count, examples }] of failures) {
  console.log(`insight: FAILED: ${kind}: ${count}`);
  for (const e of examples) console.log(`    ${e}`);
}
process.exit(failures.size ? 1 : 0);
