// Canvas pixels of each game's drawing before and after a wrong guess, at device pixel ratios 1 and 2, and the window's fit to a narrow page.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const { browserForFile, GamePage, WAIT } = require('./lib/browser');
const { BLANK_PATH } = require('./lib/server');
const { wordFile } = require('./lib/games');
const { play } = require('./lib/steps');

const fresh = browserForFile();

const BLACK = [0, 0, 0];
const GREEN = [0, 255, 0];
const BLUE = [0, 0, 255];
const WHITE = [255, 255, 255];
const ORANGE = [235, 120, 25];
const PHOTO_SKY = [16, 67, 150];
const RULES = "Try to find the full name of a director.If you do 5 mistakes,you'll lose the game.";

// Where a point of the game's user scale lies on its canvas, in CSS pixels: a canvas keeps one CSS
// pixel for 15 twips, and a bordered picture box draws inside its 2-pixel border.
function mapper({ left, top, width, height, inner, border = 0 }) {
  const [innerWidth, innerHeight] = inner;
  return ([x, y]) => [
    border + Math.round((((x - left) / width) * innerWidth) / 15),
    border + Math.round((((top - y) / height) * innerHeight) / 15),
  ];
}

// picGallix: 4695 x 3615 twips with a border, scale (-1, 11)-(11, -1).
const picGallix = mapper({ left: -1, top: 11, width: 12, height: 12, inner: [4695 - 60, 3615 - 60], border: 2 });
// The framed game's window: 11250 x 9135 twips, scale (-500, 500)-(500, -500).
const framesWindow = mapper({ left: -500, top: 500, width: 1000, height: 1000, inner: [11250, 9135] });
// The board game's Picture1: 3495 x 3495 twips with a border, scale 0 to 30 across and 30 to 0 down.
const boardGallows = mapper({ left: 0, top: 30, width: 30, height: 30, inner: [3495 - 60, 3495 - 60], border: 2 });

// Each check: a canvas (null: the window's own), a point in its game's user scale, a colour, and
// whether that colour is there after New Game and after the wrong guess that follows.
const CASES = [
  {
    name: "gallix_words: the gallows, then DrawHangMan's stage 1 head",
    game: 'gallix_words',
    words: ['CAT'],
    start: [['click', 'New Game']],
    wrong: [['click', 'Z']],
    map: picGallix,
    checks: [
      { canvas: 'picGallix', at: [6, 9.75], colour: BLACK, started: true, after: true, what: 'the rope' },
      { canvas: 'picGallix', at: [2, 5], colour: BLACK, started: true, after: true, what: 'the post' },
      { canvas: 'picGallix', at: [5.5, 9], colour: BLACK, started: false, after: true, what: "the head's left side" },
      { canvas: 'picGallix', at: [6.5, 9], colour: BLACK, started: false, after: true, what: "the head's right side" },
      // The radius is in horizontal units and the circle is round on the screen, so its bottom lies
      // 0.5 units of x below the centre in twips.
      { canvas: 'picGallix', at: [6, 9 - (0.5 * 4635) / 12 / (3555 / 12)], colour: BLACK, started: false, after: true,
        what: "the head's bottom" },
      { canvas: 'picGallix', at: [6, 9], colour: BLACK, started: false, after: false, what: "the head's middle", radius: 5 },
      { canvas: 'picGallix', at: [6, 7.5], colour: BLACK, started: false, after: false, what: 'the body to come' },
    ],
  },
  {
    name: "gallix_frames: DrawPart 1, the post in black and the ground in green",
    game: 'gallix_frames',
    words: ['ΚΑΛΟΣ'],
    start: [['click', 'Νέο Παιχνίδι']],
    wrong: [['click', 'Ζ']],
    map: framesWindow,
    checks: [
      { canvas: null, at: [-410, 200], colour: BLACK, started: false, after: true, what: "the post's left edge" },
      { canvas: null, at: [-400, 200], colour: BLACK, started: false, after: true, what: "the post's right edge" },
      { canvas: null, at: [-300, 0], colour: GREEN, started: false, after: true, what: "the ground's top edge" },
      { canvas: null, at: [-300, -10], colour: GREEN, started: false, after: true, what: "the ground's bottom edge" },
      { canvas: null, at: [-300, 405], colour: BLACK, started: false, after: false, what: 'the beam, part 2' },
    ],
  },
  {
    name: "gallix_board: the empty gallows, then the head with its blue eyes",
    game: 'gallix_board',
    words: ['Αθηνα'],
    start: [['click', 'Καινούριο Παιχνίδι']],
    wrong: [['click', 'Ζ']],
    map: boardGallows,
    checks: [
      { canvas: 'Picture1', at: [5, 15], colour: BLACK, started: true, after: true, what: "the post's left edge" },
      { canvas: 'Picture1', at: [7, 15], colour: BLACK, started: true, after: true, what: "the post's right edge" },
      { canvas: 'Picture1', at: [19, 23], colour: BLACK, started: true, after: true, what: 'the rope' },
      { canvas: 'Picture1', at: [17, 20], colour: BLACK, started: false, after: true, what: "the head's left side" },
      { canvas: 'Picture1', at: [18.15, 20.15], colour: BLUE, started: false, after: true, what: 'the left eye' },
      { canvas: 'Picture1', at: [19.85, 20.15], colour: BLUE, started: false, after: true, what: 'the right eye' },
      { canvas: 'Picture1', at: [19, 14], colour: BLACK, started: false, after: false, what: 'the body to come' },
    ],
  },
];

