// The function that builds a program's main window, given the host and the random source it runs with.
#pragma once

#include <functional>
#include <memory>

#include "surface/forms/form.h"
#include "surface/forms/host.h"
#include "surface/forms/random_source.h"

namespace surface {

using FormFactory = std::function<std::unique_ptr<Form>(Host&, RandomSource&)>;

}  // namespace surface
