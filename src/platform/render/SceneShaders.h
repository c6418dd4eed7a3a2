// SceneShaders: the GLSL sources of the 3D pass: the lit surface shader
// (texture times colour, sun with optional shadow map, up to four point
// lights, ambient, fog), the shadow depth shader and the sky gradient. Used by
// the SceneRenderer only. Written in GLSL ES 3.00 without the #version line:
// GlProgram puts the header of the context's kind in front (GlApi).
#pragma once

namespace eng::shaders {

// Places each vertex in the world, the view and the shadow map. Instanced draws take the model
// matrix from aInstance, which fills locations 3 to 6, and work out the normal matrix here, so
// uModel and uNormalMat then go unread. The inverse transpose keeps normals upright on stretched
// shapes: scaled by (2,1,1), the tangent (1,-1,0) becomes (2,-1,0) and the normal (1,1,0) becomes
// (0.5,1,0), still at right angles. uShadowVP must already map into 0..1, because the fragment
// shader compares the divided result with those bounds directly.
inline const char* kSurfaceVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aInstance;  // the model matrix of each copy, when drawn instanced
layout(location = 7) in vec4 aColor;     // a merged mesh's vertex colours
uniform int uInstanced;
uniform int uVertexColor;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat4 uShadowVP;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
out vec3 vView;
out vec4 vColor;
void main() {
  vColor = uVertexColor == 1 ? aColor : vec4(1.0);
  mat4 model = uInstanced == 1 ? aInstance : uModel;
  mat3 normalMat = uInstanced == 1 ? transpose(inverse(mat3(model))) : uNormalMat;
  vec4 w = model * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = normalMat * aNormal;
  vUv = aUv * uTexST.xy + uTexST.zw;
  vShadow = uShadowVP * w;
  vec4 v = uView * w;
  vView = v.xyz;
  gl_Position = uProj * v;
}
)";

// Lights one pixel, then fogs it; alpha passes through untouched. Whatever lies outside the shadow
// map counts as sunlit. The depth bias grows from 0.0015 facing the sun to 0.0055 edge-on, where a
// surface would otherwise shadow itself. Normals are turned on back faces, so both sides of a thin
// sheet are lit. Point light falls off as a square: range 10 seen from 5 away gives 0.5, so a
// quarter. Linear fog from 20 to 100 leaves half the colour at 60. uPointCount must not exceed 4,
// the size of the arrays.
inline const char* kSurfaceFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
in vec3 vView;  // distance is taken per pixel: big planes have their corners far away
in vec4 vColor;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uSunDir;      // direction the sunlight travels
uniform vec3 uSunColor;    // zero when there is no sun
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform int uShadowMode;   // 0 none, 1 hard, 2 soft
uniform float uShadowTexel;
uniform int uReceiveShadows;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
uniform int uFogMode;      // 0 off, 1 linear, 2 exp, 3 exp2
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // density, start, end
uniform float uEmission;   // 0 lit by the scene .. 1 glowing in its own colour (lamps), through the fog
out vec4 fragColor;

float sunShadow(vec3 n) {
  if (uShadowMode == 0 || uReceiveShadows == 0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - max(dot(n, -uSunDir), 0.0);
  p.z -= 0.0015 + 0.004 * slope;
  // The map covers a round area ahead of the camera: shadows thin out toward
  // its rim rather than stopping at a line.
  float reach = 1.0 - smoothstep(0.8, 1.0, length(p.xy - 0.5) * 2.0);
  float lit;
  if (uShadowMode == 1) {
    lit = texture(uShadowMap, p);
  } else {
    // Four filtered taps half a texel apart cover the same 3x3 texels as nine.
    float sum = 0.0;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) sum += texture(uShadowMap, p + vec3(float(x) - 0.5, float(y) - 0.5, 0) * uShadowTexel);
    lit = sum * 0.25;
  }
  return mix(1.0, lit, reach);
}

