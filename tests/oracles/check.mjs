// Tintrex's written forms and its reading, compared with three CSS readers that
// nobody here wrote: colorjs.io (with CSS's gamut mapping), culori, and Chromium
// (computed style and canvas). Fails on any difference that is not one of the
// departures listed below (and in the README), printing the first few texts of each.
//   node check.mjs FORMATS_BULK [--colours N] [--texts N] [--seed S]
import { execFileSync } from 'node:child_process';
import { converter, colorsNamed } from 'culori';
import Color from 'colorjs.io';
import { readWithLibraries } from './libraries.mjs';
import { startChromium } from './chromium.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(`--${name}`);
  return at >= 0 ? Number(args[at + 1]) : fallback;
};
const bulk = args[0];
const colourCount = option('colours', 100000);
const textCount = option('texts', 100000);
const seed = option('seed', 20);
const started = Date.now();
let lap = started;
const phase = (what) => {
  if (process.env.ORACLES_TIMES) console.log(`  ${what}: ${((Date.now() - lap) / 1000).toFixed(1)} s`);
  lap = Date.now();
};

// A small seeded generator (mulberry32), so that a failing run can be replayed.
function generator(s) {
  return () => {
    s = (s + 0x6d2b79f5) | 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const random = generator(seed);
const pick = (list) => list[Math.floor(random() * list.length)];
const between = (low, high) => low + random() * (high - low);
const hex2 = (v) => v.toString(16).padStart(2, '0');
const hexOf = ([r, g, b]) => `#${hex2(r)}${hex2(g)}${hex2(b)}`.toUpperCase();
const channelsOf = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

// The canvas is given each text without its alpha, which it would blend with the black below.
// The alpha is what follows a "/", or a third comma, directly inside the colour's own parentheses.
function opaque(text) {
  let depth = 0;
  let commas = 0;
  for (let i = 0; i < text.length; i++) {
    if (text.startsWith('/*', i)) i = text.indexOf('*/', i + 2) + 1 || text.length;
    else if (text[i] === '(') depth++;
    else if (text[i] === ')') depth--;
    else if (depth === 1 && (text[i] === '/' || (text[i] === ',' && ++commas === 3))) {
      let d = 1;
      let end = i;
      for (; end < text.length && d > 0; end++) d += text[end] === '(' ? 1 : text[end] === ')' ? -1 : 0;
      return text.slice(0, i) + (d === 0 ? text.slice(end - 1) : '');
    }
  }
  return text;
}

async function readChromium(chromium, texts, canvas) {
  const page = `({ texts, opaqueTexts }) => {
    const element = document.body.appendChild(document.createElement('div'));
    // The declared value, which Chromium gives as rgb() for the sRGB notations; the
    // computed one, which takes a style recalculation, only for names and keywords.
    const computed = texts.map((t) => {
      element.style.color = '';
      element.style.color = t;
      const declared = element.style.color;
      // Relative colours and color-mix() are worked out only in the computed style.
      const worked = /from|color-mix/i.test(t);
      return !declared || (declared.includes('(') && !worked) ? declared || null : getComputedStyle(element).color;
    });
    if (!${canvas}) return { computed };
    const width = 1024;
    const surface = document.createElement('canvas');
    surface.width = width;
    surface.height = Math.ceil(texts.length / width);
    const context = surface.getContext('2d', { willReadFrequently: true });
    const opaque = ${opaque};
    opaqueTexts.forEach((t, i) => {
      if (/from|color-mix/i.test(texts[i]) && computed[i]) t = opaque(computed[i]);
      context.fillStyle = '#000';
      context.fillStyle = t;
      context.fillRect(i % width, Math.floor(i / width), 1, 1);
    });
    const pixels = context.getImageData(0, 0, width, surface.height).data;
    return { computed, painted: texts.map((_, i) => [pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2]]) };
  }`;
  const computed = [];
  const painted = [];
  for (let at = 0; at < texts.length; at += 20000) {
    const part = texts.slice(at, at + 20000);
    const batch = await chromium.evaluate(page, { texts: part, opaqueTexts: part.map(opaque) });
    computed.push(...batch.computed.map((c) => {
      if (c === null) return null;
      const legacy = c.match(/^rgba?\(([\d.]+), ([\d.]+), ([\d.]+)/);
      return legacy ? { rgb: legacy.slice(1, 4).map((v) => Math.round(Number(v))) } : { other: c };
    }));
    if (canvas) painted.push(...batch.painted);
  }
  return { computed, painted };
}


// CSS reads comments, CR and FF as blanks, function names in any case, and rgba() and hsla()
// in the modern syntax; the libraries do not, so they are given the same colour without those.
const forLibraries = (text) => text.replace(/\/\*.*?\*\//g, ' ').replace(/[\r\f]/g, ' ').replace(/^[a-z]+(?=\()/i, (name) => name.toLowerCase().replace(/a$/, ''));

const furthest = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));

// Differences by kind: the first few examples of each, and counts.
class Tally {
  constructor() { this.kinds = new Map(); }
  add(kind, example) {
    const entry = this.kinds.get(kind) ?? { count: 0, examples: [] };
    entry.count++;
    if (entry.examples.length < 5) entry.examples.push(example);
    this.kinds.set(kind, entry);
  }
  print(title) {
    for (const [kind, { count, examples }] of this.kinds) {
      console.log(`${title}: ${kind}: ${count}`);
      for (const e of examples) console.log(`    ${e}`);
    }
  }
  get size() { return this.kinds.size; }
}
const failures = new Tally();
const departures = new Tally();
// Inside sRGB, texts one step from colorjs.io, by kind: the allowance that is still taken.
const stepOff = new Tally();

async function checkWriting(browser) {
  const colours = [];
  for (let v = 0; v < 256; v++) colours.push([v, v, v]);
  for (let i = 0; i < 4096; i++) colours.push([(i >> 8) * 17, ((i >> 4) & 15) * 17, (i & 15) * 17]);
  while (colours.length < colourCount) colours.push([0, 0, 0].map(() => Math.floor(random() * 256)));
  const hexes = colours.map(hexOf);
  const written = execFileSync(bulk, ['write'], { input: hexes.join('\n') + '\n', maxBuffer: 1 << 30 })
    .toString().trimEnd().split('\n').map((line) => line.split('\t'));
  // The CSS forms, by their place in the menu's order.
  const forms = { hash: 0, rgb: 2, 'rgb commas': 3, hsl: 4, hwb: 5, oklch: 6 };
  const texts = [];
  const owners = [];
  for (const [form, column] of Object.entries(forms)) {
    written.forEach((line, i) => { texts.push(line[column]); owners.push([form, i]); });
  }
  phase(`written ${texts.length} texts`);
  const [{ computed, painted }, libraries] = await Promise.all([readChromium(browser, texts, true), readWithLibraries(texts)]);
  phase('Chromium and the libraries read them');
  const misses = {};
  texts.forEach((text, k) => {
    const [form, i] = owners[k];
    const want = hexes[i];
    const count = (reader, rgb) => {
      const key = `${form} ${reader}`;
      misses[key] ??= 0;
      if (rgb && hexOf(rgb) === want) return true;
      misses[key]++;
      return false;
    };
    const colorjs = libraries.colorjs[k];
    if (!count('colorjs.io', colorjs?.rgb)) failures.add(`written ${form}, colorjs.io`, `${want} as ${text} gives ${colorjs ? hexOf(colorjs.rgb) : 'refused'}`);
    const culori = libraries.culori[k];
    if (!count('culori', culori?.rgb)) failures.add(`written ${form}, culori`, `${want} as ${text} gives ${culori?.rgb ? hexOf(culori.rgb) : culori?.error ?? 'refused'}`);
    const style = computed[k];
    if (form !== 'oklch' && !count('Chromium computed', style?.rgb))
      failures.add(`written ${form}, Chromium computed style`, `${want} as ${text} gives ${style?.rgb ? hexOf(style.rgb) : JSON.stringify(style)}`);
    if (!count('Chromium canvas', style && painted[k])) {
      if (form === 'oklch') departures.add('written oklch, Chromium canvas (its OKLab arithmetic is off by up to 0.6 of a step)', `${want} as ${text} gives ${hexOf(painted[k])}`);
      else failures.add(`written ${form}, Chromium canvas`, `${want} as ${text} gives ${style ? hexOf(painted[k]) : 'refused'}`);
    }
  });
  const oklchRate = misses['oklch Chromium canvas'] / colours.length;
  console.log(`written: ${colours.length} colours, ${texts.length} texts; off:`, JSON.stringify(misses));
  // Chromium's share: the exact OKLCh of each colour, written to 12 decimals, still missed.
  const toOklch = converter('oklch');
  const exact = colours.map(([r, g, b]) => {
    const { l, c, h } = toOklch({ mode: 'rgb', r: r / 255, g: g / 255, b: b / 255 });
    return `oklch(${l.toFixed(12)} ${c.toFixed(12)} ${(h ?? 0).toFixed(12)})`;
  });
  const exactPainted = (await readChromium(browser, exact, true)).painted;
  const exactMisses = exactPainted.filter((rgb, i) => hexOf(rgb) !== hexes[i]).length;
  phase('Chromium read the exact OKLCh');
  console.log(`written oklch in Chromium's canvas: ${(100 * oklchRate).toFixed(3)} % off; the exact OKLCh of the same colours: ${(100 * exactMisses / colours.length).toFixed(3)} % off`);
  if (!(oklchRate < 0.01)) failures.add('written oklch, Chromium canvas: 1 % or more off', `${(100 * oklchRate).toFixed(3)} %`);
}

// ---- Reading ----

const systemColours = ['Canvas', 'CanvasText', 'ButtonFace', 'Highlight', 'GrayText', 'LinkText', 'Field'];
const propertyNames = ['color', 'background-color', 'border-top-color', '--brand', '-webkit-text-fill-color', 'fill', 'stop-color'];

// A number as people write it: a few decimals, now and then an exponent or no leading zero.
function number(value, decimals = Math.floor(random() * 4)) {
  let text = value.toFixed(decimals);
  if (random() < 0.03) text = value.toExponential(3);
  else if (random() < 0.05 && /^-?0\./.test(text)) text = text.replace('0.', '.');
  return text.replace(/^-0(\.0*)?$/, '0');
}
const percent = (value) => `${number(value)}%`;
// CR and FF too, as in text copied from a file with CRLF lines (the texts go one a line to
// Tintrex's reader, so no LF).
const blank = () => pick([' ', ' ', ' ', '  ', '\t', ' /* c */ ', '\r', ' \f']);
const alpha = (commas) => (random() < 0.8 ? '' : commas ? `, ${number(random(), 2)}` : ` / ${pick([number(random(), 2), percent(random() * 100), 'none'])}`);
const hue = () => {
  const degrees = random() < 0.9 ? between(0, 360) : between(-720, 720);
  return pick([
    () => number(degrees), () => number(degrees), () => `${number(degrees)}deg`,
    () => `${number(degrees / 0.9, 4)}grad`, () => `${number((degrees * Math.PI) / 180, 6)}rad`, () => `${number(degrees / 360, 6)}turn`,
  ])();
};

// A colour as relative colours and color-mix() take it: any plain notation.
function plainColour() {
  let base;
  do base = generateText(); while (!/^(hex|name|rgb|hsl|hwb|lab|lch|oklab|oklch)$/.test(base.kind) || base.marks.length);
  return base.text;
}

// Each text with its kind and the marks that the departures are judged by.
function generateText() {
  const out = (text, kind, marks = []) => ({ text, kind, marks });
  const wide = random() < 0.15; // values past their range
  switch (pick(['hex', 'name', 'rgb', 'rgb', 'hsl', 'hsl', 'hwb', 'hwb', 'lab', 'lch', 'oklab', 'oklch', 'color', 'color',
    'triple', 'half', 'blank', 'relative', 'mix', 'junk'])) {
  case 'hex': {
    const digits = pick([3, 4, 6, 8]);
    let h = '';
    for (let i = 0; i < digits; i++) h += '0123456789abcdefABCDEF'[Math.floor(random() * 22)];
    return random() < 0.1 && digits === 6 ? out(h, 'hex', ['bare six digits']) : out(`#${h}`, 'hex');
  }
  case 'name': {
    if (random() < 0.05) return out(pick(['transparent', 'currentcolor', 'currentColor', ...systemColours]), 'name', ['refused keyword']);
    const name = pick(Object.keys(colorsNamed));
    if (random() < 0.05) {
      // A letter whose low byte is the name's own letter: "Ųed" for red, refused by a browser.
      const at = Math.floor(random() * name.length);
      return out(`${name.slice(0, at)}${String.fromCharCode(0x100 | name.charCodeAt(at))}${name.slice(at + 1)}`, 'name look-alike');
    }
    return out(random() < 0.2 ? name.toUpperCase() : name, 'name');
  }
  case 'rgb': {
    const percentages = random() < 0.3;
    const value = () => {
      const v = wide ? between(-60, 320) : between(0, 255);
      return percentages ? percent((v / 255) * 100) : number(v, random() < 0.7 ? 0 : Math.floor(random() * 3));
    };
    const values = [value(), value(), value()];
    const marks = values.some((v) => parseFloat(v) < 0 || parseFloat(v) > (v.endsWith('%') ? 100 : 255)) ? ['rgb() past its range'] : [];
    const name = pick(['rgb', 'rgba', 'RGB']);
    if (random() < 0.5) return out(`${name}(${values.join(', ')}${alpha(true)})`, 'rgb', marks);
    if (random() < 0.1) values[Math.floor(random() * 3)] = 'none';
    if (random() < 0.2 && !percentages) values[0] = percent(between(0, 100));
    return out(`${name}(${values.join(blank())}${alpha(false)})`, 'rgb', marks);
  }
  case 'hsl':
  case 'hwb': {
    const fn = random() < 0.5 ? 'hsl' : 'hwb';
    const a = wide ? between(-50, 180) : between(0, 100);
    const b = wide ? between(-50, 180) : between(0, 100);
    const marks = (a < 0 || a > 100 || b < 0 || b > 100) ? [`${fn}() past its range`] : [];
    const commas = fn === 'hsl' && random() < 0.4;
    const unit = commas || random() < 0.8 ? '%' : '';
    const values = [hue(), `${number(a)}${unit}`, `${number(b)}${unit}`];
    if (!commas && random() < 0.05) values[Math.floor(random() * 3)] = 'none';
    const text = (v) => (commas ? `${pick([fn, 'hsla'])}(${v.join(', ')})` : `${fn}(${v.join(blank())})`);
    const ending = alpha(commas);
    const item = out(text(values).replace(/\)$/, `${ending})`), fn, marks);
    // Chromium's shortcut for simple hsl() texts lowers a saturation over 100%.
    if (fn === 'hsl' && parseFloat(values[1]) > 100)
      item.alternative = text([values[0], `100${unit}`, values[2]]).replace(/\)$/, `${ending})`);
    return item;
  }
  case 'lab':
  case 'lch': {
    const fn = random() < 0.5 ? 'lab' : 'lch';
    const l = wide ? between(-20, 120) : between(0, 100);
    const values = fn === 'lab' ? [number(l), number(between(-125, 125)), number(between(-125, 125))]
      : [number(l), number(between(0, wide ? 230 : 150)), hue()];
    if (random() < 0.3) values[0] = percent(l);
    const ending = alpha(false);
    const item = out(`${fn}(${values.join(blank())}${ending})`, fn);
    // CSS clamps the lightness to 0-100 first, the libraries do not: they read it clamped,
    // so that what Tintrex makes of the rest (a chroma at lightness 0) is still compared.
    const lightness = parseFloat(values[0]);
    if (lightness < 0 || lightness > 100) {
      const clamped = [lightness < 0 ? '0' : '100', ...values.slice(1)];
      item.libraryText = `${fn}(${clamped.join(' ')}${ending})`;
    }
    return item;
  }
  case 'oklab':
  case 'oklch': {
    const fn = random() < 0.5 ? 'oklab' : 'oklch';
    const l = wide ? between(-0.2, 1.2) : between(0, 1);
    const marks = l < 0 || l > 1 ? ['oklab() or oklch() lightness past its range'] : [];
    const values = fn === 'oklab' ? [number(l, 3), number(between(-0.4, 0.4), 3), number(between(-0.4, 0.4), 3)]
      : [number(l, 3), number(between(0, wide ? 0.5 : 0.37), 3), hue()];
    if (random() < 0.3) values[0] = percent(l * 100);
    // At 1 itself CSS's gamut mapping gives white at once.
    if (!marks.length && parseFloat(values[0]) / (values[0].endsWith('%') ? 100 : 1) >= 1) marks.push('oklab() or oklch() lightness past its range');
    return out(`${fn}(${values.join(blank())}${alpha(false)})`, fn, marks);
  }
  case 'color': {
    const space = pick(['srgb', 'srgb-linear', 'display-p3', 'a98-rgb', 'prophoto-rgb', 'rec2020', 'xyz', 'xyz-d50', 'xyz-d65']);
    const values = [0, 1, 2].map(() => number(wide ? between(-0.2, 1.2) : random(), 3));
    const marks = wide && space === 'srgb' && values.some((v) => v < 0 || v > 1) ? ['color(srgb) past its range'] : [];
    if (space === 'prophoto-rgb' && values.some((v) => Math.abs(v) < 16 / 512)) marks.push('prophoto-rgb near black');
    if (space === 'rec2020') marks.push('rec2020');
    return out(`color(${space} ${values.join(' ')}${alpha(false)})`, `color ${space}`, marks);
  }
  case 'half': {
    // A channel a hair either side of a half, or on it: every reader rounds these alike.
    const hair = () => pick(['', '', '0000000001', '9999999999']);
    const channel = () => {
      const whole = Math.floor(random() * 255);
      const h = hair();
      return h.startsWith('9') ? `${whole}.4${h}` : `${whole}.5${h}`;
    };
    if (random() < 0.3) {
      const unit = () => { const c = channel(); return (Number(c) / 255).toFixed(12); };
      return out(`color(srgb ${unit()} ${unit()} ${unit()})`, 'color srgb');
    }
    const values = [channel(), channel(), channel()];
    return out(random() < 0.5 ? `rgb(${values.join(', ')})` : `rgb(${values.join(' ')})`, 'rgb');
  }
  case 'relative': {
    // A colour made from another by its channel keywords, now and then worked on by calc().
    const [fn, keywords, spread, space] = pick([
      ['rgb', ['r', 'g', 'b'], [40, 40, 40]], ['hsl', ['h', 's', 'l'], [90, 20, 20]], ['hwb', ['h', 'w', 'b'], [90, 20, 20]],
      ['lab', ['l', 'a', 'b'], [20, 30, 30]], ['lch', ['l', 'c', 'h'], [20, 30, 90]], ['oklab', ['l', 'a', 'b'], [0.1, 0.05, 0.05]],
      ['oklch', ['l', 'c', 'h'], [0.1, 0.05, 90]],
      ['color', ['r', 'g', 'b'], [0.1, 0.1, 0.1], pick(['srgb', 'srgb-linear', 'display-p3', 'a98-rgb', 'prophoto-rgb'])],
      ['color', ['x', 'y', 'z'], [0.05, 0.05, 0.05], pick(['xyz', 'xyz-d50', 'xyz-d65'])],
    ]);
    const values = keywords.map((k, i) => pick([
      () => k, () => k, () => `calc(${k} + ${number(between(-spread[i], spread[i]), 3)})`,
      () => `calc(${k} * ${number(between(0.5, 1.5), 2)})`, () => (spread[(i + 1) % 3] === spread[i] ? keywords[(i + 1) % 3] : k),
    ])());
    const origin = plainColour();
    return { ...out(`${fn}(from ${origin} ${space ? `${space} ` : ''}${values.join(' ')}${random() < 0.2 ? ' / alpha' : ''})`, 'relative colour'),
      inputs: [origin] };
  }
  case 'mix': {
    const space = pick(['srgb', 'srgb-linear', 'display-p3', 'a98-rgb', 'prophoto-rgb', 'lab', 'oklab', 'oklab', 'xyz', 'xyz-d50',
      'hsl', 'hwb', 'lch', 'oklch', 'oklch']);
    const polar = ['hsl', 'hwb', 'lch', 'oklch'].includes(space);
    const method = polar && random() < 0.3 ? ` ${pick(['shorter', 'longer', 'increasing', 'decreasing'])} hue` : '';
    const share = () => (random() < 0.5 ? '' : `${number(between(1, 100), 1)}%`);
    const inputs = [plainColour(), plainColour()];
    const shares = [share(), share()];
    const part = (c, s) => (s && random() < 0.5 ? `${s} ${c}` : s ? `${c} ${s}` : c);
    const named = random() < 0.9;
    return { ...out(`color-mix(${named ? `in ${space}${method}, ` : ''}${part(inputs[0], shares[0])}, ${part(inputs[1], shares[1])})`, 'color-mix'),
      inputs, polar: named && polar, space: named ? space : 'oklab', directed: named && /increasing|decreasing/.test(method),
      method: method.trim().split(' ')[0] || 'shorter', shares: shares.map((v) => (v ? parseFloat(v) : null)) };
  }
  case 'blank': {
    // White space that CSS does not count, before or after a colour: refused by a browser.
    let base;
    do base = generateText(); while (/triple|altered|blank/.test(base.kind) || base.marks.length);
    const space = pick(['\u00A0', '\u3000', '\u2028', '\u0085', '\u000B', '\u1680', '\u2007', '\u2009', '\u202F']);
    return { ...base, text: random() < 0.5 ? `${space}${base.text}` : `${base.text}${space}`, kind: 'unicode blank' };
  }
  case 'triple': {
    // Tintrex's own; other readers are given the rgb() of the same values.
    const floats = random() < 0.3;
    const values = [0, 1, 2].map(() => (floats ? random().toFixed(3) : String(Math.floor(random() * 256))));
    const inner = `rgb(${values.map((v) => (floats ? `${(v * 100).toFixed(1)}%` : v)).join(' ')})`;
    if (random() < 0.05) {
      // The second comma another delimiter: refused, as rgb() with it is.
      const delimiter = pick([' / ', '; ', ' ; ']);
      const text = `${values[0]}, ${values[1]}${delimiter}${values[2]}`;
      return { text, kind: 'altered triple', marks: [], equivalent: `rgb(${text})` };
    }
    return { text: values.join(random() < 0.5 ? ', ' : blank()), kind: 'triple', marks: [], equivalent: inner };
  }
  default: {
    // Nearly colours: each should be refused, by Chromium and Tintrex alike.
    let base;
    do base = generateText(); while (/triple|altered|blank/.test(base.kind) || base.marks.length);
    const broken = pick([
      (t) => t.replace(/[)]$/, '))'), (t) => t.replace(' ', ', '), (t) => `${t} x`, (t) => t.replace(/\d/, 'x'),
      (t) => t.replace(/%/, 'px'), (t) => `${t};;`, (t) => t.replace('(', ' ('),
    ])(base.text);
    return broken === base.text ? base : { ...base, text: broken, kind: `altered ${base.kind}` };
  }
  }
}

