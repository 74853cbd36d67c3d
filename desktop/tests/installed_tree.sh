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

# The text of the first ELEMENT of an XML file that holds it on one line.
xml_text_of() { sed -n "s|^ *<$2[^>]*>\(.*\)</$2>\$|\1|p" "$1" | head -n 1; }

# Checks the software-centre metadata of each game under ROOT with appstreamcli, offline, and against
# its menu entry: one component per game, named and summed up as its entry is, with its screenshot.
check_metainfo() {
  local root=$1 game metainfo entry out homepage
  # The games' menu entries and their windows' application ids are the programs' own names, not
  # reverse domain names, and the component ids follow them; the validator only advises against that.
  out=$(appstreamcli validate-tree --no-net --override=cid-desktopapp-is-not-rdns=info "$root" 2>&1) ||
    fail "appstreamcli finds the metadata under $root/share/metainfo invalid: $out"
  for game in "${gallix_games[@]}"; do
    metainfo=$root/share/metainfo/$game.metainfo.xml
    entry=$root/share/applications/$game.desktop
    [ -f "$metainfo" ] || fail "no software-centre metadata $metainfo"
    ! grep -q "@[A-Z_]*@" "$metainfo" || fail "$metainfo still holds a placeholder: $(grep "@[A-Z_]*@" "$metainfo")"
    [ "$(xml_text_of "$metainfo" id)" = "$game" ] || fail "$metainfo does not have the id $game"
    [ "$(xml_text_of "$metainfo" launchable)" = "$game.desktop" ] || fail "$metainfo does not launch $game.desktop"
    [ "$(xml_text_of "$metainfo" name)" = "$(sed -n 's/^Name=//p' "$entry")" ] &&
      [ "$(xml_text_of "$metainfo" summary)" = "$(sed -n 's/^Comment=//p' "$entry")" ] ||
      fail "$metainfo names or sums up $game otherwise than $entry"
    [ "$(sed -n 's|^ *<category>\(.*\)</category>$|\1;|p' "$metainfo" | tr -d '\n')" = "$(sed -n 's/^Categories=//p' "$entry")" ] ||
      fail "$metainfo lists other categories than $entry"
    grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "$metainfo has no OARS 1.1 content rating"
    # appstreamcli takes any value of a rating; OARS knows only these four.
    ! grep '<content_attribute ' "$metainfo" | grep -Evq '>(none|mild|moderate|intense)</content_attribute>' ||
      fail "$metainfo rates content with a value OARS does not know: $(grep '<content_attribute ' "$metainfo")"
    [ -n "$(xml_text_of "$metainfo" metadata_license)" ] || fail "$metainfo has no metadata licence"
    [ "$(xml_text_of "$metainfo" project_license)" = MIT ] || fail "$metainfo does not give the games' licence as MIT"
    homepage=$(xml_text_of "$metainfo" url)
    [ "$(xml_text_of "$metainfo" image)" = "$homepage/docs/$game.png" ] && [ -f "$GALLIX_ROOT/docs/$game.png" ] ||
      fail "$metainfo does not show docs/$game.png from $homepage"
  done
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
  # The licence travels with the games, in the machine-readable form Debian's tools read.
  copyright=$root/share/doc/gallix/copyright
  grep -qx 'License: Expat' "$copyright" && grep -qx 'Files: \*' "$copyright" ||
    fail "$copyright does not license the games under the MIT (Expat) licence"
  check_metainfo "$root"
}
