// The accessibility tree of the pages: the window's buttons by caption, labels as text, frames as groups,
// drawings named by what they print, the word file's bar, and the start page's links to the four games.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const { browserForFile } = require('./lib/browser');
const { GAMES, wordFile } = require('./lib/games');
const { play } = require('./lib/steps');

const fresh = browserForFile();

const RULES = "Try to find the full name of a director.If you do 5 mistakes,you'll lose the game.";
const LATIN = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('');
const GREEK = GAMES.gallix_board.letters;

const squeeze = (text) => (text || '').replace(/\s+/g, ' ').trim();

// What the tree holds inside the game's window (the group named by the window's caption).
async function windowTree(game) {
  const tree = await game.page.accessibility.snapshot({ interestingOnly: false });
  const windows = [];
  const find = (node) => {
    if (node.role === 'group' && node.name === game.info.title) windows.push(node);
    (node.children || []).forEach(find);
  };
  find(tree);
  assert.equal(windows.length, 1, `one group named ${game.info.title}, the window`);
  const seen = { buttons: [], disabled: [], texts: [], groups: [], images: [] };
  const walk = (node, inside) => {
    if (node.role === 'button') {
      seen.buttons.push(node.name);
      if (node.disabled) seen.disabled.push(node.name);
    } else if (node.role === 'group') {
      seen.groups.push(node.name);
    } else if (node.role === 'image') {
      seen.images.push(node.name);
    } else if (node.role === 'StaticText' && !inside) {
      seen.texts.push(squeeze(node.name));
    }
    const within = inside || node.role === 'button' || node.role === 'Legend';
    (node.children || []).forEach((child) => walk(child, within));
  };
  (windows[0].children || []).forEach((child) => walk(child, false));
  return seen;
}

const sorted = (list) => [...list].sort();

const WINDOWS = [
  {
    game: 'directors', words: ['Ana Nan'],
    start: { buttons: ['New Game', 'Exit'], texts: ['Directors'] },
    steps: [['click', 'New Game'], ['box', 'Directors', RULES], ['click', 'N']],
    playing: { buttons: ['New Game', 'Exit', ...LATIN.filter((l) => l !== 'N')], texts: ['Directors'] },
  },
  {
    game: 'gallix_board', words: ['Αθηνα'],
    start: { buttons: ['Καινούριο Παιχνίδι', ...GREEK], disabled: GREEK, groups: ['Κρεμάλα έκδοση 1.00'] },
    steps: [['click', 'Καινούριο Παιχνίδι'], ['click', 'Α'], ['click', 'Θ'], ['click', 'Η'], ['click', 'Ν']],
    playing: { buttons: ['Καινούριο Παιχνίδι', ...GREEK], disabled: GREEK, texts: ['Κέρδισες!!!'] },
  },
  {
    game: 'gallix_frames', words: ['ΘΑΛΑΣΣΑ'],
    start: { buttons: ['Νέο Παιχνίδι', 'Έξοδος', ...GREEK], disabled: [],
      groups: ['Πληροφορίες', 'Ζητούμενη Λέξη', 'Επιλογή Γράμματος'] },
    steps: [['click', 'Νέο Παιχνίδι'], ['click', 'Β']],
    playing: { buttons: ['Νέο Παιχνίδι', 'Έξοδος', ...GREEK], disabled: ['Β'],
      texts: ['Θ*****Α', 'Έχετε ακόμη 6 προσπάθειες!'], groups: ['Πληροφορίες', 'Ζητούμενη Λέξη', 'Επιλογή Γράμματος'] },
  },
  {
    game: 'gallix_words', words: ['GO'],
    start: { buttons: ['New Game', 'Add a new word', 'Exit', ...LATIN], disabled: [] },
    steps: [['click', 'New Game'], ['click', 'G']],
    playing: { buttons: ['New Game', 'Add a new word', 'Exit', ...LATIN.filter((l) => l !== 'G')], texts: ['G _'] },
  },
];

function expectTree(seen, expected, when) {
  assert.deepEqual(sorted(seen.buttons), sorted(expected.buttons), `${when}: the buttons, by caption, and only those shown`);
  if (expected.disabled) assert.deepEqual(sorted(seen.disabled), sorted(expected.disabled), `${when}: the disabled buttons`);
  for (const text of expected.texts || []) assert.ok(seen.texts.includes(text), `${when}: the text ${JSON.stringify(text)} among ${JSON.stringify(seen.texts)}`);
  for (const group of expected.groups || []) assert.ok(seen.groups.includes(group), `${when}: the group ${group} among ${JSON.stringify(seen.groups)}`);
}

for (const c of WINDOWS) {
  test(`${c.game}: the window's buttons by caption, its labels as text, its frames as groups`, async (t) => {
    const session = await fresh(t);
    const game = await session.openGame(c.game, { words: wordFile(c.game, c.words) });
    const title = await game.page.title();
    assert.equal(title, game.info.title, "the page's title is the window's caption");
    expectTree(await windowTree(game), c.start, 'at the start');
    await play(game, c.steps);
    expectTree(await windowTree(game), c.playing, 'in the game');
  });
}

