# gallix_words: where its word file lies, its sample, and the clicks of its README picture.
game_title="^Gallix, eis tin varvarikin Hangman by Mirovel$"
game_word_file() { echo "$(gallix_drive_c)/Words.dat"; }
game_sample=$GALLIX_ROOT/samples/Words.dat

# Plays into the window for the README's picture, with a word bank of its own in $1.
game_screenshot_play() {
  local work=$1
  export GALLIX_DRIVE_C=$work
  printf 'HANGMAN\r\n' > "$work/Words.dat"
  "$GALLIX_BUILD/bin/gallix_words" & pid=$!
  window=$(x_wait_window "$game_title")
  x_click_twips "$window" 6660 780
  # A and N are found; B, C and D are wrong.
  local i
  for i in 0 13 1 2 3; do
    x_click_twips "$window" $((360 + 840 * (i % 9) + 300)) $((5400 + 600 * (i / 9) + 190))
  done
}
