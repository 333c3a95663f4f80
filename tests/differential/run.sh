#!/usr/bin/env bash
# The differential run of a refactor: what the checkout's library gives and
# what BASE's gives (a commit, main by default), compared byte for byte on
# the example (also answered 1 and 2 at each of its lines), the fuzz corpus
# and every document the test suite converts, in every category with and
# without the header: results, lines with their levels, log and syslog lines.
# usage: tests/differential/run.sh [BASE]   (work files in build-diff/, or $TARNIX_DIFF_DIR)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
base_ref=${1:-main}
work=${TARNIX_DIFF_DIR:-$top/build-diff}
jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

rm -rf "$work/docs" "$work/base-src"
mkdir -p "$work/docs"
git -C "$top" worktree prune
trap 'git -C "$top" worktree remove --force "$work/base-src" 2>/dev/null || true' EXIT

echo "== this checkout" >&2
cmake -S "$top" -B "$work/current" -DTARNIX_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$work/current" -j"$jobs" --target tarnix_test tarnix_record >/dev/null
# The suite names the documents; its verdict is the suite's business, not this run's.
TARNIX_RECORD_DOCS="$work/docs" TARNIX_LOG=1 "$work/current/tests/tarnix_test" --gtest_brief=1 >/dev/null 2>&1 || true
echo "$(ls "$work/docs" | wc -l) documents from the test suite" >&2

echo "== $base_ref" >&2
git -C "$top" worktree add --detach "$work/base-src" "$base_ref" >/dev/null 2>&1
cmake -S "$work/base-src" -B "$work/base" -DTARNIX_TESTS=OFF -DTARNIX_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$work/base" -j"$jobs" --target tarnix >/dev/null

run() {
  local build=$1 out=$2
  LD_LIBRARY_PATH="$build:$build/platform" "$work/current/tests/tarnix_record" "$out" \
    "$work/docs" "$top/fuzz/corpus" --answers "$top/examples/router.json"
}
run "$work/base" "$work/base.out"
run "$work/current" "$work/current.out"

if cmp -s "$work/base.out" "$work/current.out"; then
  echo "identical: $(grep -c '^## ' "$work/current.out") conversions that print or log" >&2
  exit 0
fi
# Log lines of some checks carry their source line, which a move shifts.
mask() { sed -E 's/<([A-Za-z0-9_:~()]+):[0-9]+>/<\1:N>/g' "$1"; }
if cmp -s <(mask "$work/base.out") <(mask "$work/current.out"); then
  echo "different only in the source lines of log lines:" >&2
else
  echo "different:" >&2
fi
# The verdict is the exit status below, not the cut listing's.
diff "$work/base.out" "$work/current.out" | head -n 60 >&2 || true
exit 1
