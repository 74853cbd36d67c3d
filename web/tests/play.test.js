// A won and a lost game of each game, clicked by accessible name on a one-word file, and Exit.
'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');

const { browserForFile } = require('./lib/browser');
const { wordFile } = require('./lib/games');
const { play } = require('./lib/steps');

const fresh = browserForFile();

const RULES = "Try to find the full name of a director.If you do 5 mistakes,you'll lose the game.";
const STRIPS = ['Pic1', 'Pic2', 'Pic3', 'Pic4', 'Pic5'];
const strips = (...shown) => STRIPS.map((strip) => ['visible', strip, shown.includes(strip)]);
const GREEK_LETTERS = 'ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ'.split('');
const boardLetters = (enabled) => GREEK_LETTERS.map((letter) => ['enabled', letter, enabled]);

const CASES = [
  {
    name: 'directors won: every letter of Ana Nan',
    game: 'directors',
    words: ['Ana Nan'],
    steps: [
      ['visible', 'CommandA', false],
      ['click', 'New Game'],
      ['box', 'Directors', RULES],
      ['visible', 'CommandA', true],
      ['click', 'N'],
      ['drawing', null, 'nNn'],
      ['visible', 'CommandN', false],
      ['click', 'A'],
      ['box', 'Directors', 'Congratulations.You have won.'],
      ['drawing', null, 'AnaNan'],
      ['visible', 'CommandA', false],
      ...strips(),
      ['no box'],
    ],
  },
  {
    name: 'directors lost: five wrong letters uncover the poster strip by strip',
    game: 'directors',
    words: ['Ana Nan'],
    steps: [
      ['click', 'New Game'],
      ['box', 'Directors', RULES],
      ['click', 'N'],
      ['click', 'B'], ...strips('Pic1'),
      ['click', 'C'], ...strips('Pic1', 'Pic5'),
      ['click', 'D'], ...strips('Pic1', 'Pic5', 'Pic2'),
      ['click', 'E'], ...strips('Pic1', 'Pic5', 'Pic2', 'Pic4'),
      ['click', 'F'],
      // The last strip shows before the loss box, and the name is written out only after it.
      ...strips('Pic1', 'Pic5', 'Pic2', 'Pic4', 'Pic3'),
      ['drawing', null, 'nNn'],
      ['box', 'Directors', "Sorry,you didn't find it.Try Again Later"],
      ['drawing', null, 'AnaNan'],
      ['visible', 'CommandF', false],
      ['no box'],
    ],
  },
  {
    name: 'gallix_board won: Αθηνα letter by letter',
    game: 'gallix_board',
    words: ['Αθηνα'],
    steps: [
      ...boardLetters(false).slice(0, 3),
      ['click', 'Καινούριο Παιχνίδι'],
      ...boardLetters(true),
      ['text', 'Label2', ''],
      ['click', 'Α'],
      ['drawing', 'Picture2', 'Αα'],
      ['enabled', 'Α', false],
      ['click', 'Θ'],
      ['click', 'Η'],
      ['text', 'Label2', ''],
      ['click', 'Ν'],
      ['drawing', 'Picture2', 'Αθηνα'],
      ['text', 'Label2', ' Κέρδισες!!! '],
      ...boardLetters(false),
      ['no box'],
    ],
  },
  {
    name: 'gallix_board lost: the seventh wrong letter shows the epitaph and the word',
    game: 'gallix_board',
    words: ['Αθηνα'],
    steps: [
      ['click', 'Καινούριο Παιχνίδι'],
      ['click', 'Θ'],
      ...['Β', 'Γ', 'Δ', 'Ε', 'Ζ', 'Ι'].map((letter) => ['click', letter]),
      ['text', 'Label2', ''],
      ['drawing', 'Picture1', ''],
      ['enabled', 'Κ', true],
      ['click', 'Κ'],
      ['text', 'Label2', ' Έχασες... '],
      ['drawing', 'Picture1', 'RESTINPEACE'],
      ['drawing', 'Picture2', 'Αθηνα'],
      ...boardLetters(false),
      ['no box'],
    ],
  },
  {
    name: 'gallix_frames won: the inner letters of ΘΑΛΑΣΣΑ',
    game: 'gallix_frames',
    words: ['ΘΑΛΑΣΣΑ'],
    steps: [
      ['text', 'Label1', ''],
      ['click', 'Νέο Παιχνίδι'],
      ['text', 'Label1', 'Θ*****Α'],
      ['text', 'Label2', 'Έχετε 7 προσπάθειες. Καλή επιτυχία!'],
      ['click', 'Α'],
      ['text', 'Label1', 'ΘΑ*Α**Α'],
      ['enabled', 'A', false],
      ['click', 'Λ'],
      ['text', 'Label1', 'ΘΑΛΑ**Α'],
      ['click', 'Σ'],
      // The whole word shows while the box is open; the info line changes once it is closed.
      ['text', 'Label1', 'ΘΑΛΑΣΣΑ'],
      ['text', 'Label2', 'Έχετε 7 προσπάθειες. Καλή επιτυχία!'],
      ['box', 'Τέλος Παιχνιδιού', 'ΣΥΓΧΑΡΗΤΗΡΙΑ!!!! ΚΕΡΔΙΣΑΤΕ'],
      ['text', 'Label2', 'ΣΥΓΧΑΡΗΤΗΡΙΑ!!!! ΚΕΡΔΙΣΑΤΕ'],
      ['enabled', 'B', true],
      ['no box'],
    ],
  },
  {
    name: 'gallix_frames lost: seven tries counted down, the first letter among them',
    game: 'gallix_frames',
    words: ['ΘΑΛΑΣΣΑ'],
    steps: [
      ['click', 'Νέο Παιχνίδι'],
      ['click', 'Θ'], ['text', 'Label2', 'Έχετε ακόμη 6 προσπάθειες!'],
      ['click', 'Β'], ['text', 'Label2', 'Έχετε ακόμη 5 προσπάθειες!'],
      ['click', 'Γ'], ['text', 'Label2', 'Έχετε ακόμη 4 προσπάθειες!'],
      ['click', 'Α'], ['text', 'Label2', 'Έχετε ακόμη 4 προσπάθειες!'],
      ['click', 'Δ'], ['text', 'Label2', 'Έχετε ακόμη 3 προσπάθειες!'],
      ['click', 'Ε'], ['text', 'Label2', 'Έχετε ακόμη 2 προσπάθειες!'],
      ['click', 'Ζ'], ['text', 'Label2', 'ΕΧΕΤΕ ΜΙΑ ΤΕΛΕΥΤΑΙΑ ΠΡΟΣΠΑΘΕΙΑ!'],
      ['click', 'Η'], ['text', 'Label2', 'ΕΧΕΤΕ ΜΙΑ ΤΕΛΕΥΤΑΙΑ ΠΡΟΣΠΑΘΕΙΑ!'],
      ['box', 'Τέλος Παιχνιδιού', 'Δυστυχώς το παιχνίδι τελείωσε. Χάσατε!'],
      ['text', 'Label2', 'Κρίμα... Η λέξη είναι : ΘΑΛΑΣΣΑ'],
      ['text', 'Label1', 'ΘΑ*Α**Α'],
      ['no box'],
    ],
  },
  {
    name: 'gallix_words won: LETTER after four right letters',
    game: 'gallix_words',
    words: ['LETTER'],
    steps: [
      ['click', 'New Game'],
      ['text', 'lblProgress', ' _  _  _  _  _  _ '],
      ['click', 'T'], ['text', 'lblProgress', ' _  _ TT _  _ '],
      ['click', 'L'], ['text', 'lblProgress', 'L _ TT _  _ '],
      ['click', 'E'], ['text', 'lblProgress', 'LETTE _ '],
      ['visible', 'cmdLetter(19)', false],
      ['click', 'R'],
      ['text', 'lblProgress', 'LETTER'],
      // The last letter's button stays while the box is open and goes once it is answered.
      ['visible', 'cmdLetter(17)', true],
      ['box', 'Victory', 'Megale to vrikes!!'],
      ['visible', 'cmdLetter(17)', false],
      ['no box'],
    ],
  },
  {
    name: 'gallix_words lost: seven wrong letters and the two loss boxes',
    game: 'gallix_words',
    words: ['LETTER'],
    steps: [
      ['click', 'New Game'],
      ...['A', 'B', 'C', 'D', 'F', 'G'].map((letter) => ['click', letter]),
      ['no box'],
      ['click', 'H'],
      ['box', 'LOSER', 'Sigxaritiria, XASATE!!'],
      ['visible', 'cmdLetter(7)', true],
      ['box', 'Krimeni Leksi', 'LETTER'],
      ['visible', 'cmdLetter(7)', false],
      ['text', 'lblProgress', ' _  _  _  _  _  _ '],
      ['no box'],
    ],
  },
];

