#!/bin/bash
# Packs the built game with cpack -G DEB, unpacks the .deb into a folder of
# its own (dpkg-deb -x) and checks it as an installed game laid out as
# Debian's games are: the program in /usr/games, its data in
# /usr/share/games/quorrin, every other file in its freedesktop or Debian
# place, the run-time libraries named, lintian content where it is installed,
# and the unpacked program, started headless from elsewhere and through a
# link, finds its data there.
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
for f in games/quorrin share/games/quorrin/screens/title.json share/games/quorrin/ui/felt.jpg \
    share/applications/quorrin.desktop share/metainfo/org.quorrin.quorrin.metainfo.xml \
    share/icons/hicolor/16x16/apps/quorrin.png share/icons/hicolor/256x256/apps/quorrin.png \
    share/icons/hicolor/scalable/apps/quorrin.svg share/man/man6/quorrin.6.gz \
    share/doc/quorrin/copyright share/doc/quorrin/changelog.gz \
    share/locale/de/LC_MESSAGES/quorrin.mo share/locale/pt_BR/LC_MESSAGES/quorrin.mo; do
    [ -f "$R/$f" ] || fail "the package lacks /usr/$f"
done
[ -x "$R/games/quorrin" ] || fail "/usr/games/quorrin is not executable"
[ ! -e "$R/bin" ] || fail "the package has a /usr/bin: $(ls "$R/bin")"
[ ! -e "$R/share/quorrin" ] || fail "the data is in /usr/share/quorrin, not /usr/share/games/quorrin"
# The copyright in Debian's machine-readable form, naming the game's licence
# and what is compiled into it; the changelog in Debian's form, at this version.
DOC="$R/share/doc/quorrin"
head -1 "$DOC/copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright is not in the machine-readable form"
for text in "Upstream-Name: Quorrin" "Files: *" "Files: nlohmann/*" "nlohmann-json" "License: Expat"; do
    grep -qF "$text" "$DOC/copyright" || fail "the copyright does not say \"$text\""
done
gzip -t "$DOC/changelog.gz" || fail "the changelog is not a whole gzip file"
gzip -dc "$DOC/changelog.gz" >"$WORK/changelog"
CHANGED=$(dpkg-parsechangelog -l "$WORK/changelog" -S Version 2>&1) || fail "dpkg-parsechangelog: $CHANGED"
VERSION=$(dpkg-deb -f "$DEB" Version)
[ "$CHANGED" = "$VERSION" ] || fail "the changelog's last version is $CHANGED, the package's $VERSION"
# The launcher speaks the desktop's languages too.
grep -q '^GenericName\[de\]=' "$R/share/applications/quorrin.desktop" ||
    fail "the launcher has no German name"
# The man page reads as one: gzip's own check, then man's formatter.
gzip -t "$R/share/man/man6/quorrin.6.gz" || fail "the man page is not a whole gzip file"
if command -v man >/dev/null; then
    MANPAGE=$(MANWIDTH=80 man -l "$R/share/man/man6/quorrin.6.gz" 2>&1) || fail "man -l: $MANPAGE"
    case "$MANPAGE" in *QUORRIN*) ;; *) fail "the man page does not read: $MANPAGE" ;; esac
    # It tells what the README's Playing section does: the gamepad, the help
    # and the records.
    WORDS=$(echo "$MANPAGE" | tr -s ' \n' '  ')
    for text in GAMEPAD D-pad Start "? button (or F1)" "trophy button (or R)" records; do
        case "$WORDS" in *"$text"*) ;; *) fail "the man page does not tell of \"$text\"" ;; esac
    done
fi
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for lib in libsdl2-2.0-0 libpng16-16 libjpeg62-turbo libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 \
    fonts-dejavu-core; do
    case "$DEPENDS" in *"$lib"*) ;; *) fail "Depends does not name $lib: $DEPENDS" ;; esac
done
# The game decodes its pictures itself: SDL_image is only the tools' and tests'.
case "$DEPENDS" in *libsdl2-image*) fail "Depends names SDL_image: $DEPENDS" ;; esac
# The credits' links open through xdg-open.
RECOMMENDS=$(dpkg-deb -f "$DEB" Recommends)
case "$RECOMMENDS" in *xdg-utils*) ;; *) fail "Recommends does not name xdg-utils: $RECOMMENDS" ;; esac
# lintian finds no error and no warning (its lesser notes are not counted).
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$DEB" >"$WORK/lintian.log" 2>&1 ||
        fail "lintian: $(grep -v 'root privileges' "$WORK/lintian.log")"
fi

# The unpacked game, from another folder and through a link: it must find its
# templates and art in ../share/games/quorrin and run until stopped, saying nothing
# of missing files.
ln -s "$R/games/quorrin" "$WORK/elsewhere/quorrin"
cd /
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$WORK/data" \
    timeout 12 "$WORK/elsewhere/quorrin" >"$WORK/game.log" 2>&1 &
GAME=$!
# A second game on the same folder is told so, in the desktop's language: the
# unpacked game finds its catalogues in ../share/locale. It starts once the
# first has made its lock file, which it locks at once, however long a busy
# machine takes to get there (a probe with flock could take the lock first).
for _ in $(seq 100); do
    [ -e "$WORK/data/quorrin/quorrin.lock" ] && break
    sleep 0.1
done
sleep 0.5
SECOND=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$WORK/data" \
    LANGUAGE=de LC_ALL=C.UTF-8 timeout 5 "$WORK/elsewhere/quorrin" 2>&1)
wait "$GAME"
rc=$?
case "$SECOND" in *Datenordner*) ;; *) fail "the unpacked game does not speak German: $SECOND" ;; esac
[ $rc -eq 124 ] || fail "the unpacked game ended by itself (exit $rc) instead of running"
if grep -qiE "cannot|missing|no such" "$WORK/game.log"; then
    fail "the unpacked game missed some of its files"
fi
echo "package: $(basename "$DEB") unpacks and plays; Depends: $DEPENDS"
