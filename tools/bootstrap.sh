#!/usr/bin/env bash
# Sets up a Debian 12 machine for Drawwise, builds it and then either starts
# the program (run) or runs the whole test suite (test).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
shift || true

run_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libcups2-dev
              qt6-qpa-plugins fonts-dejavu-core)
test_packages=(cups cups-client cups-filters poppler-utils)

packages=("${run_packages[@]}")
[ "$mode" = test ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
case "$mode" in
run)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAWWISE_BUILD_TESTS=OFF
    cmake --build build -j "$jobs"
    exec ./build/src/drawwise "$@"
    ;;
test)
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build-test -j "$jobs"
    ctest --test-dir build-test --output-on-failure -j "$jobs"
    ;;
*)
    echo "usage: tools/bootstrap.sh run|test" >&2
    exit 2
    ;;
esac
