// What the browser tests know of the four games: their pages, word files, buttons and texts.
'use strict';

// Windows-1253 codes of the Greek letters the tests write into word files; everything below 128
// is ASCII. The Greek files are single-byte text, as the games read them.
const GREEK_CODES = new Map();
for (let code = 0x391; code <= 0x3a9; code++) if (code !== 0x3a2) GREEK_CODES.set(code, code - 0x391 + 193);
for (let code = 0x3b1; code <= 0x3c9; code++) GREEK_CODES.set(code, code - 0x3b1 + 225);
for (const [letter, byte] of [['Ά', 0xa2], ['Έ', 0xb8], ['Ή', 0xb9], ['Ί', 0xba], ['Ό', 0xbc], ['Ύ', 0xbe],
  ['Ώ', 0xbf], ['ά', 0xdc], ['έ', 0xdd], ['ή', 0xde], ['ί', 0xdf], ['ό', 0xfc], ['ύ', 0xfd], ['ώ', 0xfe]]) {
  GREEK_CODES.set(letter.codePointAt(0), byte);
}

function cp1253(text) {
  return Buffer.from([...text].map((letter) => {
    const code = letter.codePointAt(0);
    if (code < 0x80) return code;
    const byte = GREEK_CODES.get(code);
    if (byte === undefined) throw new Error(`no Windows-1253 byte for ${letter}`);
    return byte;
  }));
}

// Lines ended by CR LF, in the file's own encoding.
function wordFile(game, lines) {
  const text = lines.map((line) => line + '\r\n').join('');
  return GAMES[game].greek ? cp1253(text) : Buffer.from(text, 'latin1');
}

// The 24 Greek capitals with the Latin key that carries each on a Greek keyboard.
const GREEK_KEYS = [
  ['Α', 'A'], ['Β', 'B'], ['Γ', 'G'], ['Δ', 'D'], ['Ε', 'E'], ['Ζ', 'Z'], ['Η', 'H'], ['Θ', 'U'],
  ['Ι', 'I'], ['Κ', 'K'], ['Λ', 'L'], ['Μ', 'M'], ['Ν', 'N'], ['Ξ', 'J'], ['Ο', 'O'], ['Π', 'P'],
  ['Ρ', 'R'], ['Σ', 'S'], ['Τ', 'T'], ['Υ', 'Y'], ['Φ', 'F'], ['Χ', 'X'], ['Ψ', 'C'], ['Ω', 'V'],
];
const LATIN = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('');

// file: where the game reads its word file in its stored folder; sample: the site's first-visit copy.
const GAMES = {
  directors: {
    title: 'Directors',
    name: 'Directors',
    file: 'drive_c/Mydocs/directors.txt',
    sample: 'directors.txt',
    greek: false,
    newGame: 'New Game',
    letters: LATIN,
    // The letter buttons' control names, by caption.
    letterControl: (letter) => 'Command' + letter,
  },
  gallix_board: {
    title: 'Form1',
    name: 'Gallix Board',
    file: 'current/words.txt',
    sample: 'words.txt',
    greek: true,
    newGame: 'Καινούριο Παιχνίδι',
    letters: GREEK_KEYS.map(([greek]) => greek),
    letterControl: (letter) => letter,
  },
  gallix_frames: {
    title: 'ΚΡΕΜΑΛΑ, ΚΑΡΝΙΔΟΒΑΣ',
    name: 'Gallix Frames',
    file: 'program/File.txt',
    sample: 'File.txt',
    greek: true,
    newGame: 'Νέο Παιχνίδι',
    letters: GREEK_KEYS.map(([greek]) => greek),
    letterControl: (letter) => GREEK_KEYS.find(([greek]) => greek === letter)[1],
  },
  gallix_words: {
    title: 'Gallix, eis tin varvarikin Hangman by Mirovel',
    name: 'Gallix Words',
    file: 'drive_c/Words.dat',
    sample: 'Words.dat',
    greek: false,
    newGame: 'New Game',
    letters: LATIN,
    letterControl: (letter) => `cmdLetter(${letter.charCodeAt(0) - 65})`,
  },
};

module.exports = { GAMES, GREEK_KEYS, cp1253, wordFile };
