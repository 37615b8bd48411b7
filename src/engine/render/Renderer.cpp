#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {

// Lighting is worked out per vertex (a software renderer pays for every fragment instruction):
// exact for the flat faces of boxes, smooth enough on the small rounded parts. Per fragment: the
// shadow lookup, floor tiles and fog from the linear depth along the view.
const char* kLitVs = R"(#version 330 core
layout(location=0) in vec3 a_pos;
layout(location=1) in vec3 a_normal;
layout(location=2) in vec4 i_m0;
layout(location=3) in vec4 i_m1;
layout(location=4) in vec4 i_m2;
layout(location=5) in vec4 i_m3;
layout(location=6) in vec4 i_color;
layout(location=7) in vec4 i_emission;
layout(location=8) in vec4 i_flags;
uniform mat4 u_view_proj;
uniform mat4 u_light_vp;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec3 u_amb_sky;
uniform vec3 u_amb_ground;
uniform vec3 u_cam_pos;
uniform vec3 u_cam_forward;
out vec3 v_lit;      // sunlit part of the surface colour, before shadowing
out vec3 v_unlit;    // what stays in shadow: ambient, rim, emission
out vec3 v_light;    // shadow map coordinates
out float v_depth;   // along the view, for fog
out float v_facing;  // how much the face turns to the sun, for shadow fading
out vec3 v_obj;       // position in the object's own scaled space
flat out vec3 v_half; // the box's half size in that space (edges)
out float v_up;       // the surface normal's up part in object space
out float v_grid;
flat out float v_alpha;
uniform float u_edges;
void main() {
    mat4 model = mat4(i_m0, i_m1, i_m2, i_m3);
    vec4 w = model * vec4(a_pos, 1.0);
    // For a rotation-and-scale matrix, M * (n / scale^2) is the inverse transpose applied to n.
    vec3 s2 = vec3(dot(i_m0.xyz, i_m0.xyz), dot(i_m1.xyz, i_m1.xyz), dot(i_m2.xyz, i_m2.xyz));
    vec3 n = normalize(mat3(model) * (a_normal / max(s2, vec3(1e-8))));
    vec3 L = -u_sun_dir;
    vec3 V = normalize(u_cam_pos - w.xyz);
    float ndl = dot(n, L);
    float wrap = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    vec3 amb = mix(u_amb_ground, u_amb_sky, n.y * 0.5 + 0.5);
    float gloss = i_emission.a;
    float spec = pow(max(dot(n, normalize(L + V)), 0.0), mix(8.0, 80.0, gloss)) * gloss * 0.6;
    float edge = 1.0 - max(dot(n, V), 0.0);
    vec3 base = i_color.rgb;
    v_lit = base * u_sun_color * wrap * 0.78 + u_sun_color * spec;
    v_unlit = base * amb * 0.5 + amb * (edge * edge * edge * 0.22) + i_emission.rgb;
    vec4 lp = u_light_vp * w;
    v_light = lp.xyz / lp.w * 0.5 + 0.5;
    v_depth = dot(w.xyz - u_cam_pos, u_cam_forward);
    v_facing = ndl;
    v_grid = i_flags.y;
    // Floor tiles and box edges are laid in the object's own scaled space, so they ride with
    // moving platforms.
    vec3 scale = sqrt(s2);
    v_obj = a_pos * scale;
    v_half = u_edges > 0.5 ? 0.5 * scale : vec3(1e6);
    v_up = a_normal.y;
    v_alpha = i_color.a * (i_flags.x > 0.5 ? 1.0 : -1.0);  // sign: receives shadows
    gl_Position = u_view_proj * w;
}
)";

const char* kLitFs = R"(#version 330 core
in vec3 v_lit;
in vec3 v_unlit;
in vec3 v_light;
in float v_depth;
in float v_facing;
in vec3 v_obj;
flat in vec3 v_half;
in float v_up;
in float v_grid;
flat in float v_alpha;
uniform vec3 u_fog_color;
uniform vec2 u_fog;
uniform sampler2DShadow u_shadow;
uniform float u_shadow_strength;
out vec4 o_color;
void main() {
    float lit = 1.0;
    if (u_shadow_strength > 0.0) {
        if (v_alpha > 0.0 && all(greaterThan(v_light, vec3(0.0))) && all(lessThan(v_light, vec3(1.0))))
            // One filtered compare: the sampler blends the four nearest texels' answers.
            lit = mix(1.0, texture(u_shadow, v_light), u_shadow_strength * clamp((v_facing + 0.1) * 3.3, 0.0, 1.0));
        // Faces turned away from the sun are as dark as shadowed ones.
        lit = min(lit, 1.0 - u_shadow_strength * clamp(0.5 - v_facing * 3.3, 0.0, 1.0));
    }
    vec3 c = v_lit * lit + v_unlit;
    // Tiles on walkable tops: soft seams every v_grid units, a faint checker.
    if (v_grid > 0.0 && v_up > 0.7) {
        vec2 g = abs(fract(v_obj.xz / v_grid) - 0.5) * v_grid;
        float seam = 1.0 - smoothstep(0.02, 0.07, min(g.x, g.y));
        vec2 cell = floor(v_obj.xz / v_grid + 0.5);
        c *= (1.0 - 0.06 * mod(cell.x + cell.y, 2.0)) * (1.0 - 0.18 * seam);
    }
    // Boxes read as solid blocks: a soft rim along every edge. On a face one axis sits at the
    // box's skin; the nearest edge is the smaller distance of the other two.
    vec3 e = v_half - abs(v_obj);
    float edge = e.x + e.y + e.z - min(e.x, min(e.y, e.z)) - max(e.x, max(e.y, e.z));
    c *= mix(0.8, 1.0, smoothstep(0.0, 0.07, edge));
    c = mix(c, u_fog_color, smoothstep(u_fog.x, u_fog.y, v_depth));
    o_color = vec4(c, abs(v_alpha));
}
)";

