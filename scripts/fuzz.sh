#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang into build-fuzz/ and runs each
# for SECONDS (all at once, one process each), with its seeds and
# dictionary, in a scratch folder, as the user nobody when run as root.
# Prints each target's executions; exits non-zero when any target finds a
# crash, a leak, a time-out or an out-of-memory. The inputs that found one
# are kept in build-fuzz/findings/<target>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS}
# One target a line, so that each reader adds its own line.
targets=(
  orv_command_loop
  orv_file_load
  orv_ill_numor
  orv_light_raw
  orv_ml_lines
  orv_ms_resolution
  orv_ps_definitions
  orv_ps_text
  orv_raw_numor
  orv_raw_scans
  orv_tof_raw
  orv_text_scans
  plumo2_file_load
  plumo2_expression
  plumo2_macros
  plumo2_rssm_raw
  plumo2_table_import
  plumo2_commands
)

FUZZ=1 bash "$root/scripts/setup.sh"
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DBUILD_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" > /dev/null

# The scratch folder holds the targets, their dictionaries, seeds and work
# folders, so that the user nobody needs nothing of the source tree. The
# readers' targets write a file per input: a folder in memory (/dev/shm)
# spares the disk, where programs may run from it.
scratch=
for base in /dev/shm "${TMPDIR:-/tmp}"; do
  [[ -d $base && -w $base ]] || continue
  scratch=$(mktemp -d "$base/fuzz.XXXXXX")
  cp /bin/true "$scratch/true"
  if "$scratch/true" 2>/dev/null; then break; fi
  rm -rf "$scratch"
  scratch=
done
[[ -n $scratch ]] || { echo "fuzz.sh: no scratch folder to run programs from" >&2; exit 1; }
rm -f "$scratch/true"
trap 'rm -rf "$scratch"' EXIT
run_as=()
if [[ $(id -u) -eq 0 ]]; then
  chmod 755 "$scratch"
  run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

# seed DIR NAME PREFIX FILE: FILE as a seed, after the byte PREFIX (an
# octal escape; empty for none) that chooses the target's mode.
seed() {
  local dir=$1 name=$2 prefix=$3 file=$4
  { if [[ -n $prefix ]]; then printf "$prefix"; fi; cat "$file"; } \
    > "$dir/$(echo "$name" | tr '/' '_')"
}

