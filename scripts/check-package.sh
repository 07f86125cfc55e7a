#!/usr/bin/env bash
# Checks the Debian package: builds it when out/ has none (or with --rebuild), runs lintian, checks its
# file list and control fields, installs it with apt, checks that hosts find both plug-ins and that the
# programs run, and removes and purges it again, checking that nothing of it is left and that files of
# the user's in the sample library survive install and removal untouched. Run as root or with sudo;
# the package must not be installed already.
#
# The sample library folder is moved aside for the check and put back as it was at the end.
# PLUGINVAL=/path/to/pluginval also validates the installed VST3 and LV2 (strictness 10).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PACKAGE=tessivo-dorvex
LV2_URI="https://tessivo.invalid/plugins/dorvex"
LIBRARY="/opt/Application Support/Tessivo"
SHIPPED=/usr/share/tessivo-dorvex/library

if [ "$(id -u)" -ne 0 ]; then exec sudo --preserve-env=PLUGINVAL,TESSIVO_JOBS bash "$0" "$@"; fi
if [ -n "${TESSIVO_JOBS:-}" ]; then jobs() { echo "$TESSIVO_JOBS"; }; fi

failures=0
pass() { echo "  ok: $*"; }
fail() { echo "  FAILED: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@" > /dev/null 2>&1; then pass "$what"; else fail "$what"; fi; }

if dpkg-query -W -f='${Status}' "$PACKAGE" 2>/dev/null | grep -q "ok installed"; then
    echo "$PACKAGE is installed; remove it first (apt-get remove $PACKAGE)" >&2
    exit 1
fi

PACKAGES+=(lintian)
install_packages

deb=$(ls "$PROJECT_DIR"/out/${PACKAGE}_*_"$(dpkg --print-architecture)".deb 2>/dev/null | tail -n 1 || true)
if [ -z "$deb" ] || [ "${1:-}" = "--rebuild" ]; then
    echo "== building the package"
    deb=$(build_package "$PROJECT_DIR/build")
fi
echo "== $deb ($(du -k "$deb" | cut -f1) kB)"

echo "== lintian"
lintian --fail-on error --display-info "$deb" && pass "lintian reports no error" || fail "lintian reports errors"

echo "== control fields"
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is $PACKAGE" test "$(field Package)" = "$PACKAGE"
VERSION=$(sed -n 's/^project(TessivoDorvex VERSION \([0-9.]*\).*/\1/p' "$PROJECT_DIR/CMakeLists.txt")
check "Version is $VERSION-1" test "$(field Version)" = "$VERSION-1"
check "Architecture is $(dpkg --print-architecture)" test "$(field Architecture)" = "$(dpkg --print-architecture)"
check "Section is sound" test "$(field Section)" = sound
check "Provides vst3-plugin, lv2-plugin" test "$(field Provides)" = "vst3-plugin, lv2-plugin"
check "Recommends JACK" grep -qF "libjack-jackd2-0 | libjack0" <<< "$(field Recommends)"
# Found by the shared-library scan, and opened by the framework at run time.
for dependency in libc6 libstdc++6 libasound2 libfreetype6 libflac12 libvorbis0a libpng16-16 libaubio5 \
                  libx11-6 libxext6 libxcursor1 libxinerama1 libxrandr2 libxrender1; do
    check "Depends on $dependency" grep -qE "(^|, )${dependency//+/\\+}( |,|$)" <<< "$(field Depends)"
done

