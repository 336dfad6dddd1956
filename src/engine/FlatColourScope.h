#pragma once

// While alive, sprites take their colour from the vertex colour only (the texture gives the
// alpha), so a hull picture draws as a flat silhouette; the normal texture-times-colour
// stage comes back at the end.
class FlatColourScope
{
public:
    FlatColourScope();
    ~FlatColourScope();
    FlatColourScope(const FlatColourScope&) = delete;
    FlatColourScope& operator=(const FlatColourScope&) = delete;
};
