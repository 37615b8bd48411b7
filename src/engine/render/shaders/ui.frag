// UI shapes by v_shape.x: font glyphs, circles, rings, rounded rectangles, icons and emoji.
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shape;
uniform sampler2D u_font;
uniform float u_density;  // framebuffer pixels per screen unit
out vec4 o_color;
// Coverage of a signed distance (negative inside), smoothed over about one pixel.
float cover(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0); }
float segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
float star5(vec2 p, float r, float inner) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float heart(vec2 p) {  // tip at the origin, lobes up to y = 1.1
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return length(p - vec2(0.25, 0.75)) - 0.353553;
    vec2 a = p - vec2(0.0, 1.0), b = p - 0.5 * max(p.x + p.y, 0.0);
    return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}
float box(vec2 p, vec2 c, vec2 h) {
    vec2 q = abs(p - c) - h;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}
void main() {
    int kind = int(v_shape.x + 0.5);
    vec2 p = v_uv;
    vec3 rgb = v_color.rgb;
    float a = 1.0;
    if (kind == 1) {
        a = texture(u_font, v_uv).r;
    } else if (kind == 2) {
        a = cover(length(p) - 1.0);
    } else if (kind == 3) {
        a = cover(abs(length(p) - 0.86) - 0.14);
    } else if (kind == 4) {
        vec2 half_size = v_shape.yz * u_density;
        float r = min(v_shape.w * u_density, min(half_size.x, half_size.y));
        vec2 q = abs(p * half_size) - (half_size - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        a = clamp(0.5 - d, 0.0, 1.0);
    } else if (kind == 5) {  // five-pointed star, point up
        a = cover(star5(p + vec2(0.0, 0.08), 0.98, 0.45));
    } else if (kind == 6) {  // heart
        a = cover(heart(vec2(p.x * 0.65, (p.y + 0.9) * 0.6)));
    } else if (kind == 7) {  // tick
        a = cover(min(segment(p, vec2(-0.75, 0.0), vec2(-0.25, -0.55)), segment(p, vec2(-0.25, -0.55), vec2(0.8, 0.65))) - 0.17);
    } else if (kind == 8) {  // cross
        a = cover(min(segment(p, vec2(-0.7), vec2(0.7)), segment(p, vec2(-0.7, 0.7), vec2(0.7, -0.7))) - 0.17);
    } else if (kind == 9) {  // lock: body and shackle
        float body = box(p, vec2(0.0, -0.4), vec2(0.72, 0.5)) - 0.08;
        float shackle = abs(length(p - vec2(0.0, 0.12)) - 0.45) - 0.13;
        if (p.y < 0.12) shackle = max(shackle, abs(p.x) - 0.58);
        a = cover(min(body, shackle));
    } else if (kind == 10) {  // arrow to the right
        float head = max(-(p.x + 0.05), dot(vec2(p.x - 0.9, abs(p.y)), normalize(vec2(0.75, 0.95))));
        float shaft = box(p, vec2(-0.45, 0.0), vec2(0.45, 0.22));
        a = cover(min(head, shaft));
    } else if (kind == 11 || kind == 12) {  // emoji faces: the colour is the face, dark features
        a = cover(length(p) - 1.0);
        float eyes = min(length((p - vec2(-0.33, 0.25)) * vec2(1.6, 1.0)), length((p - vec2(0.33, 0.25)) * vec2(1.6, 1.0))) - 0.16;
        float mouth;
        if (kind == 11) {  // smile: the lower part of an arc
            vec2 c = vec2(0.0, 0.05);
            mouth = max(abs(length(p - c) - 0.5) - 0.08, p.y - (c.y - 0.15));
        } else {           // frown: the upper part of an arc
            vec2 c = vec2(0.0, -0.75);
            mouth = max(abs(length(p - c) - 0.5) - 0.08, (c.y + 0.15) - p.y);
        }
        rgb = mix(rgb, vec3(0.25, 0.14, 0.05), cover(min(eyes, mouth)));
    }
    o_color = vec4(rgb, v_color.a * a);
}
