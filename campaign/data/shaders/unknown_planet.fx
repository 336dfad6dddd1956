Unknown planet: a world not yet scouted, its picture turned to a cold grey-blue haze with a slow scan band.
@technique UnknownPlanet
@fragment
void main()
{
    vec4 c = texture(Texture0, vTex0);
    float lum = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    float band = 0.5 + 0.5 * sin(vTex0.y * 40.0);
    vec3 haze = vec3(0.32, 0.40, 0.52) * (0.45 + 0.55 * lum) + vec3(0.04, 0.06, 0.09) * band;
    fragColor = vec4(haze, c.a * vColor.a);
}
