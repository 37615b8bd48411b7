// The lit pass's fragments: shadow lookup, floor tiles, box edges and fog.
in vec3 v_lit;
in vec3 v_unlit;
in vec3 v_light_near;
in vec3 v_light_far;
in float v_depth;
in float v_height;
in float v_facing;
in vec3 v_obj;
flat in vec3 v_half;
in float v_up;
in float v_grid;
flat in float v_alpha;
uniform vec3 u_fog_color;
uniform vec2 u_fog;
uniform vec3 u_void_color;
uniform vec2 u_void;  // top (world y), depth to the full colour (0: none)
uniform sampler2DShadow u_shadow;
uniform float u_shadow_strength;
uniform float u_shadow_texel;  // one texel of a cascade, in its 0..1 coordinates
out vec4 o_color;
// One filtered compare (the sampler blends the four nearest texels' answers) in a cascade of the
// atlas: near on the left half, far on the right.
float shadow_in(vec3 c, float cascade) {
    return texture(u_shadow, vec3(c.x * 0.5 + cascade * 0.5, c.y, c.z));
}
bool inside(vec3 c, float margin) {
    return all(greaterThan(c, vec3(margin))) && all(lessThan(c, vec3(1.0 - margin)));
}
// The near cascade where it reaches, the far one elsewhere; over the near one's outer rim the two
// take turns pixel by pixel in a 2 x 2 pattern, more of the far one towards the edge. One lookup a
// pixel: a software renderer runs both sides of every branch, so a blend of two lookups would
// cost two everywhere.
float sun_visible() {
    float m = u_shadow_texel * 2.0;
    bool near_in = inside(v_light_near, m);
    bool far_in = inside(v_light_far, m);
    vec2 d = abs(v_light_near.xy - 0.5);
    float rim = clamp((max(d.x, d.y) - 0.4) * 12.5, 0.0, 1.0);
    float turn = fract(dot(floor(gl_FragCoord.xy), vec2(0.5, 0.25))) + 0.125;
    bool use_near = near_in && (!far_in || rim < turn);
    return use_near || far_in ? shadow_in(use_near ? v_light_near : v_light_far, use_near ? 0.0 : 1.0) : 1.0;
}
void main() {
    float lit = 1.0;
    if (u_shadow_strength > 0.0) {
        if (v_alpha > 0.0)
            lit = mix(1.0, sun_visible(), u_shadow_strength * clamp((v_facing + 0.1) * 3.3, 0.0, 1.0));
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
    // Deep below the course everything sinks into the void's colour, the haze out there too.
    float sunk = u_void.y > 0.0 ? smoothstep(0.0, u_void.y, u_void.x - v_height) : 0.0;
    c = mix(c, u_void_color, sunk);
    c = mix(c, mix(u_fog_color, u_void_color, sunk), smoothstep(u_fog.x, u_fog.y, v_depth));
    o_color = vec4(c, abs(v_alpha));
}
