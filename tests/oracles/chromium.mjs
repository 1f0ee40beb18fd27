// Headless Chromium from the system, driven over its DevTools pipe: one empty page,
// and a function evaluated there on batches of texts.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function startChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'tintrex-oracles-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-pipe'];
  if (process.getuid() === 0) flags.push('--no-sandbox'); // its sandbox refuses to run as root
  // A process group of its own, so that close() can end the helpers it started too.
  const child = spawn('chromium', [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
  let stderr = '';
  child.stdio[2].on('data', (d) => { stderr = (stderr + d).slice(-4000); });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  const failed = new Promise((_, reject) => {
    child.on('error', reject);
    exited.then((code) => reject(new Error(`chromium exited (${code}): ${stderr}`)));
  });
  let buffer = '';
  let lastId = 0;
  const waiting = new Map();
  child.stdio[4].on('data', (data) => {
    buffer += data.toString();
    for (let end; (end = buffer.indexOf('\0')) >= 0; buffer = buffer.slice(end + 1)) {
      const message = JSON.parse(buffer.slice(0, end));
      waiting.get(message.id)?.(message);
      waiting.delete(message.id);
    }
  });
  const send = (method, params, sessionId) => Promise.race([failed, new Promise((resolve, reject) => {
    const id = ++lastId;
    waiting.set(id, (m) => (m.error ? reject(new Error(`${method}: ${m.error.message}`)) : resolve(m.result)));
    child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  })]);
  // A document in standards mode: in quirks mode Chromium reads hex digits without "#".
  const { targetId } = await send('Target.createTarget', { url: 'data:text/html,<!DOCTYPE html><title>oracle</title>' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  for (;;) { // the new page may still be the initial about:blank, which is in quirks mode
    const { result } = await send('Runtime.evaluate',
      { expression: 'document.readyState + " " + document.compatMode', returnByValue: true }, sessionId);
    if (result.value === 'complete CSS1Compat') break;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  const version = (await send('Browser.getVersion', {})).product;
  return {
    version,
    // fn is the source of a function of one argument; its result comes back as JSON.
    async evaluate(fn, argument) {
      const { result, exceptionDetails } = await send('Runtime.evaluate',
        { expression: `(${fn})(${JSON.stringify(argument)})`, returnByValue: true }, sessionId);
      if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description}`);
      return result.value;
    },
    // Asked to close, Chromium finishes writing its profile; helpers still alive after it are ended,
    // since a helper left writing made the profile's removal fail now and then.
    async close() {
      await send('Browser.close', {}).catch(() => {});
      await exited;
      try { process.kill(-child.pid, 'SIGKILL'); } catch { /* the group had ended */ }
      rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    },
  };
}
