// The function that builds a program's main window, given the desktop's host and random source.
#pragma once

#include <functional>
#include <memory>

#include "surface/forms/form.h"
#include "surface/forms/host.h"
#include "surface/forms/random_source.h"

namespace surface::qt {

using FormFactory = std::function<std::unique_ptr<surface::Form>(surface::Host&, surface::RandomSource&)>;

}  // namespace surface::qt
