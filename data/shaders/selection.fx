Selection: the rim around the gold silhouettes of rt_selection. Gold marks a selected hull,
black a hull drawn over it; the rim shows only where no hull of either kind covers the screen.
@technique Outline
@fragment
uniform float width;
float Lit(vec2 uv)
{
    return clamp(texture(Texture0, uv).r * 4.0, 0.0, 1.0);
}
void main()
{
    vec2 px = vec2(max(width, 1.0)) / vec2(textureSize(Texture0, 0));
    float covered = clamp(texture(Texture0, vTex0).a * 4.0, 0.0, 1.0);
    float around = 0.0;
    for (int i = 0; i < 8; ++i)
    {
        float a = float(i) * 0.785398;
        vec2 d = vec2(cos(a), sin(a)) * px;
        around = max(around, Lit(vTex0 + d * 1.5));
        around = max(around, 0.6 * Lit(vTex0 + d * 3.0));
    }
    float rim = clamp(around - covered, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, rim * vColor.a);
}
