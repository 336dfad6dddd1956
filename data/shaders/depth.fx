Depth haze for the rocks behind the ships: the farther band loses colour and light into the
blue of deep space, so it reads as lying well below the ships' plane.
@technique Depth
@fragment
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    vec3 haze = vec3(grey) * vec3(0.70, 0.78, 1.0);
    fragColor = vec4(mix(c.rgb, haze, 0.5) * 0.7 + vec3(0.01, 0.015, 0.03) * c.a, c.a);
}
