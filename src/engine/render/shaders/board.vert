// Camera-facing (or object-aligned) quads: particles, sprites and label glyphs in one pass.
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
