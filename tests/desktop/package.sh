#!/bin/bash
# Packs the built game with cpack -G DEB, unpacks the .deb into a folder of
# its own (dpkg-deb -x) and checks it as an installed game: every file in its
# freedesktop place, the run-time libraries named, and the unpacked program,
# started headless from elsewhere and through a link, finds its data there.
#
# Usage: package.sh <cpack> <CPackConfig.cmake> <work folder>
set -u

CPACK=$1
CONFIG=$2
WORK=$3

fail() {
    echo "package: FAILED: $*" >&2
    [ -f "$WORK/game.log" ] && { echo "--- game output" >&2; cat "$WORK/game.log" >&2; }
    exit 1
}

rm -rf "$WORK"
mkdir -p "$WORK/root" "$WORK/data" "$WORK/elsewhere"
"$CPACK" -G DEB --config "$CONFIG" -B "$WORK/out" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack: $(tail -5 "$WORK/cpack.log")"
DEB=$(ls "$WORK"/out/quorrin_*.deb 2>/dev/null | head -1)
[ -n "$DEB" ] || fail "no .deb made"
dpkg-deb -x "$DEB" "$WORK/root" || fail "dpkg-deb -x"

R="$WORK/root/usr"
for f in bin/quorrin share/quorrin/screens/title.json share/quorrin/ui/felt.png \
    share/applications/quorrin.desktop share/metainfo/org.quorrin.quorrin.metainfo.xml \
    share/icons/hicolor/16x16/apps/quorrin.png share/icons/hicolor/256x256/apps/quorrin.png \
    share/icons/hicolor/scalable/apps/quorrin.svg share/man/man6/quorrin.6.gz \
    share/doc/quorrin/copyright; do
    [ -f "$R/$f" ] || fail "the package lacks /usr/$f"
done
[ -x "$R/bin/quorrin" ] || fail "/usr/bin/quorrin is not executable"
# The man page reads as one: gzip's own check, then man's formatter.
gzip -t "$R/share/man/man6/quorrin.6.gz" || fail "the man page is not a whole gzip file"
if command -v man >/dev/null; then
    MANPAGE=$(MANWIDTH=80 man -l "$R/share/man/man6/quorrin.6.gz" 2>&1) || fail "man -l: $MANPAGE"
    case "$MANPAGE" in *QUORRIN*) ;; *) fail "the man page does not read: $MANPAGE" ;; esac
fi
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for lib in libsdl2-2.0-0 libpng16-16 libjpeg62-turbo libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 \
    fonts-dejavu-core; do
    case "$DEPENDS" in *"$lib"*) ;; *) fail "Depends does not name $lib: $DEPENDS" ;; esac
done
# The game decodes its pictures itself: SDL_image is only the tools' and tests'.
case "$DEPENDS" in *libsdl2-image*) fail "Depends names SDL_image: $DEPENDS" ;; esac

# The unpacked game, from another folder and through a link: it must find its
# templates and art in ../share/quorrin and run until stopped, saying nothing
# of missing files.
ln -s "$R/bin/quorrin" "$WORK/elsewhere/quorrin"
cd /
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$WORK/data" \
    timeout 5 "$WORK/elsewhere/quorrin" >"$WORK/game.log" 2>&1
rc=$?
[ $rc -eq 124 ] || fail "the unpacked game ended by itself (exit $rc) instead of running"
if grep -qiE "cannot|missing|no such" "$WORK/game.log"; then
    fail "the unpacked game missed some of its files"
fi
echo "package: $(basename "$DEB") unpacks and plays; Depends: $DEPENDS"
