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
// One noise and one power a pixel for what is above or below the horizon: a software renderer
// runs both sides of every branch.
void main() {
    vec3 d = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
    float y = d.y;
    bool up = y > 0.0;
    vec3 c = mix(u_horizon, up ? u_top : u_bottom, pow(clamp(abs(y), 0.0, 1.0), up ? 0.6 : 0.5));
    // Soft clouds on a dome above, a sea of clouds below (the course floats high above it): a
    // cheap two-octave noise either way.
    vec2 uv = d.xz / (abs(y) + (up ? 0.12 : 0.08)) * (up ? 1.6 : 0.9);
    float first = up ? 0.65 : 0.6;
    float n = noise(uv) * first + noise(uv * (up ? 2.7 : 2.3) + (up ? 3.1 : 7.7)) * (1.0 - first);
    vec3 cloud = up ? vec3(1.0) : mix(u_horizon * 0.92 + 0.08, vec3(1.0), smoothstep(0.35, 0.75, n));
    float amount = up ? smoothstep(0.55, 0.8, n) * smoothstep(0.02, 0.25, y) * 0.75
                        : (y < -0.01 ? smoothstep(0.0, 0.12, -y) * 0.85 : 0.0);
    c = mix(c, cloud, amount);
    // The sun: a small disc and a wide glow from one logarithm.
    float l = log2(max(dot(d, -u_sun_dir), 1e-6));
    c += u_sun_color * (exp2(400.0 * l) * 1.2 + exp2(12.0 * l) * 0.18);
    o_color = vec4(c, 1.0);
}
