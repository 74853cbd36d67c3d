#!/usr/bin/env node
// The web rows of scripts/bench: each game page's first frame and letter click beside the floor
// page's, in headless chromium with a fresh profile for every visit, and what a first visit of
// each game page transfers. Prints the rows of the table; usage: pages.js [--quick] [--list]
// (--list also prints each visit's times and each response of the transfer visits on the standard error).
'use strict';

const fs = require('node:fs');
const fsp = require('node:fs/promises');
const path = require('node:path');
const { createRequire } = require('node:module');

const { serve } = require('./site_server');
// Chromium is found as the browser tests find it, so that both run the same browser.
const { findChromium, launchFresh } = require('../../web/tests/lib/browser');

const ROOT = path.resolve(__dirname, '..', '..');
const BUILD = path.resolve(process.env.GALLIX_WEB_BUILD || path.join(ROOT, 'build-web'));
const SITE = path.join(BUILD, 'site');
const FLOOR_DIR = path.join(BUILD, 'bench-floor');
// The browser tests' install of the browser driver, which these rows share.
const TESTS = path.join(ROOT, 'web', 'tests');

// Each game's New Game button, by its caption, and its transfer ceiling in KB (of 1024 bytes).
const GAMES = {
  directors: { newGame: 'New Game', ceiling: 400 },
  gallix_board: { newGame: 'Καινούριο Παιχνίδι', ceiling: 300 },
  gallix_frames: { newGame: 'Νέο Παιχνίδι', ceiling: 300 },
  gallix_words: { newGame: 'New Game', ceiling: 300 },
};
const FLOOR = { page: 'bench_floor_page.html', window: '#floor-window' };
const GAME_WINDOW = '#gx-stage';
const RATIO = 1.5;
const WAIT = 30000;

function loadPuppeteer() {
  try {
    return createRequire(path.join(TESTS, 'package.json'))('puppeteer-core');
  } catch {
    return null;
  }
}

// Why the rows cannot be measured here, or null.
function missing() {
  const wanted = [...Object.keys(GAMES).flatMap((game) => [`${game}.html`, `${game}.js`, `${game}.wasm`]), 'game.css', 'fonts.css']
    .map((file) => path.join(SITE, file));
  wanted.push(path.join(FLOOR_DIR, FLOOR.page), path.join(FLOOR_DIR, 'bench_floor_page.wasm'));
  const absent = wanted.find((file) => !fs.existsSync(file));
  if (absent) return `the site is not built (${absent} is missing): build it with scripts/web --no-serve`;
  if (!findChromium()) return 'chromium is not on PATH (install the package chromium, or set GALLIX_CHROMIUM)';
  if (!loadPuppeteer()) return 'puppeteer-core is not installed in web/tests/node_modules (run node web/tests/run.js --install)';
  return null;
}

