/*
 * Gives the ad kit its own name for the shared callback slot.
 */
#pragma once
#include "kits/KitCallback.h"

namespace kits::ads {

template <class... Args>
using AdCallback = KitCallback<Args...>;

}  // namespace kits::ads
