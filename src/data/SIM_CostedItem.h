#pragma once

// Anything with a price: hulls and module types read it from their files, designs add it up.
struct SIM_CostedItem
{
    float cost = 0.0f;
};
