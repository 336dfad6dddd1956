Lightning in the nebula: the backdrop (Texture0) lit by a flash. Texture1 is the flash
picture ("nebula_lightning.dds", read through the backdrop's own coordinates so the bolts
stay in their clouds): red holds the forks, green the cloud banks they light. intensity
(0 to 1) follows the flash; the clouds flare in proportion to their own brightness, so
dark space stays dark.
@technique Lightning
@fragment
uniform float intensity;
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    vec4 flash = texture(Texture1, vTex0);
    float k = clamp(intensity, 0.0, 1.0);
    float lum = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    float glow = flash.g * k;
    float fork = flash.r * k;
    vec3 lit = c.rgb * (1.0 + 0.25 * k + 2.4 * glow * (0.3 + lum));
    lit += vec3(0.72, 0.78, 1.0) * (fork * 0.55 + glow * 0.15 * lum);
    fragColor = vec4(clamp(lit, 0.0, 1.0), c.a);
}
