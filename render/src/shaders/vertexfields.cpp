/*
 * Packs the separate arrays of an upload into one run of floats, vertex by vertex, in the order of
 * a list of fields. FloatsOf determines the size of the buffer and WriteField fills it, so the two
 * must agree on every field.
 */
#include "shaders/vertexfields.h"

#include "base/creation.h"

#include <algorithm>

namespace render
{
namespace
{

size_t FloatsOf(VERTEX_FIELD field)
{
    // Position with TexCoord makes 3 + 2 = 5 floats for a vertex.
    if (field == VERTEX_FIELD::TexCoord)
        return 2;
    return field == VERTEX_FIELD::Position ? 3 : 4;
}

const void* SourceOf(VERTEX_FIELD field, const VerAndTexCoords& vertices)
{
    switch (field)
    {
    case VERTEX_FIELD::TexCoord:
        return vertices.pTexCoords;
    case VERTEX_FIELD::Color:
        return vertices.pVerticesColor;
    case VERTEX_FIELD::HuePoint:
        return vertices.pVerticesPoint;
    // Position and PositionW read the same array.
    default:
        return vertices.pVertices;
    }
}

float* WriteField(float* target, VERTEX_FIELD field, const VerAndTexCoords& vertices, size_t index)
{
    switch (field)
    {
    case VERTEX_FIELD::Position:
        return std::copy_n(vertices.pVertices + 3 * index, 3, target);
    case VERTEX_FIELD::PositionW:
        // The array has no w, so the fourth float is supplied here.
        return std::fill_n(std::copy_n(vertices.pVertices + 3 * index, 3, target), 1, 1.0f);
    case VERTEX_FIELD::TexCoord:
        return std::copy_n(vertices.pTexCoords + 2 * index, 2, target);
    case VERTEX_FIELD::Color:
        // A colour is one element of its array, so the index is not multiplied as it is for the
        // float arrays.
        return std::ranges::copy(ToUnitColor(vertices.pVerticesColor[index]), target).out;
    case VERTEX_FIELD::HuePoint:
        return std::copy_n(vertices.pVerticesPoint + 4 * index, 4, target);
    }
    return target;
}

} // namespace

size_t FloatsPerVertex(VertexFields fields)
{
    size_t floats = 0;
    for (const VERTEX_FIELD field : fields)
        floats += FloatsOf(field);
    return floats;
}

bool HasVertexFields(const VerAndTexCoords& vertices, VertexFields fields)
{
    return vertices.uVerNum > 0 &&
           std::ranges::all_of(fields, [&](VERTEX_FIELD field) { return SourceOf(field, vertices) != nullptr; });
}

bool InterleaveVertices(std::vector<float>& target, const VerAndTexCoords& vertices, VertexFields fields)
{
    // The full size is set first, so that next can run through the buffer without further checks.
    if (!TryResize(target, FloatsPerVertex(fields) * vertices.uVerNum))
        return false;

    float* next = target.data();
    for (size_t i = 0; i < vertices.uVerNum; ++i)
        for (const VERTEX_FIELD field : fields)
            next = WriteField(next, field, vertices, i);
    return true;
}

} // namespace render
