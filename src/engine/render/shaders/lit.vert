// Lighting is worked out per vertex (a software renderer pays for every fragment instruction):
// exact for the flat faces of boxes, smooth enough on the small rounded parts. Per fragment: the
// shadow lookup, floor tiles and fog from the linear depth along the view.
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
uniform mat4 u_light_vp_near;
uniform mat4 u_light_vp_far;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec3 u_amb_sky;
uniform vec3 u_amb_ground;
uniform vec3 u_cam_pos;
uniform vec3 u_cam_forward;
out vec3 v_lit;      // sunlit part of the surface colour, before shadowing
out vec3 v_unlit;    // what stays in shadow: ambient, rim, emission
out vec3 v_light_near;  // shadow map coordinates in each cascade, 0..1 inside it
out vec3 v_light_far;
out float v_depth;   // along the view, for fog
out float v_height;  // world y, for the void below the course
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
    v_light_near = (u_light_vp_near * w).xyz * 0.5 + 0.5;  // orthographic: w stays 1
    v_light_far = (u_light_vp_far * w).xyz * 0.5 + 0.5;
    v_depth = dot(w.xyz - u_cam_pos, u_cam_forward);
    v_height = w.y;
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
