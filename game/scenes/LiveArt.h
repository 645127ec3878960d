#pragma once
// The live show's pictures, as named sprites: stage backdrops, rank badges and lettering, the
// glow of the top ranks, invite marks, commenter pictures. Defining them again is harmless.
namespace Tessarin::Corvantine::Scenes {

void DefineLiveSprites();

}  // namespace Tessarin::Corvantine::Scenes