const char* kDepthVs = R"(#version 330 core
layout(location=0) in vec3 a_pos;
layout(location=2) in vec4 i_m0;
layout(location=3) in vec4 i_m1;
layout(location=4) in vec4 i_m2;
layout(location=5) in vec4 i_m3;
uniform mat4 u_light_vp;
void main() { gl_Position = u_light_vp * mat4(i_m0, i_m1, i_m2, i_m3) * vec4(a_pos, 1.0); }
)";

const char* kDepthFs = R"(#version 330 core
void main() {}
)";

// The view ray's near and far points are linear in screen position before the divide, so the
// vertices work them out and each fragment only divides.
const char* kSkyVs = R"(#version 330 core
uniform mat4 u_inv_view_proj;
out vec4 v_near;
out vec4 v_far;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    v_near = u_inv_view_proj * vec4(p, -1.0, 1.0);
    v_far = u_inv_view_proj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 330 core
in vec4 v_near;
in vec4 v_far;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
out vec4 o_color;
uniform sampler2D u_noise;
float noise(vec2 p) { return texture(u_noise, p * (1.0 / 32.0)).r; }
void main() {
    vec3 d = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
    float y = d.y;
    vec3 c = y > 0.0 ? mix(u_horizon, u_top, pow(clamp(y, 0.0, 1.0), 0.6))
                     : mix(u_horizon, u_bottom, pow(clamp(-y, 0.0, 1.0), 0.5));
    // Soft clouds on a dome: cheap two-octave noise.
    if (y > 0.02) {
        vec2 uv = d.xz / (y + 0.12) * 1.6;
        float n = noise(uv) * 0.65 + noise(uv * 2.7 + 3.1) * 0.35;
        float cl = smoothstep(0.55, 0.8, n) * smoothstep(0.02, 0.25, y);
        c = mix(c, vec3(1.0), cl * 0.75);
    }
    // Below the horizon a sea of clouds: the course floats high above it.
    if (y < -0.01) {
        vec2 uv = d.xz / (-y + 0.08) * 0.9;
        float n = noise(uv) * 0.6 + noise(uv * 2.3 + 7.7) * 0.4;
        float sea = smoothstep(0.0, 0.12, -y);
        vec3 puffs = mix(u_horizon * 0.92 + 0.08, vec3(1.0), smoothstep(0.35, 0.75, n));
        c = mix(c, puffs, sea * 0.85);
    }
    float sd = max(dot(d, -u_sun_dir), 0.0);
    c += u_sun_color * (pow(sd, 400.0) * 1.2 + pow(sd, 12.0) * 0.18);
    o_color = vec4(c, 1.0);
}
)";

// Camera-facing (or object-aligned) quads: particles, sprites and label glyphs in one pass.
const char* kBoardVs = R"(#version 330 core
layout(location=0) in vec4 i_centre;
layout(location=1) in vec4 i_right;
layout(location=2) in vec4 i_up;
layout(location=3) in vec4 i_color;
layout(location=4) in vec4 i_params;
layout(location=5) in vec4 i_uv;
uniform mat4 u_view_proj;
out vec2 v_local;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_params;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
    vec3 w = i_centre.xyz + i_right.xyz * corner.x + i_up.xyz * corner.y;
    v_local = corner;
    v_uv = mix(i_uv.xy, i_uv.zw, corner * 0.5 + 0.5);
    v_color = i_color;
    v_params = i_params;
    gl_Position = u_view_proj * vec4(w, 1.0);
}
)";

