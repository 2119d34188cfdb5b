#pragma once

// The layer collision matrix of a physics world: which layers' colliders meet (in contacts and
// in trigger pairs). An object's layer is its collision category, 0..31. Row i holds the layers
// that layer i collides with, one bit each; two layers collide when each one's row lets the other
// in, so a matrix need not be symmetric to be read the same from both sides. The project
// settings give the rows; a missing row, and an empty matrix, lets every layer in. Rays and other
// queries do not read the matrix: they take a layer mask of their own.
//
// A layer outside 0..31 from a caller (IgnoreLayerCollision, LayersCollide) is an error that is
// logged; the call changes nothing and answers that the layers collide, as for a layer the
// matrix says nothing about. Objects cannot carry such a layer, so the worlds read rows of their
// colliders' layers without checks.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

class LayerCollisionMatrix {
public:
    static constexpr int kLayerCount = 32;

    static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
    // The layer's bit in a row or a layer mask.
    static constexpr uint32_t Bit(int layer) { return uint32_t{1} << static_cast<unsigned>(layer); }

    LayerCollisionMatrix() { rows_.fill(~uint32_t{0}); }

    // Row i of `rows` for layer i; rows past the 32nd are not read.
    void Assign(const std::vector<int32_t>& rows);
    std::vector<int32_t> Rows() const;

    // For a layer known to lie in 0..31, such as an object's.
    uint32_t Row(int layer) const {
        ENGINE_ASSERT(IsLayer(layer), "a collider's layer lies in 0..31");
        return rows_[static_cast<std::size_t>(layer)];
    }
    bool Collide(int layer1, int layer2) const {
        return (Row(layer1) & Bit(layer2)) != 0 && (Row(layer2) & Bit(layer1)) != 0;
    }

    // The same for layers from a caller: out-of-range ones are logged and collide.
    bool LayersCollide(int layer1, int layer2) const;
    // Sets (ignore) or clears both cells of the pair. False, with an error logged, when a layer
    // is out of range.
    bool IgnoreLayerCollision(int layer1, int layer2, bool ignore);

private:
    static bool CheckLayers(int layer1, int layer2);

    std::array<uint32_t, kLayerCount> rows_;
};

}  // namespace engine
