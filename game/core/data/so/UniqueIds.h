#pragma once
// Lists of references or records that must not name one Id twice.
#include "engine/core/Json.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class UniqueIds {
public:
    // Each element has an `Id` member (a reference or a named record).
    template <class T>
    static void Check(const engine::JsonReader& r, std::string_view key, const std::vector<T>& list) {
        std::set<std::string_view> seen;
        for (size_t i = 0; i < list.size(); ++i)
            if (!seen.insert(list[i].Id).second)
                r.Fail(std::string(key) + "[" + std::to_string(i) + "]",
                       "duplicate id '" + list[i].Id + "', listed before");
    }
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
