// ModelPainter: the reactor model of the entry screen, a few flat-shaded solids projected through
// the camera that orbits it and painted back to front with SDL's triangle geometry.
#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Placement3D.h"
#include "sdl/Viewport.h"

namespace bw::sdl {

struct Face {
  Vec3 a, b, c;
  SDL_Color colour;
};

class ModelPainter {
 public:
  ModelPainter();
  // Paints the model `name` sitting at `subject`, seen from `eye` turned by `eyeAngles`, into `area`.
  // A model that is not known is painted as nothing. Returns how many faces were painted.
  int Paint(SDL_Renderer* renderer, const std::string& name, const PixelRect& area, Vec3 subject, Vec3 eye,
            Vec3 eyeAngles);

  // A point of the world in the eye's frame: x right, y up, z ahead.
  static Vec3 ToEye(Vec3 point, Vec3 eye, Vec3 eyeAngles);

 private:
  std::vector<Face> reactor_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace bw::sdl