for (const c of CASES) {
  test(c.name, async (t) => {
    const session = await fresh(t);
    const game = await session.openGame(c.game, { words: wordFile(c.game, c.words) });
    await play(game, c.steps);
    if (session.errors.length) throw new Error(`the page reported errors: ${session.errors.join('; ')}`);
  });
}

// Exit ends the game from the middle of a handler: the page says so and offers to start the game
// again, which then shows its window anew.
const EXITS = [
  { game: 'directors', words: ['Ana Nan'], exit: 'Exit', first: 'New Game' },
  { game: 'gallix_frames', words: ['ΘΑΛΑΣΣΑ'], exit: 'Έξοδος', first: 'Νέο Παιχνίδι' },
  { game: 'gallix_words', words: ['GO'], exit: 'Exit', first: 'New Game' },
];

for (const c of EXITS) {
  test(`${c.game}: Exit ends the page, which starts the game again`, async (t) => {
    const session = await fresh(t);
    const game = await session.openGame(c.game, { words: wordFile(c.game, c.words) });
    await game.click(c.exit);
    await game.page.waitForSelector('#gx-ended:not([hidden])', { timeout: 10000 });
    assert.equal(await game.page.$eval('#gx-stage', (node) => node.hidden), true, 'the window still shows');
    const ended = await game.page.$eval('#gx-ended', (node) => node.textContent);
    assert.match(ended, /The game has ended\./);
    assert.equal(await game.page.evaluate(() => document.activeElement.id), 'gx-restart', 'the offer to start again has the focus');
    await Promise.all([game.page.waitForNavigation(), game.click('Start it again')]);
    await game.ready();
    assert.ok(await game.button(c.first), 'the restarted window has its buttons');
    if (session.errors.length) throw new Error(`the page reported errors: ${session.errors.join('; ')}`);
  });
}
