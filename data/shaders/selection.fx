Selection: the gold silhouettes of rt_selection drawn as a soft outline.
@technique Outline
@fragment
uniform float width;
void main()
{
    vec2 px = vec2(max(width, 1.0)) / vec2(textureSize(Texture0, 0));
    float here = texture(Texture0, vTex0).a;
    float around = 0.0;
    for (int i = 0; i < 8; ++i)
    {
        float a = float(i) * 0.785398;
        around = max(around, texture(Texture0, vTex0 + vec2(cos(a), sin(a)) * px * 2.0).a);
    }
    float rim = clamp(around - here, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, rim * vColor.a);
}
