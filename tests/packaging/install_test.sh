#!/bin/bash
# Installs the built tree into a temporary root (DESTDIR) and uses it as a new user would: both
# programs run from there against a temporary HOME, the user's data folder is seeded on the
# first start and used afterwards, and the installed defaults stay untouched. The desktop
# files and manual pages are checked with the desktop's own validators.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install"; }
usr=$root/usr

# --- The layout ----------------------------------------------------------------------------
for file in bin/novu-gmouse bin/novu-gmousectl \
    lib/udev/rules.d/70-novu-gmouse.rules \
    share/applications/com.novu.gmouse.desktop \
    share/metainfo/com.novu.gmouse.metainfo.xml \
    share/icons/hicolor/scalable/apps/com.novu.gmouse.svg \
    share/man/man1/novu-gmouse.1.gz share/man/man1/novu-gmousectl.1.gz \
    share/bash-completion/completions/novu-gmousectl \
    share/zsh/vendor-completions/_novu-gmousectl \
    share/fish/vendor_completions.d/novu-gmousectl.fish \
    share/doc/novu-gmouse/copyright share/doc/novu-gmouse/changelog.gz \
    share/novu-gmouse/skins/config/config.ini \
    share/novu-gmouse/skins/1_INI_EN/help/index.html \
    share/novu-gmouse/skins/0_INI_CN/help/index.html; do
    [ -f "$usr/$file" ] || fail "not installed: $file"
done
for size in 16 24 32 48 64 128 256; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/com.novu.gmouse.png
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $size: $(file "$icon")"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/com.novu.gmouse.svg" || fail "scalable icon"
# Nothing of the build tree's own (tests, benchmarks, build tools) is installed.
extra=$(find "$usr/bin" -type f ! -name novu-gmouse ! -name novu-gmousectl)
[ -z "$extra" ] || fail "unexpected programs: $extra"

# --- The validators -------------------------------------------------------------------------
desktop-file-validate "$usr/share/applications/com.novu.gmouse.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/com.novu.gmouse.metainfo.xml" ||
    fail "appstreamcli validate"
for page in novu-gmouse novu-gmousectl; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done

# --- Running the installed programs as a new user -------------------------------------------
defaults=$usr/share/novu-gmouse/skins
sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
sums "$defaults" >"$work/defaults.before"

runtime=$work/runtime
mkdir -m 700 "$runtime"
as_user() {
    local home=$1
    shift
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u NOVU_GMOUSE_DATA HOME="$home" \
        XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen "$@"
}
# The thread sanitizer cannot see how Qt's uninstrumented libraries synchronise (see the window
# tests); only the program's own code is checked.
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}ignore_noninstrumented_modules=1"

# The window's first start seeds the user's data folder from the installed defaults.
home=$work/home
mkdir "$home"
user=$home/.local/share/novu-gmouse/skins
out=$(as_user "$home" "$usr/bin/novu-gmouse" --emulate --first-frame-exit) ||
    fail "novu-gmouse did not start: $out"
[ "$out" = "first frame" ] || fail "novu-gmouse: $out"
[ -f "$user/config/config.ini" ] || fail "the window did not seed $user"
diff <(cd "$defaults" && find . | sort) <(cd "$user" && find . | sort) ||
    fail "the seeded copy differs from the defaults in its files"
[ ! -e "$home/.local/share/novu-gmouse/skins.partial" ] || fail "a partial copy was left behind"

# Afterwards the writable copy is used: a change made in it shows, and nothing is seeded again.
sed -i 's/^CurConfig=.*/CurConfig=2\r/' "$user/config/config.ini"
touch "$user/marker"
json=$(as_user "$home" "$usr/bin/novu-gmousectl" --json config show) || fail "config show"
echo "$json" | grep -q '"CurConfig": *2' || fail "the tool did not read the user's copy: $json"
out=$(as_user "$home" "$usr/bin/novu-gmouse" --emulate --first-frame-exit) || fail "second start"
[ -f "$user/marker" ] || fail "the second start seeded the data folder again"
grep -q $'^CurConfig=2\r$' "$user/config/config.ini" || fail "the user's change was lost"

# The tool seeds too, for a user who never started the window.
home2=$work/home2
mkdir "$home2"
as_user "$home2" "$usr/bin/novu-gmousectl" config show >/dev/null || fail "config show (new user)"
[ -f "$home2/.local/share/novu-gmouse/skins/config/config.ini" ] || fail "the tool did not seed"

# The installed defaults were only ever read.
sums "$defaults" >"$work/defaults.after"
diff "$work/defaults.before" "$work/defaults.after" || fail "the installed defaults changed"
echo "install test passed"
