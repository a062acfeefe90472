#!/bin/bash
# Installs what building, running and testing Quillmoor needs on Debian 12:
# compilers (native and mingw-w64), CMake, GoogleTest, Google Benchmark, Wine,
# Xvfb, ImageMagick (screenshots), xdotool (real key events for the tests and
# the dialogs of the screenshots), secure-delete (benchmark peer), clang with
# its libFuzzer runtime (fuzz targets), and for the release NSIS (the
# installer), fp-utils (chmcmd, the help compiler) and libchm-bin
# (extract_chmLib, which checks the compiled help).
# Run as root; returns at once when everything is already there.
set -euo pipefail

packages=(cmake g++ make libgtest-dev googletest libbenchmark-dev g++-mingw-w64-x86-64
          wine64 wine xvfb xauth x11-utils imagemagick xdotool secure-delete clang-14 libclang-rt-14-dev
          nsis fp-utils libchm-bin python3)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
        exit 1
    fi
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Debian's wine runs the 64-bit loader; it only warns that wine32 is absent.
if ! wine --version >/dev/null 2>&1; then
    echo "setup: 'wine --version' fails; Wine is not usable" >&2
    exit 1
fi
