// The word files in the browser's storage: opening one's own, saving, the sample back, reloads, two pages, failures.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const fsp = require('node:fs/promises');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');

const { browserForFile, sample, WAIT } = require('./lib/browser');
const { GAMES, wordFile } = require('./lib/games');
const { play } = require('./lib/steps');

const fresh = browserForFile();

const RULES = "Try to find the full name of a director.If you do 5 mistakes,you'll lose the game.";

async function session(t) {
  return fresh(t);
}

async function scratch(t) {
  const folder = await fsp.mkdtemp(path.join(os.tmpdir(), 'gallix-web-files-'));
  t.after(() => fsp.rm(folder, { recursive: true, force: true }));
  return folder;
}

// Picks the file in the page's "Open a word file" and waits for the status line to answer.
async function openOwnFile(game, file) {
  const before = await game.status();
  const input = await game.byRole('button', 'Open a word file');
  await input.uploadFile(file);
  return game.statusChangedFrom(before);
}

// Presses "Save the word file" and returns the name and bytes of the file the browser downloaded.
async function save(game, folder) {
  const cdp = await game.page.createCDPSession();
  let timer;
  try {
    const context = game.page.browserContext().id;
    await cdp.send('Browser.setDownloadBehavior', {
      behavior: 'allow', downloadPath: folder, eventsEnabled: true, ...(context ? { browserContextId: context } : {}),
    });
    const names = new Map();
    const done = new Promise((resolve, reject) => {
      cdp.on('Browser.downloadWillBegin', (event) => names.set(event.guid, event.suggestedFilename));
      cdp.on('Browser.downloadProgress', (event) => {
        if (event.state === 'completed') resolve(names.get(event.guid));
        if (event.state === 'canceled') reject(new Error('the download was cancelled'));
      });
    });
    const timeout = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error('no download came')), WAIT.timeout);
    });
    await game.click('Save the word file');
    const name = await Promise.race([done, timeout]);
    return { name, bytes: await fsp.readFile(path.join(folder, name)) };
  } finally {
    clearTimeout(timer);
    await cdp.detach();
  }
}

// A win of each game on its one word, and the file it comes from as a player would have it.
const OWN_FILES = [
  {
    game: 'directors', file: 'names.txt', bytes: wordFile('directors', ['Ana Nan']),
    win: [['click', 'New Game'], ['box', 'Directors', RULES], ['click', 'N'], ['click', 'A'],
      ['box', 'Directors', 'Congratulations.You have won.']],
  },
  {
    game: 'gallix_board', file: 'λέξεις.txt', bytes: wordFile('gallix_board', ['Αθηνα']),
    win: [['click', 'Καινούριο Παιχνίδι'], ['click', 'Α'], ['click', 'Θ'], ['click', 'Η'], ['click', 'Ν'],
      ['text', 'Label2', ' Κέρδισες!!! ']],
  },
  {
    // A file of one's own may well be UTF-8 with bare line feeds.
    game: 'gallix_frames', file: 'mine.txt', bytes: Buffer.from('ΘΑΛΑΣΣΑ\n', 'utf8'),
    win: [['click', 'Νέο Παιχνίδι'], ['text', 'Label1', 'Θ*****Α'], ['click', 'Α'], ['click', 'Λ'], ['click', 'Σ'],
      ['box', 'Τέλος Παιχνιδιού', 'ΣΥΓΧΑΡΗΤΗΡΙΑ!!!! ΚΕΡΔΙΣΑΤΕ']],
  },
  {
    game: 'gallix_words', file: 'bank.dat', bytes: wordFile('gallix_words', ['GO']),
    win: [['click', 'New Game'], ['text', 'lblProgress', ' _  _ '], ['click', 'G'], ['click', 'O'],
      ['box', 'Victory', 'Megale to vrikes!!']],
  },
];

for (const c of OWN_FILES) {
  test(`${c.game}: a word file opened from the page is stored, kept across a reload and played`, async (t) => {
    const browser = await session(t);
    const folder = await scratch(t);
    const file = path.join(folder, c.file);
    await fsp.writeFile(file, c.bytes);
    const game = await browser.openGame(c.game);
    assert.deepEqual(await game.storedWords(), sample(c.game), 'a first visit stores the sample');
    const said = await openOwnFile(game, file);
    assert.ok(said.includes(c.file), `the status line names the file: ${said}`);
    assert.deepEqual(await game.storedWords(), c.bytes, 'the stored word file is the file opened, byte for byte');
    await game.page.reload();
    await game.ready();
    await play(game, c.win);
    if (browser.errors.length) throw new Error(`the page reported errors: ${browser.errors.join('; ')}`);
  });
}

for (const game of Object.keys(GAMES)) {
  test(`${game}: "Save the word file" downloads the stored file under its own name`, async (t) => {
    const browser = await session(t);
    const page = await browser.openGame(game);
    const saved = await save(page, await scratch(t));
    assert.equal(saved.name, path.basename(GAMES[game].file));
    assert.deepEqual(saved.bytes, sample(game));
  });

  test(`${game}: "Put the sample back" stores the sample over a file of one's own`, async (t) => {
    const browser = await session(t);
    const own = wordFile(game, [game === 'directors' ? 'Ana Nan' : GAMES[game].greek ? 'Αθηνα' : 'GO']);
    const page = await browser.openGame(game, { words: own });
    assert.deepEqual(await page.storedWords(), own);
    const before = await page.status();
    await page.click('Put the sample back');
    const said = await page.statusChangedFrom(before);
    assert.ok(said, 'the status line says what happened');
    const stored = await page.storedWordsOnce((bytes) => bytes && bytes.equals(sample(game)));
    assert.deepEqual(stored, sample(game));
    const saved = await save(page, await scratch(t));
    assert.deepEqual(saved.bytes, sample(game), 'what is saved afterwards is the sample');
  });
}

