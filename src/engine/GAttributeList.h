#pragma once
#include <string>
#include <string_view>
#include <vector>

// Named float values in the order they were created; names compare exactly.
class GAttributeList
{
public:
    struct Attribute
    {
        std::string name;
        float value = 0.0f;
    };

    void Append(std::string_view name, float value);
    // Adds to the first attribute of that name, or appends (name, amount).
    void Add(std::string_view name, float amount);
    // Sets the first attribute of that name, or appends (name, value).
    void Set(std::string_view name, float value);
    // The first attribute's value; 0 when there is none.
    float Get(std::string_view name) const;
    void Clear() { attributes_.clear(); }

private:
    Attribute* Find(std::string_view name);

    std::vector<Attribute> attributes_;
};
