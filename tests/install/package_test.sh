#!/usr/bin/env bash
# package_test.sh BUILD VERSION: CPack's Debian package of the build holds the installed files
# under /usr, its version is the project's, and its Depends name the packages of the libraries
# the program links (found by dpkg-shlibdeps).
set -euo pipefail
build=$1 version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup-deps.sh installs it)"; exit 77; }
done
out=$(mktemp -d "${TMPDIR:-/tmp}/pellorin-deb-XXXXXX")
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/*.deb)
[ "$(basename "$deb")" = "pellorin_${version}_$(dpkg --print-architecture).deb" ] || fail "the package is $(basename "$deb")"
files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/pellorin ./usr/share/man/man1/pellorin.1 ./usr/share/applications/pellorin.desktop \
         ./usr/share/icons/hicolor/16x16/apps/pellorin.png ./usr/share/icons/hicolor/32x32/apps/pellorin.png \
         ./usr/share/icons/hicolor/48x48/apps/pellorin.png ./usr/share/icons/hicolor/256x256/apps/pellorin.png; do
  grep -q " $f\$" <<<"$files" || fail "the package lacks $f: $files"
done
[ "$(dpkg-deb -f "$deb" Package)" = pellorin ] || fail "the package is not called pellorin"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libcairo2 libfreetype6 libfontconfig1 libpng16-16; do
  [[ ", $depends," == *", $lib ("* || ", $depends," == *", $lib,"* ]] || fail "Depends lacks $lib: $depends"
done
echo "$(basename "$deb"): Depends: $depends"