// Some of a function's values written as math that gives the same value, or near it:
// the libraries, which read no math, are given the plain text.
const mathTemplates = [
  (v) => `calc(${v})`,
  (v, n, u) => `calc(${number(n - 10, 3)}${u} + 10${u})`,
  (v, n, u) => `calc(${number(n * 2, 4)}${u} / 2)`,
  (v, n, u) => `calc(2 * ${number(n / 2, 4)}${u})`,
  (v, n, u) => `calc((${v} - 1${u}) * 1 + 1${u})`,
  (v, n, u) => `min(${v}, ${number(n + 5, 2)}${u})`,
  (v, n, u) => `max(${number(n - 5, 2)}${u}, ${v})`,
  (v, n, u) => `clamp(${number(n - 5, 2)}${u}, ${v}, ${number(n + 5, 2)}${u})`,
  (v, n, u) => `round(${v}, 0.0001${u})`,
  (v, n) => (n >= 0 ? `abs(${v})` : `calc(-1 * abs(${v}))`),
  (v, n, u) => `rem(${v}, 1000${u})`,
];
function withMath(item) {
  let changed = false;
  const text = item.text.replace(/(?<=[(\s,])(-?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?)(%|deg|grad|rad|turn)?(?=[\s,)])/gi, (v, digits, unit = '') => {
    if (random() < 0.5) return v;
    changed = true;
    return pick(mathTemplates)(v, Number(digits), unit);
  });
  return changed ? { ...item, text, plain: item.text, math: true } : item;
}

