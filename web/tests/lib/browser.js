// Headless chromium on the built site: a fresh profile per test file, an isolated context per test, and a game page to play.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const fsp = require('node:fs/promises');
const os = require('node:os');
const path = require('node:path');

const { GAMES } = require('./games');
const { serve, BLANK_PATH } = require('./server');

const ROOT = path.resolve(__dirname, '..', '..', '..');
const SITE = path.resolve(process.env.GALLIX_WEB_SITE || path.join(ROOT, 'build-web', 'site'));
const SAMPLES = path.join(ROOT, 'samples');

// The site's files a test run needs; the first one missing is named in the skip message.
const SITE_FILES = ['index.html', 'sw.js', 'game.css',
  ...Object.keys(GAMES).flatMap((game) => [`${game}.html`, `${game}.js`, `${game}.wasm`])];

function executable(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

// GALLIX_CHROMIUM when set, else chromium on PATH; null when there is none.
function findChromium() {
  if (process.env.GALLIX_CHROMIUM) return executable(process.env.GALLIX_CHROMIUM) ? process.env.GALLIX_CHROMIUM : null;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder || '.', name);
      if (executable(candidate)) return candidate;
    }
  }
  return null;
}

// Why the browser tests cannot run here, or null when they can.
function missing() {
  const absent = SITE_FILES.find((file) => !fs.existsSync(path.join(SITE, file)));
  if (absent) return `the site is not built (${path.join(SITE, absent)} is missing); build it with scripts/web --no-serve`;
  if (!findChromium()) {
    return process.env.GALLIX_CHROMIUM
      ? `GALLIX_CHROMIUM=${process.env.GALLIX_CHROMIUM} is not an executable file`
      : 'chromium is not on PATH (install the package chromium, or set GALLIX_CHROMIUM)';
  }
  try {
    require.resolve('puppeteer-core');
  } catch {
    return 'puppeteer-core is not installed in web/tests/node_modules (run npm ci in web/tests)';
  }
  return null;
}

const WAIT = { timeout: 30000 };

// A headless chromium on a new profile of its own, as every test and benchmark starts one:
// {browser, profile}, the profile a folder the caller removes once the browser is closed.
async function launchFresh(puppeteer, viewport, profilePrefix) {
  const profile = await fsp.mkdtemp(path.join(os.tmpdir(), profilePrefix));
  const args = ['--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  try {
    const browser = await puppeteer.launch({
      executablePath: findChromium(),
      headless: true,
      ignoreDefaultArgs: true,
      args: [...args, 'about:blank'],
      defaultViewport: viewport,
      handleSIGINT: false,
      handleSIGTERM: false,
      handleSIGHUP: false,
    });
    return { browser, profile };
  } catch (error) {
    await fsp.rm(profile, { recursive: true, force: true });
    throw error;
  }
}

// Counts the boxes closed, so that a test can tell one box's answer from the next box's opening.
function countClosedBoxes() {
  window.__gxBoxesClosed = 0;
  document.addEventListener('close', (event) => {
    if (event.target instanceof HTMLDialogElement) window.__gxBoxesClosed++;
  }, true);
}

// One chromium with a fresh profile, and the site served for it. A test works in a part of it of
// its own (isolated()): a browser context that shares no storage, worker or cache with any other.
class Session {
  static async start({ viewport = { width: 1280, height: 1000, deviceScaleFactor: 1 } } = {}) {
    const site = await serve(SITE);
    let launched;
    try {
      launched = await launchFresh(require('puppeteer-core'), viewport, 'gallix-web-profile-');
    } catch (error) {
      await site.close();
      throw error;
    }
    const { browser, profile } = launched;
    const session = new Session(browser, site, browser.defaultBrowserContext(), viewport);
    session.profile = profile;
    return session;
  }

  constructor(browser, site, context, viewport) {
    this.browser = browser;
    this.site = site;
    this.origin = site.origin;
    this.context = context;
    this.viewport = viewport;
    this.profile = null;
    this.errors = [];
  }

  // A part of the browser that starts with nothing stored; viewport, when given, is its pages'.
  async isolated({ viewport } = {}) {
    const context = await this.browser.createBrowserContext();
    return new Session(this.browser, this.site, context, viewport || this.viewport);
  }

