/*
 * Gives the purchase kit its own name for KitCallback.
 */
#pragma once
#include "kits/KitCallback.h"

namespace kits::iap {

template <class... Args>
using IapCallback = KitCallback<Args...>;

}  // namespace kits::iap
