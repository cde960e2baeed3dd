#!/usr/bin/env bash
# Sets up a Debian 12 machine for Drawwise, builds it and then either starts
# the program (run), runs the whole CI (test: formatting, the suite on a
# Release build and under the sanitizers, the fuzzers, the benchmarks), or
# only builds in Release and runs the suite (quick).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
shift || true

run_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libcups2-dev
              libsqlite3-dev libboost-dev qt6-qpa-plugins fonts-dejavu-core)
suite_packages=(cups cups-client cups-filters poppler-utils desktop-file-utils)
ci_packages=(clang clang-format libclang-rt-14-dev libbenchmark-dev time xvfb xauth)

packages=("${run_packages[@]}")
case "$mode" in
quick) packages+=("${suite_packages[@]}") ;;
test) packages+=("${suite_packages[@]}" "${ci_packages[@]}") ;;
esac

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

# Fails with the list of tracked sources that clang-format (the .clang-format
# at the root) would change.
check_format() {
    local files=() unformatted=() f
    command -v clang-format >/dev/null || { echo "format: clang-format is missing" >&2; exit 1; }
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
    else
        mapfile -d '' files < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0)
    fi
    for f in "${files[@]}"; do
        clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
    done
    if [ ${#unformatted[@]} -gt 0 ]; then
        echo "format: ${#unformatted[@]} file(s) differ from .clang-format; run clang-format -i on:" >&2
        printf '  %s\n' "${unformatted[@]}" >&2
        exit 1
    fi
    echo "format: all ${#files[@]} sources follow .clang-format"
}

# The suite on a Release build, warnings as errors.
release_suite() {
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAWWISE_WERROR=ON
    cmake --build build-test -j "$jobs"
    ctest --test-dir build-test --output-on-failure -j "$jobs"
}

case "$mode" in
run)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAWWISE_BUILD_TESTS=OFF
    cmake --build build -j "$jobs"
    exec ./build/src/drawwise "$@"
    ;;
quick)
    release_suite
    ;;
test)
    # 0. Formatting first: it takes seconds and needs no build.
    check_format

    # 1. The suite on the Release build.
    release_suite

    # 2. The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAWWISE_SANITIZE=ON \
        -DDRAWWISE_WERROR=ON
    cmake --build build-asan -j "$jobs"
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
    LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        ctest --test-dir build-asan --output-on-failure -j "$jobs"

    # 3. Each reader's fuzzer for a minute, from our seed corpus.
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDRAWWISE_FUZZ=ON -DDRAWWISE_SANITIZE=ON -DDRAWWISE_BUILD_TESTS=OFF -DDRAWWISE_WERROR=ON
    cmake --build build-fuzz -j "$jobs" --target fuzzers
    fuzz_seconds=${DRAWWISE_FUZZ_SECONDS:-60}
    for fuzzer in build-fuzz/fuzz/fuzz_*; do
        [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
        name=$(basename "$fuzzer")
        corpus=$(mktemp -d)
        cp -r "fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
        echo "fuzzing $name for ${fuzz_seconds}s"
        "$fuzzer" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=10 \
            -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
        rm -rf "$corpus"
    done
    echo "fuzzing: all targets ran with no finding"

    # 4. The benchmarks build and each runs once, so they cannot rot. No
    #    figure is checked here: timings are bench/run's business.
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRAWWISE_BUILD_BENCH=ON \
        -DDRAWWISE_BUILD_TESTS=OFF -DDRAWWISE_WERROR=ON
    cmake --build build-bench -j "$jobs"
    build-bench/bench/drawwise_bench --benchmark_min_time=0.001
    # The whole-program runs bench/run times must still end on their own.
    probe_dir=$(mktemp -d)
    build-bench/bench/drawwise_bench --write-fixture="$probe_dir/big.LTO:2000"
    export QT_QPA_PLATFORM=offscreen
    timeout 60 build-bench/bench/minimalwindow
    timeout 60 build-bench/src/drawwise --dir "$probe_dir" --quit-after-paint
    timeout 60 build-bench/src/drawwise --dir "$probe_dir" --open-editor-and-quit "$probe_dir/big.LTO"
    timeout 60 build-bench/src/drawwise --dir "$probe_dir" --open-all-and-quit "$probe_dir/big.LTO"
    rm -rf "$probe_dir"
    echo "benchmarks: all ran once"
    ;;
*)
    echo "usage: tools/bootstrap.sh run|test|quick" >&2
    exit 2
    ;;
esac
