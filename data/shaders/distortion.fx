The scene shifted by the distortion rings (red and green of Texture1 hold the offset).
@technique Distort
@fragment
uniform float amount;
void main()
{
    vec2 offset = (texture(Texture1, vTex1).rg - vec2(0.5)) * amount;
    fragColor = texture(Texture0, vTex0 + offset) * vColor;
}