echo "== file list"
listing=$(dpkg-deb -c "$deb")
paths=$(awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' <<< "$listing")
arch_dir="$(uname -m)-linux"
for expected in "./usr/lib/vst3/Tessivo Dorvex.vst3/Contents/$arch_dir/Tessivo Dorvex.so" \
                "./usr/lib/lv2/Tessivo Dorvex.lv2/libTessivo Dorvex.so" "./usr/lib/lv2/Tessivo Dorvex.lv2/manifest.ttl" \
                "./usr/lib/lv2/Tessivo Dorvex Presets.lv2/manifest.ttl" "./usr/lib/lv2/Tessivo Dorvex Presets.lv2/Init.ttl" \
                "./usr/share/vst3/presets/Tessivo/Tessivo Dorvex/Init.vstpreset" \
                ./usr/bin/tessivo-dorvex ./usr/bin/tessivo-library ./usr/bin/tessivo-render \
                ./usr/share/man/man1/tessivo-dorvex.1.gz ./usr/share/man/man1/tessivo-library.1.gz ./usr/share/man/man1/tessivo-render.1.gz \
                ./usr/share/applications/tessivo-dorvex.desktop ./usr/share/icons/hicolor/256x256/apps/tessivo-dorvex.png \
                ./usr/share/doc/tessivo-dorvex/copyright ./usr/share/doc/tessivo-dorvex/changelog.Debian.gz \
                ./usr/share/lintian/overrides/tessivo-dorvex "./usr/share/tessivo-dorvex/library/-Settings/Demo Settings.txt" \
                "./opt/Application Support/Tessivo/"; do
    check "ships ${expected#.}" grep -qxF "$expected" <<< "$paths"
done
unexpected=$(grep -vE '^\./($|opt/($|Application Support/($|Tessivo/$))|usr/($|bin/|lib/($|vst3/|lv2/)|share/($|applications/|icons/|man/|doc/|lintian/|tessivo-dorvex/|vst3/)))' <<< "$paths" || true)
check "ships nothing else${unexpected:+: $unexpected}" test -z "$unexpected"
check "the library folder in /opt is empty in the package (the files are copied by postinst)" \
    test "$(grep -c '^\./opt/.*[^/]$' <<< "$paths")" -eq 0
check "everything belongs to root" test -z "$(awk '$2 != "root/root"' <<< "$listing")"
check "plug-in shared objects are not executable" test -z "$(grep -E '\.so$' <<< "$listing" | grep -v '^-rw-r--r--')"
check "programs are executable" test "$(grep -cE '^-rwxr-xr-x .* \./usr/bin/' <<< "$listing")" -eq 3

# The library folder as it is now goes aside and comes back at the end, whatever happens.
aside="$LIBRARY.check-package-$$"
restore_library() {
    rm -rf "$LIBRARY"
    if [ -e "$aside" ]; then mv "$aside" "$LIBRARY"; fi
}
if [ -e "$LIBRARY" ]; then mv "$LIBRARY" "$aside"; fi
trap restore_library EXIT

# The user's own instrument, and a user's sample with the name of one the package ships.
clash=$(grep -m 1 -E '^\./usr/share/tessivo-dorvex/library/Boom 808/.*\.wav$' <<< "$paths")
clash=${clash#./usr/share/tessivo-dorvex/library/}
mkdir -p "$LIBRARY/My Sub" "$(dirname "$LIBRARY/$clash")"
echo "user sample" > "$LIBRARY/My Sub/036-000-127 My Sub.wav"
echo "user's own take" > "$LIBRARY/$clash"
user_files=("$LIBRARY/My Sub/036-000-127 My Sub.wav" "$LIBRARY/$clash")
sums_before=$(sha256sum "${user_files[@]}")

echo "== installing"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" > /tmp/check-package-apt.log 2>&1 || { cat /tmp/check-package-apt.log; exit 1; }
check "dpkg reports the package installed" bash -c "dpkg-query -W -f='\${Status}' $PACKAGE | grep -q 'install ok installed'"
check "the user's files are unchanged after installing" test "$(sha256sum "${user_files[@]}")" = "$sums_before"
missing_copies=0
while IFS= read -r file; do
    [ "$file" = "$clash" ] && continue
    cmp -s "$SHIPPED/$file" "$LIBRARY/$file" || missing_copies=$((missing_copies + 1))
done < <(cd "$SHIPPED" && find . -type f | sed 's|^\./||')
check "every other demo library file is copied into the library" test "$missing_copies" -eq 0
check "lv2ls finds $LV2_URI in /usr/lib/lv2" grep -qxF "$LV2_URI" <<< "$(LV2_PATH=/usr/lib/lv2 lv2ls)"
check "lv2info lists the factory preset Init under the plug-in" grep -qP '^\t +Init$' <<< "$(LV2_PATH=/usr/lib/lv2 lv2info "$LV2_URI")"
check "the VST3 bundle is in /usr/lib/vst3" test -f "/usr/lib/vst3/Tessivo Dorvex.vst3/Contents/$arch_dir/Tessivo Dorvex.so"
check "tessivo-render --help works" bash -c 'tessivo-render --help | grep -q "usage: tessivo-render"'
check "tessivo-library lists the installed demo instruments" bash -c 'tessivo-library list | grep -q "Deep Sine"'
check "man finds the manual pages" man -w tessivo-dorvex tessivo-library tessivo-render
check "the standalone application is installed as tessivo-dorvex" test -x /usr/bin/tessivo-dorvex

if [ -n "${PLUGINVAL:-}" ]; then
    echo "== pluginval (strictness 10) on the installed plug-ins"
    # Hosts also search every bundle in ~/.vst3 and ~/.lv2 (and take the copy there first): per-user
    # copies of the plug-in step out of those folders meanwhile.
    user_plugins=("$(target_home)/.vst3/Tessivo Dorvex.vst3" "$(target_home)/.lv2/Tessivo Dorvex.lv2"
                  "$(target_home)/.lv2/Tessivo Dorvex Presets.lv2")
    aside_of() { echo "$(dirname "$1").check-package-$$/$(basename "$1")"; }
    for copy in "${user_plugins[@]}"; do
        if [ -e "$copy" ]; then mkdir -p "$(dirname "$(aside_of "$copy")")" && mv "$copy" "$(aside_of "$copy")"; fi
    done
    restore_user_plugins() {
        for copy in "${user_plugins[@]}"; do
            if [ -e "$(aside_of "$copy")" ]; then mv "$(aside_of "$copy")" "$copy" && rmdir "$(dirname "$(aside_of "$copy")")"; fi
        done
    }
    trap 'restore_user_plugins; restore_library' EXIT
    "$PLUGINVAL" --strictness-level 10 --validate-in-process --skip-gui-tests --validate "/usr/lib/vst3/Tessivo Dorvex.vst3" \
        && pass "pluginval: VST3" || fail "pluginval: VST3"
    LV2_PATH=/usr/lib/lv2 xvfb-run -a "$PLUGINVAL" --strictness-level 10 --validate-in-process --validate "$LV2_URI" \
        && pass "pluginval: LV2" || fail "pluginval: LV2"
    restore_user_plugins
fi

# A copied demo file the user changed afterwards is the user's now.
changed="$LIBRARY/Deep Sine/$(ls "$LIBRARY/Deep Sine" | head -n 1)"
echo "changed by the user" >> "$changed"
user_files+=("$changed")
sums_before=$(sha256sum "${user_files[@]}")

echo "== removing"
installed_files=$(dpkg -L "$PACKAGE")
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q "$PACKAGE" > /tmp/check-package-apt.log 2>&1 || { cat /tmp/check-package-apt.log; exit 1; }
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$PACKAGE" > /tmp/check-package-apt.log 2>&1 || { cat /tmp/check-package-apt.log; exit 1; }
check "dpkg no longer knows the package" bash -c "! dpkg-query -W '$PACKAGE' 2>/dev/null"
# Shared folders (/usr/bin, /opt, /opt/Application Support) may stay; everything with our name must go,
# except a library folder that still holds the user's files.
left=$(grep -i tessivo <<< "$installed_files" | grep -vxF "$LIBRARY" | while IFS= read -r path; do
           if [ -e "$path" ]; then echo "$path"; fi
       done || true)
check "none of the package's files is left${left:+: $left}" test -z "$left"
check "no list of copied library files is left" test ! -e /var/lib/tessivo-dorvex
check "the user's files survive removal unchanged" test "$(sha256sum "${user_files[@]}")" = "$sums_before"
others=$(cd "$LIBRARY" && find . -type f | sed 's|^\./||' | sort)
expected_left=$(printf '%s\n' "${user_files[@]#"$LIBRARY/"}" | sort)
check "only the user's files are left in the library" test "$others" = "$expected_left"
check "lv2ls no longer finds the plug-in in /usr/lib/lv2" bash -c "! LV2_PATH=/usr/lib/lv2 lv2ls | grep -qxF '$LV2_URI'"

# With nothing of the user's in it, removal leaves no library folder behind either.
rm -rf "$LIBRARY"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" > /tmp/check-package-apt.log 2>&1 || { cat /tmp/check-package-apt.log; exit 1; }
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$PACKAGE" > /tmp/check-package-apt.log 2>&1 || { cat /tmp/check-package-apt.log; exit 1; }
check "install and purge into no library leave no library folder" test ! -e "$LIBRARY"

if [ "$failures" -ne 0 ]; then
    echo "== package check FAILED ($failures failures)"
    exit 1
fi
echo "== package check passed"
