#pragma once
// Dataset files for tests and benchmarks: the sample sheet's pass as the whole-sheet test must
// save it, and sheets made up as a grid of neighbours at the wizard's limits (255 end points, 255 segments, a point table of 32767 entries), with the writer's own
// line composers.
//
// Each sheet is 0.125° of longitude by 0.0546875° of latitude, from 139.5°E 36°N on; its end
// points stand on a lattice of 17 columns by 15 rows whose outer rows and columns lie on the
// sheet's edges and corners, so that neighbours share their edge end points exactly. Segments
// run along the lattice's rows (16 a row) and up two of its columns; end points lose height
// eastwards and southwards, and every segment runs downhill. Such a sheet has no finding.

#include "dataset/dataset_file.h"

#include <string>

namespace testing_support {

inline constexpr int kLatticeColumns = 17;
inline constexpr int kLatticeRows = 15;

// The sheet in grid column `column` and row `row` (from 0), numbered column + 1, row + 1; its
// segments' points share out pointTable minus the 255 end points.
dataset::DatasetContent GeneratedSheet(int column, int row, int pointTable = 32767);

// The sample sheet's pass (tests/data/sample-sheet-pass.dat.txt, kept as UTF-8 with LF) as the
// file's bytes: code page 932, CR LF.
std::string SampleSheetPassBytes();

// The content's file bytes (code page 932, CR LF).
std::string GeneratedSheetBytes(int column, int row, int pointTable = 32767);

}  // namespace testing_support