  async close() {
    if (!this.profile) {
      await this.context.close().catch(() => {});
      return;
    }
    await this.browser.close().catch(() => {});
    await this.site.close();
    await fsp.rm(this.profile, { recursive: true, force: true });
  }

  // A new tab; the page's uncaught errors are kept in errors.
  async newPage() {
    const page = await this.context.newPage();
    await page.setViewport(this.viewport);
    page.on('pageerror', (error) => this.errors.push(error.message));
    await page.evaluateOnNewDocument(countClosedBoxes);
    return page;
  }

  // Writes the files into the game's stored folder before any page of the game has opened it,
  // from the given tab, or from a tab of its own.
  async storeFiles(game, files, tab) {
    const page = tab || (await this.newPage());
    try {
      await page.goto(this.origin + BLANK_PATH);
      for (const [file, bytes] of Object.entries(files)) await writeStored(page, game, file, bytes);
    } finally {
      if (!tab) await page.close();
    }
  }

  // The game's page, loaded and shown; words, when given, is the bytes of its word file.
  async openGame(game, { words, page } = {}) {
    const tab = page || (await this.newPage());
    if (words !== undefined) await this.storeFiles(game, { [GAMES[game].file]: words }, tab);
    await tab.goto(`${this.origin}/${game}.html`);
    const shown = new GamePage(tab, game);
    await shown.ready();
    return shown;
  }
}

// One browser for the tests of a file, started before the first and closed after the last; each
// test calls the function this returns for an isolated part of it, closed when the test ends.
function browserForFile(options) {
  const test = require('node:test');
  let session = null;
  test.before(async () => {
    session = await Session.start(options);
  });
  test.after(async () => {
    if (session) await session.close();
  });
  return async (t, isolation) => {
    const part = await session.isolated(isolation);
    t.after(() => part.close());
    return part;
  };
}

// The database the page keeps a game's folder in: one per game, a file a record by its path.
const DB_VERSION = 21;
const STORE = 'FILE_DATA';

function storedPath(game, file) {
  return { db: `/gallix/${game}`, key: `/gallix/${game}/${file}` };
}

