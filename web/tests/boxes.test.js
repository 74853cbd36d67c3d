// The games' boxes as modal dialogs: role, name, text, buttons, the keys that answer them, and a game held while one is open.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const { browserForFile } = require('./lib/browser');
const { wordFile } = require('./lib/games');
const { play } = require('./lib/steps');

const fresh = browserForFile();

const RULES = "Try to find the full name of a director.If you do 5 mistakes,you'll lose the game.";
const PROMPT = 'Dose nea leksi:\nKseni ennoeitai!!\nKai fisika me CapsLock!';

async function started(t, game, words) {
  const session = await fresh(t);
  return session.openGame(game, { words: words === undefined ? undefined : wordFile(game, words) });
}

// The dialog as the accessibility tree gives it: with a modal box open, the page beneath is left out.
async function dialogNode(page) {
  const tree = await page.accessibility.snapshot();
  const found = [];
  const walk = (node) => {
    if (node.role === 'dialog') found.push(node);
    (node.children || []).forEach(walk);
  };
  walk(tree);
  return { found, tree };
}

const MESSAGE_BOXES = [
  {
    name: 'directors: the rules at New Game',
    game: 'directors',
    words: ['Ana Nan'],
    before: [['click', 'New Game']],
    title: 'Directors',
    text: RULES,
    stop: false,
  },
  {
    name: 'gallix_board: an empty word file gives a box instead of a game',
    game: 'gallix_board',
    words: [],
    before: [['click', 'Καινούριο Παιχνίδι']],
    title: 'Κρεμάλα',
    text: /^Δεν μπορεί να αρχίσει παιχνίδι: το αρχείο λέξεων «words\.txt» είναι άδειο\./,
    stop: true,
  },
  {
    name: 'gallix_frames: the win, with the stop icon',
    game: 'gallix_frames',
    words: ['ΚΑΛΟΣ'],
    before: [['click', 'Νέο Παιχνίδι'], ['click', 'Α'], ['click', 'Λ'], ['click', 'Ο']],
    title: 'Τέλος Παιχνιδιού',
    text: 'ΣΥΓΧΑΡΗΤΗΡΙΑ!!!! ΚΕΡΔΙΣΑΤΕ',
    stop: true,
  },
  {
    name: 'gallix_words: the win',
    game: 'gallix_words',
    words: ['GO'],
    before: [['click', 'New Game'], ['click', 'G'], ['click', 'O']],
    title: 'Victory',
    text: 'Megale to vrikes!!',
    stop: false,
  },
];

for (const c of MESSAGE_BOXES) {
  test(`a message box is a modal dialog named by its title: ${c.name}`, async (t) => {
    const game = await started(t, c.game, c.words);
    await play(game, c.before);
    const box = await game.waitForBox(c.title);
    assert.equal(await game.page.$eval('dialog', (d) => d.open && d.matches(':modal')), true, 'opened with showModal');
    if (c.text instanceof RegExp) assert.match(box.text, c.text);
    else assert.equal(box.text, c.text);
    assert.deepEqual(box.buttons, ['OK'], 'a message box has one button');
    assert.equal(box.input, null, 'a message box has no text field');
    assert.equal(box.stop, c.stop, 'the stop icon');
    assert.equal(box.focused, 'OK', 'OK holds the focus');
    const { found, tree } = await dialogNode(game.page);
    assert.equal(found.length, 1, 'one dialog in the accessibility tree');
    assert.equal(found[0].name, c.title, "the dialog's accessible name is the title");
    assert.equal(found[0].modal, true, 'the tree knows the dialog is modal');
    const buttons = [];
    const walk = (node) => {
      if (node.role === 'button') buttons.push(node.name);
      (node.children || []).forEach(walk);
    };
    walk(tree);
    assert.deepEqual(buttons, ['OK'], 'nothing of the window beneath is offered while the box is open');
    await game.answer('OK');
    await game.noBox();
  });
}

// Each way of answering the rules box lets New Game go on, exactly once.
for (const how of ['OK', 'Enter', 'Escape']) {
  test(`directors: ${how} answers the rules box and the new game goes on`, async (t) => {
    const game = await started(t, 'directors', ['Ana Nan']);
    await game.click('New Game');
    await game.waitForBox('Directors');
    assert.equal((await game.state('CommandA')).visible, false, 'the letters come only after the box');
    await game.answer(how);
    await game.noBox();
    assert.equal(await game.page.evaluate(() => window.__gxBoxesClosed), 1, 'one box was shown');
    assert.equal((await game.state('CommandA')).visible, true);
    await play(game, [['click', 'N'], ['drawing', null, 'nNn']]);
  });
}

