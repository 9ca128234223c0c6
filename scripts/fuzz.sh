#!/usr/bin/env bash
# Fuzzes every input from outside with fresh random seeds, for as long as
# asked, apart from the test command (whose fuzzing is bounded and seeded, so
# that it gives the same answer twice):
#     bash scripts/fuzz.sh [seconds per target, default 300] [target...]
# Targets are the names in tests/fuzz/CMakeLists.txt (days_file, ...); all of
# them when none is named. What each run finds new is kept between runs in
# build/sanitize/tests/fuzz/corpus/<target>. A finding stops that target and
# leaves its input in build/sanitize/tests/fuzz/findings/: copy it into
# tests/fuzz/corpus/<target>/ under a name that says what it holds, add a
# test of its own for the fault, and fix it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
SORELAN_COMMAND="bash scripts/fuzz.sh" bash scripts/install-deps.sh
cmake --preset sanitize >/dev/null
fuzz=build/sanitize/tests/fuzz
if [ $# -eq 0 ]; then
    set -- $(sed -n 's/^sorelan_add_fuzz_target(\([a-z_0-9]*\) .*/\1/p' tests/fuzz/CMakeLists.txt)
fi
cmake --build --preset sanitize --target "${@/%/_fuzz}"
status=0
for target in "$@"; do
    echo "==> Fuzzing $target for $seconds s"
    mkdir -p "$fuzz/corpus/$target" "$fuzz/findings"
    max_len=$(sed -n "s/^sorelan_add_fuzz_target($target MAX_LEN \([0-9]*\).*/\1/p" tests/fuzz/CMakeLists.txt)
    if ! "$fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        ${max_len:+-max_len=$max_len} -artifact_prefix="$fuzz/findings/$target-" \
        -print_final_stats=1 "$fuzz/corpus/$target" "tests/fuzz/corpus/$target"; then
        echo "!!! $target found a fault: its input is in $fuzz/findings/"
        status=1
    fi
done
exit "$status"
