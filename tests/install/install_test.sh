#!/usr/bin/env bash
# install_test.sh BUILD SOURCE VERSION: installs the build into a new folder and checks what is
# there, as a user or a desktop finds it: the program runs from bin/ and says its version, the
# manual page shows every form --help lists (and README's "Running" section holds --help as
# it is), the desktop entry is valid and names the program and its icon, the icon is there in
# the theme's sizes.
set -euo pipefail
build=$1 source=$2 version=$3
for tool in desktop-file-validate man python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup-deps.sh installs it)"; exit 77; }
done
prefix=$(mktemp -d "${TMPDIR:-/tmp}/pellorin-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
program=$prefix/bin/pellorin
[ -x "$program" ] || fail "no program at bin/pellorin"
for f in share/man/man1/pellorin.1 share/applications/pellorin.desktop; do
  [ -f "$prefix/$f" ] || fail "no $f"
done

# The program, run from where it is installed.
[ "$("$program" --version)" = "Pellorin $version" ] || fail "--version says '$("$program" --version)'"
help=$("$program" --help)
printf '{\\rtf1 Installed {\\b and} running.\\par}' >"$prefix/in.rtf"
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --convert-to txt -o "$prefix/out.txt" "$prefix/in.rtf"
[ "$(cat "$prefix/out.txt")" = "Installed and running." ] || fail "the installed program converts wrongly"

# Every form of --help, and what it does, in the manual page.
manual=$(MANWIDTH=400 man -l "$prefix/share/man/man1/pellorin.1" 2>&1)
grep -q "^PELLORIN(1)" <<<"$manual" || fail "man -l shows no page: $manual"
forms=0
while IFS= read -r line; do
  [[ $line == "  "* ]] || continue
  form=$(sed -E 's/^  (.*[^ ])  +.*$/\1/' <<<"$line")
  text=$(sed -E 's/^  .*[^ ]  +(.*)$/\1/' <<<"$line")
  grep -qF -- "$form" <<<"$manual" || fail "the manual page lacks the form '$form'"
  grep -qF -- "$text" <<<"$manual" || fail "the manual page lacks '$text'"
  forms=$((forms + 1))
done <<<"$help"
[ "$forms" -ge 9 ] || fail "--help lists $forms forms: $help"
# README shows --help as it is, indented as a block of code.
readme=$(cat "$source/README.md")
[[ $readme == *"$(sed 's/^/    /' <<<"$help")"* ]] || fail "README's Running section is not what --help prints"

# The desktop entry.
desktop=$prefix/share/applications/pellorin.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
for key in "Name=Pellorin" "Exec=pellorin %F" "Icon=pellorin" "Categories=Office;WordProcessor;"; do
  grep -qxF "$key" "$desktop" || fail "the desktop entry lacks $key"
done
grep -q "^Comment=." "$desktop" || fail "the desktop entry has no Comment"
! grep -q "^MimeType" "$desktop" || fail "the desktop entry names file types the program does not register"

# The icon in the theme: the sizes asked for, each a picture with opaque and clear pixels.
for size in 16 32 48 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/pellorin.png
  [ -f "$png" ] || fail "no icon of $size pixels"
  python3 - "$png" "$size" <<'PY' || fail "the icon of $size pixels is not right"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
size = int(sys.argv[2])
assert data[:8] == b"\x89PNG\r\n\x1a\n"
w, h, depth, kind = struct.unpack(">IIBB", data[16:26])
assert (w, h, depth, kind) == (size, size, 8, 6), (w, h, depth, kind)
idat, at = b"", 8
while at < len(data):
    n, = struct.unpack(">I", data[at:at + 4])
    if data[at + 4:at + 8] == b"IDAT":
        idat += data[at + 8:at + 8 + n]
    at += 12 + n
raw = zlib.decompress(idat)
alpha = [raw[y * (4 * w + 1) + 1 + 4 * x + 3] for y in range(h) for x in range(w)]
assert 0 in alpha and 255 in alpha, "all clear or all opaque"
PY
done
echo "installed: $(cd "$prefix" && find . -type f ! -name 'in.rtf' ! -name 'out.txt' | sort | tr '\n' ' ')"
