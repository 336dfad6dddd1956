Colour grade of the Veil Nebula: the whole battle seen through the nebula's violet gas.
Shadows lift towards violet, highlights warm slightly and colours gain a little saturation.
@technique Grade
@fragment
void main()
{
    vec3 c = texture(Texture0, vTex0).rgb;
    float lum = dot(c, vec3(0.3, 0.59, 0.11));
    vec3 saturated = mix(vec3(lum), c, 1.15);
    vec3 shadows = vec3(0.05, 0.02, 0.09) * (1.0 - lum);
    vec3 warm = vec3(1.04, 1.0, 0.95);
    vec3 graded = saturated * mix(vec3(1.0), warm, lum) + shadows;
    fragColor = vec4(clamp(graded, 0.0, 1.0), 1.0) * vColor;
}
