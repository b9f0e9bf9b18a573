#!/bin/bash
# Fails when a file of src/ includes a header of a layer above its own:
# platform -> core -> business areas -> app. The tools may use platform and
# core. Tests (*_test.cpp) and testing/ folders may reach any layer, since
# they put the pieces together.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/src"

areas="purchasing masters inventory accounting payables printing reports"

# Files allowed to break the rule while they move to their own layer;
# nothing new goes here.
known=()

# What each top folder may include.
allowed_for() {
  case "$1" in
    platform) echo "platform" ;;
    core) echo "platform core" ;;
    app) echo "platform core $areas tools app" ;;
    tools) echo "platform core tools" ;;
    *)
      if [[ " $areas " == *" $1 "* ]]; then
        echo "platform core $areas"
      fi
      ;;
  esac
}

is_known() {
  local k
  for k in "${known[@]}"; do
    [ "$k" = "$1" ] && return 0
  done
  return 1
}

layers="platform core $areas app tools"
pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($(echo "$layers" | tr ' ' '|'))/"
failures=0
while IFS= read -r -d '' file; do
  file="${file#./}"
  case "$file" in
    *_test.cpp | */testing/* | testing/*) continue ;;
  esac
  is_known "$file" && continue
  top="${file%%/*}"
  allowed="$(allowed_for "$top")"
  [ -z "$allowed" ] && continue
  while IFS= read -r line; do
    number="${line%%:*}"
    text="${line#*:}"
    [[ "$text" =~ $pattern ]]
    included="${BASH_REMATCH[1]}"
    if [[ " $allowed " != *" $included "* ]]; then
      echo "src/$file:$number: $top no puede incluir $included: ${text#"${text%%[![:space:]]*}"}" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -nE "$pattern" "$file" || true)
done < <(find . \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
  echo "Inclusiones hacia una capa superior: $failures (platform -> core -> áreas -> app)." >&2
  exit 1
fi
echo "Inclusiones entre capas: bien."