// A drawing says what it prints, each letter once, as a player sees it: also where the end of a
// game prints the whole word over the letters found.
const DRAWINGS = [
  {
    name: 'gallix_board: the slots and the epitaph after a loss',
    game: 'gallix_board', words: ['Αθηνα'],
    steps: [['click', 'Καινούριο Παιχνίδι'], ...['Β', 'Γ', 'Δ', 'Ε', 'Ζ', 'Ι', 'Κ'].map((l) => ['click', l])],
    images: { Picture1: 'REST IN PEACE', Picture2: 'Α θ η ν α' },
  },
  {
    name: 'gallix_board: the slots after a win',
    game: 'gallix_board', words: ['Αθηνα'],
    steps: [['click', 'Καινούριο Παιχνίδι'], ...['Α', 'Θ', 'Η', 'Ν'].map((l) => ['click', l])],
    images: { Picture1: '', Picture2: 'Α θ η ν α' },
  },
  {
    name: 'gallix_board: a letter found before the loss is said once',
    game: 'gallix_board', words: ['Αθηνα'],
    steps: [['click', 'Καινούριο Παιχνίδι'], ...['Θ', 'Β', 'Γ', 'Δ', 'Ε', 'Ζ', 'Ι', 'Κ'].map((l) => ['click', l])],
    images: { Picture2: 'Α θ η ν α' },
  },
  {
    name: 'directors: the name written out after a loss',
    game: 'directors', words: ['Ana Nan'],
    steps: [['click', 'New Game'], ['box', 'Directors', RULES], ...['N', 'B', 'C', 'D', 'E', 'F'].map((l) => ['click', l]),
      ['box', 'Directors', "Sorry,you didn't find it.Try Again Later"]],
    images: { window: 'A n a N a n' },
  },
];

for (const c of DRAWINGS) {
  test(`a drawing's accessible name is what it shows: ${c.name}`, async (t) => {
    const session = await fresh(t);
    const game = await session.openGame(c.game, { words: wordFile(c.game, c.words) });
    await play(game, c.steps);
    for (const [control, expected] of Object.entries(c.images)) {
      const said = squeeze(await game.drawingLabel(control === 'window' ? null : control));
      assert.equal(said, expected, `${control} is read out as ${JSON.stringify(said)}`);
    }
  });
}

for (const game of Object.keys(GAMES)) {
  test(`${game}: every control that takes the focus has an accessible name`, async (t) => {
    const session = await fresh(t);
    const page = await session.openGame(game);
    const focusable = await page.page.$$('#gx-window button:not([disabled]):not([hidden]), #gx-window [tabindex="0"]:not([hidden])');
    assert.ok(focusable.length > 0);
    const unnamed = [];
    for (const element of focusable) {
      const node = await page.page.accessibility.snapshot({ root: element, interestingOnly: false });
      if (!node || !squeeze(node.name)) unnamed.push(`${await element.evaluate((n) => n.dataset.control)} (${node && node.role})`);
    }
    assert.deepEqual(unnamed, [], 'controls a keyboard reaches that a screen reader cannot name');
  });
}

test("each game page's word file bar: a named region with its three controls and a status line", async (t) => {
  const session = await fresh(t);
  for (const game of Object.keys(GAMES)) {
    const page = await session.openGame(game);
    const tree = await page.page.accessibility.snapshot({ interestingOnly: false });
    const regions = [];
    const find = (node) => {
      if (node.role === 'region' && node.name === 'Word file') regions.push(node);
      (node.children || []).forEach(find);
    };
    find(tree);
    assert.equal(regions.length, 1, `${game}: one region named Word file`);
    const buttons = [];
    const walk = (node) => {
      if (node.role === 'button') buttons.push(node.name);
      (node.children || []).forEach(walk);
    };
    walk(regions[0]);
    assert.deepEqual(buttons, ['Open a word file', 'Save the word file', 'Put the sample back'], game);
    assert.equal(await page.page.$$eval('[role="status"]', (lines) => lines.length), 1, `${game}: one status line`);
    await page.page.close();
  }
});

test('the start page lists the four games as links by their names, and each opens its game', async (t) => {
  const session = await fresh(t);
  const page = await session.newPage();
  await page.goto(`${session.origin}/`);
  const tree = await page.accessibility.snapshot();
  const links = [];
  const walk = (node) => {
    if (node.role === 'link') links.push(node.name);
    (node.children || []).forEach(walk);
  };
  walk(tree);
  const names = Object.values(GAMES).map((game) => game.name);
  assert.deepEqual(links.filter((name) => names.includes(name)), names, 'the four games, in order, by name');
  for (const [game, info] of Object.entries(GAMES)) {
    await page.goto(`${session.origin}/`);
    const link = await page.$(`aria/${info.name}[role="link"]`);
    assert.ok(link, `a link named ${info.name}`);
    await Promise.all([page.waitForNavigation(), link.click()]);
    assert.equal(new URL(page.url()).pathname, `/${game}.html`);
    await page.waitForSelector('#gx-stage:not([hidden])');
    assert.equal(await page.title(), info.title, `${info.name} opens its window`);
  }
});
