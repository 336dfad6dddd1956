Heat haze: the scene shifted by the offset map on Texture1 (rt_distortion). Mid grey is no
offset; red and green above or below it push the picture right/left and down/up. Strong
offsets also split the colours a little, as light does through hot gas.
@technique Distort
@fragment
void main()
{
    vec2 offset = (texture(Texture1, vTex0).rg - vec2(0.5)) * 0.06;
    float strength = clamp(length(offset) * 40.0, 0.0, 1.0);
    vec2 split = offset * 0.15 * strength;
    float r = texture(Texture0, vTex0 + offset + split).r;
    float g = texture(Texture0, vTex0 + offset).g;
    float b = texture(Texture0, vTex0 + offset - split).b;
    fragColor = vec4(vec3(r, g, b) * (1.0 + 0.08 * strength), 1.0) * vColor;
}
