// colorjs.io and culori reading CSS texts, in worker threads: colorjs.io takes some
// 50 µs a text, and check-oracles gives it 700,000.
import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';
import { availableParallelism } from 'node:os';
import Color from 'colorjs.io';
import { parse as culoriParse, toGamut, converter, displayable } from 'culori';

// The 8-bit rule for the libraries: round(x * 255), halves up, clamped.
export const byte = (x) => Math.min(255, Math.max(0, Math.floor((Number.isFinite(x) ? x : 0) * 255 + 0.5)));

// A channel this near a half, in steps, may round either way in single precision.
const nearHalf = (x) => Math.abs(((x ?? 0) * 255) % 1 - 0.5) < 1e-4;

// colorjs.io with CSS's gamut mapping; also whether the colour lies inside sRGB, and
// whether a channel lies a hair from a half.
function readColorjs(text) {
  try {
    const color = new Color(text).to('srgb');
    const inGamut = color.inGamut();
    const mapped = inGamut ? color : color.toGamut({ space: 'srgb', method: 'css' });
    return { rgb: mapped.coords.map((c) => byte(c ?? 0)), inGamut, nearHalf: mapped.coords.some(nearHalf) };
  } catch {
    return null;
  }
}

// culori's gamut mapping only where the colour lies outside sRGB: it goes through
// OKLCh first, and its matrices' round trip puts many sRGB colours a hair outside.
const culoriRgb = converter('rgb');
const culoriMapped = toGamut('rgb', 'oklch');
function readCulori(text) {
  try {
    const parsed = culoriParse(text);
    if (!parsed) return null;
    const plain = culoriRgb(parsed);
    const rgb = displayable(plain) ? plain : culoriMapped(parsed);
    return { rgb: [rgb.r, rgb.g, rgb.b].map(byte) };
  } catch (error) {
    return { error: String(error) };
  }
}

// Both libraries' readings of every text, shared among the cores.
export async function readWithLibraries(texts) {
  const workers = Math.max(1, Math.min(4, availableParallelism()));
  const size = Math.ceil(texts.length / workers);
  const parts = await Promise.all(Array.from({ length: workers }, (_, i) => new Promise((resolve, reject) => {
    const worker = new Worker(new URL(import.meta.url), { workerData: texts.slice(i * size, (i + 1) * size) });
    worker.once('message', resolve);
    worker.once('error', reject);
  })));
  return { colorjs: parts.flatMap((p) => p.colorjs), culori: parts.flatMap((p) => p.culori) };
}

if (!isMainThread)
  parentPort.postMessage({ colorjs: workerData.map(readColorjs), culori: workerData.map(readCulori) });
