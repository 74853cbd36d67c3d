# Shared set-up of the scripts: installs the Debian packages that are missing, then configures and builds.
# Sourced by scripts/play and scripts/test; not meant to be run on its own.

GALLIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
GALLIX_BUILD=${GALLIX_BUILD:-$GALLIX_ROOT/build}

GALLIX_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev libutf8proc-dev
  libgtest-dev googletest
  xvfb xauth xdotool x11-utils imagemagick
  fonts-comic-neue fonts-dejavu-core
)

gallix_install_packages() {
  local missing=()
  local package
  for package in "${GALLIX_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
}

gallix_build() {
  cmake -S "$GALLIX_ROOT" -B "$GALLIX_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$GALLIX_BUILD" -j "$(nproc)"
}
