#pragma once
// The set dressing of the rooftop gym, the street market and the studio, drawn with the place
// kit's shapes behind the characters (sorting orders below zero), across x -6 to 6.
namespace Tessarin::Corvantine::Scenes {

struct PlaceKit;

void DrawGym(PlaceKit& kit);
void DrawMarket(PlaceKit& kit);
void DrawStudio(PlaceKit& kit);

}  // namespace Tessarin::Corvantine::Scenes
