// The lit pass's fragments: shadow lookup, floor tiles, box edges and fog.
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
