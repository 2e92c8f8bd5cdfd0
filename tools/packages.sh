# Shared by run.sh, test.sh and tools/fuzz.sh: install the Debian packages the build needs when missing.
VL_PACKAGES="build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev \
libimgui-dev libpng-dev libjpeg-dev zlib1g-dev libstb-dev libgtest-dev libbenchmark-dev libfontconfig-dev \
fonts-ipafont-gothic xvfb xdotool libx11-dev libxtst-dev"
# Only the by-hand fuzzing (libFuzzer) needs clang; the suite's fuzz pass runs on the gcc build.
VL_FUZZ_PACKAGES="clang libclang-rt-14-dev"

# vl_install_packages [package ...]: the named packages, by default $VL_PACKAGES.
vl_install_packages() {
  local missing=""
  for p in ${*:-$VL_PACKAGES}; do
    # No pipe into grep -q: under pipefail its early exit could fail the query at random.
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] || missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    echo "Installing:$missing"
    local SUDO=""
    [ "$(id -u)" != 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
  fi
}
