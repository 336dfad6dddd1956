Blueprint: the hull as a schematic, its outline and panel lines in pale blue over a faint blue wash.
@technique Blueprint
@fragment
void main()
{
    vec2 px = 1.5 / vec2(textureSize(Texture0, 0));
    vec4 c = texture(Texture0, vTex0);
    float lum = dot(c.rgb, vec3(0.3, 0.59, 0.11));
    float edge = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        vec2 d = (i == 0) ? vec2(px.x, 0.0) : (i == 1) ? vec2(0.0, px.y)
               : (i == 2) ? vec2(px.x, px.y) : vec2(px.x, -px.y);
        vec4 a = texture(Texture0, vTex0 + d);
        vec4 b = texture(Texture0, vTex0 - d);
        float la = dot(a.rgb, vec3(0.3, 0.59, 0.11)) * a.a;
        float lb = dot(b.rgb, vec3(0.3, 0.59, 0.11)) * b.a;
        edge = max(edge, abs(a.a - b.a) * 1.5 + abs(la - lb) * 2.5);
    }
    edge = clamp(edge, 0.0, 1.0);
    vec3 wash = vec3(0.18, 0.42, 0.70) * (0.35 + 0.4 * lum);
    vec3 line = vec3(0.70, 0.88, 1.0);
    vec3 rgb = mix(wash, line, edge);
    float alpha = clamp(c.a * 0.55 + edge, 0.0, 1.0);
    fragColor = vec4(rgb, alpha * vColor.a);
}
