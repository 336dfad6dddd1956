Decoy hologram: the hull in blue, striped by the moving scan lines of Texture1.
@technique Hologram
@fragment
uniform float scan_src;
uniform float intensity;
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float scan = texture(Texture1, vec2(vTex0.x, vTex0.y * 4.0 + scan_src)).r;
    vec3 blue = vec3(0.45, 0.75, 1.0) * dot(c.rgb, vec3(0.3, 0.59, 0.11)) * 1.6;
    fragColor = vec4(blue * (0.6 + 0.6 * scan), c.a * intensity * (0.7 + 0.3 * scan));
}
