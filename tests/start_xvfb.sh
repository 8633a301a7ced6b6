# Sourced by the scripts that need a virtual X display. start_xvfb DIR
# starts Xvfb, sets xvfb to its process and DISPLAY to its display, and
# calls skip (which the caller defines) when it does not start. Xvfb picks
# a free display and writes its number once it accepts clients; -noreset
# keeps it from resetting, and refusing clients meanwhile, when its last
# client leaves.
start_xvfb() {
  local dir=$1
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 \
    3> "$dir/display" 2> "$dir/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [[ -s "$dir/display" ]] && break
    kill -0 "$xvfb" 2> /dev/null || break
    sleep 0.1
  done
  [[ -s "$dir/display" ]] || skip "Xvfb did not start: $(head -n 3 "$dir/xvfb.log")"
  export DISPLAY=":$(cat "$dir/display")"
}
