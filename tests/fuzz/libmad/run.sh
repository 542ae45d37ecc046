#!/usr/bin/env bash
# Fuzzes the libmad that the Windows build uses, patched as recipes/shared/libraries.sh patches it,
# with the host's clang under AddressSanitizer and UndefinedBehaviorSanitizer (libFuzzer, fuzz.c),
# and checks that the inputs crafted against the three 2017 CVEs (crafted.c) overrun the unpatched
# decoder and are stopped by the patched one. Needs the libraries' prefix (libraries.sh) for the
# source tarball, and clang with its fuzzer runtime (scripts/setup installs both).
# Usage: tests/fuzz/libmad/run.sh [seconds of fuzzing, default 300]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
patches=$root/recipes/shared/patches
seconds=${1:-300}
out=$root/build-windows/libmad-fuzz
tarball=$(ls "$root"/build-windows/prefix/sources/libmad_*.orig.tar.gz 2>/dev/null | head -n 1)
[ -n "$tarball" ] || { echo "libmad fuzzing: no libmad tarball; run recipes/windows/libraries.sh first" >&2; exit 1; }
# libmad's synthesis filter walks its window table D[17][32] with indexes that leave one row but
# stay inside the table: UndefinedBehaviorSanitizer's array-bounds check is left out for that, and
# AddressSanitizer still guards the table's own bounds. Its fixed-point arithmetic shifts negative
# values left throughout, which UndefinedBehaviorSanitizer calls undefined: such findings are
# reported (once per place, listed at the end) without stopping the run; a memory fault stops it.
sanitize="-fsanitize=address,undefined -fno-sanitize=bounds -fsanitize-recover=undefined -fno-omit-frame-pointer"
export UBSAN_OPTIONS=halt_on_error=0:print_stacktrace=0

# Builds the decoder from the tarball, with the given patches, into $out/<name>/fuzz. NDEBUG as in
# the Windows build: the assertion the unpatched code has is off there.
build() {
  local name=$1; shift
  rm -rf "${out:?}/$name"
  mkdir -p "$out/$name"
  tar xzf "$tarball" -C "$out/$name" --strip-components=1
  for patch in "$@"; do patch -d "$out/$name" -p1 -s <"$patches/$patch"; done
  (cd "$out/$name" &&
   ./configure CC=clang --disable-shared --enable-fpm=64bit --disable-debugging >configure.log 2>&1 &&
   make -j"${JOBS:-2}" mad.h libmad.la CFLAGS="-O1 -g $sanitize -fsanitize=fuzzer-no-link" >make.log 2>&1) ||
    { tail -30 "$out/$name"/*.log; exit 1; }
  clang -O1 -g $sanitize -fsanitize=fuzzer -I"$out/$name" "$here/fuzz.c" "$out/$name/.libs/libmad.a" \
    -o "$out/$name/fuzz"
}

echo "libmad fuzzing: building the unpatched and the patched decoder"
build unpatched
build patched libmad-bit-reader-bounds.patch libmad-layer3-main-data.patch
clang -O1 -g -Wall -Wextra "$here/crafted.c" -o "$out/crafted"
mkdir -p "$out/crafted-inputs"
"$out/crafted" "$out/crafted-inputs"

failures=0
for input in "$out"/crafted-inputs/*.mp3; do
  name=$(basename "$input")
  if "$out/unpatched/fuzz" "$input" >"$out/unpatched-$name.log" 2>&1; then
    echo "FAIL - $name does not overrun the unpatched decoder"; failures=$((failures + 1))
  else
    echo "ok   - $name overruns the unpatched decoder: $(grep -m1 -o -E 'ERROR: AddressSanitizer: [a-z-]+|runtime error: .*' "$out/unpatched-$name.log" | cut -c1-100)"
    grep -m1 -E '^ +#[0-9]+ .* in (mad|III)_' "$out/unpatched-$name.log" | sed 's/^ */       at /' || true
  fi
  if "$out/patched/fuzz" "$input" >"$out/patched-$name.log" 2>&1; then
    echo "ok   - $name is stopped by the patched decoder"
  else
    echo "FAIL - $name still faults in the patched decoder:"; tail -30 "$out/patched-$name.log"; failures=$((failures + 1))
  fi
done

# The fixes change nothing for a sound file as it should be: the game's title tune, when a host
# build has written it, decodes to the same samples with both decoders (libmad's own minimad).
tune=$(find "$root"/build*/ -path '*/game/Scene/*.mp3' 2>/dev/null | head -n 1)
if [ -n "$tune" ]; then
  for name in unpatched patched; do
    clang -O1 -g -w $sanitize -I"$out/$name" "$out/$name/minimad.c" "$out/$name/.libs/libmad.a" -o "$out/$name/minimad"
    "$out/$name/minimad" <"$tune" >"$out/$name-tune.pcm" 2>/dev/null
  done
  if [ -s "$out/patched-tune.pcm" ] && cmp -s "$out/unpatched-tune.pcm" "$out/patched-tune.pcm"; then
    echo "ok   - $(basename "$tune") decodes to the same $(stat -c %s "$out/patched-tune.pcm") bytes of samples with both decoders"
  else
    echo "FAIL - $(basename "$tune") decodes differently with the patched decoder"; failures=$((failures + 1))
  fi
fi

# A seed corpus: the crafted files and the start of the game's own title tune (as long as the
# longest input tried), when a host build has written it.
corpus=$out/corpus
rm -rf "$corpus"
mkdir -p "$corpus"
cp "$out"/crafted-inputs/*.mp3 "$corpus/"
if [ -n "$tune" ]; then head -c 16384 "$tune" >"$corpus/title-tune-start.mp3"; fi
echo "libmad fuzzing: $seconds s on one core, seeds: $(ls "$corpus" | tr '\n' ' ')"
"$out/patched/fuzz" -artifact_prefix="$out/" -max_total_time="$seconds" -max_len=16384 -timeout=30 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" >"$out/fuzz.log" 2>&1 || {
  tail -60 "$out/fuzz.log"; echo "FAIL - the fuzzer found a fault in the patched decoder"; exit 1; }
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb|new_units_added)' "$out/fuzz.log"
grep -E '^Done [0-9]+ runs' "$out/fuzz.log" || true
grep -c 'ERROR: AddressSanitizer' "$out/fuzz.log" | sed 's/^/AddressSanitizer faults: /' || true
echo "UndefinedBehaviorSanitizer's findings in the arithmetic, reports per file and kind:"
grep -oE '[a-z0-9_]+\.c:[0-9]+:[0-9]+: runtime error: [a-z -]+' "$out/fuzz.log" |
  sed -E 's/:[0-9]+:[0-9]+: runtime error: /: /; s/ *-? *$//' | sort | uniq -c | sed 's/^/  /' || echo "  none"
[ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "libmad fuzzing: no fault found"
