# Sourced by the .env of the cases where a signal reaches orv in the middle
# of "fs": a file of 20 spectra of 8000 channels (some 9 MB, seconds to
# write) as big.i96, a small old file other.i96 with its copy other.orig,
# and a watcher that sends the signal once the temporary file of the save
# into NAME.i96 has contents.
# Usage: signal_during_save SIGNAL NAME
awk 'BEGIN {
  print "ASCII-96"; print "(a24,a56)"
  printf "%-24s%s\n", "fil", "big"; printf "%-24s%s\n", "tit", "large"
  print "doc"; print "dir"
  print "&eob 2 (end of block)"; print "(a24,i16)"
  print "&eob 3 (end of block)"; print "(a24,a24,g20.10)"
  print "&eob 4 (end of block)"; print "(a4,a24,a24)"
  printf "%-4s%-24s%s\n", "x", "E", "meV"; printf "%-4s%-24s%s\n", "y", "S", "cts"
  printf "%-4s%-24s%s\n", "z1", "T", "K"
  print "&eob 5 (end of block)"; print "(a80)"
  print "&eob 6 (end of block)"; print "(2i8)"
  print "(i16,4g16.8/5g16.8)"; print "(3(2x,g16.8))"
  printf "%8d%8d\n", 20, 1
  for (s = 1; s <= 20; ++s) {
    printf "&spectrum%4d\n%16d%16.7f\n", s, 8000, s
    for (i = 0; i < 8000; ++i) printf "  %16.7f  %16.7f  %16.7f\n", i, i % 7, 1
  }
}' > big.i96
cp "$WORKBENCH_SOURCE_DIR"/tests/data/orv/ramp.i96 other.i96
cp other.i96 other.orig

signal_during_save() {
  local signal=$1 name=$2
  (
    for ((i = 0; i < 6000; ++i)); do
      if [[ -n $(find . -maxdepth 1 -name "$name.i96.??????" -size +0c) ]]; then
        pid=$(pgrep -P $$ -x orv) && kill "-$signal" "$pid"
        break
      fi
      sleep 0.01
    done
  ) &
}
