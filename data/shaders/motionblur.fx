Motion blur of the whole scene while the camera pans: each pixel gathers the scene along
the way the camera came from (bluroffsetx and bluroffsety, one screen pixel in that
direction), weighted towards the pixel itself, over up to 20 pixels at full blurintensity.
@technique Blur
@fragment
uniform float bluroffsetx;
uniform float bluroffsety;
uniform float blurintensity;
void main()
{
    vec2 d = vec2(bluroffsetx, bluroffsety) * 20.0 * clamp(blurintensity, 0.0, 1.0);
    vec4 sum = texture(Texture0, vTex0);
    float total = 1.0;
    for (int i = 1; i < 10; ++i)
    {
        float k = float(i) / 9.0;
        float w = 1.0 - 0.8 * k;
        sum += texture(Texture0, vTex0 + d * k) * w;
        total += w;
    }
    fragColor = vec4((sum / total).rgb, 1.0) * vColor;
}
