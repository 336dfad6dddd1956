Hulks: the wreck's picture darkened and tinted towards burnt metal. The battle screen sets
contrast, which falls from 1 to 0.75 over a wreck's first seconds as it cools.
@technique Hulk
@fragment
uniform float contrast;
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    vec3 burnt = mix(vec3(grey) * vec3(0.8, 0.7, 0.6), c.rgb, 0.35);
    vec3 dull = vec3(dot(burnt, vec3(0.3, 0.59, 0.11)));
    fragColor = vec4(mix(dull, burnt, clamp(contrast, 0.0, 1.0)) * 0.8, c.a);
}
