# The dataset's line rules for the scripts that write expected files (sourced, not run). The
# caller defines geo X Y, which prints the position's "LONGITUDE LATITUDE" as converted (the
# 15-significant-digit values cs2cs gave); these cut and align them as the file has them.
#
# Each degree value is CUT (not rounded) to 8 decimals; the longitude is right-aligned in 12
# characters, the latitude in 11; the height has 2 decimals, left-aligned in 7.

cut_degrees() {
    awk '
        function cut(v,  i) { i = index(v, "."); if (i == 0) { v = v "."; i = length(v) }
                              v = v "00000000"; return substr(v, 1, i + 8) }
        { printf "%12s %11s", cut($1), cut($2) }'
}
height() { printf '%-7s' "$(printf '%.2f' "$1")"; }
# easting, northing
corner() { echo "$(geo "$1" "$2" | cut_degrees) $(height 0)"; }
# number, easting, northing, height, location code
endpoint() { printf '%4d %s %s %3s %2d \n' "$1" "$(geo "$2" "$3" | cut_degrees)" "$(height "$4")" "" "$5"; }
# end point number (+ upstream, - downstream, 0 inner), segment, code (-1 inner), easting, northing, height
point() { printf '%3d %3d %4d %3d %2d  %s %s 0\n' 3 17 "$1" "$2" "$3" "$(geo "$4" "$5" | cut_degrees)" "$(height "$6")"; }
# The lines before the corners, for the sample sheet (3 17, "19座標系 I": zone IX).
sample_sheet_head() {
cat <<'HEAD'
[Comment]

[Data Format Name]
plain format V.2
[Coordinate System]
19座標系 I
[Map Number]
 3  17 
[Reference Coordinates]
0.0 0.0
[Vertices of the Map]
HEAD
}