const char* kBoardFs = R"(#version 330 core
in vec2 v_local;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_params;
uniform sampler2D u_font;
uniform vec3 u_fog_color;
out vec4 o_color;
float circle(vec2 p, float r) { return 1.0 - smoothstep(r - 0.04, r + 0.04, length(p)); }
// Signed distance to a five-pointed star of outer radius r, inner ratio rf (point up): fold
// the plane into one tenth of the star, then measure to its edge.
float star(vec2 p) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    const float r = 0.95, rf = 0.45;
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    float d = length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
    return 1.0 - smoothstep(-0.03, 0.03, d);
}
float seg(vec2 p, vec2 a, vec2 b, float w) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return 1.0 - smoothstep(w - 0.03, w + 0.03, length(pa - ba * h));
}
float band(vec2 p, vec2 c, float r, float w) { return 1.0 - smoothstep(w - 0.03, w + 0.03, abs(length(p - c) - r)); }
// The emoji faces of the bubbles, drawn large and bold so that they read at phone size: a white
// bubble with a dark rim around a round face. k: 0 smile, 1 sad, 2 grin, 3 wink, 4 cool,
// 5 star eyes, 6 cry, 7 angry, 8 dizzy, 9 worried. Returns the colour and the coverage.
vec4 emoji(vec2 p, int k) {
    const vec3 ink = vec3(0.3, 0.16, 0.06);
    const vec3 tear_blue = vec3(0.3, 0.68, 1.0);
    float a = circle(p, 0.97);
    vec3 col = mix(vec3(0.1, 0.1, 0.14), vec3(1.0), circle(p, 0.91));  // the bubble and its rim
    vec2 q = p / 0.78;                                                 // face units: radius 1
    float face = circle(q, 1.0);
    vec3 skin = mix(vec3(1.0, 0.72, 0.12), vec3(1.0, 0.9, 0.35), clamp(q.y * 0.5 + 0.5, 0.0, 1.0));
    if (k == 7) skin = mix(vec3(0.92, 0.25, 0.12), vec3(1.0, 0.55, 0.2), clamp(q.y * 0.5 + 0.5, 0.0, 1.0));
    float rim = face * (1.0 - circle(q, 0.9));
    float dots = circle((q - vec2(-0.34, 0.22)) * vec2(1.5, 1.0), 0.17) + circle((q - vec2(0.34, 0.22)) * vec2(1.5, 1.0), 0.17);
    float smile = band(q, vec2(0.0, 0.08), 0.56, 0.07) * step(q.y, -0.08);
    float feature = 0.0;
    vec3 extra = vec3(0.0);
    float extra_a = 0.0;
    if (k == 0) {
        feature = dots + smile;
    } else if (k == 1) {
        feature = dots + band(q, vec2(0.0, -0.78), 0.44, 0.07) * step(-0.42, q.y);
        extra = tear_blue;
        extra_a = circle((q - vec2(0.42, -0.08)) * vec2(2.2, 1.4), 0.26);
    } else if (k == 2 || k == 5) {
        float mouth = circle(q - vec2(0.0, -0.08), 0.58) * step(q.y, -0.08);
        float teeth = mouth * step(-0.26, q.y);
        if (k == 2) feature = band(q - vec2(-0.34, 0.16), vec2(0.0), 0.17, 0.06) * step(0.16, q.y) +
                              band(q - vec2(0.34, 0.16), vec2(0.0), 0.17, 0.06) * step(0.16, q.y);
        feature += mouth * (1.0 - teeth);
        extra = vec3(1.0);
        extra_a = teeth;
        if (k == 5) {
            extra = vec3(0.95, 0.2, 0.2);
            extra_a = star((q - vec2(-0.36, 0.26)) / 0.3) + star((q - vec2(0.36, 0.26)) / 0.3);
            float tongue = circle((q - vec2(0.0, -0.5)) * vec2(1.3, 1.8), 0.28) * mouth;
            skin = mix(skin, vec3(0.95, 0.4, 0.4), tongue);
            feature -= tongue;
        }
    } else if (k == 3) {
        feature = circle((q - vec2(-0.34, 0.22)) * vec2(1.5, 1.0), 0.17) + seg(q, vec2(0.18, 0.2), vec2(0.52, 0.24), 0.06) + smile;
        extra = vec3(0.95, 0.4, 0.45);
        extra_a = circle((q - vec2(0.1, -0.62)) * vec2(1.6, 2.0), 0.2) * step(q.y, -0.52);
    } else if (k == 4) {
        float lens = 1.0 - smoothstep(-0.02, 0.02, length(max(abs(vec2(abs(q.x) - 0.34, q.y - 0.2)) - vec2(0.2, 0.12), 0.0)) - 0.06);
        feature = lens + seg(q, vec2(-0.16, 0.26), vec2(0.16, 0.26), 0.04) + band(q, vec2(0.08, 0.02), 0.5, 0.065) * step(q.y, -0.2) * step(-0.3, q.x);
        extra = vec3(1.0);
        extra_a = lens * circle((q - vec2(-0.42, 0.26)) * vec2(1.0, 1.6), 0.06) + lens * circle((q - vec2(0.26, 0.26)) * vec2(1.0, 1.6), 0.06);
    } else if (k == 6) {
        feature = seg(q, vec2(-0.52, 0.24), vec2(-0.18, 0.2), 0.06) + seg(q, vec2(0.18, 0.2), vec2(0.52, 0.24), 0.06);
        feature += circle((q - vec2(0.0, -0.42)) * vec2(1.2, 1.6), 0.36);
        extra = tear_blue;
        extra_a = (step(abs(q.x + 0.36), 0.1) + step(abs(q.x - 0.36), 0.1)) * step(q.y, 0.14) * face;
    } else if (k == 7) {
        feature = dots * step(q.y, 0.3) + seg(q, vec2(-0.58, 0.5), vec2(-0.14, 0.32), 0.065) + seg(q, vec2(0.58, 0.5), vec2(0.14, 0.32), 0.065);
        feature += band(q, vec2(0.0, -0.86), 0.44, 0.07) * step(-0.5, q.y);
    } else if (k == 8) {
        for (int i = 0; i < 2; ++i) {
            vec2 e = q - vec2(i == 0 ? -0.34 : 0.34, 0.22);
            feature += seg(e, vec2(-0.15, -0.15), vec2(0.15, 0.15), 0.055) + seg(e, vec2(-0.15, 0.15), vec2(0.15, -0.15), 0.055);
        }
        feature += band(q, vec2(0.0, -0.44), 0.17, 0.065);
    } else {
        feature = dots + seg(q, vec2(-0.56, 0.46), vec2(-0.18, 0.58), 0.055) + seg(q, vec2(0.56, 0.46), vec2(0.18, 0.58), 0.055);
        float wave = -0.44 + 0.07 * sin(q.x * 14.0);
        feature += (1.0 - smoothstep(0.04, 0.1, abs(q.y - wave))) * step(abs(q.x), 0.4);
        extra = tear_blue;
        extra_a = circle((q - vec2(0.66, 0.42)) * vec2(2.0, 1.4), 0.2);
    }
    vec3 f = mix(skin, ink, clamp(feature + rim, 0.0, 1.0));
    f = mix(f, extra, clamp(extra_a, 0.0, 1.0) * face);
    col = mix(col, f, face);
    return vec4(col, a);
}
void main() {
    int shape = int(v_params.x + 0.5);
    vec2 p = v_local;
    vec4 c = v_color;
    float a = 1.0;
    if (shape == 0) {         // soft puff
        float r = length(p);
        a = pow(clamp(1.0 - r, 0.0, 1.0), 1.6);
    } else if (shape == 1) {  // confetti flake, shaded by its tumble
        c.rgb *= 0.75 + 0.25 * v_params.z;
    } else if (shape == 2) {
        a = circle(p, 0.92);
    } else if (shape == 3) {
        a = circle(p, 0.92) * (1.0 - circle(p, 0.6));
    } else if (shape == 4) {
        a = star(p);
    } else if (shape == 5) {  // heart
        vec2 q = vec2(p.x, p.y * 1.1 + 0.25);
        float h = pow(q.x * q.x + q.y * q.y - 0.45, 3.0) - q.x * q.x * q.y * q.y * q.y;
        a = 1.0 - smoothstep(-0.01, 0.01, h);
    } else if (shape == 6 || shape == 7 || (shape >= 12 && shape <= 19)) {  // emoji faces in a bubble
        vec4 e = emoji(p, shape == 6 ? 0 : shape == 7 ? 1 : shape - 10);
        c.rgb *= e.rgb;
        a = e.a;
    } else if (shape == 8) {  // arrow pointing up
        float head = step(abs(p.x), (0.9 - p.y) * 0.9) * step(0.1, p.y);
        float shaft = step(abs(p.x), 0.28) * step(p.y, 0.15) * step(-0.9, p.y);
        a = clamp(head + shaft, 0.0, 1.0);
    } else if (shape == 9) {  // rounded square
        vec2 q = abs(p) - vec2(0.7);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.22;
        a = 1.0 - smoothstep(-0.04, 0.04, d);
    } else if (shape == 10) { // glyph from the font atlas, with an outline in params.w's alpha
        float g = texture(u_font, v_uv).r;
        a = smoothstep(0.35, 0.6, g);
    } else if (shape == 11) { // label outline pass
        float g = texture(u_font, v_uv).r;
        a = smoothstep(0.05, 0.35, g);
    }
    a *= c.a;
    if (a < 0.003) discard;
    // Premultiplied: glowing quads mostly add light (they still show against a bright sky),
    // the rest cover what is behind.
    float emissive = v_params.y;
    o_color = vec4(c.rgb * a, emissive > 0.5 ? a * 0.45 : a);
}
)";


