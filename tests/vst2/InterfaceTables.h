#pragma once

#include <string>
#include <vector>

// FST's interface header and ours declare the same names, so each is compiled in a
// translation unit of its own and hands its values over as plain tables.
namespace PMA::Vst2Test
{

struct NamedValue
{
    std::string name;    // our name; for layout entries "Struct.field" or "sizeof(Struct)"
    std::string fstName; // the name FST uses for it (constants only)
    long long value;
};

std::vector<NamedValue> fstConstants();
std::vector<NamedValue> ourConstants();

std::vector<NamedValue> fstLayout();
std::vector<NamedValue> ourLayout();

} // namespace PMA::Vst2Test
