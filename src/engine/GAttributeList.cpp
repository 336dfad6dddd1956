/*
 * Keeps name and value pairs in a plain vector and searches it from the front, so the oldest entry
 * of a name is the one read and changed.
 */
#include "engine/GAttributeList.h"

// The pointer holds until the next append, which may move the vector's storage.
GAttributeList::Attribute* GAttributeList::Find(std::string_view name)
{
    for (Attribute& attribute : attributes_)
    {
        if (attribute.name == name)
        {
            return &attribute;
        }
    }
    return nullptr;
}

// Does not look for the name first: after appending 1 and then 2 under one name, adding 3 makes
// the first entry 4, and the 2 stays hidden behind it.
void GAttributeList::Append(std::string_view name, float value)
{
    attributes_.push_back({std::string(name), value});
}

void GAttributeList::Add(std::string_view name, float amount)
{
    if (Attribute* attribute = Find(name))
    {
        attribute->value += amount;
    }
    else
    {
        Append(name, amount);
    }
}

void GAttributeList::Set(std::string_view name, float value)
{
    if (Attribute* attribute = Find(name))
    {
        attribute->value = value;
    }
    else
    {
        Append(name, value);
    }
}

float GAttributeList::Get(std::string_view name) const
{
    for (const Attribute& attribute : attributes_)
    {
        if (attribute.name == name)
        {
            return attribute.value;
        }
    }
    return 0.0f;
}
