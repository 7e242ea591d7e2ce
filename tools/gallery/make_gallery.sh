#!/usr/bin/env bash
# Draws every chart kind of the package from the demo data: each chart of charts.txt is made
# by its module run headless on a scratch copy of demo/, shown on the screen (its PNG) and
# sent from the viewer's Print menu to the printer (PostScript), the plotter (HP-GL/2) and
# the metafile (CGM). The PostScript is rendered to PNG through Ghostscript and the HP-GL
# through hp2xx where they are installed. Everything lands in OUT with an index.html; the
# run of a chart that fails stays in OUT/work/NAME (its screens in dump.txt), and the
# script's exit code is 1.
#
#   tools/gallery/make_gallery.sh [-b BIN_DIR] OUT [NAME...]
#
# BIN_DIR holds the built programs (default build/default/bin); NAMEs pick charts.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin="$root/build/default/bin"
if [ "${1:-}" = "-b" ]; then bin=$(cd "$2" && pwd); shift 2; fi
[ $# -ge 1 ] || { echo "usage: $0 [-b BIN_DIR] OUT [NAME...]" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
shift
picked=" $* "

# The viewer's Print menu: Printer, ploTter, mEtafile, then leave the viewer.
print_keys='xpxtxex<Esc>y'

have() { command -v "$1" >/dev/null 2>&1; }

# Line 3 of "conf_qrx" names the data file (79 characters).
name_data_file() {
    local conf=$1 data=$2 padded
    padded=$(printf '%-79s' "$data")
    awk -v line="$padded" 'BEGIN { RS = "\r\n"; ORS = "\r\n" } NR == 3 { $0 = line } { print }' \
        "$conf" > "$conf.new"
    mv "$conf.new" "$conf"
}

# The PostScript page cut to what is drawn on it, as a PNG.
render_postscript() {
    local ps=$1 png=$2 box
    box=$(gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=bbox "$ps" 2>&1 | awk '/^%%BoundingBox/ { print $2, $3, $4, $5; exit }')
    [ -n "$box" ] || return 1
    set -- $box
    local x=$(( $1 - 10 )) y=$(( $2 - 10 )) w=$(( $3 - $1 + 20 )) h=$(( $4 - $2 + 20 ))
    gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=png16m -r100 -dTextAlphaBits=4 -dGraphicsAlphaBits=4 \
       -dDEVICEWIDTHPOINTS=$w -dDEVICEHEIGHTPOINTS=$h -dFIXEDMEDIA \
       -sOutputFile="$png" -c "<< /BeginPage { pop $(( -x )) $(( -y )) translate } >> setpagedevice" -f "$ps"
}

rows=""
failed=0
while IFS='|' read -r name program data keys caption; do
    case "$name" in ''|'#'*) continue ;; esac
    name=$(echo $name); program=$(echo $program); data=$(echo $data)
    keys=$(echo "$keys" | sed 's/^ *//; s/ *$//'); caption=$(echo "$caption" | sed 's/^ *//; s/ *$//')
    if [ "$picked" != "  " ] && [[ "$picked" != *" $name "* ]]; then continue; fi
    work="$out/work/$name"
    kept=0
    rm -rf "$work"
    mkdir -p "$work"
    cp "$root"/demo/* "$work/"
    [ "$data" = "-" ] || name_data_file "$work/conf_qrx" "$data"
    printf '%s' "$keys$print_keys" > "$work/keys.txt"
    : > "$work/dump.txt"
    args=()
    [ "$program" = view ] && args=(-none)
    # The key script ends in the module after the viewer: exit code 3 is the normal end.
    ( cd "$work" && QRX_SCREEN=headless QRX_KEYS=keys.txt QRX_SCREEN_DUMP=dump.txt \
        QRX_CLOCK=2026-03-14T09:30:00 QRX_PRN_FILE=printed.ps QRX_PLOTTER_FILE=plotted.hpgl \
        METAOUTPUT=metafile.cgm "$bin/$program" "${args[@]}" < /dev/null > run.log 2>&1 ) || true
    screen=$(awk '/^@@ graphics/ { print $4; exit }' "$work/dump.txt")
    if [ -z "$screen" ]; then
        echo "$name: no picture on the screen (see $work/dump.txt)" >&2
        failed=1 kept=1
        continue
    fi
    cp "$work/$screen" "$out/$name-screen.png"
    cells="<td><img src=\"$name-screen.png\" alt=\"$name on the screen\"></td>"
    for kind in ps hpgl cgm; do
        case $kind in
            ps) file="$work/printed.ps" ;;
            hpgl) file="$work/plotted.hpgl" ;;
            cgm) file=$(ls "$work"/meta*.cgm 2>/dev/null | head -1) ;;
        esac
        if [ -z "$file" ] || [ ! -s "$file" ]; then
            echo "$name: no $kind hard copy" >&2
            failed=1 kept=1
            cells="$cells<td>none</td>"
            continue
        fi
        cp "$file" "$out/$name.$kind"
        png=""
        if [ $kind = ps ] && have gs && render_postscript "$out/$name.ps" "$out/$name-ps.png"; then
            png="$name-ps.png"
        elif [ $kind = hpgl ] && have hp2xx && hp2xx -q -m png -d 150 -f "$out/$name-hpgl.png" "$out/$name.hpgl" >/dev/null 2>&1; then
            png="$name-hpgl.png"
        fi
        if [ -n "$png" ]; then
            cells="$cells<td><a href=\"$name.$kind\"><img src=\"$png\" alt=\"$name, $kind\"></a></td>"
        else
            cells="$cells<td><a href=\"$name.$kind\">$name.$kind</a></td>"
        fi
    done
    rows="$rows<tr><th>$name<br><small>$caption</small></th>$cells</tr>
"
    [ $kept = 1 ] || rm -rf "$work"
done < "$here/charts.txt"

cat > "$out/index.html" <<HTML
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>QRX chart gallery</title>
<style>img { max-width: 480px; border: 1px solid #ccc; } th { text-align: left; vertical-align: top; width: 12em; }</style>
</head><body><h1>QRX chart gallery</h1>
<table><tr><th>chart</th><th>screen</th><th>printer (PostScript)</th><th>plotter (HP-GL/2)</th><th>metafile (CGM)</th></tr>
$rows</table></body></html>
HTML
echo "gallery: $out/index.html"
exit $failed
