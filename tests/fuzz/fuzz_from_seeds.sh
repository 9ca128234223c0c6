#!/usr/bin/env bash
# Runs a fuzz target from its seed corpus with a working corpus that starts
# empty and is thrown away afterwards, so each run sees exactly the same
# inputs and gives the same answer. libFuzzer keeps what it finds new in the
# first folder it is given: here that is the empty one, never the seeds.
#   fuzz_from_seeds.sh TARGET SEEDS [libFuzzer options...]
set -euo pipefail
target=$1 seeds=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$target" "$@" "$work" "$seeds"
