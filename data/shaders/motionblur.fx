Motion blur of the whole scene along the camera's motion.
@technique Blur
@fragment
uniform float blur_x;
uniform float blur_y;
uniform float strength;
void main()
{
    vec2 d = vec2(blur_x, blur_y) * strength;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 8; ++i)
    {
        sum += texture(Texture0, vTex0 - d * (float(i) / 7.0));
    }
    fragColor = sum / 8.0 * vColor;
}
