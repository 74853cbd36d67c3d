# Helpers for scripts that drive a real game window in an X server with xdotool.
# Sourced; expects DISPLAY to be set (scripts re-run themselves under scripts/x_server when it is not).

# Waits until a window whose title matches NAME exists and prints its id.
x_wait_window() {
  local name=$1 seconds=${2:-20} id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "no window titled '$name' appeared within ${seconds}s" >&2
  return 1
}

# Waits until no window whose title matches NAME is shown.
x_wait_gone() {
  local name=$1 seconds=${2:-20}
  for _ in $(seq $((seconds * 10))); do
    xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "window titled '$name' is still open after ${seconds}s" >&2
  return 1
}

# Clicks at a point given in twips from the top-left corner of a window's client area.
x_click_twips() {
  local window=$1 x=$2 y=$3
  xdotool mousemove --sync --window "$window" $((x / 15)) $((y / 15)) click 1
  sleep 0.15
}

# Closes a message box by giving it the keyboard and pressing Enter on its OK button.
x_close_box() {
  local title=$1 id
  id=$(x_wait_window "$title") || return 1
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 0.2
  xdotool key --clearmodifiers Return
  x_wait_gone "^$title\$"
}
