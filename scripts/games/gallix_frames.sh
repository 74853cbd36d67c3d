# gallix_frames: its word file "File.txt" beside the program, its sample, and the clicks of its README picture.
game_title="^ΚΡΕΜΑΛΑ, ΚΑΡΝΙΔΟΒΑΣ$"
game_word_file() { echo "$GALLIX_BUILD/bin/File.txt"; }
game_sample=$GALLIX_ROOT/samples/File.txt

# Clicks a letter button by its place in the letter frame: row 0..2, column 0..7.
frames_click_letter() {
  local window=$1 row=$2 column=$3
  x_click_twips "$window" $((1080 + 480 + 1080 * column + 367)) $((4920 + 600 + 1080 * row + 307))
}

# Plays into the window for the README's picture. The program reads its words beside itself, so a
# copy of it runs from $1 with a word file of its own, and the player's File.txt is left alone.
game_screenshot_play() {
  local work=$1
  mkdir -p "$work/bin"
  cp "$GALLIX_BUILD/bin/gallix_frames" "$work/bin/"
  printf '\xea\xe1\xeb\xef\xf2\r\n' > "$work/bin/File.txt"  # καλος
  "$work/bin/gallix_frames" & pid=$!
  window=$(x_wait_window "$game_title")
  x_click_twips "$window" 6427 847
  # Α and Λ are found; Β, Γ and Δ are wrong, which draws the gallows and the head.
  frames_click_letter "$window" 0 0
  frames_click_letter "$window" 0 1
  frames_click_letter "$window" 0 2
  frames_click_letter "$window" 0 3
  frames_click_letter "$window" 1 2
}
