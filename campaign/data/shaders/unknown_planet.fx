Unknown planet: a foreign world seen from afar, drained of colour and dimmed, with slow
sensor static over it.
@technique UnknownPlanet
@fragment
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    float stripe = 0.85 + 0.15 * sin(vTex0.y * 180.0);
    vec3 tint = mix(vec3(grey), c.rgb, 0.25) * vec3(0.8, 0.88, 1.0) * 0.8 * stripe;
    fragColor = vec4(tint, c.a * 0.85);
}
