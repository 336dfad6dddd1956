Shield hit flash: the blast picture on stage 0 (a bright arc on the side of the bubble that
was hit) swept by the soft bands of the scroll texture on stage 1, which run from the hit
side across the bubble as the flash ages. global_alpha fades the whole flash; scroll_progress
runs from 0 to 1 over its life.
@technique Blast
@fragment
uniform float global_alpha;
uniform float scroll_progress;
void main()
{
    vec4 blast = texture(Texture0, vTex0);
    // The bands move away from the hit side (the top of the unturned quad).
    vec2 bandUv = vec2(vTex0.x, fract(vTex0.y * 0.5 - scroll_progress * 0.75));
    vec4 band = texture(Texture1, bandUv);
    float sweep = mix(0.35, 1.0, band.a);
    vec3 colour = blast.rgb * (0.75 + 0.5 * band.rgb * sweep);
    fragColor = vec4(colour, blast.a * sweep * clamp(global_alpha, 0.0, 1.0)) * vColor;
}
