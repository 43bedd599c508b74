#!/usr/bin/env bash
# Vemla's one set-up script, for a Debian 12 machine.
#   bash vemla-setup.sh run    install what is missing, build, start the program
#   bash vemla-setup.sh test   install what is missing, build, run every test
#   bash vemla-setup.sh sanitize
#                              the engine and its tests built with gcc's address and
#                              undefined-behaviour sanitizers (build-sanitize/), and run
#   bash vemla-setup.sh fuzz [SECONDS] [TARGET...]
#                              also installs clang; builds the fuzz targets
#                              (build-fuzz/) and runs each for SECONDS (see fuzz/run.sh)
# Installing needs root (or sudo); everything else runs as any user. Builds use every
# processor unless VEMLA_JOBS says how many.
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-run}"
shift || true
jobs="${VEMLA_JOBS:-$(nproc)}"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libvulkan-dev
  libjpeg62-turbo-dev libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev
  fontconfig fonts-dejavu-core desktop-file-utils
  qt6-translations-l10n
)
# The fuzz targets need clang with its libFuzzer and sanitizer runtimes.
if [ "$mode" = fuzz ]; then packages+=(clang libclang-rt-dev llvm); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; elif command -v sudo >/dev/null; then sudo="sudo"; else
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2; exit 1
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

case "$mode" in
  run|test) ;;
  sanitize)
    # Only the engine library, the window-less charts and their tests (the engine
    # tests and the fuzz targets' findings): no widgets, so the build stays short.
    # Every fault the sanitizers see ends the run with its report.
    flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DVEMLA_BUILD_BENCH=OFF >/dev/null
    export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"
    cmake --build build-sanitize --target engine_tests fuzz_regression_tests -j "$jobs"
    cd build-sanitize && exec ctest --output-on-failure -L sanitize -j "$jobs" "$@" ;;
  fuzz)
    VEMLA_FUZZ_BUILD_JOBS="$jobs" exec bash fuzz/run.sh "$@" ;;
  *)
    echo "usage: bash vemla-setup.sh run|test|sanitize|fuzz" >&2; exit 2 ;;
esac

# One build folder for both commands, configured alike (warnings are errors: the
# code builds clean on Debian 12), so that neither rebuilds what the other built.
# The program needs only its own target; the tests build everything.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMLA_WERROR=ON >/dev/null
if [ "$mode" = run ]; then
  cmake --build build -j "$jobs" --target vemla
else
  cmake --build build -j "$jobs"
fi

case "$mode" in
  run)
    exec build/vemla "$@" ;;
  test)
    cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" "$@" ;;
esac
