// Plays a table of steps on a game page and checks what each step leaves on show.
'use strict';

const assert = require('node:assert/strict');

// A drawing's spoken text without its blanks: the letters in their order on the drawing. A letter
// printed again over itself (a loss writes the whole word out over the letters found) is said again,
// so a run of one letter counts once here; the accessibility tests check the spoken text itself.
function letters(text) {
  return text.replace(/\s+/g, '').replace(/(.)\1+/gu, '$1');
}

// Each step is an array: its kind first.
//   ['click', name]                 clicks the button with that accessible name
//   ['key', character]              types the character
//   ['press', key]                  presses a named key: Tab, Shift+Tab, Space, Enter
//   ['focus', control]              the control holds the focus
//   ['box', title, text]            waits for that box, checks its text and answers it with OK
//   ['text', control, text]         the control's text
//   ['drawing', control, letters]   what the drawing says, as letters() reads it (control null: the window's)
//   ['visible', control, boolean]   whether the control shows
//   ['enabled', control, boolean]   whether the control can be pressed
//   ['no box']                      no box is open
async function play(game, steps) {
  for (const [index, step] of steps.entries()) {
    const [kind, ...args] = step;
    const where = `step ${index + 1} ${JSON.stringify(step)}`;
    switch (kind) {
      case 'click':
        await game.click(args[0]);
        await game.settle();
        break;
      case 'key':
        await game.type(args[0]);
        await game.settle();
        break;
      case 'press':
        if (args[0] === 'Shift+Tab') {
          await game.page.keyboard.down('Shift');
          await game.page.keyboard.press('Tab');
          await game.page.keyboard.up('Shift');
        } else {
          await game.page.keyboard.press(args[0]);
        }
        await game.settle();
        break;
      case 'focus':
        assert.equal(await game.focused(), args[0], where);
        break;
      case 'box': {
        const box = await game.waitForBox(args[0]);
        assert.equal(box.text, args[1], `${where}: the box's text`);
        assert.ok(box.modal, `${where}: the box is modal`);
        await game.answer('OK');
        break;
      }
      case 'text':
        assert.equal(await game.text(args[0]), args[1], where);
        break;
      case 'drawing':
        assert.equal(letters(await game.drawingLabel(args[0])), args[1], where);
        break;
      case 'visible':
        assert.equal((await game.state(args[0])).visible, args[1], where);
        break;
      case 'enabled':
        assert.equal((await game.state(args[0])).enabled, args[1], where);
        break;
      case 'no box':
        assert.equal(await game.box(), null, `${where}: a box is open`);
        break;
      default:
        throw new Error(`unknown step ${kind}`);
    }
  }
}

module.exports = { play, letters };
