#!/usr/bin/env bash
# Checks that every C++ source is as clang-format (with .clang-format) leaves
# it, naming each file that is not; with --fix, formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
    echo "format: clang-format is not installed (scripts/setup.sh installs it)" >&2
    exit 1
fi

# The sources the repository holds, new files included; a copy without git
# has only the build folders to leave out.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
        while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
    mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) \
        -type f -print | sed 's|^\./||' | sort)
fi

if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi

unformatted=()
for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then unformatted+=("$f"); fi
done
if [ ${#unformatted[@]} -ne 0 ]; then
    echo "format: ${#unformatted[@]} of ${#files[@]} files are not formatted; \`make format\` fixes them:" >&2
    printf '    %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "format: all ${#files[@]} C++ files are formatted"
