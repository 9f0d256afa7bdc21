/*
 * Supplies, for a SHADER_NAME, what is needed to build and feed its GLSL program. A source is a
 * body with an optional prelude, and the bodies use what their preludes declare, so the prelude
 * must be compiled first. One table joins each name to its two sources, vertex layout and
 * samplers, and FindOpenGLProgram searches it. Only spelling ties the strings to the tables: an
 * attribute or sampler renamed in the GLSL must be renamed there too.
 */
#include "shaders/opengl/openglshadersources.h"

#include <algorithm>

// The sources are GLSL 1.10, which has no precision qualifiers and never turns an int into a float by itself.

namespace render
{
namespace
{

constexpr GLSLSource VIDEO_VERTEX{R"(
attribute vec3 vPosition;
attribute vec2 vTexCoord;
uniform mat4 vMVPMatrix;
varying vec2 vOutTexCoord;

void main()
{
    gl_Position = vMVPMatrix * vec4(vPosition, 1.0);
    vOutTexCoord = vTexCoord;
}
)"};

// No matrix is applied, so positions must arrive in clip space, with x and y from -1 to 1 across
// the viewport.
constexpr GLSLSource BITMAP_VERTEX{R"(
attribute vec3 vPosition;
attribute vec2 vTexCoord;
varying vec2 vOutTexCoord;

void main()
{
    gl_Position = vec4(vPosition, 1.0);
    vOutTexCoord = vTexCoord;
}
)"};

// The cube is seen from within, hence the mirroring.
constexpr char CUBE_BODY[] = R"(
attribute vec2 vTexCoord;
uniform mat4 projection, view, model;
varying vec2 vOutTexCoord;
varying vec3 vOutTexCoordCube;

void main()
{
    vec4 placed = model * vec4(-vPosition.x, vPosition.yz, 1.0);
    gl_Position = projection * view * placed;
    vOutTexCoord = vTexCoord;
    vOutTexCoordCube = placed.xyz;
}
)";

// The two cube vertex sources differ only in the attribute's type. Three floats can feed the vec4
// as well, since OpenGL fills a missing w with 1 and the body reads only x, y and z.
constexpr GLSLSource CUBE_VERTEX{CUBE_BODY, "attribute vec4 vPosition;"};
constexpr GLSLSource CUBE_VEC3_VERTEX{CUBE_BODY, "attribute vec3 vPosition;"};

// The lens looks along y. A direction lies as far from the picture's centre as it is turned away from that axis.
constexpr char FISHEYE_LENS[] = R"(
attribute vec3 vPosition;
uniform mat4 projection, view, model;
uniform int videoWidth, videoHeight, videoU0, videoV0, videoR;
uniform float videoAngle;
varying vec2 vOutTexCoord;
varying float YTexPos;

vec2 fisheye(vec3 direction)
{
    vec2 size = vec2(videoWidth, videoHeight);
    vec2 centre = vec2(videoU0, videoV0);
    float offAxis = length(direction.xz);
    if (offAxis < 0.000001)
        return centre / size;

    float focalLength = 2.0 * float(videoR) / videoAngle;
    float radius = focalLength * acos(direction.y / length(direction));
    return (centre + radius * vec2(direction.x, -direction.z) / offAxis) / size;
}
)";

// On the unit sphere, y is the cosine of the angle from the lens axis, so YTexPos turns negative
// just outside the field of view. With videoAngle at pi and videoR at 500, the limit is y = 0,
// where the radius is (2 * 500 / pi) * (pi / 2) = 500, the rim of the circle. The lookup uses the
// unturned position, so the matrices move the mesh and the picture together.
constexpr GLSLSource FISHEYE_VERTEX{R"(
void main()
{
    gl_Position = projection * view * model * vec4(vPosition, 1.0);
    YTexPos = vPosition.y - cos(videoAngle / 2.0);
    vOutTexCoord = fisheye(vPosition);
}
)",
                                    FISHEYE_LENS};

// Projects the unit sphere from its pole at z = 1 onto a plane: (0, 0, -1) lands in the centre and
// (1, 0, 0) at 2 * 1 / (1 - 0) = 2. Vertices must keep clear of z = 1, where the divisor is 0. The
// model matrix turns only the direction looked up in the picture, so the flat shape stays put
// while the picture moves across it.
constexpr GLSLSource STEREOGRAPHIC_VERTEX{R"(
void main()
{
    gl_Position = projection * view * vec4(2.0 * vPosition.xy / (1.0 - vPosition.z), 1.0, 1.0);
    vec4 turned = model * vec4(vPosition, 1.0);
    YTexPos = turned.y * 2.0 - cos(videoAngle / 2.0);
    vOutTexCoord = fisheye(turned.xyz);
}
)",
                                          FISHEYE_LENS};

