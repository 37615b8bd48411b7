// Sky dome: gradient, clouds above, a sea of clouds below, the sun.
in vec4 v_near;
in vec4 v_far;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
out vec4 o_color;
uniform sampler2D u_noise;
float noise(vec2 p) { return texture(u_noise, p * (1.0 / 32.0)).r; }
void main() {
    vec3 d = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
    float y = d.y;
    vec3 c = y > 0.0 ? mix(u_horizon, u_top, pow(clamp(y, 0.0, 1.0), 0.6))
                     : mix(u_horizon, u_bottom, pow(clamp(-y, 0.0, 1.0), 0.5));
    // Soft clouds on a dome: cheap two-octave noise.
    if (y > 0.02) {
        vec2 uv = d.xz / (y + 0.12) * 1.6;
        float n = noise(uv) * 0.65 + noise(uv * 2.7 + 3.1) * 0.35;
        float cl = smoothstep(0.55, 0.8, n) * smoothstep(0.02, 0.25, y);
        c = mix(c, vec3(1.0), cl * 0.75);
    }
    // Below the horizon a sea of clouds: the course floats high above it.
    if (y < -0.01) {
        vec2 uv = d.xz / (-y + 0.08) * 0.9;
        float n = noise(uv) * 0.6 + noise(uv * 2.3 + 7.7) * 0.4;
        float sea = smoothstep(0.0, 0.12, -y);
        vec3 puffs = mix(u_horizon * 0.92 + 0.08, vec3(1.0), smoothstep(0.35, 0.75, n));
        c = mix(c, puffs, sea * 0.85);
    }
    float sd = max(dot(d, -u_sun_dir), 0.0);
    c += u_sun_color * (pow(sd, 400.0) * 1.2 + pow(sd, 12.0) * 0.18);
    o_color = vec4(c, 1.0);
}
