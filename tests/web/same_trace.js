// The same seed and input give the same run natively and in the WebAssembly build: both games run
// headless with each case's arguments and their traces must be equal byte for byte.
//   node same_trace.js NATIVE_GAME NODE_GAME WORK_DIR SCRIPT_DIR
// NODE_GAME runs with its folder as working directory (its content sits beside it).
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const [native, nodeGame, work, scripts] = process.argv.slice(2).map((p) => path.resolve(p));
// Both read the same advertising configuration (its address is in the trace).
const config = ['--config-url', 'file://' + path.resolve(scripts, '..', '..', 'content', 'remote', 'ad_config.html')];
const cases = [
  { name: 'autoplay', args: ['--seed', '7', '--autoplay', '--seconds', '300'], needs: ['jump', 'death', 'checkpoint', 'restart'] },
  { name: 'script', args: ['--seed', '42', '--skip-loading', '--input', path.join(scripts, 'steer_script.jsonl'), '--seconds', '30'], needs: ['jump', 'death', 'restart'] },
];

function run(command, args, cwd) {
  execFileSync(command, args, { cwd, stdio: ['ignore', 'ignore', 'inherit'], timeout: 300000 });
}

if (!fs.existsSync(native)) {
  console.error(`no desktop game at ${native}: build it first (make web-test builds it)`);
  process.exit(1);
}
let failed = 0;
for (const c of cases) {
  const dir = path.join(work, c.name);
  fs.rmSync(dir, { recursive: true, force: true });
  const traces = {};
  for (const [side, command, prefix] of [['native', native, []], ['web', process.execPath, [nodeGame]]]) {
    const data = path.join(dir, side, 'data');
    fs.mkdirSync(data, { recursive: true });
    const trace = path.join(dir, side, 'trace.jsonl');
    run(command, [...prefix, '--headless', '--trace-every', '1', '--data-dir', data, '--trace', trace, ...config, ...c.args],
        path.dirname(nodeGame));
    // What the machine measures (the process's memory) is no part of the run.
    traces[side] = fs.readFileSync(trace, 'utf8').split('\n').map((l) => l.replace(/,"rss_kib":[0-9]+/, ''));
  }
  const a = traces.native, b = traces.web;
  const events = new Set(a.filter(Boolean).map((l) => JSON.parse(l).event));
  const missing = c.needs.filter((e) => !events.has(e));
  let at = -1;
  for (let i = 0; i < Math.max(a.length, b.length); i++) if (a[i] !== b[i]) { at = i; break; }
  if (at >= 0) {
    failed++;
    console.log(`FAILED ${c.name}: the traces part at line ${at + 1} of ${a.length}\n  native: ${a[at]}\n  web:    ${b[at]}`);
  } else if (missing.length) {
    failed++;
    console.log(`FAILED ${c.name}: equal, but the run has no ${missing.join(', ')} event to compare`);
  } else {
    console.log(`ok ${c.name}: ${a.length - 1} trace lines equal (${[...events].length} kinds of event)`);
  }
}
console.log(`${cases.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
