// Keyboard play: the letter keys of each game, Tab in the window's order, Space and Enter on the focused button.
'use strict';

const test = require('node:test');

const { browserForFile } = require('./lib/browser');
const { GAMES, wordFile } = require('./lib/games');
const { play } = require('./lib/steps');

const fresh = browserForFile();

const RULES = "Try to find the full name of a director.If you do 5 mistakes,you'll lose the game.";

async function started(t, game, words) {
  const session = await fresh(t);
  return session.openGame(game, { words: wordFile(game, words) });
}

// Latin keys for the Latin games; for the Greek ones the Greek letter in either case, accented or
// not, ς for Σ, and the Latin key that carries the letter on a Greek keyboard.
const LETTER_KEYS = [
  {
    game: 'directors',
    words: ['Ana Nan'],
    steps: [
      ['key', 'n'], ['visible', 'CommandN', false], ['no box'],
      ['click', 'New Game'], ['box', 'Directors', RULES],
      ['key', 'n'], ['drawing', null, 'nNn'], ['visible', 'CommandN', false],
      ['key', '1'], ['key', 'ν'], ['visible', 'CommandA', true], ['visible', 'Pic1', false],
      ['key', 'A'], ['box', 'Directors', 'Congratulations.You have won.'],
      ['drawing', null, 'AnaNan'],
    ],
  },
  {
    game: 'gallix_board',
    words: ['Αθηνα'],
    steps: [
      ['click', 'Καινούριο Παιχνίδι'],
      ['key', 'α'], ['drawing', 'Picture2', 'Αα'], ['enabled', 'Α', false],
      ['key', 'u'], ['drawing', 'Picture2', 'Αθα'], ['enabled', 'Θ', false],
      ['key', 'ή'], ['drawing', 'Picture2', 'Αθηα'],
      ['key', 'b'], ['enabled', 'Β', false], ['text', 'Label2', ''],
      ['key', 'Ν'], ['drawing', 'Picture2', 'Αθηνα'], ['text', 'Label2', ' Κέρδισες!!! '],
    ],
  },
  {
    game: 'gallix_frames',
    words: ['ΑΞΙΩΜΑ'],
    steps: [
      ['key', 'c'], ['enabled', 'C', true], ['text', 'Label2', ''],
      ['click', 'Νέο Παιχνίδι'], ['text', 'Label1', 'Α****Α'],
      ['key', 'c'], ['enabled', 'C', false], ['text', 'Label2', 'Έχετε ακόμη 6 προσπάθειες!'],
      ['key', 'ς'], ['enabled', 'S', false], ['text', 'Label2', 'Έχετε ακόμη 5 προσπάθειες!'],
      ['key', 'j'], ['text', 'Label1', 'ΑΞ***Α'],
      ['key', 'ί'], ['text', 'Label1', 'ΑΞΙ**Α'],
      ['key', 'V'], ['text', 'Label1', 'ΑΞΙΩ*Α'],
      ['key', 'μ'], ['text', 'Label1', 'ΑΞΙΩΜΑ'],
      ['box', 'Τέλος Παιχνιδιού', 'ΣΥΓΧΑΡΗΤΗΡΙΑ!!!! ΚΕΡΔΙΣΑΤΕ'],
    ],
  },
  {
    game: 'gallix_words',
    words: ['CAT'],
    steps: [
      ['click', 'New Game'],
      ['key', 'c'], ['text', 'lblProgress', 'C _  _ '],
      ['key', 'A'], ['text', 'lblProgress', 'CA _ '],
      ['key', 'τ'], ['key', 'é'], ['key', '1'], ['visible', 'cmdLetter(19)', true], ['visible', 'cmdLetter(4)', true],
      ['key', 'x'], ['visible', 'cmdLetter(23)', false], ['text', 'lblProgress', 'CA _ '],
      ['key', 't'],
      // Typed while the win box is open, a letter stays with the box.
      ['key', 'b'],
      ['box', 'Victory', 'Megale to vrikes!!'],
      ['text', 'lblProgress', 'CAT'], ['visible', 'cmdLetter(1)', true],
    ],
  },
];

for (const c of LETTER_KEYS) {
  test(`${c.game}: letter keys press the letter buttons`, async (t) => {
    await play(await started(t, c.game, c.words), c.steps);
  });
}

const letters = (prefix) => 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').map((letter) => prefix + letter);

