#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary DESTDIR under the prefix /usr and checks that exactly the
# expected files arrive where desktops look for them.
#   check_install.sh CMAKE BUILD_DIR APP_ID ICON_SIZE...
set -euo pipefail
cmake=$1 build=$2 app_id=$3
shift 3
sizes=("$@")

dest=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$dest" "$log"' EXIT
if ! DESTDIR=$dest "$cmake" --install "$build" --prefix /usr >"$log" 2>&1; then
  cat "$log"
  exit 1
fi

fail=0
problem() {
  echo "FAIL: $*"
  fail=1
}

expected=(
  usr/bin/tesselka
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/man/man6/tesselka.6.gz
  usr/share/doc/tesselka/copyright
  usr/share/doc/tesselka/changelog.gz
  usr/share/tesselka/screenshots/screenshot-play.png
  usr/share/tesselka/screenshots/screenshot-banner.png
)
for s in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${s}x${s}/apps/$app_id.png"); done

# Nothing missing, nothing extra.
installed=$(cd "$dest" && find . -type f -printf '%P\n' | sort)
diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$installed") ||
  problem "the installed files are not the expected ones (< expected, > installed)"

[ -x "$dest/usr/bin/tesselka" ] || problem "usr/bin/tesselka is not executable"

# Each icon is a PNG of the size its folder names.
for s in "${sizes[@]}"; do
  icon="$dest/usr/share/icons/hicolor/${s}x${s}/apps/$app_id.png"
  [ -f "$icon" ] || continue
  read -r -a head <<<"$(od -An -tu1 -N24 "$icon" | tr '\n' ' ')"
  magic="${head[*]:0:8}"
  width=$(((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19]))
  height=$(((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23]))
  [ "$magic" = "137 80 78 71 13 10 26 10" ] || problem "$icon is not a PNG"
  if [ "$width" != "$s" ] || [ "$height" != "$s" ]; then
    problem "$icon is ${width}x$height, not ${s}x$s"
  fi
done

# The entry starts the installed binary by name and shows the installed icon; the metainfo
# launches the entry by its installed name.
desktop="$dest/usr/share/applications/$app_id.desktop"
if [ -f "$desktop" ]; then
  # The end-to-end case runs the source's entry as the installed one.
  cmp -s "$desktop" "$(dirname "$0")/../../assets/tesselka.desktop" ||
    problem "the installed desktop entry differs from assets/tesselka.desktop"
  grep -qx 'Exec=tesselka --user-data' "$desktop" ||
    problem "the desktop entry does not run tesselka with its file in the user's data folder"
  grep -qx "Icon=$app_id" "$desktop" || problem "the desktop entry's icon is not $app_id"
fi
metainfo="$dest/usr/share/metainfo/$app_id.metainfo.xml"
if [ -f "$metainfo" ]; then
  grep -q "<id>$app_id</id>" "$metainfo" || problem "the metainfo's id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    problem "the metainfo does not launch $app_id.desktop"
  grep -q '<binary>tesselka</binary>' "$metainfo" ||
    problem "the metainfo does not provide tesselka"
  # Each screenshot's picture is installed under the name its address ends with.
  shots=$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo" | sed 's#.*/\([^/<]*\)</image>#\1#')
  [ -n "$shots" ] || problem "the metainfo shows no screenshots"
  for shot in $shots; do
    [ -f "$dest/usr/share/tesselka/screenshots/$shot" ] ||
      problem "the screenshot $shot is not installed"
  done
fi
# The manual page is a gzip file of the page, as man reads it.
manual="$dest/usr/share/man/man6/tesselka.6.gz"
if [ -f "$manual" ]; then
  gzip -dc "$manual" | grep -q '^\.TH TESSELKA 6 ' || problem "$manual is not the manual page"
fi

[ "$fail" = 0 ] && echo "installed as expected: ${#expected[@]} files"
exit "$fail"