# The seeds of each target: fixtures of the tests, and fuzz/seeds/<target>/.
make_seeds() {
  local t=$1 dir=$2 f
  mkdir -p "$dir"
  if [[ -d $root/fuzz/seeds/$t ]]; then cp "$root/fuzz/seeds/$t"/* "$dir"/; fi
  cd "$root/tests"
  case $t in
    orv_file_load)
      for f in $(find . -name '*.i96'); do seed "$dir" "$f" '\000' "$f"; done
      for f in $(find sessions -name '*.dat'); do seed "$dir" "$f" '\001' "$f"; done ;;
    orv_command_loop)
      for f in $(find sessions/orv -name '*.in'); do seed "$dir" "$f" '' "$f"; done ;;
    orv_ps_text) ;;  # label lines in fuzz/seeds/
    orv_ml_lines)
      for f in $(find sessions/orv -name '*.in' -o -name '*.ml'); do seed "$dir" "$f" '' "$f"; done ;;
    orv_ps_definitions)
      for f in "$root"/share/orv_*.ps; do seed "$dir" "$(basename "$f")" '' "$f"; done ;;
    orv_raw_numor)
      for f in $(find data/ill-numor -type f); do seed "$dir" "$f" '\002' "$f"; done ;;
    orv_raw_scans)
      for f in $(find data/ncnr-icp -type f); do seed "$dir" "$f" '\001' "$f"; done ;;
    orv_light_raw)
      for f in sessions/orv/raw_light_scans.setup/ram/*; do seed "$dir" "$f" '\003' "$f"; done
      for f in sessions/orv/raw_light_scans.setup/fpi/*; do seed "$dir" "$f" '\005' "$f"; done ;;
    orv_ms_resolution) ;;  # small tables in fuzz/seeds/
    orv_tof_raw) ;;  # small numors and an FCS file in fuzz/seeds/
    orv_text_scans)
      for f in $(find data/light-scattering -name '*.txt'); do seed "$dir" "$f" '\003' "$f"; done ;;
    plumo2_file_load)
      for f in $(find . -name '*.y08'); do seed "$dir" "$f" '\000' "$f"; done
      for f in $(find . -name '*.a01'); do seed "$dir" "$f" '\001' "$f"; done
      for f in $(find . -name '*.i96'); do seed "$dir" "$f" '\002' "$f"; done ;;
    plumo2_expression)
      grep -h '^\. .' sessions/plumo2/*.in | cut -c3- > "$scratch/calc_lines" || true
      seed "$dir" sessions_calculator '\000' "$scratch/calc_lines" ;;
    plumo2_macros)
      for f in $(find sessions/plumo2 -name '*.in' -o -name '*.mac'); do seed "$dir" "$f" '' "$f"; done ;;
    plumo2_commands)
      for f in sessions/plumo2/*.in; do seed "$dir" "$f" '' "$f"; done ;;
    plumo2_rssm_raw)
      for f in data/rssm/*; do seed "$dir" "$f" '' "$f"; done ;;
    plumo2_table_import)
      for f in sessions/plumo2/table_import.setup/*.txt data/light-scattering/*.txt; do
        seed "$dir" "v_$f" '\000' "$f"; seed "$dir" "h_$f" '\001' "$f"; seed "$dir" "cm_$f" '\005' "$f"
      done ;;
  esac
  cd "$scratch"
}

# The shared files that a target reads beside itself: plumo2's whole
# command loop starts with the shipped ini, which names the PostScript files.
target_files() {
  case $1 in
    plumo2_commands) echo "$root/share/plumo2.ini $root/share/plumo2_head.ps $root/share/plumo2_dict.ps" ;;
  esac
}

# Which of standard output (1) and standard error (2) each target closes:
# the command loop writes its error texts on standard error too.
# libFuzzer keeps its own reports on a copy of standard error.
fd_mask() {
  case $1 in
    plumo2_commands) echo 3 ;;
    *) echo 1 ;;
  esac
}

# The per-input time-out: 10 seconds, but 60 for orv's ML lines. A typed
# line may begin a chain of up to 10000 includes, orv's own bound for a
# self-including file; such a chain that lists the task stack at each
# include ("\lt") ends within a second in orv, yet takes some 9 seconds in
# the instrumented target, so two of them in one input passed 10 seconds.
# A loop without end still runs into the time-out.
# orv's command loop stops an input's command after 3 seconds itself (see
# the target); a command without a safe point to stop at still has 30.
time_out() {
  case $1 in
    orv_ml_lines) echo 60 ;;
    orv_command_loop) echo 30 ;;
    *) echo 10 ;;
  esac
}

cd "$scratch"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$t/work" "$t/artifacts"
  make_seeds "$t" "$scratch/$t/corpus"
  # shellcheck disable=SC2046
  cp "$build/fuzz/$t" "$root/fuzz/dict/$t.dict" $(target_files "$t") "$t/"
  # The command loop starts with the shipped setup and its share folder.
  if [[ $t == orv_command_loop ]]; then cp -R "$root/share" "$t/share"; fi
  chmod -R a+rwX "$t"
  ( cd "$t/work" && exec "${run_as[@]}" "../$t" "$scratch/$t/corpus" \
      -dict="$scratch/$t/$t.dict" -max_total_time="$seconds" \
      -rss_limit_mb=2048 -timeout="$(time_out "$t")" -close_fd_mask="$(fd_mask "$t")" -print_final_stats=1 \
      -artifact_prefix="$scratch/$t/artifacts/" > "$scratch/$t/log" 2>&1 ) &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  rc=0
  wait "${pids[$i]}" || rc=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$t/log" | tail -1)
  if ((rc != 0)); then
    status=1
    kept="$build/findings/$t"
    mkdir -p "$kept"
    cp "$t/artifacts"/* "$kept"/ 2>/dev/null || true
    cp "$t/log" "$kept/log"
    echo "$t: FINDING after ${execs:-?} executions (exit $rc); inputs and log in $kept"
    grep -E '^(==[0-9]+==ERROR|SUMMARY)' "$t/log" | head -5 || true
  else
    echo "$t: ${execs:-?} executions, no finding"
  fi
done
exit $status
