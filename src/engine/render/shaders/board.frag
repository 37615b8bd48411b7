// Billboards' shapes by params.x: puffs, confetti, sprites, emoji, label glyphs and outlines.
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
    } else if (shape == 6 || shape == 7) {  // emoji faces
        a = circle(p, 0.95);
        vec3 face = mix(vec3(1.0, 0.78, 0.2), vec3(1.0, 0.9, 0.35), clamp(p.y * 0.5 + 0.5, 0.0, 1.0));
        float outline = circle(p, 0.95) * (1.0 - circle(p, 0.86));
        float eyes = circle((p - vec2(-0.3, 0.22)) * vec2(1.6, 1.0), 0.16) + circle((p - vec2(0.3, 0.22)) * vec2(1.6, 1.0), 0.16);
        float mouth;
        if (shape == 6) {
            float r = length(p - vec2(0.0, 0.05));
            mouth = (1.0 - smoothstep(0.5, 0.56, r)) * smoothstep(0.38, 0.44, r) * step(p.y, -0.02);
        } else {
            float r = length(p - vec2(0.0, -0.62));
            mouth = (1.0 - smoothstep(0.4, 0.46, r)) * smoothstep(0.28, 0.34, r) * step(-0.35, p.y);
            float tear = circle((p - vec2(0.42, -0.05)) * vec2(2.4, 1.6), 0.22);
            face = mix(face, vec3(0.35, 0.7, 1.0), tear);
        }
        face = mix(face, vec3(0.35, 0.2, 0.08), clamp(eyes + mouth + outline, 0.0, 1.0));
        c.rgb *= face;
    } else if (shape == 8) {  // arrow pointing up
        float head = step(abs(p.x), (0.9 - p.y) * 0.9) * step(0.1, p.y);
        float shaft = step(abs(p.x), 0.28) * step(p.y, 0.15) * step(-0.9, p.y);
        a = clamp(head + shaft, 0.0, 1.0);
    } else if (shape == 9) {  // rounded square
        vec2 q = abs(p) - vec2(0.7);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.22;
        a = 1.0 - smoothstep(-0.04, 0.04, d);
    } else if (shape == 12) { // soft blob: a contact shadow
        float r = clamp(1.0 - length(p), 0.0, 1.0);
        a = r * r * (3.0 - 2.0 * r);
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
