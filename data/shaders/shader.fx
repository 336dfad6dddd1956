Hulks: the wreck's picture darkened and tinted towards burnt metal. The battle sets contrast
from 1.0 on a fresh wreck down to 0.75 once it has lain for ten seconds; the wreck dims with it.
@technique Hulk
@fragment
uniform float contrast;
void main()
{
    vec4 c = texture(Texture0, vTex0) * vColor;
    float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    vec3 burnt = mix(vec3(grey) * vec3(0.8, 0.7, 0.6), c.rgb, 0.35);
    float fresh = clamp((contrast - 0.75) * 4.0, 0.0, 1.0);
    fragColor = vec4(burnt * (0.55 + 0.45 * fresh), c.a);
}