function writeStored(page, game, file, bytes) {
  const { db, key } = storedPath(game, file);
  return page.evaluate(async (name, version, storeName, key, data) => {
    const open = indexedDB.open(name, version);
    open.onupgradeneeded = () => {
      const store = open.result.createObjectStore(storeName);
      store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    const database = await new Promise((resolve, reject) => {
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const transaction = database.transaction([storeName], 'readwrite');
    const store = transaction.objectStore(storeName);
    const now = new Date();
    // Every folder on the way, then the file; the page makes them again from these records.
    const parts = key.split('/');
    for (let i = 3; i < parts.length; i++) {
      store.put({ timestamp: now, mode: 0o40777 }, parts.slice(0, i).join('/'));
    }
    store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(data) }, key);
    await new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
    database.close();
  }, db, DB_VERSION, STORE, key, [...bytes]);
}

// The bytes stored for the game's file, or null when the database holds no such file.
async function readStored(page, game, file) {
  const { db, key } = storedPath(game, file);
  const bytes = await page.evaluate(async (name, storeName, key) => {
    const known = indexedDB.databases ? (await indexedDB.databases()).some((d) => d.name === name) : true;
    if (!known) return null;
    const database = await new Promise((resolve, reject) => {
      const open = indexedDB.open(name);
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    try {
      if (!database.objectStoreNames.contains(storeName)) return null;
      const request = database.transaction([storeName], 'readonly').objectStore(storeName).get(key);
      const record = await new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      return record && record.contents ? Array.from(record.contents) : null;
    } finally {
      database.close();
    }
  }, db, STORE, key);
  return bytes === null ? null : Buffer.from(bytes);
}

function sample(game) {
  return fs.readFileSync(path.join(SAMPLES, GAMES[game].sample));
}

function css(name) {
  return `[data-control="${name.replace(/["\\]/g, '\\$&')}"]`;
}

// One game's page and what a player sees and does on it.
class GamePage {
  constructor(page, game) {
    this.page = page;
    this.game = game;
    this.info = GAMES[game];
  }

  async ready() {
    await this.page.waitForSelector('#gx-stage:not([hidden])', WAIT);
    await this.settle();
  }

  // The button with this accessible name, or null when the page shows none.
  async button(name) {
    return this.page.$(`aria/${name}[role="button"]`);
  }

  async click(name) {
    const button = await this.button(name);
    assert.ok(button, `no button named ${JSON.stringify(name)} is on the page`);
    await button.click();
  }

  // Clicks the letter buttons one after the other, by their captions.
  async play(letters) {
    for (const letter of letters) await this.click(letter);
  }

  // The element with this role and accessible name, found in the accessibility tree. (Chromium's
  // search by name passes over a file input's own name, so the tree is walked here.)
  async byRole(role, name) {
    const tree = await this.page.accessibility.snapshot({ interestingOnly: false });
    const found = [];
    const walk = (node) => {
      if (node.role === role && node.name === name) found.push(node);
      (node.children || []).forEach(walk);
    };
    walk(tree);
    assert.equal(found.length, 1, `one ${role} named ${JSON.stringify(name)} on the page`);
    return found[0].elementHandle();
  }

  // The page's status line, its text.
  async status() {
    const line = await this.page.$('[role="status"]');
    assert.ok(line, 'the page has a status line (role status)');
    return line.evaluate((node) => node.textContent);
  }

  // Waits until the status line says something other than before, and returns it.
  async statusChangedFrom(before) {
    await this.page.waitForFunction((was) => {
      const line = document.querySelector('[role="status"]');
      return line && line.textContent !== was && line.textContent.trim() !== '';
    }, WAIT, before);
    return this.status();
  }

  // The element of a control, by its name in the game.
  async control(name) {
    const found = await this.page.$(css(name));
    assert.ok(found, `the page has no element for the control ${name}`);
    return found;
  }

  async text(name) {
    return (await this.control(name)).evaluate((node) => node.textContent);
  }

  // What the page tells a screen reader a drawing says; the window's own drawing when name is omitted.
  async drawingLabel(name) {
    const selector = name ? css(name) : '#gx-window > canvas.gx-surface';
    return this.page.$eval(selector, (node) => node.getAttribute('aria-label') || '');
  }

  async state(name) {
    return (await this.control(name)).evaluate((node) => ({ visible: !node.hidden, enabled: !node.disabled }));
  }

  // The focused control's name, or the focused element's tag when it is not a control.
  async focused() {
    return this.page.evaluate(() => {
      const node = document.activeElement;
      if (!node || node === document.body) return null;
      return node.dataset && node.dataset.control ? node.dataset.control : node.tagName.toLowerCase();
    });
  }

  // Lets the page run what a click or a key queued, and waits while the program waits on the
  // browser for anything but a box (its stored files, say) or has input still to take: until then
  // the step's outcome is not on the page. The window carries data-busy for as long.
  async settle() {
    await this.page.evaluate(() => new Promise((resolve) => setTimeout(() => setTimeout(resolve, 0), 0)));
    await this.page.waitForFunction(() => !document.querySelector('#gx-window[data-busy]') ||
      Boolean(document.querySelector('dialog[open]')), WAIT);
  }

  // The open box as a player sees it, or null when none is open.
  async box() {
    return this.page.evaluate(() => {
      const dialog = document.querySelector('dialog');
      if (!dialog || !dialog.open) return null;
      const visible = (node) => node && !node.hidden && node.getClientRects().length > 0;
      const input = dialog.querySelector('input');
      const icon = dialog.querySelector('.gx-stop');
      return {
        modal: dialog.matches(':modal'),
        title: (dialog.querySelector('h2, h1, [id$="title"]') || {}).textContent,
        text: (dialog.querySelector('p') || {}).textContent,
        buttons: [...dialog.querySelectorAll('button')].filter(visible).map((b) => b.textContent),
        input: visible(input) ? input.value : null,
        stop: visible(icon),
        focused: document.activeElement && dialog.contains(document.activeElement)
          ? (document.activeElement.textContent || document.activeElement.tagName.toLowerCase()) : null,
      };
    });
  }

  // Waits for a box with this title and returns it.
  async waitForBox(title) {
    await this.page.waitForFunction((wanted) => {
      const dialog = document.querySelector('dialog');
      const heading = dialog && dialog.querySelector('h2');
      return dialog && dialog.open && heading && heading.textContent === wanted;
    }, WAIT, title);
    return this.box();
  }

  // Does what answers the open box (clicks its button by name, or presses a key) and waits until it has closed.
  async answer(how = 'OK') {
    const closed = await this.page.evaluate(() => window.__gxBoxesClosed);
    if (how === 'Enter' || how === 'Escape') {
      await this.page.keyboard.press(how);
    } else {
      const button = await this.page.$(`dialog ::-p-aria([name="${how}"][role="button"])`);
      assert.ok(button, `the box has no button named ${how}`);
      await button.click();
    }
    await this.page.waitForFunction((before) => window.__gxBoxesClosed > before, WAIT, closed);
    await this.settle();
  }

  // Waits for the box, checks its text, and answers it with OK.
  async expectBox(title, text) {
    const box = await this.waitForBox(title);
    assert.equal(box.text, text, `the text of the box ${title}`);
    await this.answer('OK');
    return box;
  }

  async noBox() {
    await this.settle();
    assert.equal(await this.box(), null, 'no box is open');
  }

  // Types one character as the keyboard sends it: a key press with its text.
  async type(character) {
    if (/^[A-Za-z0-9]$/.test(character)) {
      await this.page.keyboard.press(character);
      return;
    }
    const cdp = await this.page.createCDPSession();
    try {
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: character, text: character, unmodifiedText: character });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character });
    } finally {
      await cdp.detach();
    }
  }

  // The stored bytes of this game's word file.
  async storedWords() {
    return readStored(this.page, this.game, this.info.file);
  }

  // The stored bytes of the word file once ready(bytes) holds, or the last ones read when it never
  // comes to hold while the page is given WAIT's time.
  async storedWordsOnce(ready) {
    const until = Date.now() + WAIT.timeout;
    let bytes = await this.storedWords();
    while (!ready(bytes) && Date.now() < until) {
      await this.settle();
      bytes = await this.storedWords();
    }
    return bytes;
  }

  // Pixels of a canvas, by CSS pixel within it: [r, g, b, a] for each point; the window's when name is omitted.
  async pixels(name, points) {
    const selector = name ? css(name) : '#gx-window > canvas.gx-surface';
    return this.page.$eval(selector, (canvas, points) => {
      const ratio = canvas.width / parseFloat(canvas.style.width);
      const g = canvas.getContext('2d');
      return points.map(([x, y]) => Array.from(g.getImageData(Math.floor(x * ratio), Math.floor(y * ratio), 1, 1).data));
    }, points);
  }

  // Whether some pixel within radius CSS pixels of (x, y) has a colour near rgb; the canvas is read at its backing store.
  async colourNear(name, [x, y], rgb, { radius = 3, tolerance = 40 } = {}) {
    const selector = name ? css(name) : '#gx-window > canvas.gx-surface';
    return this.page.$eval(selector, (canvas, x, y, rgb, radius, tolerance) => {
      const ratio = canvas.width / parseFloat(canvas.style.width);
      const left = Math.max(0, Math.floor((x - radius) * ratio));
      const top = Math.max(0, Math.floor((y - radius) * ratio));
      const size = Math.ceil(2 * radius * ratio) + 1;
      const data = canvas.getContext('2d').getImageData(left, top, size, size).data;
      for (let i = 0; i < data.length; i += 4) {
        if (Math.abs(data[i] - rgb[0]) <= tolerance && Math.abs(data[i + 1] - rgb[1]) <= tolerance &&
            Math.abs(data[i + 2] - rgb[2]) <= tolerance && data[i + 3] > 200) return true;
      }
      return false;
    }, x, y, rgb, radius, tolerance);
  }
}

module.exports = { Session, GamePage, browserForFile, missing, readStored, writeStored, sample, findChromium, launchFresh, SITE, ROOT, WAIT };