// Quads per billboard instance: 6 vec4 (centre, right, up, colour, params, uv).
struct Board {
    glm::vec4 centre, right, up, color, params, uv;
};

int sprite_shape(const std::string& name) {
    if (name == "circle") return 2;
    if (name == "ring") return 3;
    if (name == "star") return 4;
    if (name == "heart") return 5;
    if (name == "emoji_happy") return 6;
    if (name == "emoji_sad") return 7;
    if (name == "arrow") return 8;
    // The other faces of the emoji bubbles.
    static const char* const faces[] = {"emoji_grin", "emoji_wink", "emoji_cool", "emoji_star_eyes",
                                        "emoji_cry", "emoji_angry", "emoji_dizzy", "emoji_worried"};
    for (int i = 0; i < 8; ++i)
        if (name == faces[i]) return 12 + i;
    return 9;
}

void set_vec3(int loc, const glm::vec3& v) { glUniform3fv(loc, 1, glm::value_ptr(v)); }

// Decodes one UTF-8 code point; advances i. Bad bytes read as '?'.
unsigned next_code_point(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) return '?';
    unsigned cp = b & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

// Glyphs of Latin text baked once from DejaVu Sans Bold for world labels.
struct Renderer::Font {
    static constexpr int kSize = 512;
    static constexpr int kFirst = 32, kCount = 224;  // ASCII and Latin-1
    static constexpr float kPixelHeight = 48.0f;
    stbtt_packedchar chars[kCount];
    bool ok = false;
};

