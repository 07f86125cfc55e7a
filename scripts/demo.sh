#!/usr/bin/env bash
# Installs what is missing, builds the plug-in, installs it and its factory presets for the user, installs the demo sample
# library, renders the demo phrase to out/tessivo-demo.wav (with a picture, out/tessivo-demo.png) and
# builds the Debian package into out/.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

BUILD="$PROJECT_DIR/build"
CONFIG_DIR="$BUILD/TessivoDorvex_artefacts/Release"
LIBRARY_DIR="/opt/Application Support/Tessivo"

install_packages
configure_and_build "$BUILD" TessivoDorvex_VST3 TessivoDorvex_LV2 TessivoDorvex_Standalone tessivo-render tessivo-make-library tessivo-library \
    tessivo_host_preset_files -- -DTESSIVO_BUILD_TOOLS=ON -DTESSIVO_SANITIZE=

echo "== installing the plug-ins for $(target_user)"
HOME_DIR=$(target_home)
as_target_user mkdir -p "$HOME_DIR/.vst3" "$HOME_DIR/.lv2" "$HOME_DIR/.local/bin"
as_target_user rm -rf "$HOME_DIR/.vst3/Tessivo Dorvex.vst3" "$HOME_DIR/.lv2/Tessivo Dorvex.lv2"
as_target_user cp -R "$CONFIG_DIR/VST3/Tessivo Dorvex.vst3" "$HOME_DIR/.vst3/"
as_target_user cp -R "$CONFIG_DIR/LV2/Tessivo Dorvex.lv2" "$HOME_DIR/.lv2/"
# The factory presets, where hosts look for this plug-in's presets.
VST3_PRESETS="$HOME_DIR/.vst3/presets/Tessivo/Tessivo Dorvex"
as_target_user rm -rf "$HOME_DIR/.lv2/Tessivo Dorvex Presets.lv2" "$VST3_PRESETS"
as_target_user cp -R "$BUILD/host-presets/LV2/Tessivo Dorvex Presets.lv2" "$HOME_DIR/.lv2/"
as_target_user mkdir -p "$VST3_PRESETS"
as_target_user cp "$BUILD/host-presets/VST3/"*.vstpreset "$VST3_PRESETS/"
as_target_user install -m 755 "$CONFIG_DIR/Standalone/Tessivo Dorvex" "$HOME_DIR/.local/bin/tessivo-dorvex"
as_target_user install -m 755 "$BUILD/tools/library/tessivo-library" "$HOME_DIR/.local/bin/tessivo-library"

echo "== installing the demo library into $LIBRARY_DIR"
DEMO_LIBRARY="$BUILD/demo-library"
as_target_user rm -rf "$DEMO_LIBRARY"
as_target_user "$BUILD/tools/demo-library/tessivo-make-library" "$DEMO_LIBRARY"
as_root mkdir -p "$LIBRARY_DIR"
# --no-clobber: a user's own instruments and settings files that share a name are never replaced.
as_root cp -R --no-clobber "$DEMO_LIBRARY/." "$LIBRARY_DIR/"
# The demo's own settings text is ours: a newer demo lists its new instruments.
as_root cp "$DEMO_LIBRARY/-Settings/Demo Settings.txt" "$LIBRARY_DIR/-Settings/Demo Settings.txt"

echo "== rendering the demo phrase"
as_target_user mkdir -p "$PROJECT_DIR/out"
as_target_user "$BUILD/tools/render/tessivo-render" -o "$PROJECT_DIR/out/tessivo-demo.wav" -p "$PROJECT_DIR/out/tessivo-demo.png"
echo "== rendering it through a few factory presets"
for preset in "Classic Boom" "Warm Analog" "Reese Drive" "Wide Reese" "Round Pluck"; do
    as_target_user "$BUILD/tools/render/tessivo-render" --preset "$preset" --loudness \
        -o "$PROJECT_DIR/out/tessivo-demo-preset-${preset// /-}.wav"
done
echo "== building the Debian package"
DEB=$(build_package "$BUILD")
echo "== done: VST3 in ~/.vst3, LV2 in ~/.lv2 (each with the factory presets), standalone ~/.local/bin/tessivo-dorvex, library tool ~/.local/bin/tessivo-library, demo and preset renders in out/"
echo "== Debian package: ${DEB#"$PROJECT_DIR/"} (system-wide install: sudo apt install ./${DEB#"$PROJECT_DIR/"})"
