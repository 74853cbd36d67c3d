# Checks of an installed tree and starts of its games, shared by the install and package tests. Sourced; expects GALLIX_ROOT.

gallix_games=(directors gallix_board gallix_frames gallix_words)

fail() { echo "FAIL: $*" >&2; exit 1; }

# The title of GAME's window, as its script in scripts/games gives it.
game_title_of() { (source "$GALLIX_ROOT/scripts/games/$1.sh" && echo "$game_title"); }

# The X server resets whenever its last client leaves, and a game that connects during a reset
# cannot start; games come and go in these tests, so one client stays connected. Sets keeper.
keep_x_server() {
  xprop -root -spy >/dev/null 2>&1 &
  keeper=$!
}

# Starts GAME through LAUNCHER with the player's folders given only by the settings after them
# (NAME=VALUE), and waits for its window. Sets pid to the game's process, which the launcher
# becomes; what the launcher says goes to $launch_errors.
start_through() {
  local launcher=$1 game=$2
  shift 2
  env -u GALLIX_DRIVE_C -u XDG_DATA_HOME "$@" "$launcher" "$game" 2>"$launch_errors" & pid=$!
  x_wait_window "$(game_title_of "$game")" >/dev/null || { cat "$launch_errors" >&2; fail "$game did not show its window"; }
  kill -0 "$pid" || fail "$game ended after showing its window"
}

# Ends the game that start_through started and waits until its window has gone.
stop_game() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  x_wait_gone "$(game_title_of "$1")" >/dev/null
}

# The word file each manual page must name.
word_file_name_of() {
  case $1 in
    directors) echo 'c:\Mydocs\directors.txt' ;;
    gallix_board) echo words.txt ;;
    gallix_frames) echo File.txt ;;
    gallix_words) echo 'C:\Words.dat' ;;
  esac
}

# Checks the files under ROOT, installed for PREFIX (the paths that entries and pages name).
check_installed_tree() {
  local root=$1 prefix=$2 game sample entry size icon out err page differ

  for game in "${gallix_games[@]}"; do
    [ -x "$root/bin/$game" ] && file -L "$root/bin/$game" | grep -q ELF || fail "bin/$game is not an installed program"
  done
  for sample in directors.txt File.txt Words.dat words.txt; do
    cmp "$GALLIX_ROOT/samples/$sample" "$root/share/gallix/samples/$sample" || fail "sample $sample is not byte-exact"
  done
  cmp "$GALLIX_ROOT/samples/File.txt" "$root/lib/gallix/File.txt" || fail "lib/gallix/File.txt is not the sample"
  [ -x "$root/lib/gallix/gallix-launch" ] || fail "no launcher in lib/gallix"

  for game in "${gallix_games[@]}"; do
    entry=$root/share/applications/$game.desktop
    out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "$entry is not valid: $out"
    grep -qx "Exec=$prefix/lib/gallix/gallix-launch $game" "$entry" || fail "$entry does not start $game through the launcher"
    grep -qx "Icon=$game" "$entry" && grep -qx "Categories=Game;LogicGame;" "$entry" &&
      grep -q '^Name=.' "$entry" && grep -q '^Comment=.' "$entry" || fail "$entry lacks a name, comment, icon or category"

    icon=$root/share/icons/hicolor/scalable/apps/$game.svg
    file "$icon" | grep -q SVG || fail "no scalable icon $icon"
    for size in 48 128; do
      icon=$root/share/icons/hicolor/${size}x${size}/apps/$game.png
      [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] || fail "$icon is not a ${size} pixel PNG"
      # Drawn from the vector source as it stands, not from an older one.
      differ=$(rsvg-convert --width "$size" --height "$size" "$root/share/icons/hicolor/scalable/apps/$game.svg" |
        compare -metric AE -fuzz 2% "$icon" - null: 2>&1) || true
      [ "$differ" = 0 ] || fail "$icon differs from its SVG in $differ pixels: run desktop/icons/render"
    done

    # The page renders without a warning and says where the word file is.
    page=$root/share/man/man6/$game.6
    err=$(MANWIDTH=400 man --warnings -l "$page" 2>&1 >/dev/null) && [ -z "$err" ] || fail "manual page of $game: $err"
    MANWIDTH=400 man -l "$page" | grep -qF "$(word_file_name_of "$game")" || fail "manual page of $game does not name its word file"
  done
  grep -qF "$prefix/lib/gallix/File.txt" <(MANWIDTH=400 man -l "$root/share/man/man6/gallix_frames.6") ||
    fail "manual page of gallix_frames does not say where File.txt lies"
}
