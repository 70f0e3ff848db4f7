#pragma once

#include "GeneratorDefinition.h"

#include <vector>

namespace xilan {

// The seven generator windows, in definition order.
class Catalogue
{
public:
    static const std::vector<GeneratorDefinition> &generators();
    static std::vector<const WindowDefinition *> windows();
};

} // namespace xilan
