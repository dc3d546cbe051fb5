#!/bin/bash
# Builds the Debian package from the built tree with CPack and checks it as the archive's
# tools would: its contents (the udev rule where udev reads it), the dependencies found from
# the linked shared libraries, the maintainer scripts with and without a udev daemon, and
# lintian.
#
#   deb_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/*.deb)

# --- Contents -------------------------------------------------------------------------------
dpkg-deb --contents "$deb" | awk '{ print $6 }' >"$work/contents"
for file in ./usr/bin/novu-gmouse ./usr/bin/novu-gmousectl \
    ./usr/lib/udev/rules.d/70-novu-gmouse.rules \
    ./usr/share/applications/com.novu.gmouse.desktop \
    ./usr/share/metainfo/com.novu.gmouse.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/com.novu.gmouse.png \
    ./usr/share/icons/hicolor/scalable/apps/com.novu.gmouse.svg \
    ./usr/share/man/man1/novu-gmouse.1.gz ./usr/share/man/man1/novu-gmousectl.1.gz \
    ./usr/share/bash-completion/completions/novu-gmousectl \
    ./usr/share/novu-gmouse/skins/config/config.ini \
    ./usr/share/doc/novu-gmouse/copyright; do
    grep -qxF "$file" "$work/contents" || fail "not in the package: $file"
done
if grep -q '^\./usr/local\|^\./etc/udev' "$work/contents"; then fail "files outside /usr"; fi

# --- Control --------------------------------------------------------------------------------
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libudev1; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb --field "$deb" Package)" = novu-gmouse ] || fail "package name"

# --- Maintainer scripts ---------------------------------------------------------------------
dpkg-deb --control "$deb" "$work/control"
for script in postinst postrm; do
    [ -x "$work/control/$script" ] || fail "$script is not executable"
done
# A udevadm that records its calls; its daemon answers only when PING is set.
mkdir "$work/fakebin"
cat >"$work/fakebin/udevadm" <<'FAKE'
#!/bin/sh
echo "$*" >>"$UDEVADM_LOG"
case "$*" in *--ping*) [ -n "${PING:-}" ] ;; esac
FAKE
chmod +x "$work/fakebin/udevadm"
run_script() {
    : >"$work/calls"
    env PATH="$work/fakebin:/usr/bin:/bin" UDEVADM_LOG="$work/calls" PING="$1" \
        "$work/control/$2" "$3" || fail "$2 $3 failed"
    grep -v -- --ping "$work/calls" || true
}
reload=$'control --reload-rules\ntrigger --subsystem-match=hidraw --action=change'
[ "$(run_script 1 postinst configure)" = "$reload" ] || fail "postinst does not reload udev"
[ "$(run_script 1 postrm remove)" = "$reload" ] || fail "postrm remove does not reload udev"
[ "$(run_script 1 postrm purge)" = "$reload" ] || fail "postrm purge does not reload udev"
[ -z "$(run_script 1 postrm upgrade)" ] || fail "postrm upgrade touched udev"
# No udev daemon (a chroot): nothing is reloaded and the scripts still succeed.
[ -z "$(run_script "" postinst configure)" ] || fail "postinst without a udev daemon"
[ -z "$(run_script "" postrm remove)" ] || fail "postrm without a udev daemon"

# --- lintian --------------------------------------------------------------------------------
# Errors and warnings fail the test. Informational tags are shown and kept on purpose:
#  - arch-dep-package-has-big-usr-share: the data folder's images; a separate data package
#    is not worth it for one program.
#  - package-contains-documentation-outside-usr-share-doc: the help pages belong to the data
#    folder, which the program opens (and copies for each user) as a whole.
#  - hardening-no-fortify-functions, hardening-no-bindnow, binary-has-unneeded-section: the
#    compiler flags of the build the package was made from (the test builds are unoptimised).
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian"; }
cat "$work/lintian.log"
echo "deb test passed: $(basename "$deb")"