constexpr GLSLSource GEOMETRY_VERTEX{R"(
attribute vec3 vPosition;
attribute vec4 vColor;
varying vec4 vOutColor;

void main()
{
    gl_Position = vec4(vPosition, 1.0);
    vOutColor = vColor;
}
)"};

constexpr GLSLSource TEXT_VERTEX{R"(
attribute vec3 vPosition;
attribute vec4 vColor;
attribute vec2 vTexCoord;
varying vec4 vOutColor;
varying vec2 vOutTexCoord;

void main()
{
    gl_Position = vec4(vPosition, 1.0);
    vOutColor = vColor;
    vOutTexCoord = vTexCoord;
}
)"};

constexpr GLSLSource POINT_VERTEX{R"(
attribute vec3 vPosition;
attribute float hue;
uniform mat4 projection, view, model;
varying float Hue;

void main()
{
    gl_Position = projection * view * model * vec4(-vPosition.x, vPosition.yz, 1.0);
    Hue = hue;
}
)"};

// BT.601, limited range.
constexpr char YUV_DECODING[] = R"(
uniform sampler2D SamplerY, SamplerU, SamplerV;
varying vec2 vOutTexCoord;

vec4 decode(vec2 chroma)
{
    vec3 yuv = vec3(1.16438355 * (texture2D(SamplerY, vOutTexCoord).r - 0.0625), chroma - 0.5);
    return vec4(mat3(1.0, 1.0, 1.0, 0.0, -0.391, 2.018, 1.596, -0.813, 0.0) * yuv, 1.0);
}

vec4 decodePlanar()
{
    return decode(vec2(texture2D(SamplerU, vOutTexCoord).r, texture2D(SamplerV, vOutTexCoord).r));
}
)";

// Luma is stretched to the full range: a byte of 235 samples as 0.9216 and becomes 1.16438 *
// (0.9216 - 0.0625) = 1.0003, which is white when both chroma samples are 0.5.
constexpr GLSLSource PLANAR_FRAGMENT{R"(
void main()
{
    gl_FragColor = decodePlanar();
}
)",
                                     YUV_DECODING};

// U is read from red and V from alpha, as a luminance-alpha texture returns them. A red-green
// texture would give 1 for V everywhere.
constexpr GLSLSource NV12_FRAGMENT{R"(
uniform sampler2D SamplerUV;

void main()
{
    gl_FragColor = decode(texture2D(SamplerUV, vOutTexCoord).ra);
}
)",
                                   YUV_DECODING};

// The planes are sampled before the choice because a texture2D call inside a branch that varies by
// pixel has undefined derivatives for picking a mipmap.
constexpr GLSLSource FISHEYE_FRAGMENT{R"(
varying float YTexPos;

void main()
{
    vec4 colour = decodePlanar();
    gl_FragColor = YTexPos < 0.0 ? vec4(0.0, 0.0, 0.0, 1.0) : colour;
}
)",
                                      YUV_DECODING};

constexpr char RGB_SAMPLING[] = R"(
uniform sampler2D SamplerRGB;
varying vec2 vOutTexCoord;
)";

constexpr GLSLSource RGB_FRAGMENT{R"(
void main()
{
    gl_FragColor = texture2D(SamplerRGB, vOutTexCoord);
}
)",
                                  RGB_SAMPLING};

// Swaps red and blue and keeps alpha, so the texture must hold blue in its red channel.
constexpr GLSLSource BITMAP_FRAGMENT{R"(
void main()
{
    gl_FragColor = texture2D(SamplerRGB, vOutTexCoord).bgra;
}
)",
                                     RGB_SAMPLING};

constexpr GLSLSource TEXT_FRAGMENT{R"(
varying vec4 vOutColor;

void main()
{
    gl_FragColor = vec4(vOutColor.rgb, texture2D(SamplerRGB, vOutTexCoord).r);
}
)",
                                   RGB_SAMPLING};

constexpr GLSLSource GEOMETRY_FRAGMENT{R"(
varying vec4 vOutColor;

void main()
{
    gl_FragColor = vOutColor;
}
)"};

