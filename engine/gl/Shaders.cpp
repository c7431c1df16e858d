/*
 * GLSL sources for four vertex and fragment pairs: lit surfaces, unlit surfaces, a screen gradient
 * and the interface. Attribute names must match those ShaderProgram::Build binds to slots, and
 * each vertex output must match its fragment input by name and type. The lit fragment stage mixes
 * the albedo, takes metallic and smoothness from the map or the uniforms, bends the normal if
 * there is a map, then adds ambient, two lights and emission before clamping. Smoothness sets the
 * highlight exponent as 2^(10s + 1): 0 gives 2, 0.5 gives 64 and 1 gives 2048.
 */
#include "engine/gl/Shaders.h"

namespace engine::shaders {

// The normal is transformed with w = 0, so a translation in uNormalMatrix has no effect. It is
// normalised per fragment, since interpolation changes its length; a zero normal makes the
// fragment stage derive one from screen derivatives of vWorldPos. _MainTex_ST scales by xy, then
// shifts by zw: with (2, 2, 0.5, 0), uv (0.25, 0.25) becomes (1.0, 0.5).
const char* const StandardVertex = R"(#version 300 es
precision highp float;
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 _MainTex_ST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = (uNormalMatrix * vec4(aNormal, 0.0)).xyz;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The albedo map is laid over the base colour by its alpha, so an unpainted (transparent) paint
// texture shows the material's own colour and painted texels show the paint tinted by it. Work is
// done in gamma space on purpose: the paint palette is authored as seen on screen.
const char* const StandardFragment = R"(#version 300 es
precision highp float;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform sampler2D _MetallicGlossMap;
uniform sampler2D _Normal;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Metallic;
uniform float _Glossiness;
uniform float _GlossMapScale;
uniform float _BumpScale;
uniform float uHasMetallicMap;
uniform float uHasNormalMap;
uniform float uUseVertexColor;
uniform float uAlpha;
uniform vec3 uCameraPos;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uAmbient;
out vec4 fragColor;

vec3 PerturbNormal(vec3 n, vec3 tangentNormal) {
    vec3 dp1 = dFdx(vWorldPos);
    vec3 dp2 = dFdy(vWorldPos);
    vec2 duv1 = dFdx(vUv);
    vec2 duv2 = dFdy(vUv);
    vec3 dp2perp = cross(dp2, n);
    vec3 dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float scale = max(dot(t, t), dot(b, b));
    if (scale <= 1e-20) return n;
    float invmax = inversesqrt(scale);
    return normalize(t * invmax * tangentNormal.x + b * invmax * tangentNormal.y + n * tangentNormal.z);
}

vec3 Light(vec3 n, vec3 v, vec3 l, vec3 lightColor, vec3 diffuseColor, vec3 f0, float smoothness) {
    float ndl = max(dot(n, l), 0.0);
    if (ndl <= 0.0) return vec3(0.0);
    vec3 h = normalize(l + v);
    float power = exp2(10.0 * smoothness + 1.0);
    float specular = pow(max(dot(n, h), 0.0), power) * (power + 8.0) / 25.1327;
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - max(dot(h, v), 0.0), 5.0);
    return lightColor * ndl * (diffuseColor + fresnel * specular * smoothness);
}

void main() {
    vec4 texel = texture(_MainTex, vUv);
    vec3 base = _Color.rgb;
    vec3 albedo = mix(base, texel.rgb * base, texel.a);
    if (uUseVertexColor > 0.5) albedo *= vColor.rgb;
    float metallic = _Metallic;
    float smoothness = _Glossiness;
    if (uHasMetallicMap > 0.5) {
        vec4 m = texture(_MetallicGlossMap, vUv);
        metallic = m.r;
        smoothness = m.a * _GlossMapScale;
    }
    vec3 n = normalize(vNormal);
    if (dot(vNormal, vNormal) < 1e-12) n = normalize(cross(dFdx(vWorldPos), dFdy(vWorldPos)));
    if (!gl_FrontFacing) n = -n;
    if (uHasNormalMap > 0.5) {
        vec4 nm = texture(_Normal, vUv);
        vec3 tn = nm.rgb * 2.0 - 1.0;
        tn.xy *= _BumpScale;
        tn = mix(vec3(0.0, 0.0, 1.0), tn, nm.a);
        if (dot(tn, tn) > 1e-6) n = PerturbNormal(n, normalize(tn));
    }
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    vec3 diffuseColor = albedo * (1.0 - metallic);
    vec3 color = albedo * uAmbient * (1.0 - 0.5 * metallic);
    color += f0 * uAmbient * smoothness;
    color += Light(n, v, uKeyDir, uKeyColor, diffuseColor, f0, smoothness);
    color += Light(n, v, uFillDir, uFillColor, diffuseColor, f0, smoothness);
    color += _EmissionColor.rgb;
    fragColor = vec4(clamp(color, 0.0, 1.0), _Color.a * uAlpha);
}
)";

// Applies the same _MainTex_ST scale and shift as the lit shader, but needs no normals and passes
// no world position, as nothing is lit.
const char* const UnlitVertex = R"(#version 300 es
precision highp float;
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 _MainTex_ST;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// The vertex colour multiplies in with no switch. A mesh without a colour array takes the
// attribute's current value, which GL starts at opaque black, so drawing it untinted needs that
// value set to white. The cutoff tests the combined alpha: 0.8 from the texture times 0.5 from
// _Color is 0.4, which a cutoff of 0.5 discards, leaving depth unwritten as well.
const char* const UnlitFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float uAlphaCutoff;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, vUv) * _Color * vColor;
    if (c.a < uAlphaCutoff) discard;
    fragColor = c;
}
)";

// Passes nothing on, because the fragment stage colours by pixel position and not by place on the
// mesh.
const char* const GradientVertex = R"(#version 300 es
precision highp float;
in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Runs from _Color2 at the viewport's bottom to _Color1 at its top, with y and height taken from
// uViewport.y and .w. For y = 100 and height 400, a pixel at 200 has t = 0.25, and an exponent of
// 2 makes that 0.0625. The lower limits avoid a division by zero and pow(0, 0), which GLSL leaves
// undefined.
const char* const GradientFragment = R"(#version 300 es
precision highp float;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform float _Exponent;
uniform vec4 uViewport;
out vec4 fragColor;
void main() {
    float t = clamp((gl_FragCoord.y - uViewport.y) / max(uViewport.w, 1.0), 0.0, 1.0);
    fragColor = mix(_Color2, _Color1, pow(t, max(_Exponent, 0.01)));
}
)";

// With uWorld off, positions are target pixels counted from the bottom left, and z is ignored: x =
// 100 on a target 400 wide gives -0.5. With it on, there is no model matrix, so positions must
// already be in world space.
const char* const UiVertex = R"(#version 300 es
precision highp float;
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uTargetSize;
uniform mat4 uViewProjection;
uniform float uWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    if (uWorld > 0.5) {
        // A world-space canvas in a camera's 3D pass.
        gl_Position = uViewProjection * vec4(aPosition, 1.0);
    } else {
        vec2 ndc = aPosition.xy / uTargetSize * 2.0 - 1.0;
        gl_Position = vec4(ndc, 0.0, 1.0);
    }
}
)";

const char* const UiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

} // namespace engine::shaders
