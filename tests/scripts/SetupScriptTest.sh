#!/usr/bin/env bash
# scripts/setup installs every missing package once, and a second run with everything present calls
# neither apt-get update nor apt-get install. Every package it names is a real one, which dpkg can report
# as installed (a virtual name never is, so it would be installed again on every run).
set -euo pipefail
setup="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bin="$work/bin"
mkdir "$bin"
installed="$work/installed"
calls="$work/calls"
: >"$installed"
: >"$calls"

# Stand-ins for dpkg-query, apt-get and sudo that keep their state in the two files.
cat >"$bin/dpkg-query" <<EOF
#!/usr/bin/env bash
status=1
for package in "\$@"; do
  case "\$package" in -*) continue ;; esac
  if grep -qx -- "\$package" "$installed"; then echo "\$package installed"; status=0; fi
done
exit \$status
EOF
cat >"$bin/apt-get" <<EOF
#!/usr/bin/env bash
echo "apt-get \$*" >>"$calls"
if [ "\$1" = install ]; then
  for argument in "\${@:2}"; do
    case "\$argument" in -*) ;; *) echo "\$argument" >>"$installed" ;; esac
  done
fi
EOF
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$bin/sudo"
chmod +x "$bin/dpkg-query" "$bin/apt-get" "$bin/sudo"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mapfile -t packages < <("$setup" --list)
((${#packages[@]} > 0)) || fail "no packages listed"

PATH="$bin:$PATH" "$setup" >"$work/first.out"
grep -qx "apt-get update -qq" "$calls" || fail "the first run did not update: $(cat "$calls")"
for p in "${packages[@]}"; do
  grep -qx -- "$p" "$installed" || fail "the first run did not install $p"
done

: >"$calls"
PATH="$bin:$PATH" "$setup" >"$work/second.out"
[ ! -s "$calls" ] || fail "the second run called: $(cat "$calls")"
[ ! -s "$work/second.out" ] || fail "the second run said: $(cat "$work/second.out")"

# On this machine each name is installed, or apt knows a version of it to install.
if command -v apt-cache >/dev/null && command -v dpkg-query >/dev/null; then
  unknown=()
  for p in "${packages[@]}"; do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = "installed" ]; then continue; fi
    candidate="$(apt-cache policy "$p" 2>/dev/null | sed -n 's/^ *Candidate: //p')"
    if [ -z "$candidate" ] || [ "$candidate" = "(none)" ]; then unknown+=("$p"); fi
  done
  ((${#unknown[@]} == 0)) || fail "neither installed nor installable: ${unknown[*]}"
fi
echo "setup: installs once, then does nothing"
