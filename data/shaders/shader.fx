Hulks: the wreck's picture in burnt metal. contrast (1.0 for a fresh wreck, falling to 0.75
as it cools) spreads its lights and shadows apart; a cooled wreck is flatter and darker.
@technique Hulk
@fragment
uniform float contrast;
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    vec3 burnt = mix(vec3(grey) * vec3(0.85, 0.72, 0.6), c.rgb, 0.4);
    float k = clamp(contrast, 0.0, 1.5);
    vec3 spread = (burnt - vec3(0.3)) * k + vec3(0.3);
    fragColor = vec4(clamp(spread, 0.0, 1.0) * (0.45 + 0.45 * k), c.a);
}
