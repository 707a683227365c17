// The fast renderer's shader sources (see fast_shaders.h).
// SPDX-License-Identifier: Zlib
#include "fast_shaders.h"

#include "rlgl.h"

const char *FastShaderHead()
{
    int version = rlGetVersion();
    if (version == RL_OPENGL_33 || version == RL_OPENGL_43) return "#version 330\n";
    if (version == RL_OPENGL_ES_30) return "#version 300 es\nprecision mediump float;\n";
    return nullptr;
}

const char *const PlainFragmentCode = R"(
in vec2 fragTexCoord;
in vec4 fragColor;
uniform vec4 colDiffuse;
out vec4 finalColor;
void main() { finalColor = colDiffuse*fragColor; }
)";

// The position the way raylib's default vertex shader computes it, to the last bit.
const char *const OwnVertexCode = R"(
in vec3 vertexPosition;
uniform mat4 mvp;
void main() { gl_Position = mvp*vec4(vertexPosition, 1.0); }
)";

const char *const OwnStampVertexCode = R"(
in vec3 vertexPosition;
in vec2 vertexTexCoord;
out vec2 fragTexCoord;
uniform mat4 mvp;
void main()
{
    fragTexCoord = vertexTexCoord;
    gl_Position = mvp*vec4(vertexPosition, 1.0);
}
)";

const char *const OwnFragmentCode = R"(
uniform vec4 color;
out vec4 finalColor;
void main() { finalColor = color; }
)";

const char *const OwnStampFragmentCode = R"(
in vec2 fragTexCoord;
uniform sampler2D texture0;
uniform vec4 color;
out vec4 finalColor;
void main()
{
    if (texture(texture0, fragTexCoord).r < 0.5) discard;
    finalColor = color;
}
)";

const char *const OwnPointVertexCode = R"(
in vec3 vertexPosition;
uniform mat4 mvp;
uniform float side;
void main()
{
    gl_Position = mvp*vec4(vertexPosition, 1.0);
    gl_PointSize = side;
}
)";

// gl_PointCoord runs from 0 to 1 across the point, downwards in the window; the texture's
// rows are stored bottom first.
const char *const OwnPointFragmentCode = R"(
uniform sampler2D texture0;
uniform vec4 color;
uniform vec4 area;
out vec4 finalColor;
void main()
{
    vec2 at = vec2(area.x + gl_PointCoord.x*area.z, area.y - gl_PointCoord.y*area.w);
    if (texture(texture0, at).r < 0.5) discard;
    finalColor = color;
}
)";
