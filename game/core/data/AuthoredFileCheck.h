#pragma once
// Authored files that nothing reads at start-up (the sound clips, played when a place or a
// button first wants them; the purchase catalogue, read at the first visit to the shop) are
// read here once, so damage to them is reported at start and not when a player reaches them.
// The world data needs no such pass: the database cross-checks it as it loads.
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core::Data {

class AuthoredFileCheck {
public:
    // One line per unreadable file, naming the file, the field and the cause; empty when
    // every file reads.
    static std::vector<std::string> Run();
};

}  // namespace Tessarin::Corvantine::Core::Data
