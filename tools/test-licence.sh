#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project names its licence (an SPDX line near its top; GPL-3.0-or-later
# unless the file has another, as the AppStream metadata), and the
# licence text is at the root.
#   tools/test-licence.sh          check
#   tools/test-licence.sh --fix    add the missing lines
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
id="SPDX-License-Identifier: GPL-3.0-or-later"
owner="SPDX-FileCopyrightText: 2026 Velmora"
[ -s LICENSE ] || { echo "LICENSE is missing at the root"; exit 1; }
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.sh' '*.py' '*.cmake' \
  'CMakeLists.txt' '*/CMakeLists.txt' '*.ui' '*.qrc' '*.xml' '*.desktop' '*.thumbnailer' run \
  test .ci/run 'packaging/bash-completion/*' '*.test')

# Adds the two lines in the file's own comment syntax, after a #! or <?xml line.
add_header() {
  local f=$1 open close first
  case "$f" in
    *.cpp | *.h) open="// " close="" ;;
    *.ui | *.qrc | *.xml) open="<!-- " close=" -->" ;;
    *) open="# " close="" ;;
  esac
  first=$(head -n1 "$f")
  {
    case "$first" in
      '#!'* | '<?xml'*) printf '%s\n' "$first"; tail -n +2 "$f" >"$f.body" ;;
      *) cp "$f" "$f.body" ;;
    esac
    printf '%s%s%s\n%s%s%s\n' "$open" "$owner" "$close" "$open" "$id" "$close"
    cat "$f.body"
  } >"$f.new"
  rm "$f.body"
  chmod --reference="$f" "$f.new"
  mv "$f.new" "$f"
}

missing=()
for f in "${files[@]}"; do
  head -n 4 "$f" | grep -q "SPDX-License-Identifier: " || missing+=("$f")
done
if [ "${1:-}" = "--fix" ]; then
  for f in "${missing[@]}"; do add_header "$f"; done
  echo "licence lines added to ${#missing[@]} files"
  exit 0
fi
if [ ${#missing[@]} -gt 0 ]; then
  printf '%s\n' "${missing[@]}"
  echo "the files above lack the line '$id' near their top (tools/test-licence.sh --fix)"
  exit 1
fi
echo "licence: ${#files[@]} files name their licence"