// The same text as copied from a style sheet.
function pasted(item) {
  const before = random() < 0.7 ? `${pick(propertyNames)}:${pick(['', ' ', '  '])}` : '';
  const after = `${random() < 0.4 ? pick([' !important', '!important', ' ! IMPORTANT']) : ''}${random() < 0.7 ? ';' : ''}`;
  if (!before && !after) return pasted(item);
  return { ...item, text: `${before}${item.text}${after}`, equivalent: item.equivalent ?? item.text, kind: `pasted ${item.kind}` };
}

async function checkReading(browser) {
  const items = [];
  while (items.length < textCount) {
    let item = generateText();
    if (random() < 0.1 && /^(rgb|hsl|hwb|lab|lch|oklab|oklch|color)/.test(item.kind)) item = withMath(item);
    items.push(random() < 0.15 && !item.kind.startsWith('altered') ? pasted(item) : item);
  }
  const alternatives = items.filter((i) => i.alternative);
  // The texts with math are read without it too: that reading is what the libraries,
  // which are given the text without math, are compared with.
  const withoutMath = items.filter((i) => i.plain);
  const tintrex = execFileSync(bulk, ['read'], {
    input: [...items.map((i) => i.text), ...alternatives.map((i) => i.alternative), ...withoutMath.map((i) => i.plain)].join('\n') + '\n',
    maxBuffer: 1 << 30,
  }).toString().trimEnd().split('\n');
  alternatives.forEach((item, k) => { item.alternativeRead = tintrex[items.length + k]; });
  withoutMath.forEach((item, k) => { item.plainRead = tintrex[items.length + alternatives.length + k]; });
  phase(`generated and read ${items.length} texts`);
  const [{ computed, painted }, libraries] = await Promise.all([readChromium(browser, items.map((i) => i.equivalent ?? i.text), true),
    readWithLibraries(items.map((i) => forLibraries(i.libraryText ?? i.plain ?? i.equivalent ?? i.text)))]);
  // The libraries read neither relative colours nor color-mix(): they are given the colour
  // that Chromium works out, as its computed style writes it (to 6 digits).
  const workedAt = items.map((item, k) => (/^(pasted )?(relative colour|color-mix)$/.test(item.kind) && computed[k] ? k : -1)).filter((k) => k >= 0);
  const again = await readWithLibraries(workedAt.map((k) => computed[k].other ?? `rgb(${computed[k].rgb.join(' ')})`));
  workedAt.forEach((k, j) => { libraries.colorjs[k] = again.colorjs[j]; libraries.culori[k] = again.culori[j]; });
  const worked = new Set(workedAt);
  // What the departures are judged by for these: the worked colour's space, and how grey the colours mixed are.
  const chromaOf = (text) => { try { return new Color(forLibraries(text)).to('oklch').coords[1] ?? 0; } catch { return 1; } };
  // colorjs.io's own mix of the same colours, as CSS mixes them, to tell Chromium's arithmetic from a fault.
  const colorjsSpaces = { 'display-p3': 'p3', 'a98-rgb': 'a98rgb', 'prophoto-rgb': 'prophoto', xyz: 'xyz-d65' };
  const ownMix = (item) => {
    try {
      let [p1, p2] = item.shares;
      if (p1 === null && p2 === null) [p1, p2] = [50, 50];
      else if (p2 === null) p2 = 100 - p1;
      else if (p1 === null) p1 = 100 - p2;
      const mixed = Color.mix(forLibraries(item.inputs[0]), forLibraries(item.inputs[1]), p2 / (p1 + p2),
        { space: colorjsSpaces[item.space] ?? item.space, hue: item.method, premultiplied: true, outputSpace: 'srgb' });
      const mapped = mixed.inGamut() ? mixed : mixed.toGamut({ space: 'srgb', method: 'css' });
      return mapped.coords.map((c) => Math.min(255, Math.max(0, Math.floor((c ?? 0) * 255 + 0.5))));
    } catch { return null; }
  };
  for (const k of workedAt) {
    const item = items[k];
    if (item.kind.endsWith('color-mix')) item.ownMix = ownMix(item);
    const written = computed[k].other ?? '';
    const values = written.match(/^color\(prophoto-rgb ([^/)]*)/)?.[1].trim().split(/\s+/).map(Number) ?? [];
    const nearBlackInProphoto = (c) => { try { return new Color(forLibraries(c)).to('prophoto').coords.some((v) => Math.abs(v ?? 0) < 16 / 512); } catch { return false; } };
    if (values.some((v) => Math.abs(v) < 16 / 512) || (/prophoto-rgb/.test(item.text) && item.inputs.some(nearBlackInProphoto)))
      item.marks.push('prophoto-rgb near black');
    if (written.startsWith('color(rec2020')) item.marks.push('rec2020');
    if (item.polar && item.inputs.some((c) => chromaOf(c) < 0.03)) item.marks.push('nearly grey in a polar mix');
    if (item.kind.endsWith('relative colour') && chromaOf(item.inputs[0]) < 1e-3) item.marks.push('relative colour from a grey');
    const hueIn = (c) => { try { const h = new Color(forLibraries(c)).to(item.space === 'hwb' ? 'hsl' : item.space).h; return Number.isFinite(h) ? h : null; } catch { return null; } };
    if (item.polar && item.kind.endsWith('color-mix')) {
      // Hues within a degree of where the way round changes: of each other one way round, of opposite the other ways.
      const [h1, h2] = item.inputs.map(hueIn);
      const apart = h1 !== null && h2 !== null ? Math.abs(((h1 - h2 + 540) % 360) - 180) : 90;
      if (item.directed ? apart < 1 : apart > 179) item.marks.push('hues a degree from turning the other way');
    }
    if (item.kind.endsWith('relative colour') && /calc\(h \*/.test(item.text) && !/^(hsla?|hwb|lch|oklch)\(/i.test(item.inputs[0])) {
      const [h] = [item.inputs[0]].map((c) => { try { return new Color(forLibraries(c)).to(/^(lch|oklch)/.test(item.text) ? item.text.slice(0, item.text.indexOf('(')) : 'hsl').h; } catch { return null; } });
      if (h > 180) item.marks.push('hue past 180 from a rectangular space');
    }
    if (item.directed) {
      const [h1, h2] = item.inputs.map(hueIn);
      // Chromium takes the hue of a colour it converts from a rectangular space as -180 to 180.
      const rectangular = (c) => !/^(hsla?|hwb|lch|oklch)\(/i.test(c);
      if (item.inputs.some((c, i) => rectangular(c) && [h1, h2][i] > 180)) item.marks.push('hue past 180 from a rectangular space');
    }
  }
  phase('Chromium and the libraries read them');
  const srgbNotations = new Set(['hex', 'name', 'rgb', 'hsl', 'hwb', 'triple']);
  const byNotation = new Map();
  items.forEach((item, k) => {
    const ours = tintrex[k] === '-' ? null : tintrex[k];
    const shown = `${JSON.stringify(item.text)} reads ${ours ?? 'refused'}`;
    const kind = item.kind.replace(/^(pasted|altered) /, '');
    const marks = item.marks;
    const colorjs = libraries.colorjs[k];
    // Against Chromium: the computed style for the sRGB notations, which it gives in 8 bits,
    // and the canvas for the others, whose computed style keeps their own space.
    const notation = item.kind.startsWith('altered') ? 'nearly a colour' : item.math ? `${kind} with math` : kind;
    const row = byNotation.get(notation) ?? { texts: 0, agreements: 0, departures: 0, faults: 0 };
    byNotation.set(notation, row);
    row.texts++;
    const verdict = (() => {
      const style = computed[k];
      if (marks.includes('bare six digits') || marks.includes('refused keyword')) {
        if ((ours !== null) === (style !== null)) return { fault: `${item.kind}: accepted or refused as Chromium does`, example: `${shown}, Chromium ${JSON.stringify(style)}` };
        return { departure: marks.includes('bare six digits') ? 'six digits without # read (Tintrex copies them so)' : 'transparent, currentcolor and system colours refused (no opaque colour of their own)' };
      }
      if ((ours !== null) !== (style !== null))
        return { fault: `${item.kind}: accepted or refused otherwise than Chromium`, example: `${shown}, Chromium ${JSON.stringify(style)}` };
      if (ours === null) return {};
      // Math that Chromium keeps unworked in the style (percentages) is worked when painted.
      const theirs = srgbNotations.has(kind) && style.rgb ? style.rgb : painted[k];
      if (!theirs) return { fault: `${item.kind}: Chromium gives no sRGB colour`, example: `${shown}, Chromium ${JSON.stringify(style)}` };
      const example = `${shown}, Chromium ${hexOf(theirs)}`;
      if (hexOf(theirs) === ours) return {};
      if (srgbNotations.has(kind)) {
        if (item.alternativeRead && item.alternativeRead !== '-' && furthest(theirs, channelsOf(item.alternativeRead)) <= 1)
          return { departure: "Chromium's shortcut for simple hsl() texts lowers a saturation over 100%; its own full parser and the CSS text do not", example };
        // colorjs.io reads hsl() and hwb() past their ranges otherwise, so it cannot tell these.
        const pastRange = marks.some((m) => /^(hsl|hwb)\(\) past its range/.test(m));
        if ((colorjs?.nearHalf || pastRange) && furthest(theirs, channelsOf(ours)) <= 1)
          return { departure: 'a channel within 1e-4 of a half in Chromium: its single-precision arithmetic may round it the other way', example };
        return { fault: `${item.kind}: otherwise than Chromium`, example };
      }
      if (marks.includes('rec2020')) return { departure: "color(rec2020) in Chromium: BT.2020's camera curve, not CSS's 2.4 power", example };
      if (item.ownMix && furthest(item.ownMix, channelsOf(ours)) <= 1 && furthest(theirs, channelsOf(ours)) <= 3)
        return { departure: "color-mix(): Chromium's arithmetic, up to three steps off, where colorjs.io's own mix of the same colours agrees with Tintrex", example };
      if (marks.includes('nearly grey in a polar mix')) return { departure: "color-mix() in a polar space with a colour of OKLCh chroma under 0.03: Chromium drops its hue (or keeps its arithmetic's), CSS keeps it (or has none)", example };
      if (marks.includes('hue past 180 from a rectangular space')) return { departure: "a hue past 180 taken from a colour of another form, by color-mix() increasing or decreasing or by a relative colour that scales it: Chromium takes it as negative", example };
      if (marks.includes('hues a degree from turning the other way')) return { departure: 'color-mix() between hues within a degree of where the way round turns: Chromium\'s arithmetic may go round the other way', example };
      if (marks.includes('relative colour from a grey')) return { departure: "relative colours from a grey: Chromium keeps the hue its arithmetic leaves, CSS has none (0)", example };
      if (marks.includes('prophoto-rgb near black')) return { departure: "color(prophoto-rgb) near black in Chromium: its curve lacks CSS's linear part", example };
      if (colorjs && !colorjs.inGamut) return { departure: "colours outside sRGB in Chromium's canvas: clipped, not gamut mapped", example };
      if (furthest(theirs, channelsOf(ours)) <= 1) return { departure: "Chromium's canvas outside the sRGB notations: its single-precision arithmetic, one step off near a half", example };
      return { fault: `${item.kind}: more than one step from Chromium's canvas`, example };
    })();
    if (verdict.fault) {
      row.faults++;
      failures.add(verdict.fault, verdict.example);
      return;
    }
    if (verdict.departure) {
      row.departures++;
      departures.add(verdict.departure, verdict.example ?? shown);
    } else {
      row.agreements++;
    }
    if (ours === null || marks.includes('bare six digits')) return;
    if (item.plainRead === '-') {
      failures.add(`${item.kind}: read with math, refused without`, `${shown}, without math ${JSON.stringify(item.plain)}`);
      return;
    }
    // Given Chromium's worked colour, the libraries share its departures.
    if (worked.has(k) && (verdict.departure || marks.includes('prophoto-rgb near black'))) return;
    // Chromium writes its worked colour to 6 digits, which at sRGB's edge may step outside it.
    const sixDigits = (reading) => worked.has(k) && reading && furthest(reading.rgb, channelsOf(ours)) <= 2;
    const rgb = channelsOf(item.plainRead ?? ours);
    const colorjsMark = marks.find((m) => /past its range/.test(m));
    // Outside sRGB, CSS's gamut mapping (colorjs.io's "css" method) gives one answer: no step allowed.
    const colorjsAllowed = colorjs?.inGamut ? 1 : 0;
    if (!colorjs) failures.add(`${item.kind}: refused by colorjs.io`, shown);
    else if (furthest(colorjs.rgb, rgb) > colorjsAllowed) {
      if (colorjsMark) departures.add(`colorjs.io, ${colorjsMark}: ${colorjsReasons[colorjsMark]}`, `${shown}, colorjs.io ${hexOf(colorjs.rgb)}`);
      else if (sixDigits(colorjs)) departures.add("the libraries, relative colours and color-mix(): they read Chromium's worked colour, written to 6 digits", `${shown}, colorjs.io ${hexOf(colorjs.rgb)}`);
      else if (worked.has(k) && !colorjs.inGamut) departures.add("colorjs.io, relative colours and color-mix() outside sRGB: it gamut maps the colour Chromium works out, whose sRGB notations Chromium and Tintrex clip", `${shown}, colorjs.io ${hexOf(colorjs.rgb)}`);
      else failures.add(`${item.kind}: ${colorjsAllowed ? 'more than one step from' : 'outside sRGB, not as mapped by'} colorjs.io`, `${shown}, colorjs.io ${hexOf(colorjs.rgb)}`);
    } else if (furthest(colorjs.rgb, rgb) === 1) {
      stepOff.add(`${item.kind}`, `${shown}, colorjs.io ${hexOf(colorjs.rgb)}, culori ${libraries.culori[k]?.rgb ? hexOf(libraries.culori[k].rgb) : '-'}`);
    }
    const culori = libraries.culori[k];
    if (culori?.error) failures.add(`${item.kind}: culori fails`, `${shown}: ${culori.error}`);
    else if (!culori) failures.add(`${item.kind}: refused by culori`, shown);
    else if (furthest(culori.rgb, rgb) > 1 && sixDigits(culori)) departures.add("the libraries, relative colours and color-mix(): they read Chromium's worked colour, written to 6 digits", `${shown}, culori ${hexOf(culori.rgb)}`);
    else if (furthest(culori.rgb, rgb) > 1) {
      if (colorjs && !colorjs.inGamut) departures.add('culori, outside sRGB: its gamut mapping lacks the clipping within a just noticeable difference', `${shown}, culori ${hexOf(culori.rgb)}`);
      else if (marks.includes('rec2020')) departures.add("culori, color(rec2020): BT.2020's camera curve, as in Chromium, not CSS's 2.4 power", `${shown}, culori ${hexOf(culori.rgb)}`);
      else if (colorjsMark) departures.add(`culori, ${colorjsMark}: ${colorjsReasons[colorjsMark]}`, `${shown}, culori ${hexOf(culori.rgb)}`);
      else failures.add(`${item.kind}: more than one step from culori`, `${shown}, culori ${hexOf(culori.rgb)}`);
    }
  });
  phase('compared');
  console.log(`read: ${items.length} texts, ${tintrex.filter((t) => t !== '-').length} accepted`);
  console.log('| notation | texts | agree with Chromium | documented departures | faults |\n|---|---|---|---|---|');
  for (const [kind, row] of [...byNotation].sort())
    console.log(`| ${kind} | ${row.texts} | ${row.agreements} | ${row.departures} | ${row.faults} |`);
}

const colorjsReasons = {
  'rgb() past its range': 'CSS clamps these channels, as Chromium does; the library maps the colour instead',
  'hsl() past its range': 'read as Chromium reads it',
  'hwb() past its range': 'read as Chromium reads it',
  'oklab() or oklch() lightness past its range': 'CSS clamps the lightness to 0-1 and maps 1 to white; the library does not',
  'color(srgb) past its range': 'mapped by CSS gamut mapping from the colour as given',
};

const chromium = await startChromium();
try {
  console.log(`check-oracles: ${chromium.version}, seed ${seed}`);
  await checkWriting(chromium);
  await checkReading(chromium);
} finally {
  await chromium.close();
}
departures.print('documented departure');
stepOff.print('inside sRGB, one step from colorjs.io');
failures.print('DIFFERENCE');
console.log(`check-oracles: ${((Date.now() - started) / 1000).toFixed(1)} s`);
process.exit(failures.size ? 1 : 0);

