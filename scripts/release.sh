#!/bin/bash
# Builds a release from the sources into dist/: the installer
# Quillmoor-<version>-setup.exe (NSIS), the portable zip
# Quillmoor-<version>-portable.zip (the same files in a folder "Quillmoor")
# and their SHA-256 sums. The version is the project's VERSION in
# CMakeLists.txt. The programs are built with mingw-w64 (Release) in
# build/release; help.chm is compiled from resources/help and checked.
#   scripts/release.sh     (as root on a fresh Debian 12: installs what it needs)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/setup.sh
dir=build/release
cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DQUILLMOOR_BENCH=OFF >/dev/null
cmake --build "$dir" -j2 --target installer portable_zip
python3 tests/release/check_help_chm.py "$dir/help.chm" resources/help

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
[ -n "$version" ] || { echo "release: no project version in $dir/CMakeCache.txt" >&2; exit 1; }
installer="Quillmoor-$version-setup.exe"
zip="Quillmoor-$version-portable.zip"
mkdir -p dist
cp "$dir/$installer" "$dir/$zip" dist/
(cd dist && sha256sum "$installer" "$zip" >"Quillmoor-$version-SHA256SUMS")
echo "release: Quillmoor $version in $root/dist:"
ls -l "dist/$installer" "dist/$zip" "dist/Quillmoor-$version-SHA256SUMS"