async function check(game, c, stage) {
  for (const point of c.checks) {
    const expected = stage === 'started' ? point.started : point.after;
    const at = c.map(point.at);
    const found = await game.colourNear(point.canvas, at, point.colour, { radius: point.radius || 2, tolerance: 80 });
    assert.equal(found, expected,
      `${point.what} at (${point.at}), pixel (${at}) of ${point.canvas || 'the window'}, ${stage === 'started' ? 'after New Game' : 'after the wrong guess'}: ` +
      `${expected ? 'not drawn' : 'drawn'} in ${point.colour}`);
  }
}

// Every canvas of the page has a backing pixel for each device pixel.
async function checkBackingStores(game, ratio) {
  const sizes = await game.page.$$eval('#gx-window canvas', (canvases) => canvases.map((canvas) => ({
    name: canvas.dataset.control || 'the window',
    width: canvas.width,
    height: canvas.height,
    cssWidth: parseFloat(canvas.style.width),
    cssHeight: parseFloat(canvas.style.height),
    shown: canvas.getBoundingClientRect().width,
  })));
  assert.ok(sizes.length > 0, 'the page has canvases');
  for (const size of sizes) {
    assert.equal(size.width, Math.round(size.cssWidth * ratio), `${size.name}: width attribute at ratio ${ratio}`);
    assert.equal(size.height, Math.round(size.cssHeight * ratio), `${size.name}: height attribute at ratio ${ratio}`);
    if (size.shown > 0) assert.equal(size.shown, size.cssWidth, `${size.name}: shown at its CSS width`);
  }
}

for (const ratio of [1, 2]) {
  for (const c of CASES) {
    test(`${c.name}, at device pixel ratio ${ratio}`, async (t) => {
      const session = await fresh(t, { viewport: { width: 1280, height: 1000, deviceScaleFactor: ratio } });
      const game = await session.openGame(c.game, { words: wordFile(c.game, c.words) });
      assert.equal(await game.page.evaluate(() => window.devicePixelRatio), ratio);
      await play(game, c.start);
      await check(game, c, 'started');
      await play(game, c.wrong);
      await check(game, c, 'after');
      await checkBackingStores(game, ratio);
    });
  }

  test(`directors: a wrong guess uncovers poster strip 1, at device pixel ratio ${ratio}`, async (t) => {
    const session = await fresh(t, { viewport: { width: 1280, height: 1000, deviceScaleFactor: ratio } });
    const game = await session.openGame('directors', { words: wordFile('directors', ['Ana Nan']) });
    await play(game, [['click', 'New Game'], ['box', 'Directors', RULES], ['visible', 'Pic1', false]]);
    await play(game, [['click', 'Z'], ['visible', 'Pic1', true], ['visible', 'Pic2', false]]);
    // The strip is decoded after it first shows, and painted once it is: a white ground above an orange band.
    await game.page.waitForFunction((wanted) => {
      const canvas = document.querySelector('[data-control="Pic1"]');
      const ratio = canvas.width / parseFloat(canvas.style.width);
      const [r, g, b] = canvas.getContext('2d').getImageData(75 * ratio, 380 * ratio, 1, 1).data;
      return Math.abs(r - wanted[0]) < 40 && Math.abs(g - wanted[1]) < 40 && Math.abs(b - wanted[2]) < 40;
    }, WAIT, ORANGE);
    assert.ok(await game.colourNear('Pic1', [10, 10], WHITE, { radius: 2, tolerance: 10 }), 'the white ground at the top');
    assert.ok(await game.colourNear('Pic1', [75, 380], ORANGE, { radius: 2, tolerance: 40 }), 'the orange band at the bottom');
    const [strip] = await game.page.$$eval('[data-control="Pic1"]', (c) => c.map((n) => [n.width, parseFloat(n.style.width)]));
    assert.equal(strip[0], strip[1] * ratio, 'the strip has a backing pixel for each device pixel');
    await checkBackingStores(game, ratio);
  });
}

