/*
 * Converts the rows to and from signed integers, and checks callers' layers before they index a
 * row or shift a bit.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include "engine/core/Log.h"

namespace engine {

void LayerCollisionMatrix::Assign(const std::vector<int32_t>& rows) {
    // Visits every stored row, so a short list also overwrites old bits in the rest.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i] = i < rows.size() ? static_cast<uint32_t>(rows[i]) : ~uint32_t{0};
}

std::vector<int32_t> LayerCollisionMatrix::Rows() const {
    std::vector<int32_t> rows;
    rows.reserve(rows_.size());
    for (uint32_t row : rows_) rows.push_back(static_cast<int32_t>(row));
    return rows;
}

bool LayerCollisionMatrix::CheckLayers(int layer1, int layer2) {
    if (IsLayer(layer1) && IsLayer(layer2)) return true;
    Log::Error("The layer collision matrix has no layers {} and {}: layers lie in 0..31", layer1, layer2);
    return false;
}

bool LayerCollisionMatrix::LayersCollide(int layer1, int layer2) const {
    // Short-circuits so that Collide, which asserts its range, never gets an out-of-range layer.
    return !CheckLayers(layer1, layer2) || Collide(layer1, layer2);
}

bool LayerCollisionMatrix::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!CheckLayers(layer1, layer2)) return false;
    // Ignoring layers 2 and 5 clears bit 5 of row 2, then bit 2 of row 5.
    auto set = [&](int row, int column) {
        uint32_t& cells = rows_[static_cast<std::size_t>(row)];
        cells = ignore ? (cells & ~Bit(column)) : (cells | Bit(column));
    };
    set(layer1, layer2);
    set(layer2, layer1);
    return true;
}

}  // namespace engine