void main() {
  vec4 base = texture(uTex, vUv) * uColor * vColor;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float lit = sunShadow(n);
  float ndl = max(dot(n, -uSunDir), 0.0);
  vec3 light = uAmbient + uSunColor * ndl * lit;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPosRange[i].xyz - vWorld;
    float dist = length(d);
    float att = clamp(1.0 - dist / max(uPointPosRange[i].w, 0.001), 0.0, 1.0);
    light += uPointColor[i] * att * att * max(dot(n, d / max(dist, 0.0001)), 0.0);
  }
  vec3 v = normalize(uCamPos - vWorld);
  vec3 h = normalize(v - uSunDir);
  float shine = pow(max(dot(n, h), 0.0), 48.0) * 0.18 * lit * step(0.0, ndl);
  vec3 c = mix(base.rgb * light + uSunColor * shine, base.rgb, uEmission);
  if (uFogMode != 0) {
    float vDist = length(vView);
    float f = 1.0;
    if (uFogMode == 1) f = (uFogParams.z - vDist) / max(uFogParams.z - uFogParams.y, 0.0001);
    else if (uFogMode == 2) f = exp(-uFogParams.x * vDist);
    else { float x = uFogParams.x * vDist; f = exp(-x * x); }
    c = mix(uFogColor, c, clamp(mix(f, 1.0, uEmission), 0.0, 1.0));
  }
  fragColor = vec4(c, base.a);
}
)";

// Needs only positions, at the same locations as in the surface shader, so one vertex layout can
// serve both. Single draws expect the model matrix already multiplied into uLightMVP; instanced
// ones read uLightVP and apply each copy's own matrix, so the caller must set the uniform that
// matches uInstanced.
inline const char* kShadowVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aInstance;
uniform int uInstanced;
uniform mat4 uLightMVP;
uniform mat4 uLightVP;
void main() { gl_Position = uInstanced == 1 ? uLightVP * aInstance * vec4(aPos, 1.0) : uLightMVP * vec4(aPos, 1.0); }
)";

// Depth is written without any code here, and no colour output is declared. No texture is read
// either, so a see-through texel casts the same shadow as a solid one.
inline const char* kShadowFragment = R"(void main() {}
)";

// One triangle covers the whole view without a vertex buffer: vertex ids 0, 1 and 2 give (-1,-1),
// (3,-1) and (-1,3), and the overhang is clipped. With z equal to w the depth comes out as 1, the
// usual cleared value, so the depth test has to let equal depths pass or no sky appears.
inline const char* kSkyVertex = R"(out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  // On the far plane: drawn after the scene, it shades only what nothing covers.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Colours the sky by view direction alone. The matrix must hold no camera position, or the
// unprojected point would not be a direction. Below the horizon the ground colour is complete at
// dir.y = -0.2, since 0.2 * 5 = 1. The 0.08 added to dir.y keeps the cloud division finite at the
// horizon. Raising uClouds from 0 to 1 lowers the noise threshold from 0.62 to 0.37, so more of
// the pattern shows as cloud. No time enters, so the pattern stays fixed in the sky.
inline const char* kSkyFragment = R"(in vec2 vNdc;
uniform mat4 uInvViewProj;  // of the camera's rotation only
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;       // direction the sunlight travels (zero: no sun)
uniform vec3 uSunColor;
uniform float uClouds;      // 0 clear .. 1 overcast
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6))
                        : mix(uHorizon, uGround, clamp(-dir.y * 5.0, 0.0, 1.0));
  if (dir.y > 0.0) {
    // The sun: a bright disc in a soft glow.
    vec3 toSun = -uSunDir;
    float d = max(dot(dir, toSun), 0.0);
    c += uSunColor * (pow(d, 900.0) * 2.0 + pow(d, 24.0) * 0.18);
    // Clouds on a layer high above, thinning out toward the horizon.
    vec2 q = dir.xz / (dir.y + 0.08) * 1.4;
    float n = noise(q) * 0.62 + noise(q * 2.7 + 3.1) * 0.38;
    float cover = smoothstep(0.62 - 0.25 * uClouds, 0.88, n) * smoothstep(0.02, 0.25, dir.y);
    vec3 cloud = mix(vec3(0.97), uHorizon, 0.25) + uSunColor * 0.05;
    c = mix(c, cloud, cover * 0.85);
  }
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace eng::shaders