// The window waits for the pictures in sight to be decoded before it shows, so that its first
// frame has them: seen from an animation frame asked for as the window shows.
test('directors: the window shows with its photograph in its first frame', async (t) => {
  const session = await fresh(t);
  const page = await session.newPage();
  await page.evaluateOnNewDocument((sky) => {
    new MutationObserver((changes, observer) => {
      const stage = document.getElementById('gx-stage');
      if (!stage || stage.hidden) return;
      observer.disconnect();
      requestAnimationFrame(() => {
        const canvas = document.querySelector('[data-control="Picture1"]');
        const ratio = canvas.width / parseFloat(canvas.style.width);
        const [r, g, b] = canvas.getContext('2d').getImageData(Math.round(10 * ratio), Math.round(10 * ratio), 1, 1).data;
        window.firstFrameSky = [r, g, b].every((value, i) => Math.abs(value - sky[i]) <= 40);
      });
    }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['hidden'] });
  }, PHOTO_SKY);
  await page.goto(`${session.origin}/directors.html`);
  await page.waitForFunction(() => window.firstFrameSky !== undefined, WAIT);
  assert.equal(await page.evaluate(() => window.firstFrameSky), true, "the first frame lacks the photograph's sky");
});

// The photograph is painted as soon as it is decoded, also while the page waits for its stored
// files because another page of the game holds them.
test('directors: the photograph shows while another page holds the stored files', async (t) => {
  const session = await fresh(t);
  const holder = await session.newPage();
  await holder.goto(session.origin + BLANK_PATH);
  await holder.evaluate(() => new Promise((held) => {
    navigator.locks.request('gallix /gallix/directors', () => new Promise((release) => {
      window.releaseStoredFiles = release;
      held();
    }));
  }));
  const page = await session.newPage();
  await page.goto(`${session.origin}/directors.html`);
  await page.waitForSelector('#gx-stage:not([hidden])', WAIT);
  const game = new GamePage(page, 'directors');
  const sky = () => game.colourNear('Picture1', [10, 10], PHOTO_SKY, { radius: 2, tolerance: 40 });
  const until = Date.now() + 5000;
  while (!(await sky()) && Date.now() < until) await new Promise((resolve) => setTimeout(resolve, 50));
  assert.ok(await page.$('#gx-window[data-busy]'), 'the page no longer waits for its stored files');
  assert.ok(await sky(), "the photograph's sky is not painted");
  await holder.evaluate(() => window.releaseStoredFiles());
  await game.ready();
  assert.ok(await game.button('New Game'), 'the window takes input once its files are in');
});

// A window wider than the page is scaled down as a whole to the page's width, and back to its
// designed size when the page widens; the word file's bar below it is as wide.
test('gallix_frames: the window fits a narrow page and grows back with it', async (t) => {
  const session = await fresh(t, { viewport: { width: 480, height: 800, deviceScaleFactor: 1 } });
  const game = await session.openGame('gallix_frames', { words: wordFile('gallix_frames', ['ΑΞΙΩΜΑ']) });
  const sizes = () => game.page.evaluate(() => {
    const window = document.getElementById('gx-window');
    return {
      designed: parseFloat(window.style.width),
      shown: window.getBoundingClientRect().width,
      stage: document.getElementById('gx-stage').getBoundingClientRect().width,
      files: document.getElementById('gx-files').getBoundingClientRect().width,
      room: document.documentElement.clientWidth - 24,
    };
  });
  const narrow = await sizes();
  assert.ok(narrow.designed > narrow.room, `the window (${narrow.designed} px) is wider than the page's room (${narrow.room} px)`);
  assert.ok(Math.abs(narrow.shown - narrow.room) <= 1, `shown ${narrow.shown} px wide in ${narrow.room} px of room`);
  assert.ok(Math.abs(narrow.stage - narrow.shown) <= 1, 'the stage holds the scaled window');
  assert.ok(Math.abs(narrow.files - narrow.shown) <= 1, "the word file's bar is as wide");

  await game.page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  await game.page.waitForFunction(() => {
    const window = document.getElementById('gx-window');
    return Math.abs(window.getBoundingClientRect().width - parseFloat(window.style.width)) <= 1;
  }, WAIT);
  const wide = await sizes();
  assert.ok(Math.abs(wide.stage - wide.designed) <= 1, 'the stage is back at the designed width');
});