// What each answer of the input box leaves in the word bank: CR LF, the text and CR LF only for a text given with OK or Enter.
const INPUT_ANSWERS = [
  { name: 'typed, then Enter', typed: 'zebra', how: 'Enter', stored: true },
  { name: 'typed, then OK', typed: 'zebra', how: 'OK', stored: true },
  { name: 'typed, then Escape', typed: 'zebra', how: 'Escape', stored: false },
  { name: 'typed, then Cancel', typed: 'zebra', how: 'Cancel', stored: false },
  { name: 'nothing typed, then OK', typed: '', how: 'OK', stored: false },
];

for (const c of INPUT_ANSWERS) {
  test(`gallix_words: the input box, ${c.name}`, async (t) => {
    const game = await started(t, 'gallix_words', ['CAT']);
    await game.click('Add a new word');
    const box = await game.waitForBox('Nea Leksi!');
    assert.equal(box.text, PROMPT, 'the prompt, a line each');
    assert.deepEqual(box.buttons, ['OK', 'Cancel']);
    assert.equal(box.input, '', 'no default text');
    assert.ok(box.modal);
    assert.equal(await game.page.evaluate(() => document.activeElement.tagName), 'INPUT', 'the text field has the focus');
    const { found } = await dialogNode(game.page);
    assert.equal(found.length === 1 && found[0].name, 'Nea Leksi!');
    if (c.typed) await game.page.keyboard.type(c.typed);
    await game.answer(c.how);
    // A second word, always stored: once it is there, whatever the first answer wrote is there too.
    await game.click('Add a new word');
    await game.waitForBox('Nea Leksi!');
    await game.page.keyboard.type('puma');
    await game.answer('OK');
    const expected = 'CAT\r\n' + (c.stored ? `\r\n${c.typed}\r\n` : '') + '\r\npuma\r\n';
    const stored = await game.storedWordsOnce((bytes) => bytes && bytes.toString('latin1').endsWith('puma\r\n'));
    assert.equal(JSON.stringify(stored.toString('latin1')), JSON.stringify(expected));
  });
}

test('directors: while the win box is open, a letter clicked or typed behind it changes nothing', async (t) => {
  const game = await started(t, 'directors', ['Ana Nan']);
  await game.click('New Game');
  await game.answer('OK');
  const behind = await game.control('CommandZ');
  await game.play(['N', 'A']);
  await game.waitForBox('Directors');
  const { x, y, width, height } = await behind.boundingBox();
  await game.page.mouse.click(x + width / 2, y + height / 2);
  await behind.evaluate((button) => button.click());
  await game.type('z');
  await game.settle();
  assert.equal((await game.box()).text, 'Congratulations.You have won.', 'the same box is still open');
  await game.answer('OK');
  await game.noBox();
  await play(game, [['visible', 'CommandZ', true], ['visible', 'Pic1', false]]);
  // The same letter, now that no box is open, is taken: its button goes.
  await play(game, [['click', 'Z'], ['visible', 'CommandZ', false]]);
});

test('gallix_words: while the input box is open, a click behind it on a letter or New Game changes nothing', async (t) => {
  const game = await started(t, 'gallix_words', ['CAT']);
  const letter = await game.control('cmdLetter(0)');
  const newGame = await game.control('cmdNewGame');
  await game.click('Add a new word');
  await game.waitForBox('Nea Leksi!');
  for (const behind of [letter, newGame]) {
    const { x, y, width, height } = await behind.boundingBox();
    await game.page.mouse.click(x + width / 2, y + height / 2);
    await behind.evaluate((button) => button.click());
  }
  await game.settle();
  assert.ok(await game.box(), 'the box is still open');
  await game.answer('Cancel');
  await game.noBox();
  await play(game, [['visible', 'cmdLetter(0)', true], ['text', 'lblProgress', '']]);
  // Before a game a letter click only takes its button away: the click that was held back would have.
  await play(game, [['click', 'A'], ['visible', 'cmdLetter(0)', false]]);
});

test('gallix_frames: while the loss box is open, New Game behind it changes nothing', async (t) => {
  const game = await started(t, 'gallix_frames', ['ΚΑΛΟΣ']);
  await game.click('Νέο Παιχνίδι');
  const run = await game.control('Run');
  await game.play(['Β', 'Γ', 'Δ', 'Ε', 'Ζ', 'Η', 'Θ']);
  await game.waitForBox('Τέλος Παιχνιδιού');
  const { x, y, width, height } = await run.boundingBox();
  await game.page.mouse.click(x + width / 2, y + height / 2);
  await run.evaluate((button) => button.click());
  await game.settle();
  assert.equal((await game.box()).text, 'Δυστυχώς το παιχνίδι τελείωσε. Χάσατε!');
  await game.answer('OK');
  await game.noBox();
  await play(game, [['text', 'Label1', 'Κ***Σ'], ['text', 'Label2', 'Κρίμα... Η λέξη είναι : ΚΑΛΟΣ']]);
});
