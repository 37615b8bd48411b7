// The browser build in a real Chromium, driven as a phone player would drive it:
//   node browser_test.js SITE_DIR WORK_DIR
// Loads the page at 360 x 640 with touch, taps Play, holds the joystick forward with one finger
// while a second finger taps Jump, and reads the game's trace from the page's log to check that
// the runner moved and jumped. Then, in a fresh browser profile, lets the autoplay bot reach the
// first checkpoint, reloads the page and checks that the saved level brings the runner back there.
// Leaves WORK_DIR/web.png behind. Chromium is Debian's (CHROMIUM, else chromium on PATH);
// playwright-core brings no browser.
'use strict';
const path = require('path');
const fs = require('fs');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { start } = require('../../scripts/web-serve.js');

const [site, work] = process.argv.slice(2);
const TIMEOUT_MS = 90000;

function browserPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch (e) {
    throw new Error('no chromium on PATH (scripts/install-deps.sh --web installs it)');
  }
}

function check(ok, what) {
  if (!ok) throw new Error('FAILED: ' + what);
  console.log('ok: ' + what);
}

// One page load: its trace events in order, read from the page's log.
async function open(context, url) {
  const page = await context.newPage();
  const trace = [];
  const problems = [];
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{"')) {
      try {
        trace.push(JSON.parse(text));
        return;
      } catch (e) { /* not a trace line */ }
    }
    if (m.type() === 'error') problems.push(text);
  });
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => {
    const l = document.getElementById('loading');
    return l.classList.contains('done') || l.classList.contains('failed');
  }, null, { timeout: TIMEOUT_MS });
  const failed = await page.evaluate(() => document.getElementById('loading').classList.contains('failed'));
  if (failed) throw new Error('the page says: ' + (await page.textContent('#status')));
  const cdp = await context.newCDPSession(page);
  return { page, trace, problems, cdp };
}

async function waitFor(view, what, test) {
  const until = Date.now() + TIMEOUT_MS;
  for (;;) {
    const found = view.trace.find(test);
    if (found) return found;
    if (Date.now() > until) throw new Error('timed out waiting for ' + what + (view.problems.length ? '; page problems: ' + view.problems.join(' | ') : ''));
    await view.page.waitForTimeout(100);
  }
}

// The centre of a UI object by name, asked of the game (the layout may change).
async function widget(view, name) {
  const until = Date.now() + TIMEOUT_MS;
  for (;;) {
    const r = await view.page.evaluate((n) => Module.orPage.widgetRect(n), name);
    if (r) return { x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2, height: r.bottom - r.top };
    if (Date.now() > until) throw new Error('no widget ' + name + ' on the screen');
    await view.page.waitForTimeout(100);
  }
}

// Fingers on the glass through Chromium's touch input: touchStart and touchMove list every finger
// that touches, touchEnd the fingers that lift (none: all of them).
async function fingers(view, type, points) {
  await view.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4 })) });
}

const playerPositions = (view) => view.trace.filter((e) => e.event === 'pos' && e.player);

async function touchRun(browser, phone, address) {
  const context = await browser.newContext(phone);
  const loadStart = Date.now();
  const view = await open(context, address);
  console.log(`loaded in ${Date.now() - loadStart} ms (served from this machine)`);
  const startSpawn = await waitFor(view, 'the player at the spawn point', (e) => e.event === 'restart' && e.player);
  check(startSpawn.p[2] < 0, `a fresh game starts at the course start (z = ${startSpawn.p[2].toFixed(2)})`);
  const play = await widget(view, 'Btn_Play');
  await fingers(view, 'touchStart', [{ ...play, id: 1 }]);
  await view.page.waitForTimeout(80);
  await fingers(view, 'touchEnd', []);
  await waitFor(view, 'the race to start after the tap on Play', (e) => e.event === 'start_play');
  check(true, 'a tap on Play starts the race');

  const stick = await widget(view, 'Joystick');
  const jump = await widget(view, 'Btn_Jump');
  const held = { x: stick.x, y: stick.y, id: 1 };
  const z0 = playerPositions(view).slice(-1)[0].p[2];
  await fingers(view, 'touchStart', [held]);
  for (let i = 1; i <= 6; i++) {
    held.y = stick.y - (stick.height * 0.35 * i) / 6;  // drag upwards: forward
    await fingers(view, 'touchMove', [held]);
    await view.page.waitForTimeout(30);
  }
  // Taps on Jump while the stick stays held, until the runner has jumped and covered some ground
  // (a slow machine draws fewer frames in the same time).
  const jumped = () => view.trace.some((e) => e.event === 'jump' && e.runner === 'Player');
  const advanced = () => Math.max(...playerPositions(view).map((e) => e.p[2])) - z0;
  const until = Date.now() + TIMEOUT_MS / 3;
  for (let taps = 0; (taps < 3 || !jumped() || advanced() <= 2) && Date.now() < until; taps++) {
    await view.page.waitForTimeout(400);
    const tap = { ...jump, id: 2 };
    await fingers(view, 'touchStart', [held, tap]);
    await view.page.waitForTimeout(90);
    await fingers(view, 'touchEnd', [tap]);  // the second finger lifts, the first stays
    if (taps === 1) await view.page.screenshot({ path: path.join(work, 'web.png') });
  }
  await fingers(view, 'touchEnd', []);
  check(advanced() > 2, `the joystick moved the runner forward (z ${z0.toFixed(2)} -> ${(z0 + advanced()).toFixed(2)} at the farthest)`);
  check(jumped(), 'Jump, tapped while the stick is held, makes the runner jump');
  await context.close();
  return view.problems;
}

async function saveRun(browser, phone, url, address) {
  // A fresh browser profile; the autoplay bot gets the runner to the first checkpoint.
  const context = await browser.newContext(phone);
  const visit = await open(context, url + '?trace&seed=3&autoplay&skip-loading');
  const fresh = await waitFor(visit, 'the player at the spawn point', (e) => e.event === 'restart' && e.player);
  const reached = await waitFor(visit, 'the first checkpoint', (e) => e.event === 'level_change' && e.world === 0);
  check(reached.level === 0, 'the runner reached the first checkpoint and the level was saved');
  await visit.page.waitForTimeout(1500);  // the store's write reaches the browser's storage a moment later
  await visit.page.close();
  const back = await open(context, address);
  const spawn = await waitFor(back, 'the player at the spawn point after the reload', (e) => e.event === 'restart' && e.player);
  check(spawn.p[2] > fresh.p[2] + 10, `after a reload the runner starts at the saved checkpoint (z ${fresh.p[2].toFixed(2)} -> ${spawn.p[2].toFixed(2)})`);
  await context.close();
  return visit.problems.concat(back.problems);
}

(async () => {
  fs.mkdirSync(work, { recursive: true });
  const { server, url } = await start(site, 0);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await chromium.launch({ executablePath: browserPath(), args });
  let code = 0;
  try {
    const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
    // The start-up loading screen (and the advertisement it may show) is not what this test is about.
    const address = url + '?trace&seed=7&trace-every=5&skip-loading';
    const problems = (await touchRun(browser, phone, address)).concat(await saveRun(browser, phone, url, address));
    check(problems.length === 0, 'no errors on the page' + (problems.length ? ': ' + problems.join(' | ') : ''));
  } catch (e) {
    console.error(e.stack || String(e));
    code = 1;
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(code);
})();
