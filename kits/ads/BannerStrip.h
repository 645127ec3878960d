#pragma once
// What the stand-in draws for a shown banner: a strip across the top (or bottom) of the screen
// with an "Ad" label, on its own canvas above every game canvas and the fader's cover.
#include "kits/ads/AdsTypes.h"

#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace kits::ads {

class BannerStrip {
public:
    static constexpr const char* ObjectName = "AdBanner";
    static constexpr int SortingOrder = 31000;
    static constexpr float Height = 150;  // canvas units of the 1080 x 1920 reference

    // A new strip in the kept-alive scene; the caller destroys it.
    static engine::GameObject& Build(engine::Engine& eng, const BannerConfig& config, std::string_view adUnitId);
};

}  // namespace kits::ads
