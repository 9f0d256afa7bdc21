// The catalogue of GLSL programs: their sources, and the vertices and textures that each takes.
#pragma once

#include "shaders/vertexfields.h"

namespace render
{

// All components are floats.
struct VertexAttribDesc
{
    const char* strAttribName;
    int32_t nSize;   // components
    int32_t nOffset; // bytes
};

struct TextureDesc
{
    const char* strTextureName;
};

struct OpenGLVertexLayout
{
    VertexFields fields;
    std::span<const VertexAttribDesc> attributes;
    const char* missingArray; // logged when an upload lacks one of the fields
};

struct GLSLSource
{
    const char* body;
    const char* prelude = ""; // what the body shares with other programs
};

struct OpenGLProgramDesc
{
    SHADER_NAME name;
    GLSLSource vertex;
    GLSLSource fragment;
    OpenGLVertexLayout layout;
    std::span<const TextureDesc> samplers; // sampler i takes texture i of the resource
};

// NULL for a name that has no program.
const OpenGLProgramDesc* FindOpenGLProgram(SHADER_NAME name);

} // namespace render