// Put into every page before its own scripts run: times the first frame after the window is shown,
// and the frame after a click that the driver has armed, on the page's own clock.
function observe(windowSelector) {
  const bench = {
    shown: null,
    pictures: 0,
    firstFrame: null,
    armed: false,
    clicks: [],
    waiters: [],
    notify() {
      bench.waiters = bench.waiters.filter((waiter) => !waiter.test() || (waiter.resolve(), false));
    },
    until(test) {
      return new Promise((resolve) => {
        bench.waiters.push({ test, resolve });
        bench.notify();
      });
    },
    firstFrameDone() {
      return bench.until(() => bench.firstFrame !== null).then(() => bench.firstFrame);
    },
    clickDone(count) {
      return bench.until(() => bench.clicks.length >= count).then(() => bench.clicks[count - 1]);
    },
  };
  window.__bench = bench;

  // The end of the next frame: the rendering of a frame runs straight after its animation frame
  // callbacks, and a message posted from one of them is handled once that rendering is done.
  const afterNextFrame = (then) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => then(performance.now());
    channel.port2.postMessage(null);
  });

  // The pictures decoded while the window is built are painted when they arrive: the first frame
  // is complete only once every one of them has come.
  let shown = null;
  let decoding = 0;
  let started = false;
  const complete = () => {
    if (started || shown === null || decoding > 0) return;
    started = true;
    afterNextFrame((time) => {
      bench.firstFrame = time;
      bench.notify();
    });
  };
  // Either way of decoding a picture is counted; a decoding settles before the page's own handler
  // runs, which paints the picture.
  const counted = (decode) => function () {
    const picture = decode.apply(this, arguments);
    if (!started) {
      decoding++;
      bench.pictures++;
      const done = () => {
        decoding--;
        complete();
      };
      picture.then(done, done);
    }
    return picture;
  };
  if (window.createImageBitmap) window.createImageBitmap = counted(window.createImageBitmap);
  if (window.ImageDecoder) ImageDecoder.prototype.decode = counted(ImageDecoder.prototype.decode);
  new MutationObserver(() => {
    const node = document.querySelector(windowSelector);
    if (shown === null && node && !node.hidden) {
      shown = bench.shown = performance.now();
      complete();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['hidden'] });

  // From the click as the browser received it (the release of the button) to the end of the next
  // frame, less the time from the end of the page's handlers to the start of that frame: that wait
  // is the display's rhythm, not the page's doing, and it shrinks as much as a handler grows.
  let click = null;
  window.addEventListener('click', (event) => {
    if (!bench.armed || !event.isTrusted) return;
    bench.armed = false;
    const measured = click = { at: event.timeStamp, handled: null };
    requestAnimationFrame((begun) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        const total = performance.now() - measured.at;
        const idle = Math.max(0, begun - (measured.handled === null ? begun : measured.handled));
        const handled = measured.handled === null ? 0 : measured.handled - measured.at;
        bench.clicks.push({ work: total - idle, total, handled });
        bench.notify();
      };
      channel.port2.postMessage(null);
    });
  }, true);
  // After the page's own handlers, which the click reaches first on its way up.
  window.addEventListener('click', () => {
    if (click) click.handled = performance.now();
    click = null;
  });
}

