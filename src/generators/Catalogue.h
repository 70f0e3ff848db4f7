#pragma once

#include "GeneratorDefinition.h"

#include <vector>

namespace xilan {


// The seven generator windows, in definition order.
namespace Catalogue {

const std::vector<GeneratorDefinition> &generators();
std::vector<const WindowDefinition *> windows();

} // namespace Catalogue

} // namespace xilan