// The two selections in rgb2hsv leave the largest channel in q.x. Pure green gives q = (1, 0,
// -1/3, 0), hence hue 1/3, saturation 1 / 1.001 and value 1. The 0.001 keeps grey and black from
// dividing by zero. The smoothstep in hsv2rgb turns a ramp of 0.25 into 0.156, so mixed colours do
// not survive a round trip exactly.
constexpr char HSV_CONVERSION[] = R"(
vec3 rgb2hsv(vec3 c)
{
    vec4 p = c.g < c.b ? vec4(c.bg, -1.0, 2.0 / 3.0) : vec4(c.gb, 0.0, -1.0 / 3.0);
    vec4 q = c.r < p.x ? vec4(p.xyw, c.r) : vec4(c.r, p.yzx);
    float chroma = q.x - min(q.w, q.y);
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * chroma + 0.001)), chroma / (q.x + 0.001), q.x);
}

vec3 hsv2rgb(vec3 c)
{
    vec3 ramps = abs(mod(c.x * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0;
    return c.z * mix(vec3(1.0), smoothstep(0.0, 1.0, ramps), c.y);
}
)";

// Brightness, Saturation and Hue are neutral at 0, Contrast at 1. Hue is a fraction of a full turn
// and wraps only once, so it must lie within -1 to 1: 0.9 + 0.3 = 1.2 becomes 0.2. Contrast pivots
// on 0.5, so a factor of 2 takes 0.75 to 1.0.
constexpr GLSLSource COLOR_ADJUST_FRAGMENT{R"(
uniform sampler2D SamplerRGB;
uniform float Brightness, Contrast, Saturation, Hue;
varying vec2 vOutTexCoord;

void main()
{
    vec3 hsv = rgb2hsv(texture2D(SamplerRGB, vOutTexCoord).bgr);
    float turned = hsv.x + Hue;
    if (turned > 1.0)
        turned -= 1.0;
    else if (turned < 0.0)
        turned += 1.0;

    vec3 adjusted = hsv2rgb(clamp(vec3(turned, hsv.y * (1.0 + Saturation), hsv.z * (1.0 + Brightness)), 0.0, 1.0));
    gl_FragColor = vec4((adjusted.bgr - 0.5) * Contrast + 0.5, 1.0);
}
)",
                                           HSV_CONVERSION};

// Hues 0, 3, 6 and 9 are blue, green, yellow and red. Those between also lose saturation and value.
constexpr GLSLSource POINT_FRAGMENT{R"(
varying float Hue;

vec3 between(vec3 from, vec3 to, float thirds)
{
    vec3 start = rgb2hsv(from);
    return start - (start.x - rgb2hsv(to).x) * thirds / 3.0;
}

void main()
{
    const vec3 blue = vec3(0.0, 0.0, 1.0);
    const vec3 green = vec3(0.0, 1.0, 0.0);
    const vec3 yellow = vec3(1.0, 1.0, 0.0);
    const vec3 red = vec3(1.0, 0.0, 0.0);

    float index = floor(Hue + 0.5);
    vec3 hsv = rgb2hsv(red);
    if (index < 3.0)
        hsv = between(blue, green, index);
    else if (index < 6.0)
        hsv = between(green, yellow, index - 3.0);
    else if (index < 9.0)
        hsv = between(yellow, red, index - 6.0);
    gl_FragColor = vec4(hsv2rgb(clamp(hsv, 0.0, 1.0)), 1.0);
}
)",
                                    HSV_CONVERSION};

using enum VERTEX_FIELD;

// A layout's fields say what is packed for a vertex and in which order, and its attributes say
// where the program finds it. They must agree: an attribute's offset is the size of all the floats
// before it.
constexpr VERTEX_FIELD BARE_FIELDS[] = {Position};
constexpr VertexAttribDesc BARE_ATTRIBUTES[] = {{"vPosition", 3, 0}};
constexpr OpenGLVertexLayout BARE{BARE_FIELDS, BARE_ATTRIBUTES,
                                  "the pVertices is nullptr ,in FisheyeAR, this is needed!\n"};

constexpr VERTEX_FIELD COLORED_FIELDS[] = {Position, Color};
constexpr VertexAttribDesc COLORED_ATTRIBUTES[] = {{"vPosition", 3, 0}, {"vColor", 4, 12}};
constexpr OpenGLVertexLayout COLORED{COLORED_FIELDS, COLORED_ATTRIBUTES,
                                     "the pVerticesColor or pVertices is nullptr ,in Geometry, this is needed!\n"};

