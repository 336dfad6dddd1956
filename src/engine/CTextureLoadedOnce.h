#pragma once
#include "engine/CLoadedTexture.h"

// A texture loaded the first time it is asked for; a load that failed is not tried again.
// Trivially destructible, so one kept in a function's static stays usable at exit.
class CTextureLoadedOnce
{
public:
    explicit constexpr CTextureLoadedOnce(const char* name) : name_(name) {}

    CLoadedTexture*& Get()
    {
        if (!loaded_)
        {
            loaded_ = true;
            LoadTexture(name_, texture_);
        }
        return texture_;
    }

private:
    const char* name_;
    CLoadedTexture* texture_ = nullptr;
    bool loaded_ = false;
};
