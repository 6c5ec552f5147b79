#!/bin/sh
# The Debian package, built by CPack from the given (already built) build tree: its
# metadata and contents, lintian without errors, an installation into a temporary root
# through dpkg's own database there (the machine's is never touched), the installed
# programs answering --help with no display, the desktop entry and the AppStream metadata
# named after the application id and valid by their own validators, the manual pages
# covering every option and command that --help lists, and a removal that leaves no
# program behind.
# Usage: PackageTest.sh <build tree>
set -eu
BUILD=$(cd "$1" && pwd)
for tool in cpack dpkg dpkg-deb dpkg-shlibdeps lintian man appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

echo "-- cpack"
(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1) ||
    { cat "$WORK/cpack.log"; fail "cpack failed"; }
DEB=$(ls "$WORK"/out/halvix_*.deb)

echo "-- dpkg-deb --info"
dpkg-deb --info "$DEB" >"$WORK/info"
field() { sed -n "s/^ $1: //p" "$WORK/info"; }
[ "$(field Package)" = halvix ] || fail "package name: $(field Package)"
for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libsqlite3-0; do
    field Depends | grep -q "$library (>= " || fail "Depends lacks $library: $(field Depends)"
done
field Recommends | grep -q '^chromium' || fail "Recommends lacks chromium: $(field Recommends)"
field Recommends | grep -q 'fonts-liberation' || fail "Recommends lacks fonts-liberation: $(field Recommends)"
[ "$(field Section)" = utils ] || fail "section: $(field Section)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no maintainer or description"

echo "-- dpkg-deb --contents"
dpkg-deb --contents "$DEB" | awk '{print $1, $6}' >"$WORK/contents"
for entry in "-rwxr-xr-x ./usr/bin/halvix" "-rwxr-xr-x ./usr/bin/halvix-registry" \
    "-rw-r--r-- ./usr/share/applications/org.mervik.Halvix.desktop" \
    "-rw-r--r-- ./usr/share/metainfo/org.mervik.Halvix.metainfo.xml" \
    "-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/halvix.png" \
    "-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/halvix.png" \
    "-rw-r--r-- ./usr/share/icons/hicolor/128x128/apps/halvix.png" \
    "-rw-r--r-- ./usr/share/man/man1/halvix.1.gz" "-rw-r--r-- ./usr/share/man/man1/halvix-registry.1.gz" \
    "-rw-r--r-- ./usr/share/doc/halvix/copyright" "-rw-r--r-- ./usr/share/doc/halvix/changelog.gz"; do
    grep -qxF -- "$entry" "$WORK/contents" || fail "missing: $entry"
done
grep -v ' ./usr/' "$WORK/contents" && fail "files outside /usr"

echo "-- lintian"
lintian --tag-display-limit 0 "$DEB" >"$WORK/lintian" 2>&1 || true
cat "$WORK/lintian"
grep -q '^E: ' "$WORK/lintian" && fail "lintian reports errors"

echo "-- install into a temporary root"
ROOT=$WORK/root
mkdir -p "$ROOT/var/lib/dpkg/updates" "$ROOT/var/lib/dpkg/info"
: >"$ROOT/var/lib/dpkg/status"
before=$(dpkg-query -W -f='${Status}' halvix 2>/dev/null || true)
# The libraries it depends on are the machine's; that root's database does not know them.
dpkg --root="$ROOT" --log=/dev/null --force-not-root --force-depends -i "$DEB" >"$WORK/dpkg.log" 2>&1 ||
    { cat "$WORK/dpkg.log"; fail "dpkg -i failed"; }
[ "$(dpkg-query -W -f='${Status}' halvix 2>/dev/null || true)" = "$before" ] || fail "the machine's dpkg database changed"

echo "-- desktop entry and AppStream metadata"
desktop-file-validate "$ROOT/usr/share/applications/org.mervik.Halvix.desktop" >"$WORK/desktop.log" 2>&1 ||
    { cat "$WORK/desktop.log"; fail "desktop-file-validate"; }
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/org.mervik.Halvix.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
    { cat "$WORK/appstream.log"; fail "appstreamcli validate"; }
grep -qF '<launchable type="desktop-id">org.mervik.Halvix.desktop</launchable>' \
    "$ROOT/usr/share/metainfo/org.mervik.Halvix.metainfo.xml" || fail "the metadata does not launch the desktop entry"

echo "-- the installed programs"
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" \
    LD_LIBRARY_PATH="$ROOT/usr/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$@"; }
run "$ROOT/usr/bin/halvix" --help >"$WORK/halvix.help" || fail "halvix --help failed"
run "$ROOT/usr/bin/halvix-registry" --help >"$WORK/registry.help" || fail "halvix-registry --help failed"
grep -q '^usage: halvix ' "$WORK/halvix.help" || fail "halvix --help: $(cat "$WORK/halvix.help")"
grep -q '^usage: halvix-registry ' "$WORK/registry.help" || fail "halvix-registry --help: $(cat "$WORK/registry.help")"
mkdir -p "$WORK/config/autostart"
: >"$WORK/config/autostart/halvix.desktop" # the name older versions wrote
run "$ROOT/usr/bin/halvix" --autostart on >/dev/null || fail "halvix --autostart on failed"
grep -qxF "Exec=$ROOT/usr/bin/halvix" "$WORK/config/autostart/org.mervik.Halvix.desktop" || fail "autostart entry"
[ ! -e "$WORK/config/autostart/halvix.desktop" ] || fail "the autostart entry of the old name is left"
desktop-file-validate "$WORK/config/autostart/org.mervik.Halvix.desktop" || fail "autostart entry not valid"

echo "-- manual pages"
for page in halvix halvix-registry; do
    MANWIDTH=80 man --warnings -l "$ROOT/usr/share/man/man1/$page.1.gz" >"$WORK/$page.txt" 2>"$WORK/$page.warnings"
    [ -s "$WORK/$page.warnings" ] && fail "$page.1: $(cat "$WORK/$page.warnings")"
done
# Every option that --help names, and every command of halvix-registry, has its entry.
for option in $(grep -oE -- '--[a-z][a-z-]*' "$WORK/halvix.help" | sort -u); do
    grep -qF -- "$option" "$WORK/halvix.txt" || fail "halvix.1 does not document $option"
done
for option in $(grep -oE -- '--[a-z][a-z-]*' "$WORK/registry.help" | sort -u); do
    grep -qF -- "$option" "$WORK/halvix-registry.txt" || fail "halvix-registry.1 does not document $option"
done
for command in $(sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' "$WORK/registry.help"); do
    grep -qE "^ +$command( |$)" "$WORK/halvix-registry.txt" || fail "halvix-registry.1 does not document $command"
done

echo "-- removal"
dpkg --root="$ROOT" --log=/dev/null --force-not-root -r halvix >"$WORK/dpkg.log" 2>&1 ||
    { cat "$WORK/dpkg.log"; fail "dpkg -r failed"; }
[ -z "$(find "$ROOT/usr" -type f 2>/dev/null)" ] || fail "left behind: $(find "$ROOT/usr" -type f)"
echo "1 passed, 0 failed"