struct Renderer::View {
    glm::mat4 view, proj, view_proj, light_vp;
    glm::vec3 cam_pos, cam_right, cam_up, cam_forward;
    glm::vec3 sun_dir, sun_color;
    float shadow_strength;
    Environment::Values env;
};

int Renderer::Program::loc(const char* name) const { return glGetUniformLocation(id, name); }

Renderer::Renderer() {
    lit_.id = link_shader_program(kLitVs, kLitFs);
    depth_.id = link_shader_program(kDepthVs, kDepthFs);
    sky_.id = link_shader_program(kSkyVs, kSkyFs);
    board_.id = link_shader_program(kBoardVs, kBoardFs);

    glGenBuffers(1, &instance_vbo_);
    for (int k = 0; k < static_cast<int>(MeshKind::Count) * 2; ++k) {
        const auto detail = k % 2 ? MeshData::Detail::Light : MeshData::Detail::Full;
        const MeshData data = MeshData::build(static_cast<MeshKind>(k / 2), detail);
        Mesh& m = meshes_[static_cast<std::size_t>(k / 2)][static_cast<std::size_t>(k % 2)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                              reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
        for (int a = 2; a <= 8; ++a) {
            glEnableVertexAttribArray(static_cast<unsigned>(a));
            glVertexAttribDivisor(static_cast<unsigned>(a), 1);
        }
        m.index_count = static_cast<int>(data.indices.size());
        m.triangles = static_cast<long>(data.triangle_count());
    }

    glGenVertexArrays(1, &board_vao_);
    glGenBuffers(1, &board_vbo_);
    glBindVertexArray(board_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, board_vbo_);
    for (unsigned a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Board), reinterpret_cast<void*>(sizeof(glm::vec4) * a));
    }
    glGenVertexArrays(1, &empty_vao_);
    glBindVertexArray(0);

    // Tiling value noise for the clouds, made once: a texture fetch is far cheaper per pixel
    // than hashing in the shader on a software renderer.
    constexpr int kNoise = 128, kCell = 4;
    std::vector<float> lattice((kNoise / kCell) * (kNoise / kCell));
    std::uint32_t h = 0x2545F491u;
    for (float& f : lattice) {
        h ^= h << 13, h ^= h >> 17, h ^= h << 5;
        f = static_cast<float>(h & 0xFFFF) / 65535.0f;
    }
    std::vector<unsigned char> noise(kNoise * kNoise);
    const int cells = kNoise / kCell;
    for (int y = 0; y < kNoise; ++y)
        for (int x = 0; x < kNoise; ++x) {
            const float fx = static_cast<float>(x % kCell) / kCell, fy = static_cast<float>(y % kCell) / kCell;
            const int cx = x / kCell, cy = y / kCell;
            auto at = [&](int i, int j) { return lattice[static_cast<std::size_t>((j % cells) * cells + (i % cells))]; };
            const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
            const float top = at(cx, cy) + (at(cx + 1, cy) - at(cx, cy)) * sx;
            const float bottom = at(cx, cy + 1) + (at(cx + 1, cy + 1) - at(cx, cy + 1)) * sx;
            noise[static_cast<std::size_t>(y * kNoise + x)] = static_cast<unsigned char>((top + (bottom - top) * sy) * 255.0f);
        }
    glGenTextures(1, &noise_tex_);
    glBindTexture(GL_TEXTURE_2D, noise_tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNoise, kNoise, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
    // Plain bilinear: the clouds fade out before the horizon, where mipmaps would matter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

Renderer::~Renderer() {
    for (auto& pair : meshes_)
        for (auto& m : pair) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
    glDeleteBuffers(1, &instance_vbo_);
    glDeleteVertexArrays(1, &board_vao_);
    glDeleteBuffers(1, &board_vbo_);
    glDeleteVertexArrays(1, &empty_vao_);
    if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
    if (shadow_tex_) glDeleteTextures(1, &shadow_tex_);
    if (font_tex_) glDeleteTextures(1, &font_tex_);
    if (noise_tex_) glDeleteTextures(1, &noise_tex_);
    for (Program* p : {&lit_, &depth_, &sky_, &board_}) glDeleteProgram(p->id);
}

void Renderer::ensure_shadow_target() {
    if (shadow_fbo_ && shadow_size_ == shadow_map_size) return;
    if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
    if (shadow_tex_) glDeleteTextures(1, &shadow_tex_);
    shadow_size_ = shadow_map_size;
    glGenTextures(1, &shadow_tex_);
    glBindTexture(GL_TEXTURE_2D, shadow_tex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadow_size_, shadow_size_, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::ensure_font() {
    if (font_) return;
    font_ = std::make_unique<Font>();
    std::vector<unsigned char> ttf;
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            ttf.assign(std::istreambuf_iterator<char>(in), {});
            break;
        }
    }
    if (ttf.empty()) {
        Log::error("render: DejaVu Sans not found; world labels are not drawn (install fonts-dejavu-core)");
        return;
    }
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(Font::kSize) * Font::kSize);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, bitmap.data(), Font::kSize, Font::kSize, 0, 2, nullptr)) return;
    stbtt_PackSetOversampling(&pc, 1, 1);
    const int ok = stbtt_PackFontRange(&pc, ttf.data(), 0, Font::kPixelHeight, Font::kFirst, Font::kCount, font_->chars);
    stbtt_PackEnd(&pc);
    if (!ok) {
        Log::error("render: the label font could not be baked; world labels are not drawn");
        return;
    }
    glGenTextures(1, &font_tex_);
    glBindTexture(GL_TEXTURE_2D, font_tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kSize, Font::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    font_->ok = true;
}

