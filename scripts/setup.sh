# Shared by quorix.sh and test.sh: installs what is missing, configures and builds.
# Sourced, not run.
set -euo pipefail

QX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QX_BUILD="$QX_ROOT/build"

qx_packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev googletest libbenchmark-dev
  libncurses-dev libsdl2-dev
  qt6-base-dev fonts-liberation2
  ghostscript tmux
)

qx_install_missing() {
  local missing=()
  for p in "${qx_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

qx_build() {
  local werror=OFF
  [ -n "${CI:-}" ] && werror=ON
  cmake -S "$QX_ROOT" -B "$QX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DQX_SANITIZE=ON -DQX_WERROR=$werror >/dev/null
  cmake --build "$QX_BUILD" -j "$(nproc)"
}
