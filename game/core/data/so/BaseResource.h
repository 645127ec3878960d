#pragma once
// The named authored assets. Saved records and lookups refer to an asset by its Id.
#include "engine/core/Json.h"

#include <string>

namespace Tessarin::Corvantine::Core::Data::SO {

class BaseResource {
public:
    std::string Id;
    std::string DisplayName;
    std::string Description;

    virtual ~BaseResource() = default;

protected:
    BaseResource() = default;
    BaseResource(const BaseResource&) = default;
    BaseResource(BaseResource&&) = default;
    BaseResource& operator=(const BaseResource&) = default;
    BaseResource& operator=(BaseResource&&) = default;

    // Id is required and not empty; the two texts are optional.
    void ReadBase(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
