#!/usr/bin/env bash
# Runs one transcript case (as run_case.sh does) in a private mount
# namespace whose root shows an empty folder of this run at /ram, the fixed
# folder of the table that "ft" with s reads. The machine's own / is not
# changed: the new root is a tmpfs inside the namespace that binds the
# machine's top folders and adds ram. Skips (status 77) with a message
# where no such namespace can be made.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

userns=()
[[ $(id -u) -ne 0 ]] && userns=(--map-root-user)
if ! unshare --mount "${userns[@]}" true 2>/dev/null; then
  echo "skipped: cannot make a private mount namespace (unshare --mount)"
  exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/root" "$tmp/ram"

# Inside the namespace: build the root, then run the case under it.
unshare --mount "${userns[@]}" bash -c '
  root=$1 ram=$2
  shift 2
  mount -t tmpfs tmpfs "$root" || exit 77
  for d in /*; do
    name=${d#/}
    if [[ -L $d ]]; then
      ln -s "$(readlink "$d")" "$root/$name"
    elif [[ -d $d ]]; then
      mkdir "$root/$name" && mount --rbind "$d" "$root/$name" || exit 77
    fi
  done
  mkdir "$root/ram" && mount --bind "$ram" "$root/ram" || exit 77
  exec chroot "$root" "$@"
' ram_root "$tmp/root" "$tmp/ram" bash "$here/run_case.sh" "$@"
status=$?
if [[ $status -eq 77 ]]; then
  echo "skipped: cannot show a folder at /ram in the private mount namespace"
fi
exit $status
