# directors: where its names file lies, its sample, and the clicks of its README picture.
game_title="^Directors$"
game_word_file() { echo "$(gallix_drive_c)/Mydocs/directors.txt"; }
game_sample=$GALLIX_ROOT/samples/directors.txt

# The centre of a letter button, in twips: four staggered rows, A to F, G to M, N to T, U to Z.
directors_letter_twips() {
  local i=$(( $(printf '%d' "'$1") - 65 )) row column left
  if   [ "$i" -lt 6 ];  then row=0 left=$((1680 + 480 * i))
  elif [ "$i" -lt 13 ]; then row=1 left=$((1440 + 480 * (i - 6)))
  elif [ "$i" -lt 20 ]; then row=2 left=$((1440 + 480 * (i - 13)))
  else                       row=3 left=$((1680 + 480 * (i - 20)))
  fi
  echo $((left + 247)) $((2640 + 360 * row + 187))
}

directors_click_letters() {
  local window=$1 letters=$2 k
  for ((k = 0; k < ${#letters}; k++)); do
    # shellcheck disable=SC2046
    x_click_twips "$window" $(directors_letter_twips "${letters:k:1}")
  done
}

directors_new_game() { x_click_twips "$1" 7387 247; }

# The message boxes carry the window's own title, so a box is the "Directors" window that is not
# the game's: waits for it, presses OK with Enter, and waits until it has gone.
directors_close_box() {
  local window=$1 id=
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^Directors$" 2>/dev/null | grep -vx "$window" | head -n 1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no Directors message box appeared" >&2; return 1; }
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 0.2
  xdotool key --clearmodifiers Return
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "^Directors$" 2>/dev/null | grep -qx "$id" || return 0
    sleep 0.1
  done
  echo "the Directors message box did not close" >&2
  return 1
}

# Plays into the window for the README's picture, with a names file of its own under $1.
game_screenshot_play() {
  local work=$1
  export GALLIX_DRIVE_C=$work
  mkdir -p "$work/Mydocs"
  printf 'Alfred Hitchcock\r\n' > "$work/Mydocs/directors.txt"
  "$GALLIX_BUILD/bin/directors" & pid=$!
  window=$(x_wait_window "$game_title")
  directors_new_game "$window"
  directors_close_box "$window"
  # A, L, F, R, E and D are found; Z and Q are wrong and uncover the outer strips.
  directors_click_letters "$window" ALZFREQD
}