void Renderer::draw_batches(const std::vector<DrawList::Instance>& instances, const std::vector<DrawList::Batch>& batches,
                            bool transparent_pass) {
    if (instances.empty()) return;
    int program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const int edges_loc = program == static_cast<int>(lit_.id) ? lit_.loc("u_edges") : -1;
    const std::size_t bytes = instances.size() * sizeof(DrawList::Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    if (bytes > instance_capacity_) {
        instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for the previous pass.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    for (const auto& b : batches) {
        if ((b.key.blend == DrawList::Blend::Transparent) != transparent_pass || b.count == 0) continue;
        const Mesh& m = meshes_[static_cast<std::size_t>(b.key.mesh)][static_cast<std::size_t>(b.key.detail)];
        if (edges_loc >= 0) glUniform1f(edges_loc, b.key.mesh == MeshKind::Box ? 1.0f : 0.0f);
        glBindVertexArray(m.vao);
        const std::size_t base = b.first * sizeof(DrawList::Instance);
        for (unsigned a = 0; a < 7; ++a)
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(DrawList::Instance),
                                  reinterpret_cast<void*>(base + sizeof(glm::vec4) * a));
        glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        stats_.count_draw(m.triangles, static_cast<long>(b.count));
    }
}

void Renderer::draw_sky(const View& v) {
    glUseProgram(sky_.id);
    const glm::mat4 inv = glm::inverse(v.view_proj);
    glUniformMatrix4fv(sky_.loc("u_inv_view_proj"), 1, GL_FALSE, glm::value_ptr(inv));
    set_vec3(sky_.loc("u_top"), v.env.sky_top);
    set_vec3(sky_.loc("u_horizon"), v.env.sky_horizon);
    set_vec3(sky_.loc("u_bottom"), v.env.sky_bottom);
    set_vec3(sky_.loc("u_sun_dir"), v.sun_dir);
    set_vec3(sky_.loc("u_sun_color"), v.sun_color);
    glUniform1i(sky_.loc("u_noise"), 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, noise_tex_);
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats_.count_draw(1);
    glDepthMask(GL_TRUE);
}

void Renderer::draw_billboards(const Scene& scene, const View& v) {
    std::vector<Board> boards;
    for (const ParticleSystem* ps : scene.find_objects_of_type<ParticleSystem>()) {
        if (!ps->enabled()) continue;
        for (const auto& p : ps->particles()) {
            const float s = ps->size_of(p) * 0.5f;
            const glm::vec4 c = ps->color_of(p);
            if (s <= 0.0f || c.a <= 0.0f) continue;
            Board b;
            b.centre = glm::vec4(p.position, 0);
            float shade = 1.0f;
            if (ps->look == ParticleSystem::Look::Flake) {
                // A square tumbling about two axes: turn in the view plane, squash by the flip.
                const float ca = std::cos(p.angle), sa = std::sin(p.angle);
                const float flip = std::cos(p.angle * 1.7f + p.lifetime * 5.0f);
                b.right = glm::vec4((v.cam_right * ca + v.cam_up * sa) * s, 0);
                b.up = glm::vec4((-v.cam_right * sa + v.cam_up * ca) * s * std::max(0.15f, std::abs(flip)), 0);
                shade = std::abs(flip);
            } else {
                b.right = glm::vec4(v.cam_right * s, 0);
                b.up = glm::vec4(v.cam_up * s, 0);
            }
            b.color = c;
            b.params = glm::vec4(ps->look == ParticleSystem::Look::Flake ? 1.0f : 0.0f, ps->emissive ? 1.0f : 0.0f, shade, 0);
            b.uv = glm::vec4(0);
            boards.push_back(b);
        }
    }
    for (const SpriteRenderer* sr : scene.find_objects_of_type<SpriteRenderer>()) {
        if (!sr->enabled() || sr->color.a <= 0.0f) continue;
        const Transform& t = sr->transform();
        const glm::vec3 sc = t.lossy_scale();
        const glm::vec2 half = sr->size * glm::vec2(sc.x, sc.y) * 0.5f;
        if (half.x * half.y <= 0.0f) continue;
        Board b;
        b.centre = glm::vec4(t.position(), 0);
        const glm::vec3 r = sr->billboard ? v.cam_right : glm::normalize(t.right());
        const glm::vec3 u = sr->billboard ? v.cam_up : glm::normalize(t.up());
        b.right = glm::vec4(r * half.x, 0);
        b.up = glm::vec4(u * half.y, 0);
        b.color = sr->color;
        b.params = glm::vec4(static_cast<float>(sprite_shape(sr->sprite)), 0, 1, 0);
        b.uv = glm::vec4(0);
        boards.push_back(b);
    }
    const auto labels = scene.find_objects_of_type<WorldLabel>();
    bool any_label = false;
    for (const WorldLabel* l : labels) any_label = any_label || (!l->text.empty() && l->enabled());
    if (any_label) ensure_font();
    if (any_label && font_ && font_->ok) {
        for (const WorldLabel* l : labels) {
            if (!l->enabled() || l->text.empty()) continue;
            const glm::vec3 anchor = l->transform().position() + l->offset;
            const Transform& lt = l->transform();
            const glm::vec3 sc = lt.lossy_scale();
            const glm::vec3 right = l->billboard ? v.cam_right : glm::normalize(lt.right()) * sc.x;
            const glm::vec3 upv = l->billboard ? v.cam_up : glm::normalize(lt.up()) * sc.y;
            const glm::vec3 towards = l->billboard ? -v.cam_forward : -glm::normalize(lt.forward());
            const float unit = l->height / Font::kPixelHeight;  // world units per font pixel
            // Lay the line out in font pixels, then centre it on the anchor.
            struct G {
                float x0, y0, x1, y1;
                glm::vec4 uv;
            };
            std::vector<G> glyphs;
            float pen = 0.0f;
            for (std::size_t i = 0; i < l->text.size();) {
                unsigned cp = next_code_point(l->text, i);
                if (cp < static_cast<unsigned>(Font::kFirst) || cp >= static_cast<unsigned>(Font::kFirst + Font::kCount)) cp = '?';
                stbtt_aligned_quad q;
                float y = 0.0f;
                stbtt_GetPackedQuad(font_->chars, Font::kSize, Font::kSize, static_cast<int>(cp) - Font::kFirst, &pen, &y, &q, 0);
                if (q.x1 > q.x0) glyphs.push_back({q.x0, -q.y1, q.x1, -q.y0, glm::vec4(q.s0, q.t1, q.s1, q.t0)});
            }
            const float width = pen;
            for (int pass = 0; pass < 2; ++pass) {
                const glm::vec4 color = pass == 0 ? l->outline : l->color;
                if (color.a <= 0.0f) continue;
                const float grow = pass == 0 ? 3.0f : 0.0f;  // outline pass: larger, softer
                for (const G& g : glyphs) {
                    const float cx = ((g.x0 + g.x1) * 0.5f - width * 0.5f) * unit;
                    const float cy = ((g.y0 + g.y1) * 0.5f + Font::kPixelHeight * 0.3f) * unit;
                    Board b;
                    b.centre = glm::vec4(anchor + right * cx + upv * cy + towards * (pass == 0 ? 0.0f : 0.01f), 0);
                    b.right = glm::vec4(right * ((g.x1 - g.x0) * 0.5f + grow) * unit, 0);
                    b.up = glm::vec4(upv * ((g.y1 - g.y0) * 0.5f + grow) * unit, 0);
                    const float du = grow / Font::kSize, dv = grow / Font::kSize;
                    b.uv = glm::vec4(g.uv.x - du, g.uv.y + dv, g.uv.z + du, g.uv.w - dv);
                    b.color = color;
                    b.params = glm::vec4(pass == 0 ? 11.0f : 10.0f, 0, 1, 0);
                    boards.push_back(b);
                }
            }
        }
    }
    if (boards.empty()) return;
    // Back to front, so that covering quads blend over what lies behind them.
    std::stable_sort(boards.begin(), boards.end(), [&](const Board& a, const Board& b) {
        return glm::dot(glm::vec3(a.centre) - v.cam_pos, v.cam_forward) > glm::dot(glm::vec3(b.centre) - v.cam_pos, v.cam_forward);
    });
    glBindBuffer(GL_ARRAY_BUFFER, board_vbo_);
    const std::size_t bytes = boards.size() * sizeof(Board);
    if (bytes > board_capacity_) board_capacity_ = std::max(bytes, board_capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(board_capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), boards.data());
    glUseProgram(board_.id);
    glUniformMatrix4fv(board_.loc("u_view_proj"), 1, GL_FALSE, glm::value_ptr(v.view_proj));
    glUniform1i(board_.loc("u_font"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, font_tex_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(board_vao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(boards.size()));
    stats_.count_draw(2, static_cast<long>(boards.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::render(const Scene& scene, int width, int height) {
    stats_.begin_frame();
    if (width <= 0 || height <= 0) return;
    View v;
    // Camera: the first active rig, else a default view of the origin.
    const CameraRig* rig = scene.find_object_of_type<CameraRig>();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    glm::vec3 focus{0.0f};
    if (rig) {
        v.view = rig->view_matrix();
        v.proj = rig->projection_matrix(aspect);
        v.cam_pos = rig->transform().position();
        v.cam_forward = rig->transform().forward();
        v.cam_right = rig->transform().right();
        v.cam_up = rig->transform().up();
        const Transform* t = rig->look_at() ? rig->look_at() : rig->follow();
        focus = t ? t->position() : v.cam_pos + v.cam_forward * 12.0f;
    } else {
        v.cam_pos = {0, 6, -12};
        v.cam_forward = glm::normalize(-v.cam_pos);
        v.cam_right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), v.cam_forward));
        v.cam_up = glm::cross(v.cam_forward, v.cam_right);
        const glm::mat4 world(glm::vec4(v.cam_right, 0), glm::vec4(v.cam_up, 0), glm::vec4(v.cam_forward, 0), glm::vec4(v.cam_pos, 1));
        v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
        v.proj = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 400.0f);
    }
    v.view_proj = v.proj * v.view;
    if (const Environment* e = scene.find_object_of_type<Environment>()) v.env = e->values();
    const Light* light = scene.find_object_of_type<Light>();
    v.sun_dir = light ? glm::normalize(light->transform().forward()) : glm::normalize(glm::vec3(-0.35f, -0.8f, 0.45f));
    v.sun_color = light ? light->color * light->intensity : glm::vec3(1.0f, 0.96f, 0.88f);
    const bool shadows = light ? light->shadows : true;
    v.shadow_strength = shadows ? (light ? light->shadow_strength : 0.55f) : 0.0f;
    const float shadow_half = light ? light->shadow_distance : 28.0f;

    // Light frustum around the focus, snapped to whole shadow texels so edges do not crawl.
    ensure_shadow_target();
    const glm::vec3 up = std::abs(v.sun_dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 centre = focus + v.cam_forward * (shadow_half * 0.35f);
    glm::mat4 light_view = glm::lookAt(centre - v.sun_dir * 120.0f, centre, up);
    const float texel = 2.0f * shadow_half / static_cast<float>(shadow_size_);
    glm::vec4 origin = light_view * glm::vec4(0, 0, 0, 1);
    const glm::vec2 snap = glm::vec2(std::round(origin.x / texel) * texel, std::round(origin.y / texel) * texel) - glm::vec2(origin);
    light_view = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * light_view;
    const glm::mat4 light_proj = glm::ortho(-shadow_half, shadow_half, -shadow_half, shadow_half, 1.0f, 260.0f);
    v.light_vp = light_proj * light_view;

    list_.clear();
    DrawList::DetailView detail;
    detail.eye = v.cam_pos;
    detail.pixels_per_unit_at_1m = 0.5f * static_cast<float>(height) / std::tan(glm::radians(rig ? rig->field_of_view : 60.0f) * 0.5f);
    list_.collect(scene, &v.view_proj, shadows ? &v.light_vp : nullptr, &detail);
    list_.finish();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Shadow pass.
    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
        glViewport(0, 0, shadow_size_, shadow_size_);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Only the faces towards the sun: half the depth to rasterise. The light's view is not
        // mirrored, so the world's counter-clockwise fronts stay counter-clockwise.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        glUseProgram(depth_.id);
        glUniformMatrix4fv(depth_.loc("u_light_vp"), 1, GL_FALSE, glm::value_ptr(v.light_vp));
        draw_batches(list_.shadow_instances(), list_.shadow_batches(), false);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    glViewport(0, 0, width, height);
    glClearColor(v.env.fog_color.r, v.env.fog_color.g, v.env.fog_color.b, 1.0f);
    glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);

    glUseProgram(lit_.id);
    glUniformMatrix4fv(lit_.loc("u_view_proj"), 1, GL_FALSE, glm::value_ptr(v.view_proj));
    glUniformMatrix4fv(lit_.loc("u_light_vp"), 1, GL_FALSE, glm::value_ptr(v.light_vp));
    set_vec3(lit_.loc("u_sun_dir"), v.sun_dir);
    set_vec3(lit_.loc("u_sun_color"), v.sun_color);
    set_vec3(lit_.loc("u_amb_sky"), v.env.ambient_sky);
    set_vec3(lit_.loc("u_amb_ground"), v.env.ambient_ground);
    set_vec3(lit_.loc("u_fog_color"), v.env.fog_color);
    glUniform2f(lit_.loc("u_fog"), v.env.fog_start, std::max(v.env.fog_end, v.env.fog_start + 0.01f));
    set_vec3(lit_.loc("u_cam_pos"), v.cam_pos);
    set_vec3(lit_.loc("u_cam_forward"), v.cam_forward);
    glUniform1f(lit_.loc("u_shadow_strength"), v.shadow_strength);
    glUniform1i(lit_.loc("u_shadow"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow_tex_);

    // The view mirrors Z, so triangles that turn counter-clockwise in the world arrive clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    draw_batches(list_.instances(), list_.batches(), false);
    // The sky after the opaque world: the depth test skips every pixel the world already covers.
    glDisable(GL_CULL_FACE);
    draw_sky(v);
    glEnable(GL_CULL_FACE);

    glEnable(GL_BLEND);
    glUseProgram(lit_.id);
    glBindTexture(GL_TEXTURE_2D, shadow_tex_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    draw_batches(list_.instances(), list_.batches(), true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    draw_billboards(scene, v);
    glBindVertexArray(0);
    glUseProgram(0);
}

std::vector<unsigned char> Renderer::read_pixels(int width, int height) const {
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (rows.empty()) return rows;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> tmp(stride);
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = rows.data() + static_cast<std::size_t>(y) * stride;
        unsigned char* b = rows.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        std::memcpy(tmp.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, tmp.data(), stride);
    }
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    return rows;
}

}  // namespace engine
