#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed programs as a user would: each must find its
# languages and help pages in share/nalo and keep the user's files in the user's data folder, not beside itself.
# Usage: install-tree.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "install-tree: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.example.nalo
for file in bin/nalo bin/nalo-tool share/nalo/lang/en.txt share/nalo/lang/de.txt share/nalo/doc_en/index.htm \
  share/nalo/doc_de/index.htm share/nalo/doc_en/nalo.css share/nalo/doc_en/info.txt \
  share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml; do
  [[ -f $prefix/$file ]] || fail "missing $file"
done
grep -qx "Exec=$prefix/bin/nalo" "$prefix/share/applications/$id.desktop" || fail "the menu entry doesn't start the installed nalo"
wmclass=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
[[ -n $wmclass ]] || fail "the menu entry names no StartupWMClass"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/$id.desktop"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null; fi

# A fresh user: no NALO_HOME, an empty home folder.
export HOME=$work/home XDG_DATA_HOME=$work/home/data QT_QPA_PLATFORM=offscreen
unset NALO_HOME XDG_RUNTIME_DIR
mkdir -p "$HOME"
user=$XDG_DATA_HOME/nalo
"$prefix/bin/nalo-tool" lang new Swahili >/dev/null
[[ $("$prefix/bin/nalo-tool" lang list) == Swahili ]] || fail "nalo-tool lang list doesn't list the new language"
[[ -d $user/langs ]] || fail "nalo-tool didn't keep its languages in $user"

# The tool speaks the installed interface texts in a program folder that has none of its own.
fresh=$work/fresh
NALO_HOME=$fresh "$prefix/bin/nalo-tool" lang new English >/dev/null
NALO_HOME=$fresh "$prefix/bin/nalo-tool" lang new German >/dev/null
NALO_HOME=$fresh "$prefix/bin/nalo-tool" table new English German words >/dev/null
NALO_HOME=$fresh "$prefix/bin/nalo-tool" table add English German words --expr1 dog --expr2 Hund >/dev/null
summary=$(echo x | NALO_HOME=$fresh "$prefix/bin/nalo-tool" test English German --seed 1 | tail -1)
[[ $summary != *"[error:ML"* ]] || fail "nalo-tool test shows placeholders in a fresh program folder: $summary"

# The program waits for its first-run choice, so it is still running when the timeout ends it.
status=0
timeout 5 "$prefix/bin/nalo" >"$work/nalo.log" 2>&1 || status=$?
[[ $status == 124 ]] || { cat "$work/nalo.log" >&2; fail "nalo ended with status $status instead of running"; }
for file in lang/en.txt lang/de.txt doc_en/index.htm doc_de/dabout.htm; do
  [[ -f $user/$file ]] || fail "the installed nalo didn't take $file into $user"
done
# On X11 a taskbar ties a window to its menu entry by the class in the window's WM_CLASS: it must be the entry's
# StartupWMClass. Checked on a private X display when the machine has one.
if command -v Xvfb >/dev/null && command -v xprop >/dev/null && command -v xwininfo >/dev/null; then
  Xvfb -displayfd 3 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 & pids+=($!)
  for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || fail "Xvfb didn't start"
  export DISPLAY=:$(<"$work/display")
  QT_QPA_PLATFORM=xcb "$prefix/bin/nalo" >"$work/nalo-x11.log" 2>&1 & pids+=($!)
  class=""
  for _ in $(seq 100); do
    for window in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
      class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
      [[ -n $class ]] && break 2
    done
    sleep 0.1
  done
  [[ -n $class ]] || { cat "$work/nalo-x11.log" >&2; fail "the installed nalo showed no window on X11"; }
  [[ $class == "$wmclass" ]] || fail "the window's class is \"$class\", the menu entry's StartupWMClass \"$wmclass\""
  kill "${pids[@]}"
  wait "${pids[@]}" 2>/dev/null || true
  pids=()
fi

leftovers=$(find "$prefix" \( -name langs -o -name settings.ini -o -name '*.lock' \))
[[ -z $leftovers ]] || fail "user files inside the installation: $leftovers"
echo "install-tree: ok"
