#!/usr/bin/env bash
# What tools/install-packages decides, with stand-ins for id, dpkg, sudo and apt-get alone on
# its PATH. dpkg reports every package installed except those in the file "missing" (not
# known) and "removed" (configuration files left); apt-get install takes the packages it is
# given out of both. sudo and apt-get log their calls, one a line, in the file "log".
# Usage: install_packages_test.sh PATH/TO/tools/install-packages
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

stub() {
  { printf '#!%s\n' "$BASH"; cat; } > "$work/bin/$1"
  chmod +x "$work/bin/$1"
}

make_stubs() {
  mkdir -p "$work/bin"
  stub id <<EOF
[ "\$1" = -u ] && { read -r uid < "$work/uid"; printf '%s\n' "\$uid"; }
EOF
  stub dpkg <<EOF
listed() { local p; while read -r p; do [ "\$p" = "\$2" ] && return 0; done < "$work/\$1"; return 1; }
[ "\$1" = -s ] || exit 2
if listed missing "\$2"; then
  printf "dpkg-query: package '%s' is not installed and no information is available\n" "\$2" >&2
  exit 1
fi
printf 'Package: %s\n' "\$2"
if listed removed "\$2"; then printf 'Status: deinstall ok config-files\n'
else printf 'Status: install ok installed\n'; fi
EOF
  stub apt-get <<EOF
printf 'apt-get %s\n' "\$*" >> "$work/log"
read -r mode < "$work/apt"
[ "\$1" = install ] || exit 0
[ "\$mode" = fails ] && exit 100
[ "\$mode" = idle ] && exit 0
shift
for list in missing removed; do
  kept=()
  while read -r p; do
    case " \$* " in *" \$p "*) ;; *) kept+=("\$p") ;; esac
  done < "$work/\$list"
  printf '%s\n' "\${kept[@]}" > "$work/\$list"
done
EOF
  stub sudo <<EOF
printf 'sudo %s\n' "\$*" >> "$work/log"
read -r mode < "$work/sudo"
if [ "\$mode" = refuses ]; then
  printf 'Sorry, user tester may not run sudo on this host.\n' >&2
  exit 1
fi
[ "\$1" = -v ] && exit 0
exec "\$@"
EOF
}

# set_up UID SUDO APT MISSING REMOVED: SUDO is grants, refuses or none (no sudo on PATH);
# APT is works, fails (install exits 100) or idle (install does nothing and succeeds).
set_up() {
  printf '%s\n' "$1" > "$work/uid"
  printf '%s\n' "$2" > "$work/sudo"
  printf '%s\n' "$3" > "$work/apt"
  printf '%s\n' $4 > "$work/missing"
  printf '%s\n' $5 > "$work/removed"
  : > "$work/log"
  if [ "$2" = none ]; then rm -f "$work/bin/sudo"; else make_stubs; fi
}

run() {
  : > "$work/log"
  PATH=$work/bin "$BASH" "$script" > "$work/out" 2> "$work/err"
  rc=$?
}

fail() {
  printf 'FAIL %s: %s\n' "$name" "$1"
  printf '  log:\n%s\n  stderr:\n%s\n' "$(cat "$work/log")" "$(cat "$work/err")"
  failures=$((failures + 1))
}

expect_rc() { [ "$rc" = "$1" ] || fail "exit code $rc, expected $1"; }
expect_log() { [ "$(cat "$work/log")" = "$1" ] || fail "apt calls differ from: $1"; }
expect_err() {
  case $(cat "$work/err") in *"$1"*) ;; *) fail "stderr lacks: $1" ;; esac
}

install_line='install -y --no-install-recommends'
make_stubs

name="nothing missing, as root: no apt call"
set_up 0 grants works "" ""
run; expect_rc 0; expect_log ""

name="nothing missing, no root and no sudo: no message"
set_up 1000 none works "" ""
run; expect_rc 0; expect_log ""; [ -s "$work/err" ] && fail "a message"

name="some missing, as root: update once, install exactly those, in the list's order"
set_up 0 grants works "fonts-dejavu-core libsixel-dev" ""
run; expect_rc 0
expect_log "apt-get update
apt-get $install_line libsixel-dev fonts-dejavu-core"
name="run a second time: installs nothing"
run; expect_rc 0; expect_log ""

name="removed with its configuration left counts as missing"
set_up 0 grants works "" "ghostscript"
run; expect_rc 0
expect_log "apt-get update
apt-get $install_line ghostscript"

name="some missing, not root, sudo: through sudo"
set_up 1000 grants works "cmake" ""
run; expect_rc 0
expect_log "sudo -v
sudo apt-get update
apt-get update
sudo apt-get $install_line cmake
apt-get $install_line cmake"

name="some missing, no root and no sudo: the packages and the command, and a failure"
set_up 1000 none works "ghostscript cmake" ""
run; expect_rc 1; expect_log ""
expect_err "missing: cmake ghostscript"
expect_err "apt-get update && apt-get install -y cmake ghostscript"

name="sudo refuses this user: the same message and a failure"
set_up 1000 refuses works "cmake" ""
run; expect_rc 1; expect_log "sudo -v"
expect_err "apt-get update && apt-get install -y cmake"

name="apt-get install fails: its exit code"
set_up 0 grants fails "cmake" ""
run; expect_rc 100

name="apt-get install succeeds but the package is still missing: a failure"
set_up 0 grants idle "clang cmake" ""
run; expect_rc 1
expect_err "still missing after apt-get install: clang cmake"

[ "$failures" -eq 0 ] && echo "all cases pass"
exit $((failures > 0))
