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
    } else if (shape == 6 || shape == 7 || (shape >= 13 && shape <= 20)) {  // emoji faces in a bubble
        vec4 e = emoji(p, shape == 6 ? 0 : shape == 7 ? 1 : shape - 11);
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