test('gallix_words: a word added is stored, saved and played after a reload', async (t) => {
  const browser = await session(t);
  // A bank of one blank line makes no game, so the only game after the addition is the word added.
  const game = await browser.openGame('gallix_words', { words: Buffer.from('   \r\n') });
  await game.click('Add a new word');
  await game.waitForBox('Nea Leksi!');
  await game.page.keyboard.type('dog');
  await game.answer('OK');
  const expected = Buffer.from('   \r\n\r\ndog\r\n');
  assert.deepEqual(await game.storedWordsOnce((bytes) => bytes && bytes.equals(expected)), expected);
  assert.deepEqual((await save(game, await scratch(t))).bytes, expected, 'the saved file holds the word');
  await game.page.reload();
  await game.ready();
  await play(game, [
    ['click', 'New Game'], ['text', 'lblProgress', ' _  _  _ '],
    ['click', 'D'], ['click', 'O'], ['click', 'G'], ['text', 'lblProgress', 'DOG'],
    ['box', 'Victory', 'Megale to vrikes!!'],
  ]);
});

async function addWord(game, word) {
  await game.page.bringToFront();
  await game.click('Add a new word');
  await game.waitForBox('Nea Leksi!');
  await game.page.keyboard.type(word);
  await game.answer('OK');
}

test('gallix_words: two pages adding words both keep theirs', async (t) => {
  const browser = await session(t);
  const first = await browser.openGame('gallix_words', { words: wordFile('gallix_words', ['CAT']) });
  const second = await browser.openGame('gallix_words');
  await addWord(first, 'lion');
  await addWord(second, 'puma');
  // One page's box open while the other adds: the box holds no lock.
  await first.page.bringToFront();
  await first.click('Add a new word');
  await first.waitForBox('Nea Leksi!');
  await addWord(second, 'wolf');
  await first.page.bringToFront();
  await first.page.keyboard.type('bear');
  await first.answer('OK');
  const expected = 'CAT\r\n' + ['lion', 'puma', 'wolf', 'bear'].map((word) => `\r\n${word}\r\n`).join('');
  const stored = await first.storedWordsOnce((bytes) => bytes && bytes.toString('latin1').endsWith('bear\r\n'));
  assert.equal(JSON.stringify(stored.toString('latin1')), JSON.stringify(expected));
  // Each page reads what the other stored: a third page saves the same bytes.
  const third = await browser.openGame('gallix_words');
  assert.equal((await save(third, await scratch(t))).bytes.toString('latin1'), expected);
});

// The browser's storage refusing: the database closed to the site at the start, or full when a file or a word is stored.
function refuseDatabase() {
  IDBFactory.prototype.open = function() {
    throw new DOMException('The user denied this site storage', 'SecurityError');
  };
}
function fillStorage() {
  IDBObjectStore.prototype.put = function() {
    throw new DOMException('The quota has been exceeded', 'QuotaExceededError');
  };
}

test('gallix_words: with the database refused, the page says so and plays its sample', async (t) => {
  const browser = await session(t);
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(refuseDatabase);
  const game = await browser.openGame('gallix_words', { page });
  await play(game, [['click', 'New Game']]);
  const progress = await game.text('lblProgress');
  assert.match(progress, /^( _ )+$/, `a game of the sample starts: ${JSON.stringify(progress)}`);
  const said = await game.status();
  assert.ok(said.trim() !== '', 'the status line tells that the files are not kept');
  assert.equal(await game.page.$eval('#gx-ended', (node) => node.hidden), true, 'the game has not ended');
});

test('gallix_words: a file opened while the storage is full is refused and the old file plays on', async (t) => {
  const browser = await session(t);
  const folder = await scratch(t);
  const own = path.join(folder, 'bank.dat');
  fs.writeFileSync(own, wordFile('gallix_words', ['ZEBRA']));
  const kept = wordFile('gallix_words', ['GO']);
  const game = await browser.openGame('gallix_words', { words: kept });
  await game.page.evaluate(fillStorage);
  const said = await openOwnFile(game, own);
  assert.match(said, /full/i, `the status line says the storage is full: ${said}`);
  assert.deepEqual(await game.storedWords(), kept);
  await play(game, [['click', 'New Game'], ['text', 'lblProgress', ' _  _ '], ['click', 'G'], ['click', 'O'],
    ['box', 'Victory', 'Megale to vrikes!!']]);
});

test('gallix_words: a word added while the storage is full is not stored, and the page says so', async (t) => {
  const browser = await session(t);
  const kept = wordFile('gallix_words', ['GO']);
  const game = await browser.openGame('gallix_words', { words: kept });
  await play(game, [['click', 'New Game'], ['click', 'G']]);
  await game.page.evaluate(fillStorage);
  const before = await game.status();
  await addWord(game, 'zebra');
  // The game tells of the word it could not store as it would of a full disk.
  const box = await game.waitForBox('Nea Leksi!');
  assert.match(box.text, /^The word "zebra" was not stored: the disk is full/);
  await game.answer('OK');
  const said = await game.statusChangedFrom(before);
  assert.match(said, /full/i, `the status line says the storage is full: ${said}`);
  assert.deepEqual(await game.storedWords(), kept);
  // The game in progress goes on as it was.
  await play(game, [['text', 'lblProgress', 'G _ '], ['click', 'O'], ['box', 'Victory', 'Megale to vrikes!!']]);
});
