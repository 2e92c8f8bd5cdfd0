#!/usr/bin/env bash
# Installs what the game needs, builds it in Release, builds the sample data when it is missing or
# its builder changed, and starts the game inside it.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh

# Every package already installed: one query instead of one per package.
packages_present() {
  local want have
  want=$(echo $VL_PACKAGES | wc -w)
  have=$(dpkg-query -W -f='${Status}\n' $VL_PACKAGES 2>/dev/null | grep -c "install ok installed" || true)
  [ "$have" = "$want" ]
}
packages_present || vl_install_packages

# Configure once; later builds re-run the configuration themselves when a CMake file changed.
[ -f build/play/build.ninja ] ||
  cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTLEAF_TESTS=OFF >/dev/null
cmake --build build/play -j "$(nproc)"

# The sample data carries a stamp of the builder that wrote it: the hash of the builder program.
# It is written again when it is missing, when the builder changed, or when a sample file that
# data/.sampledata-own names is missing (the player deleted a sample picture, or a picture of
# theirs saved under a sample's name: the sample comes back). The builder writes over its own
# files and never over the player's (saves and configuration in common/save and common/config,
# palettes, pictures in pic, even under a sample picture's name: those it replaces only while
# they are still the bytes it wrote, as data/.sampledata-own records), so a rebuilt folder keeps
# what the player saved.
DATA="$PWD/data"
BUILDER="$PWD/build/play/vantleaf_sampledata"
STAMP="$DATA/.sampledata-stamp"
OWN="$DATA/.sampledata-own"
# True when a file the record names is missing. Its lines are "<hash> <game path>": Shift-JIS
# with backslashes, as the game names its files; a dozen names, so this costs nothing to start.
own_file_missing() {
  [ -f "$OWN" ] || return 1
  local path
  while IFS= read -r path; do
    [ -n "$path" ] && [ ! -e "$DATA/$path" ] && return 0
  done < <(iconv -f CP932 -t UTF-8 "$OWN" 2>/dev/null | cut -c18- | tr '\\' '/')
  return 1
}
want=$(sha256sum "$BUILDER" | cut -d' ' -f1)
if [ ! -f "$STAMP" ] || [ "$(cat "$STAMP")" != "$want" ] || own_file_missing; then
  rm -f "$STAMP"
  "$BUILDER" "$DATA"
  echo "$want" > "$STAMP"
fi

cd "$DATA"
exec "$OLDPWD/build/play/vantleaf"
