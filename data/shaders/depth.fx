Asteroids: far ones fade and darken into the backdrop.
@technique Depth
@fragment
uniform float depth;
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float k = clamp(1.0 - depth, 0.25, 1.0);
    fragColor = vec4(c.rgb * k, c.a);
}
