# Shared set-up of the scripts: installs the Debian packages that are missing, then configures and builds.
# Sourced by scripts/play, scripts/test and scripts/fuzz; not meant to be run on its own.

GALLIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
GALLIX_BUILD=${GALLIX_BUILD:-$GALLIX_ROOT/build}

GALLIX_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-private-dev libgl-dev libutf8proc-dev libfontconfig-dev
  libgtest-dev googletest
  xvfb xauth xdotool x11-utils imagemagick valgrind libx11-dev libxdamage-dev
  fonts-comic-neue fonts-dejavu-core fonts-liberation2
  desktop-file-utils man-db groff-base dpkg-dev librsvg2-bin file
  weston qt6-wayland appstream
)

# Only scripts/web needs these: the WebAssembly toolchain, and apt-get source for utf8proc's C source;
# then, for web/assemble, the font subsetter with its WOFF2 compressor, the fonts, and the picture and
# icon tools; and the browser web/check loads the site in.
GALLIX_WEB_PACKAGES=(emscripten dpkg-dev gzip python3
  fonttools python3-brotli fonts-comic-neue fonts-dejavu-core fonts-liberation2 imagemagick librsvg2-bin
  chromium)

# The browser tests that scripts/test runs need these besides the site: chromium to play it in, and
# node with npm for puppeteer-core. Some builds of nodejs bring their own npm; Debian's does not.
GALLIX_WEB_TEST_PACKAGES=(chromium nodejs)
command -v npm >/dev/null 2>&1 || GALLIX_WEB_TEST_PACKAGES+=(npm)

# Only scripts/fuzz needs these: clang with libFuzzer, and the symbolizer for readable reports.
GALLIX_FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm)

# Installs the given packages that are missing, GALLIX_PACKAGES when none are given. What apt
# prints goes to the standard error, so that a script's own output (the bench's table) stays clean.
gallix_install_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${GALLIX_PACKAGES[@]}")
  local missing=()
  local package
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}" >&2
}

# Configures and builds into $GALLIX_BUILD; arguments go to the configure step, and
# GALLIX_JOBS (all processors unless set) says how many compilers run at once.
gallix_build() {
  cmake -S "$GALLIX_ROOT" -B "$GALLIX_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$GALLIX_BUILD" -j "${GALLIX_JOBS:-$(nproc)}"
}

# The user's data folder, as the games take it: $XDG_DATA_HOME when it is an absolute path.
gallix_data_home() {
  case "${XDG_DATA_HOME:-}" in
    /*) echo "$XDG_DATA_HOME" ;;
    *) echo "$HOME/.local/share" ;;
  esac
}

# The folder that plays drive C for the games.
gallix_drive_c() { echo "${GALLIX_DRIVE_C:-$(gallix_data_home)/gallix/drive_c}"; }
