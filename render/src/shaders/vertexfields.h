// Interleaving the separate arrays of a VerAndTexCoords into the vertex layout of a program.
#pragma once

#include "base/renderrecords.h"

#include <span>

namespace render
{

enum class VERTEX_FIELD
{
    Position,  // x, y, z
    PositionW, // x, y, z, 1
    TexCoord,  // u, v
    Color,     // r, g, b, a from 0 to 1
    HuePoint,  // x, y, z, hue
};

using VertexFields = std::span<const VERTEX_FIELD>;

size_t FloatsPerVertex(VertexFields fields);

// There is at least one vertex, and every array that the fields are taken from.
bool HasVertexFields(const VerAndTexCoords& vertices, VertexFields fields);

// For vertices that passed HasVertexFields. False when there is no memory. Reusing the target spares an allocation
// for each upload.
bool InterleaveVertices(std::vector<float>& target, const VerAndTexCoords& vertices, VertexFields fields);

} // namespace render
