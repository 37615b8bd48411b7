// One filtered fetch a pixel.
in vec2 v_uv;
uniform sampler2D u_world;
out vec4 o_color;
void main() { o_color = texture(u_world, v_uv); }