// The window's focus order: Tab walks it forwards from its first control, skipping hidden and disabled ones.
const TAB_ORDERS = [
  { game: 'directors', words: ['Ana Nan'], inGame: false, order: ['Picture1', 'Cmd_NewGame', 'Cmd_Exit'] },
  {
    game: 'directors', words: ['Ana Nan'], inGame: true,
    order: [...letters('Command').slice(0, 8), 'CommandJ', 'CommandK', 'CommandI', ...letters('Command').slice(11),
      'Picture1', 'Cmd_NewGame', 'Cmd_Exit'],
  },
  { game: 'gallix_board', words: ['Αθηνα'], inGame: false, order: ['Picture1', 'Command2', 'Picture2'] },
  {
    game: 'gallix_board', words: ['Αθηνα'], inGame: true,
    order: ['Picture1', 'Command2', ...GAMES.gallix_board.letters, 'Picture2'],
  },
  {
    game: 'gallix_frames', words: ['ΑΞΙΩΜΑ'], inGame: false,
    order: ['Run', ...'VCXFYTSRPOJNMLKIUHZEDGBA'.split(''), 'Command1'],
  },
  {
    game: 'gallix_words', words: ['CAT'], inGame: false,
    order: ['picGallix', 'cmdNewGame', 'cmdAddNewWord', 'cmdExit', ...letters('').map((_, i) => `cmdLetter(${i})`)],
  },
];

for (const c of TAB_ORDERS) {
  test(`${c.game}: Tab moves the focus in the window's order ${c.inGame ? 'during a game' : 'at the start'}`, async (t) => {
    const game = await started(t, c.game, c.words);
    if (c.inGame) {
      await game.click(game.info.newGame);
      await game.settle();
      if (await game.box()) await game.answer('OK');
      await (await game.control(c.order[0])).focus();
    }
    const steps = [['focus', c.order[0]]];
    for (const control of c.order.slice(1)) steps.push(['press', 'Tab'], ['focus', control]);
    // Back one, then past the window's last control: the focus leaves the window.
    steps.push(['press', 'Shift+Tab'], ['focus', c.order[c.order.length - 2]], ['press', 'Tab'], ['press', 'Tab']);
    await play(game, steps);
    const after = await game.focused();
    if (c.order.includes(after)) throw new Error(`after the last control the focus went back to ${after}`);
  });
}

// Space and Enter press the focused button, and the focus moves on from a button its click took away.
const PRESSES = [
  {
    game: 'directors',
    words: ['Ana Nan'],
    steps: [
      ['focus', 'Picture1'], ['press', 'Tab'], ['focus', 'Cmd_NewGame'],
      ['press', 'Space'], ['box', 'Directors', RULES],
      ['focus', 'Cmd_NewGame'], ['visible', 'CommandA', true],
      ['press', 'Shift+Tab'], ['press', 'Shift+Tab'], ['focus', 'CommandZ'],
      ['press', 'Enter'], ['visible', 'CommandZ', false], ['visible', 'Pic1', true],
      ['focus', 'Picture1'],
      ['press', 'Shift+Tab'], ['focus', 'CommandY'], ['press', 'Space'], ['visible', 'Pic5', true], ['no box'],
    ],
  },
  {
    game: 'gallix_board',
    words: ['Αθηνα'],
    steps: [
      ['focus', 'Picture1'], ['press', 'Tab'], ['focus', 'Command2'],
      ['press', 'Space'], ['enabled', 'Α', true],
      ['press', 'Tab'], ['focus', 'Α'], ['press', 'Enter'], ['drawing', 'Picture2', 'Αα'], ['enabled', 'Α', false],
      ['focus', 'Β'], ['press', 'Space'], ['enabled', 'Β', false], ['focus', 'Γ'],
    ],
  },
  {
    game: 'gallix_frames',
    words: ['ΑΞΙΩΜΑ'],
    steps: [
      ['focus', 'Run'], ['press', 'Space'], ['text', 'Label2', 'Έχετε 7 προσπάθειες. Καλή επιτυχία!'],
      ['press', 'Tab'], ['focus', 'V'], ['press', 'Enter'], ['text', 'Label1', 'Α**Ω*Α'], ['enabled', 'V', false],
      ['focus', 'C'], ['press', 'Space'], ['enabled', 'C', false], ['text', 'Label2', 'Έχετε ακόμη 6 προσπάθειες!'],
      ['focus', 'X'],
    ],
  },
  {
    game: 'gallix_words',
    words: ['CAT'],
    steps: [
      ['focus', 'picGallix'], ['press', 'Tab'], ['focus', 'cmdNewGame'],
      ['press', 'Enter'], ['text', 'lblProgress', ' _  _  _ '],
      ['press', 'Tab'], ['press', 'Tab'], ['press', 'Tab'], ['focus', 'cmdLetter(0)'],
      ['press', 'Space'], ['text', 'lblProgress', ' _ A _ '], ['visible', 'cmdLetter(0)', false],
      ['focus', 'cmdLetter(1)'], ['press', 'Enter'], ['visible', 'cmdLetter(1)', false], ['focus', 'cmdLetter(2)'],
      ['press', 'Space'], ['text', 'lblProgress', 'CA _ '], ['no box'],
    ],
  },
];

for (const c of PRESSES) {
  test(`${c.game}: Space and Enter press the focused button`, async (t) => {
    await play(await started(t, c.game, c.words), c.steps);
  });
}
