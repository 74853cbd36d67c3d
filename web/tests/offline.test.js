// After a first visit the site opens and plays with no network: the server gone and the browser offline.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const { GamePage, Session } = require('./lib/browser');
const { GAMES, wordFile } = require('./lib/games');
const { play } = require('./lib/steps');

const RULES = "Try to find the full name of a director.If you do 5 mistakes,you'll lose the game.";

// A won game of each, on a word stored while the site was still online.
const WINS = {
  directors: { words: ['Ana Nan'], steps: [['click', 'New Game'], ['box', 'Directors', RULES], ['click', 'N'],
    ['click', 'A'], ['box', 'Directors', 'Congratulations.You have won.']] },
  gallix_board: { words: ['Νερο'], steps: [['click', 'Καινούριο Παιχνίδι'], ['click', 'Ν'], ['click', 'Ε'],
    ['click', 'Ρ'], ['click', 'Ο'], ['text', 'Label2', ' Κέρδισες!!! ']] },
  gallix_frames: { words: ['ΝΕΡΟ'], steps: [['click', 'Νέο Παιχνίδι'], ['text', 'Label1', 'Ν**Ο'], ['click', 'Ε'],
    ['click', 'Ρ'], ['box', 'Τέλος Παιχνιδιού', 'ΣΥΓΧΑΡΗΤΗΡΙΑ!!!! ΚΕΡΔΙΣΑΤΕ']] },
  gallix_words: { words: ['GO'], steps: [['click', 'New Game'], ['click', 'G'], ['click', 'O'],
    ['box', 'Victory', 'Megale to vrikes!!']] },
};

// Waits until the site's worker is active, and answers how many files its cache holds.
async function workerReady(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.active;
    while (worker.state !== 'activated') {
      await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
    }
    const names = await caches.keys();
    let files = 0;
    for (const name of names) files += (await (await caches.open(name)).keys()).length;
    return files;
  });
}

test('every game page loads and plays offline after a first visit to one of them', async (t) => {
  const session = await Session.start();
  t.after(() => session.close());
  for (const game of Object.keys(WINS)) await session.storeFiles(game, { [GAMES[game].file]: wordFile(game, WINS[game].words) });
  const first = await session.openGame('gallix_words');
  const cached = await workerReady(first.page);
  assert.ok(cached > 8, `the worker keeps the site's files (${cached} cached)`);

  // No network from here on: the server stops, so whatever loads comes from the worker's cache, and
  // the browser is told it is offline.
  await session.site.close();
  await first.page.setOfflineMode(true);
  await first.page.reload();
  await first.ready();
  assert.equal(await first.page.evaluate(() => navigator.onLine), false, 'the page knows it is offline');
  assert.ok(await first.page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');
  for (const [game, win] of Object.entries(WINS)) {
    await first.page.goto(`${session.origin}/${game}.html`);
    await first.ready();
    await play(new GamePage(first.page, game), win.steps);
  }
  const start = await first.page.goto(`${session.origin}/`);
  assert.ok(start.ok(), 'the start page comes from the cache');
  const links = await first.page.$$eval('a[href$=".html"]', (anchors) => anchors.map((a) => a.getAttribute('href')));
  assert.deepEqual(links.sort(), Object.keys(GAMES).map((game) => `${game}.html`).sort());
  if (session.errors.length) throw new Error(`the page reported errors: ${session.errors.join('; ')}`);
});

test('a reload offline keeps the words added online', async (t) => {
  const session = await Session.start();
  t.after(() => session.close());
  const game = await session.openGame('gallix_words', { words: Buffer.from('   \r\n') });
  await workerReady(game.page);
  await game.click('Add a new word');
  await game.waitForBox('Nea Leksi!');
  await game.page.keyboard.type('sun');
  await game.answer('OK');
  await game.storedWordsOnce((bytes) => bytes && bytes.toString('latin1').endsWith('sun\r\n'));
  await session.site.close();
  await game.page.setOfflineMode(true);
  await game.page.reload();
  await game.ready();
  await play(game, [['click', 'New Game'], ['text', 'lblProgress', ' _  _  _ '], ['click', 'S'], ['click', 'U'],
    ['click', 'N'], ['box', 'Victory', 'Megale to vrikes!!']]);
});
