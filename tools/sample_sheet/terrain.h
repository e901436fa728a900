#pragma once
// Heights for the sample sheet that agree with its rivers: every river bed is a valley floor
// at the river's own elevation, the ground rises with the distance from the nearest channel
// (ridges form where the slopes of two valleys meet), and gentle hills ride on top away from
// the water.

#include "image_frame.h"
#include "sheet_design.h"

#include <vector>

namespace sample {

class Terrain {
public:
    // A grid of heights every `cellPixels` image pixels over the whole image.
    Terrain(const SampleGeometry& sheet, const ImageFrame& frame, int cellPixels);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int CellPixels() const { return cell_; }
    // The node at grid column i, row j: image position (i, j) times the cell size.
    double Node(int i, int j) const { return heights_[static_cast<std::size_t>(j) * columns_ + i]; }
    // Bilinear between the nodes, at an image position.
    double At(double column, double row) const;

private:
    int columns_ = 0, rows_ = 0, cell_ = 1;
    std::vector<double> heights_;
};

}  // namespace sample