constexpr VERTEX_FIELD TEXTURED_FIELDS[] = {Position, TexCoord};
constexpr VertexAttribDesc TEXTURED_ATTRIBUTES[] = {{"vPosition", 3, 0}, {"vTexCoord", 2, 12}};
constexpr OpenGLVertexLayout TEXTURED{TEXTURED_FIELDS, TEXTURED_ATTRIBUTES,
                                      "the pTexCoords or pVertices is nullptr ,in Soft/ColorAdjust, this is needed!\n"};

// One field feeds two attributes here. Its four floats come from a single array, and the hue
// follows x, y and z at 3 * 4 = 12 bytes.
constexpr VERTEX_FIELD HUED_FIELDS[] = {HuePoint};
constexpr VertexAttribDesc HUED_ATTRIBUTES[] = {{"vPosition", 3, 0}, {"hue", 1, 12}};
constexpr OpenGLVertexLayout HUED{HUED_FIELDS, HUED_ATTRIBUTES,
                                  "the pVerticesPoint is nullptr ,in Point3D, this is needed!\n"};

constexpr VERTEX_FIELD GLYPH_FIELDS[] = {Position, Color, TexCoord};
// Position takes 12 bytes and colour 16, so the texture coordinates start at 28 and a whole vertex
// is 36 bytes.
constexpr VertexAttribDesc GLYPH_ATTRIBUTES[] = {{"vPosition", 3, 0}, {"vColor", 4, 12}, {"vTexCoord", 2, 28}};
constexpr OpenGLVertexLayout GLYPH{
    GLYPH_FIELDS, GLYPH_ATTRIBUTES,
    "the pVertices or pVerticesColor or pTexCoords is nullptr ,in Text, this is needed!\n"};

constexpr TextureDesc RGB_SAMPLERS[] = {{"SamplerRGB"}};
constexpr TextureDesc Y_UV_SAMPLERS[] = {{"SamplerY"}, {"SamplerUV"}};
constexpr TextureDesc Y_U_V_SAMPLERS[] = {{"SamplerY"}, {"SamplerU"}, {"SamplerV"}};

// In a new row, the vertex source must declare each varying that the fragment source reads, or the
// program will not link. Names must stay unique, because the search stops at the first match.
constexpr OpenGLProgramDesc mapOpenGLShaderSources[] = {
    {SHADER_NAME::I420, VIDEO_VERTEX, PLANAR_FRAGMENT, TEXTURED, Y_U_V_SAMPLERS},
    {SHADER_NAME::NV12, VIDEO_VERTEX, NV12_FRAGMENT, TEXTURED, Y_UV_SAMPLERS},
    {SHADER_NAME::RGB, VIDEO_VERTEX, RGB_FRAGMENT, TEXTURED, RGB_SAMPLERS},
    {SHADER_NAME::ColorAdjust, VIDEO_VERTEX, COLOR_ADJUST_FRAGMENT, TEXTURED, RGB_SAMPLERS},
    {SHADER_NAME::Cube, CUBE_VERTEX, PLANAR_FRAGMENT, TEXTURED, Y_U_V_SAMPLERS},
    {SHADER_NAME::Fisheye, FISHEYE_VERTEX, FISHEYE_FRAGMENT, BARE, Y_U_V_SAMPLERS},
    {SHADER_NAME::FisheyeStereographic, STEREOGRAPHIC_VERTEX, FISHEYE_FRAGMENT, BARE, Y_U_V_SAMPLERS},
    {SHADER_NAME::CubeVec3, CUBE_VEC3_VERTEX, PLANAR_FRAGMENT, TEXTURED, Y_U_V_SAMPLERS},
    {SHADER_NAME::Geometry, GEOMETRY_VERTEX, GEOMETRY_FRAGMENT, COLORED, Y_U_V_SAMPLERS},
    {SHADER_NAME::Text, TEXT_VERTEX, TEXT_FRAGMENT, GLYPH, RGB_SAMPLERS},
    {SHADER_NAME::Bitmap_BGRA8, BITMAP_VERTEX, BITMAP_FRAGMENT, TEXTURED, RGB_SAMPLERS},
    {SHADER_NAME::Point3D, POINT_VERTEX, POINT_FRAGMENT, HUED, Y_U_V_SAMPLERS},
};

} // namespace

const OpenGLProgramDesc* FindOpenGLProgram(SHADER_NAME name)
{
    const auto found = std::ranges::find(mapOpenGLShaderSources, name, &OpenGLProgramDesc::name);
    // The iterator of an array is a plain pointer, and this array is static, so the result stays
    // valid for the whole run.
    return found != std::end(mapOpenGLShaderSources) ? found : nullptr;
}

} // namespace render
