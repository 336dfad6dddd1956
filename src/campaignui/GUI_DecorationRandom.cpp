/*
 * Seeds the generator before filling the rings from it, and shares one instance that is seeded on
 * first use.
 */
#include "campaignui/GUI_DecorationRandom.h"

void GUI_DecorationRandom::Reseed()
{
    generator_.Seed(kSeed);
    rings_.Fill(generator_);
}

GUI_DecorationRandom& DecorationRandom()
{
    static GUI_DecorationRandom random = []
    {
        GUI_DecorationRandom fresh;
        fresh.Reseed();
        return fresh;
    }();
    return random;
}
