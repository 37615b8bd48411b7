// The view ray's near and far points are linear in screen position before the divide, so the
// vertices work them out and each fragment only divides.
uniform mat4 u_inv_view_proj;
out vec4 v_near;
out vec4 v_far;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    v_near = u_inv_view_proj * vec4(p, -1.0, 1.0);
    v_far = u_inv_view_proj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
