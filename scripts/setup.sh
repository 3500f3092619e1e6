# Shared by quorix.sh and test.sh: installs what is missing, configures and builds.
# Sourced, not run.
set -euo pipefail

QX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The checked build that the tests run, and the optimised one for running.
QX_TEST_BUILD="$QX_ROOT/build"
QX_RUN_BUILD="$QX_ROOT/build-release"

qx_packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev googletest libbenchmark-dev
  libncurses-dev libsdl2-dev
  qt6-base-dev fonts-liberation2
  ghostscript poppler-utils tmux desktop-file-utils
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

# qx_build FOLDER [CMAKE-OPTION...]: configures the folder with the options and builds it.
qx_build() {
  local folder=$1
  shift
  cmake -S "$QX_ROOT" -B "$folder" -G Ninja "$@" >/dev/null
  cmake --build "$folder" -j "$(nproc)"
}

# Sanitizers on, and warnings as errors in CI.
qx_build_tests() {
  local werror=OFF
  [ -n "${CI:-}" ] && werror=ON
  qx_build "$QX_TEST_BUILD" -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON -DQX_WERROR=$werror
}

# Optimised, without the tests.
qx_build_programs() {
  qx_build "$QX_RUN_BUILD" -DCMAKE_BUILD_TYPE=Release -DQX_TESTS=OFF
}