function withTimeout(promise, what) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} took longer than ${WAIT / 1000} s`)), WAIT);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// A headless chromium with a profile of its own, closed and deleted by close().
async function launch(puppeteer) {
  const { browser, profile } = await launchFresh(puppeteer, { width: 1280, height: 1000, deviceScaleFactor: 1 },
    'gallix-bench-profile-');
  const [page] = await browser.pages();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    browser,
    page,
    errors,
    close: async () => {
      await browser.close().catch(() => {});
      await fsp.rm(profile, { recursive: true, force: true });
    },
  };
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Lets the page paint what is pending, then waits as a player does between two clicks.
async function settle(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await pause(20);
}

// Clicks the button found by find (run in the page), answers the box the click opened if any.
async function clickIn(page, find, arg) {
  const button = await page.evaluateHandle(find, arg);
  const element = button.asElement();
  if (!element) throw new Error(`no button to click (${find.name}${arg ? ` ${arg}` : ''})`);
  await element.click();
  await element.dispose();
}

function buttonCaptioned(caption) {
  return [...document.querySelectorAll('button.gx-button')].find((node) => node.textContent.trim() === caption) || null;
}

// The letter a player would press: the first letter button in view that can be pressed.
function someLetter() {
  return [...document.querySelectorAll('button.gx-button')].find((node) =>
    !node.disabled && node.getClientRects().length > 0 && /^\p{L}$/u.test(node.textContent.trim())) || null;
}

function floorButton() {
  return document.getElementById('floor-button');
}

async function answerBox(page) {
  for (;;) {
    const open = await page.evaluate(() => {
      const dialog = document.querySelector('dialog[open]');
      return dialog ? dialog.querySelectorAll('button').length : 0;
    });
    if (!open) return;
    await clickIn(page, () => [...document.querySelectorAll('dialog[open] button')].find((b) => b.textContent === 'OK') || null);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
  }
}

// Waits until the site's offline worker, which a game page registers once its window has shown,
// has fetched the site, so that the clicks are not timed while it does.
async function workerSettled(page) {
  await page.evaluate(() => (navigator.serviceWorker ? navigator.serviceWorker.ready.then(() => null) : null));
}

// One visit with a fresh profile: the first frame, then `clicks` timed clicks; in milliseconds.
async function visit(puppeteer, origin, game, clicks) {
  const session = await launch(puppeteer);
  try {
    const { page } = session;
    await page.evaluateOnNewDocument(observe, game ? GAME_WINDOW : FLOOR.window);
    await page.goto(`${origin}/${game ? `${game}.html` : FLOOR.page}`, { waitUntil: 'load', timeout: WAIT });
    const firstFrame = await withTimeout(page.evaluate(() => window.__bench.firstFrameDone()), 'the first frame');
    const { shown, pictures } = await page.evaluate(() => ({ shown: window.__bench.shown, pictures: window.__bench.pictures }));
    if (game) await withTimeout(workerSettled(page), 'the offline worker');
    const clicked = [];
    for (let i = 1; i <= clicks; i++) {
      await settle(page);
      if (game) {
        // A fresh game each time, so that there is always a letter to press.
        await clickIn(page, buttonCaptioned, GAMES[game].newGame);
        await answerBox(page);
      } else {
        // The floor's button clicked once before, as a game's New Game is: the first click of a
        // page also runs its handler's code for the first time.
        await clickIn(page, floorButton);
      }
      await settle(page);
      await page.evaluate(() => {
        window.__bench.armed = true;
      });
      await clickIn(page, game ? someLetter : floorButton);
      clicked.push(await withTimeout(page.evaluate((count) => window.__bench.clickDone(count), i), 'the frame after a click'));
      if (game) await answerBox(page);
    }
    if (session.errors.length) throw new Error(`the page reported errors: ${session.errors.join('; ')}`);
    return { firstFrame, shown, pictures, clicks: clicked };
  } finally {
    await session.close();
  }
}

// What a first visit of the game's page transfers, in bytes: every response the page had until its
// first frame, and the network has then been quiet for a second.
async function transfer(puppeteer, site, game, list) {
  const { origin } = site;
  const before = site.sent();
  const session = await launch(puppeteer);
  try {
    const { page } = session;
    const cdp = await page.createCDPSession();
    const requests = new Map();
    let last = Date.now();
    let total = 0;
    cdp.on('Network.requestWillBeSent', ({ requestId, request }) => {
      requests.set(requestId, request.url);
      last = Date.now();
    });
    const finished = (requestId, bytes) => {
      if (list && requests.has(requestId)) console.error(`  ${game}: ${bytes} bytes ${requests.get(requestId).replace(origin, '')}`);
      requests.delete(requestId);
      total += bytes;
      last = Date.now();
    };
    cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => finished(requestId, encodedDataLength));
    cdp.on('Network.loadingFailed', ({ requestId }) => finished(requestId, 0));
    await cdp.send('Network.enable');
    await page.evaluateOnNewDocument(observe, GAME_WINDOW);
    await page.goto(`${origin}/${game}.html`, { waitUntil: 'load', timeout: WAIT });
    await withTimeout(page.evaluate(() => window.__bench.firstFrameDone()), 'the first frame');
    const until = Date.now() + WAIT;
    while ((requests.size > 0 || Date.now() - last < 1000) && Date.now() < until) await pause(100);
    if (requests.size > 0) throw new Error(`${requests.size} responses never finished`);
    if (list) {
      await withTimeout(workerSettled(page), 'the offline worker');
      console.error(`  ${game}: ${total} bytes for the page; the server sent ${site.sent() - before} bytes of bodies in all, ` +
        'the offline worker\'s copy of the site included');
    }
    return total;
  } finally {
    await session.close();
  }
}

function median(values) {
  if (!values.length) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function row(figure, game, ours, floor, unit, decimals) {
  const ratio = ours / floor;
  console.log(`| ${figure} | ${game} | ${ours.toFixed(decimals)} ${unit} | ${floor.toFixed(decimals)} ${unit} | ` +
    `${ratio.toFixed(3)} | <= ${RATIO.toFixed(2)} | ${ratio <= RATIO ? 'yes' : 'NO'} |`);
}

async function main(args) {
  const quick = args.includes('--quick');
  const list = args.includes('--list');
  const unknown = args.filter((arg) => arg !== '--quick' && arg !== '--list');
  if (unknown.length) {
    console.error('usage: pages.js [--quick] [--list]');
    return 2;
  }
  const reason = missing();
  if (reason) {
    console.error(`scripts/bench: the web rows are skipped: ${reason}`);
    return 0;
  }
  const puppeteer = loadPuppeteer();
  const runs = quick ? 2 : 11;
  const clicks = quick ? 2 : 5;
  const games = Object.keys(GAMES);
  const site = await serve([SITE, FLOOR_DIR]);
  const floor = { firstFrame: [], clicks: [] };
  const ours = Object.fromEntries(games.map((game) => [game, { firstFrame: [], clicks: [] }]));
  const bytes = {};
  let failures = 0;
  const measure = async (into, game) => {
    try {
      const seen = await visit(puppeteer, site.origin, game, clicks);
      if (list) {
        console.error(`  ${game || 'floor'}: window shown at ${seen.shown.toFixed(1)} ms, ` +
          `first frame ${seen.firstFrame.toFixed(1)} ms${seen.pictures ? ` (after ${seen.pictures} pictures decoded)` : ''}, ` +
          'clicks to frame ' +
          seen.clicks.map((click) => `${click.work.toFixed(1)} ms (handled in ${click.handled.toFixed(1)}, ` +
            `${click.total.toFixed(1)} with the wait for the display)`).join(', '));
      }
      into.firstFrame.push(seen.firstFrame);
      into.clicks.push(...seen.clicks.map((click) => click.work));
    } catch (error) {
      failures++;
      console.error(`bench web: ${game || 'the floor page'}: ${error.message}`);
    }
  };
  try {
    // Floor and game take turns, so that both see the machine as it was.
    for (let run = 0; run < runs; run++) {
      for (const game of games) {
        await measure(floor, null);
        await measure(ours[game], game);
      }
    }
    for (const game of games) {
      try {
        bytes[game] = await transfer(puppeteer, site, game, list);
      } catch (error) {
        failures++;
        console.error(`bench web: ${game}: transfer: ${error.message}`);
      }
    }
  } finally {
    await site.close();
  }
  for (const game of games) {
    if (ours[game].firstFrame.length && floor.firstFrame.length) {
      row('web: first frame', game, median(ours[game].firstFrame), median(floor.firstFrame), 'ms', 1);
    }
  }
  for (const game of games) {
    if (ours[game].clicks.length && floor.clicks.length) {
      row('web: letter click to frame', game, median(ours[game].clicks), median(floor.clicks), 'ms', 2);
    }
  }
  for (const game of games) {
    if (bytes[game] === undefined) continue;
    const kb = bytes[game] / 1024;
    const { ceiling } = GAMES[game];
    console.log(`| web: transfer | ${game} | ${kb.toFixed(1)} KB | - | - | <= ${ceiling} KB | ${kb <= ceiling ? 'yes' : 'NO'} |`);
  }
  if (failures) console.error(`bench web: ${failures} visits failed`);
  return failures ? 1 : 0;
}

main(process.argv.slice(2)).then((status) => process.exit(status), (error) => {
  console.error(`bench web: ${error.stack || error}`);
  process.exit(1);
});
