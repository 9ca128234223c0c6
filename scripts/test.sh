#!/usr/bin/env bash
# Builds every configuration and runs every test: the host build (core and
# the shell on our platform layer), the same tests built with clang's
# AddressSanitizer and UndefinedBehaviorSanitizer together with the fuzz
# targets of every outside input, each fuzzed for a bounded time (the
# sanitize preset), the 64-bit twin (the core's tests and the real program
# under Wine) and the shipped 32-bit program (checks of the executable and
# the package, and the program itself under Wine's 32-bit loader, through
# qemu's emulator where the kernel runs no 32-bit code).
# Exits non-zero when any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

SORELAN_COMMAND="bash scripts/test.sh" bash scripts/install-deps.sh --reference-data
bash scripts/setup-wine32.sh build/wine32.status

# The 32-bit cases compare with the 64-bit build, whose prefix its tests boot:
# win64 before win32.
presets=(host sanitize win64 win32)
for preset in "${presets[@]}"; do
    echo "==> Configuring and building the '$preset' preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

status=0
for preset in "${presets[@]}"; do
    echo "==> Running the '$preset' tests"
    # The 32-bit build: show the checks of its executable and what its cases found.
    verbose=(); [ "$preset" = win32 ] && verbose=(--verbose)
    ctest --preset "$preset" "${verbose[@]}" || status=1
done

wine32=$(cat build/wine32.status)
if [ "${wine32%%:*}" = skip ]; then
    echo
    echo "!!! The shipped 32-bit program's end-to-end cases were SKIPPED: ${wine32#skip: }"
    echo
fi
exit "$status"
