Hulks: the wreck's picture darkened and tinted towards burnt metal.
@technique Hulk
@fragment
uniform float intensity;
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    vec3 burnt = mix(vec3(grey) * vec3(0.8, 0.7, 0.6), c.rgb, 0.35);
    fragColor = vec4(burnt * (0.55 + 0.45 * clamp(intensity, 0.0, 1.0)), c.a);
}
