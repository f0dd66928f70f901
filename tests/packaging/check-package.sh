#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what a user gets from it: every
# file in its Debian place, links that resolve, dependencies from the library scan, a desktop
# entry and metainfo that pass their validators, manual pages that render, the user guide;
# then lintian on it (no errors; warnings are listed). Everything happens in a fresh folder that
# is removed afterwards.
#   check-package.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(mktemp -d "${TMPDIR:-/tmp}/quillet-deb-XXXXXX")
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package, got: ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"
fail=0
problem() { echo "FAIL: $*"; fail=1; }

root="$out/root"
dpkg-deb -x "$deb" "$root"
version=$(sed -n 's/^project(NorvaleQuillet VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || problem "package version is not the project version $version"
[ "$(dpkg-deb -f "$deb" Package)" = "norvale-quillet" ] || problem "package name"

# Every file where Debian puts it; the program folder is below /usr/lib (with or without the
# multiarch triplet).
progdir=""
for d in "$root"/usr/lib/norvale-quillet "$root"/usr/lib/*/norvale-quillet; do
  [ -d "$d" ] && progdir=${d#"$root/"}
done
[ -n "$progdir" ] || { echo "FAIL: no program folder below /usr/lib"; exit 1; }
expected=(
  usr/bin/quilletctl usr/bin/norvale-quillet-agent
  "$progdir/hid" "$progdir/hid-tray" "$progdir/quilletctl"
  usr/share/norvale-quillet/Lan/skin_En.ini usr/share/norvale-quillet/Lan/skin_Cs.ini
  usr/share/norvale-quillet/skins/DefaultPic/BGDef.jpg usr/share/norvale-quillet/Help/Help.pdf
  usr/lib/udev/rules.d/70-norvale-quillet.rules
  etc/xdg/autostart/norvale-quillet-agent.desktop
  usr/share/metainfo/org.norvale.quillet.metainfo.xml
  usr/share/man/man1/quilletctl.1.gz usr/share/man/man1/norvale-quillet.1.gz
  usr/share/man/man1/norvale-quillet-agent.1.gz
  usr/share/doc/norvale-quillet/copyright usr/share/doc/norvale-quillet/changelog.gz
  usr/share/gnome-shell/extensions/quillet-front-window@norvale.example/metadata.json
  usr/share/gnome-shell/extensions/quillet-front-window@norvale.example/extension.js
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/norvale-quillet.png")
done
if [ -e "$build/program/Gaming" ]; then
  expected+=(usr/bin/norvale-quillet "$progdir/Gaming" usr/share/applications/norvale-quillet.desktop)
fi
for f in "${expected[@]}"; do
  [ -e "$root/$f" ] || problem "missing /$f"
done
# The programs find Lan/, skins/ and Help/ beside themselves.
for d in Lan skins Help; do
  [ -L "$root/$progdir/$d" ] && [ -d "$root/$progdir/$d" ] || problem "$progdir/$d does not lead to the data folder"
done
broken=$(find "$root" -xtype l)
[ -z "$broken" ] || problem "broken links: $broken"
# Nothing of the build or test tree ends up in the package.
stray=$(cd "$root" && find . -type f \( -name '*_test' -o -name '*.a' -o -path './usr/local/*' \) | head -5)
[ -z "$stray" ] || problem "stray files: $stray"
grep -q "/usr/bin/norvale-quillet-agent" "$root/etc/xdg/autostart/norvale-quillet-agent.desktop" \
  || problem "autostart entry does not start /usr/bin/norvale-quillet-agent"
# GNOME Shell loads an extension only from a folder named as its uuid.
extension=usr/share/gnome-shell/extensions/quillet-front-window@norvale.example
grep -q '"uuid": "quillet-front-window@norvale.example"' "$root/$extension/metadata.json" \
  || problem "the GNOME Shell extension's metadata does not name its folder's uuid"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6core6 libqt6dbus6 libudev1 qt6-qpa-plugins; do
  [[ $depends == *"$lib"* ]] || problem "Depends lacks $lib: $depends"
done
# (grep -q on a pipe would end the writer early and fail the pipeline)
grep -q "udevadm trigger" <<<"$(dpkg-deb -I "$deb" postinst)" || problem "postinst does not reload udev"
grep -qx "/etc/xdg/autostart/norvale-quillet-agent.desktop" <<<"$(dpkg-deb -I "$deb" conffiles)" \
  || problem "the autostart entry is not a conffile"

for entry in "$root"/usr/share/applications/*.desktop "$root"/etc/xdg/autostart/*.desktop; do
  [ -e "$entry" ] || continue
  desktop-file-validate "$entry" || problem "desktop-file-validate $(basename "$entry")"
done
appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/org.norvale.quillet.metainfo.xml" \
  || problem "appstreamcli validate"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.norvale.quillet.metainfo.xml" \
  || problem "metainfo release is not $version"

for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || problem "$(basename "$page"): $warnings"
done
# Every command of quilletctl has its place in the manual page.
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/quilletctl.1.gz" 2>/dev/null)
commands=$("$build/program/quilletctl" --help | sed -n 's/^  \([a-z]*\).*/\1/p')
[ -n "$commands" ] || problem "quilletctl --help lists no commands"
for c in $commands; do
  grep -q "quilletctl $c" <<<"$manual" || problem "manual page lacks the command $c"
done

pdf="$root/usr/share/norvale-quillet/Help/Help.pdf"
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "${pages:-0}" -ge 2 ] || problem "Help.pdf has ${pages:-no} pages"
grep -q "quilletctl doctor" <<<"$(pdftotext "$pdf" -)" || problem "Help.pdf lacks its text"
[ "$(pdfimages -list "$pdf" | tail -n +3 | wc -l)" -ge 3 ] || problem "Help.pdf lacks its pictures"

lintian --fail-on error "$deb" || problem "lintian"

[ $fail -eq 0 ] && echo "package checks passed"
exit $fail
