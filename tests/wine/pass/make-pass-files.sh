#!/bin/sh
# Writes the files of the pass that runs under Wine (wine_pass_test):
#   picks.txt        the map user's clicks and keys, in the order the pass asks for them
#   conversions.txt  every position the program asks to convert, with its latitude, longitude
#                    and height as PROJ's cs2cs gives them; the test GIS answers from it. The
#                    height asked with a position is its elevation: 0 for a corner, the entered
#                    one for an end point, -99 (none) for a traced point
#   expected-pass.dat.txt  the dataset the pass must save, made from conversions.txt and the
#                    line rules of ../../data/dataset-lines.sh, not by Sorvanta
#
# The conversion, as in ../../data/sample-sheet-pass.sh (JGD2011 zone IX metres to degrees):
#   echo "NORTHING EASTING 0" | cs2cs -f %.15g EPSG:6677 EPSG:6668   ->  "LATITUDE LONGITUDE 0"
#
# The positions are those of the sample sheet's pass. Run from this folder: sh make-pass-files.sh
set -eu

# Map positions (easting, northing) by name.
C1='-7504.978 9248.938'; C2='3752.489 9246.527'; C3='3748.525 18492.379'; C4='-7497.050 18494.792'
E3='-4125.122 14794.192'; E4='-299.882 18491.580'; E5='-75.016 13128.966'
# Segment 1, traced from end point 3 up to end point 2.
S1='-203.071 14394.072
-322.714 15789.583
-49.076 17201.613'
# Segment 2, from end point 1 down to 3: its first try (discarded), then the one kept.
S2_TRIED='-3068.341 14479.221
-2097.221 13955.619'
S2="$S2_TRIED
-1176.196 13309.844"

click() { echo "click $1 0"; }
# A click on an end point's mark: the GIS gives the mark's own position, its height the elevation.
click_mark() { echo "click $1 $2"; }
clicks() { echo "$1" | while read -r x y; do click "$x $y"; done; }

{
echo '# corners'
for c in "$C1" "$C2" "$C3" "$C4"; do click "$c"; done
echo '# end points 1, 2 and 3, then [Esc]'
click "$E3"; click "$E4"; click "$E5"; echo esc
echo '# segment 1: its upper end, its lower end, the trace'
click_mark "$E4" 300; click_mark "$E5" 140; clicks "$S1"; echo esc
echo '# segment 2: its upper end, its lower end, a trace discarded'
click_mark "$E3" 250; click_mark "$E5" 140; clicks "$S2_TRIED"; echo esc
# the trace again, a click off the channel taken back on the way
clicks "$(echo "$S2" | head -n 1)"; click '-2500.000 14200.000'; echo back; clicks "$(echo "$S2" | tail -n +2)"; echo esc
} > picks.txt

{
echo '# Made by make-pass-files.sh: echo "NORTHING EASTING HEIGHT" | cs2cs -f %.15g EPSG:6677 EPSG:6668'
echo 'system 19座標系 I'
{
    for c in "$C1" "$C2" "$C3" "$C4"; do echo "$c 0"; done
    echo "$E3 250"; echo "$E4 300"; echo "$E5 140"
    echo "$S1
$S2" | sort -u | while read -r x y; do echo "$x $y -99"; done
} | while read -r x y z; do
    echo "point $x $y $z $(echo "$y $x $z" | cs2cs -f %.15g EPSG:6677 EPSG:6668)"
done
} > conversions.txt

# "longitude latitude" of a position, from the table (its heights give the same).
geo() {
    awk -v x="$1" -v y="$2" '$1 == "point" && $2 == x && $3 == y && !found { print $6, $5; found = 1 }
                             END { if (!found) { print "no conversion of " x " " y > "/dev/stderr"; exit 1 } }' conversions.txt
}
. ../../data/dataset-lines.sh

{
sample_sheet_head
for c in "$C1" "$C2" "$C3" "$C4"; do corner $c; done
echo '[Number of End Points]'
echo ' 3 '
echo '[Data of End Points]'
endpoint 1 $E3 250 0
endpoint 2 $E4 300 3
endpoint 3 $E5 140 0
echo '[Number of River Segments]'
echo ' 2 '
echo '[Data]'
point -3 1 0 $E5 140
echo "$S1" | while read -r x y; do point 0 1 -1 "$x" "$y" -99; done
point 2 1 3 $E4 300
point 1 2 0 $E3 250
echo "$S2" | while read -r x y; do point 0 2 -1 "$x" "$y" -99; done
point -3 2 0 $E5 140
} > expected-pass.dat.txt
