#pragma once
// One skeleton attachment an item shows, and the slot it shows in.
#include "engine/core/Json.h"

#include <string>

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

class AttachmentCloth {
public:
    std::string Attachment;
    std::string Slot;

    static AttachmentCloth FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
