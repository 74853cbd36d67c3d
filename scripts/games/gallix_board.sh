# gallix_board: where its word file lies, its sample, how it is started, and the clicks of its README pictures.
game_title="^Form1$"
game_word_file() { echo "$(gallix_data_home)/gallix/gallix_board/words.txt"; }
game_sample=$GALLIX_ROOT/samples/words.txt

# The game reads "words.txt" from its current directory, so it is started in the word file's folder.
game_start() {
  cd "$(dirname "$(game_word_file)")"
  exec "$GALLIX_BUILD/bin/gallix_board"
}

# Clicks letter button $2 (0 for Α ... 23 for Ω) of window $1.
gallix_board_letter() {
  x_click_twips "$1" $((480 + 1080 * ($2 % 8) + 400)) $((5280 + 960 * ($2 / 8) + 400))
}

# Plays into the window for a README picture, with a word file of its own in $1.
# GALLIX_BOARD_SHOT=lost plays to the seventh stage; anything else leaves a game in play.
game_screenshot_play() {
  local work=$1 word letters i
  if [ "${GALLIX_BOARD_SHOT:-}" = lost ]; then
    # Α and Τ are found, then seven wrong letters lose.
    word=Πεταλουδα letters="0 18 1 2 5 6 7 9 11"
  else
    # Α and Σ are found; Β, Γ and Δ hang the head, the body and an arm.
    word=Θαλασσα letters="0 17 1 2 3"
  fi
  printf '%s\r\n' "$word" | iconv -f UTF-8 -t CP1253 > "$work/words.txt"
  (cd "$work" && exec "$GALLIX_BUILD/bin/gallix_board") & pid=$!
  window=$(x_wait_window "$game_title")
  x_click_twips "$window" 2107 4387
  for i in $letters; do gallix_board_letter "$window" "$i"; done
}
