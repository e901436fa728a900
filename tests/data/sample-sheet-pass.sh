#!/bin/sh
# Writes sample-sheet-pass.dat.txt: the dataset the whole-sheet test's pass must save, with every
# latitude and longitude converted by PROJ's cs2cs, not by Sorvanta or sis.
#
#   cs2cs -f %.15g EPSG:6677 EPSG:6668   (JGD2011 zone IX metres to JGD2011 degrees)
#
# EPSG:6677's first axis is the northing (X) and EPSG:6668's first axis the latitude, so each
# point goes in as "northing easting 0" and comes out as "latitude longitude 0". Checked against
# the Tsukuba sample: "11543.6883 22916.2436 0" gives 36.103774791472 140.087855042173, that is
# 36°06'13.58925"N 140°05'16.27815"E.
#
# The lines are cut and aligned by dataset-lines.sh. The file is kept as UTF-8 with LF; the test
# turns it into code page 932 with CR LF, as the saved file is.
#
# Run from this folder: sh sample-sheet-pass.sh
set -eu

# One converted point: "longitude latitude", from easting and northing.
geo() { echo "$2 $1 0" | cs2cs -f %.15g EPSG:6677 EPSG:6668 | awk '{ print $2, $1 }'; }
. ./dataset-lines.sh

{
sample_sheet_head
# The four corners in click order: lower-left, lower-right, upper-right, upper-left.
corner -7504.978 9248.938
corner 3752.489 9246.527
corner 3748.525 18492.379
corner -7497.050 18494.792
echo '[Number of End Points]'
echo ' 5 '
echo '[Data of End Points]'
# The sample sheet's end points 3, 4, 5, 6 and 12 (its end point 10 was taken back).
endpoint 1 -4125.122 14794.192 250 0
endpoint 2 -299.882 18491.580 300 3
endpoint 3 -75.016 13128.966 140 0
endpoint 4 3752.489 9246.527 60 6
endpoint 5 3750.032 14978.940 210 2
echo '[Number of River Segments]'
echo ' 3 '
echo '[Data]'
# Segment 1: end point 1 down to 3; its second inner point is an elevation point.
point 1 1 0 -4125.122 14794.192 250
point 0 1 -1 -3068.341 14479.221 -99
point 0 1 -1 -2097.221 13955.619 184.5
point 0 1 -1 -1176.196 13309.844 -99
point -3 1 0 -75.016 13128.966 140
# Segment 2: traced upstream, from end point 3 to end point 2.
point -3 2 0 -75.016 13128.966 140
point 0 2 -1 -203.071 14394.072 -99
point 0 2 -1 -322.714 15789.583 -99
point 0 2 -1 -49.076 17201.613 -99
point 2 2 3 -299.882 18491.580 300
# Segment 3: end point 3 down to 4, what is left after the take-backs.
point 3 3 0 -75.016 13128.966 140
point 0 3 -1 853.772 12081.731 -99
point 0 3 -1 1923.012 11172.901 -99
point 0 3 -1 2834.243 10108.121 -99
point -4 3 6 3752.489 9246.527 60
} > sample-sheet-pass.dat.txt
