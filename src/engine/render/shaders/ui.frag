// UI shapes by v_shape.x: font glyphs, circles, rings, rounded rectangles, icons and emoji.
// UI_SHAPES picks the program: 0 draws the glyphs, 1 circles and rings, 2 plain and rounded
// rectangles, 3 the icons and emoji. A software renderer runs every branch of a shader for every
// pixel, so each group keeps its own work to itself: the shapes that fill most of the UI fetch
// no glyph and the few icon pixels keep their long list of shapes.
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
float triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {  // signed distance, negative inside
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)), vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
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
#if UI_SHAPES == 0
    a = texture(u_font, v_uv).r;
#elif UI_SHAPES == 1
    float from_centre = length(p);
    a = cover(kind == 3 ? abs(from_centre - 0.86) - 0.14 : from_centre - 1.0);
#elif UI_SHAPES == 2
    if (kind == 4) {
        vec2 half_size = v_shape.yz * u_density;
        float r = min(v_shape.w * u_density, min(half_size.x, half_size.y));
        vec2 q = abs(p * half_size) - (half_size - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        a = clamp(0.5 - d, 0.0, 1.0);
    }
#else
    if (kind == 5) {  // five-pointed star, point up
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
    } else if (kind == 13) {  // pause: two bars
        a = cover(min(box(p, vec2(-0.32, 0.0), vec2(0.14, 0.62)), box(p, vec2(0.32, 0.0), vec2(0.14, 0.62))) - 0.06);
    } else if (kind == 14) {  // play: a triangle pointing right
        a = cover(triangle(p, vec2(-0.5, 0.72), vec2(-0.5, -0.72), vec2(0.78, 0.0)) - 0.06);
    } else if (kind == 15) {  // skip: two triangles and a bar
        float t1 = triangle(p, vec2(-0.86, 0.6), vec2(-0.86, -0.6), vec2(-0.08, 0.0));
        float t2 = triangle(p, vec2(-0.12, 0.6), vec2(-0.12, -0.6), vec2(0.66, 0.0));
        a = cover(min(min(t1, t2), box(p, vec2(0.76, 0.0), vec2(0.1, 0.6))) - 0.05);
    } else if (kind == 16) {  // jump: two chevrons pointing up
        float c1 = min(segment(p, vec2(-0.62, -0.05), vec2(0.0, 0.55)), segment(p, vec2(0.0, 0.55), vec2(0.62, -0.05)));
        float c2 = min(segment(p, vec2(-0.62, -0.6), vec2(0.0, 0.0)), segment(p, vec2(0.0, 0.0), vec2(0.62, -0.6)));
        a = cover(min(c1, c2) - 0.14);
    } else if (kind == 17) {  // gear: a toothed wheel with a hole
        float ang = atan(p.y, p.x);
        float teeth = clamp(cos(ang * 8.0) * 2.5, -1.0, 1.0) * 0.5 + 0.5;
        float wheel = length(p) - (0.66 + 0.2 * teeth);
        a = cover(max(wheel, 0.3 - length(p)));
    } else if (kind == 18) {  // home: a house with a door
        float roof = triangle(p, vec2(-0.92, 0.08), vec2(0.92, 0.08), vec2(0.0, 0.88));
        float body = box(p, vec2(0.0, -0.38), vec2(0.62, 0.5));
        float door = box(p, vec2(0.0, -0.6), vec2(0.18, 0.3));
        a = cover(max(min(roof, body), -door));
    } else if (kind == 19) {  // music: a pair of beamed notes
        float heads = min(length((p - vec2(-0.42, -0.52)) * vec2(1.0, 1.25)) - 0.26,
                          length((p - vec2(0.5, -0.36)) * vec2(1.0, 1.25)) - 0.26);
        float stems = min(box(p, vec2(-0.2, 0.12), vec2(0.07, 0.62)), box(p, vec2(0.72, 0.28), vec2(0.07, 0.62)));
        float beam = segment(p, vec2(-0.2, 0.68), vec2(0.72, 0.84)) - 0.12;
        a = cover(min(min(heads, stems), beam));
    } else if (kind == 20) {  // sound: a speaker with two waves
        float cone = min(box(p, vec2(-0.62, 0.0), vec2(0.2, 0.26)),
                         triangle(p, vec2(-0.5, 0.0), vec2(0.02, 0.62), vec2(0.02, -0.62)));
        float waves = 1e3;
        for (int i = 0; i < 2; ++i) {
            float r = 0.42 + 0.3 * float(i);
            float ring = abs(length(p - vec2(0.0, 0.0)) - r) - 0.07;
            waves = min(waves, max(ring, 0.25 - p.x + abs(p.y) * 0.2));
        }
        a = cover(min(cone, max(waves, abs(p.y) - 0.7)));
    } else if (kind == 21) {  // vibration: a phone between shake lines
        float phone = abs(box(p, vec2(0.0, 0.0), vec2(0.34, 0.66)) - 0.06) - 0.08;
        float lines = min(min(segment(p, vec2(-0.62, 0.35), vec2(-0.62, -0.35)), segment(p, vec2(0.62, 0.35), vec2(0.62, -0.35))),
                          min(segment(p, vec2(-0.86, 0.22), vec2(-0.86, -0.22)), segment(p, vec2(0.86, 0.22), vec2(0.86, -0.22))));
        a = cover(min(phone, lines - 0.06));
    } else if (kind == 22) {  // slash: the "off" stroke
        a = cover(segment(p, vec2(-0.78, 0.78), vec2(0.78, -0.78)) - 0.13);
    } else if (kind == 23) {  // video: a screen with a play triangle
        float screen = box(p, vec2(0.0, 0.0), vec2(0.82, 0.58)) - 0.08;
        float tri = triangle(p, vec2(-0.24, 0.32), vec2(-0.24, -0.32), vec2(0.34, 0.0));
        a = cover(max(screen, -tri));
    }
#endif
    o_color = vec4(rgb, v_color.a * a);
}
