// The reactor model and its projection.
#include "sdl/ModelPainter.h"

#include <algorithm>
#include <cmath>

namespace bw::sdl {

namespace {

// Keeps a small reactor model as coloured triangles and paints it in perspective into a rectangle
// of the screen. The constructor builds the mesh once from boxes and prisms; Paint moves each
// triangle into the eye's space with ToEye, drops those too near or turned away, shades the rest
// and draws them in one call. There is no depth buffer, so sorting from far to near is what makes
// near faces cover far ones. Paint tells the front of a face by its corner order, so the builders
// must wind their triangles outwards.
constexpr float kPi = 3.14159265f;

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// The order of the arguments sets the sign: swapped, the normal points the other way and the test
// for hidden faces turns round.
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A box from `lo` to `hi`, its faces wound so that their normals point out.
void Box(std::vector<Face>& out, Vec3 lo, Vec3 hi, SDL_Color c) {
  const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                     {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  // Corner numbers of the six sides, each split into two triangles below. The order matters: 0, 3,
  // 2 on the low z side gives a normal towards negative z, out of the box. Reversed, Paint would
  // drop the side when it faces the eye.
  const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};
  for (const auto& q : quads) {
    out.push_back({p[q[0]], p[q[1]], p[q[2]], c});
    out.push_back({p[q[0]], p[q[2]], p[q[3]], c});
  }
}

// An upright prism of `sides` round the y axis through (cx, cz), from y0 to y1.
void Prism(std::vector<Face>& out, float cx, float cz, float radius, float y0, float y1, int sides, SDL_Color c,
           SDL_Color top) {
  // Each step adds two triangles for the wall and one for each cap, so 12 sides make 48.
  // Neighbouring steps share an edge, and the last one ends at the full circle, where the first
  // began.
  for (int k = 0; k < sides; ++k) {
    const float a0 = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
    const float a1 = 2 * kPi * static_cast<float>(k + 1) / static_cast<float>(sides);
    const Vec3 b0{cx + radius * std::cos(a0), y0, cz + radius * std::sin(a0)};
    const Vec3 b1{cx + radius * std::cos(a1), y0, cz + radius * std::sin(a1)};
    const Vec3 t0{b0.x, y1, b0.z}, t1{b1.x, y1, b1.z};
    out.push_back({b0, t0, t1, c});
    out.push_back({b0, t1, b1, c});
    // The two caps run round the centre in opposite orders, so that the upper one faces up and the
    // lower one down.
    out.push_back({{cx, y1, cz}, t1, t0, top});
    out.push_back({{cx, y0, cz}, b0, b1, c});
  }
}

}  // namespace

ModelPainter::ModelPainter() {
  // The reactor: a steel base, the core vessel with its glowing top, four control rods and two
  // coolant pipes.
  const SDL_Color steel{92, 108, 132, 255}, dark{54, 64, 82, 255}, vessel{70, 130, 180, 255};
  const SDL_Color glow{120, 230, 160, 255}, rod{220, 190, 70, 255}, pipe{200, 90, 70, 255};
  Box(reactor_, {-1.6f, -1.2f, -1.6f}, {1.6f, -0.9f, 1.6f}, dark);
  Prism(reactor_, 0, 0, 1.0f, -0.9f, 0.8f, 12, vessel, glow);
  Prism(reactor_, 0, 0, 1.15f, -0.9f, -0.6f, 12, steel, steel);
  const float rodAt[4][2] = {{0.45f, 0.45f}, {-0.45f, 0.45f}, {0.45f, -0.45f}, {-0.45f, -0.45f}};
  for (const auto& r : rodAt) Prism(reactor_, r[0], r[1], 0.12f, 0.8f, 1.5f, 6, rod, rod);
  // The pipes begin at x = 1.0 and -1.0, the vessel's radius, and end just inside the base's edge
  // at 1.6.
  Box(reactor_, {1.0f, -0.5f, -0.15f}, {1.55f, -0.2f, 0.15f}, pipe);
  Box(reactor_, {-1.55f, -0.5f, -0.15f}, {-1.0f, -0.2f, 0.15f}, pipe);
}

Vec3 ModelPainter::ToEye(Vec3 point, Vec3 eye, Vec3 eyeAngles) {
  // The eye's rotation undone: its turns in the opposite order, each by the opposite angle.
  constexpr float kRadians = kPi / 180.0f;
  const Vec3 d = Sub(point, eye);
  // The turn about y is undone first. With the eye turned 90 degrees, a point one unit along x
  // ends at z = 1, straight ahead; z is the depth that Paint divides by.
  const float cy = std::cos(-eyeAngles.y * kRadians), sy = std::sin(-eyeAngles.y * kRadians);
  const Vec3 yawed{cy * d.x + sy * d.z, d.y, -sy * d.x + cy * d.z};
  const float cx = std::cos(-eyeAngles.x * kRadians), sx = std::sin(-eyeAngles.x * kRadians);
  const Vec3 pitched{yawed.x, cx * yawed.y - sx * yawed.z, sx * yawed.y + cx * yawed.z};
  const float cz = std::cos(-eyeAngles.z * kRadians), sz = std::sin(-eyeAngles.z * kRadians);
  return {cz * pitched.x - sz * pitched.y, sz * pitched.x + cz * pitched.y, pitched.z};
}

int ModelPainter::Paint(SDL_Renderer* renderer, const std::string& name, const PixelRect& area, Vec3 subject,
                        Vec3 eye, Vec3 eyeAngles) {
  // An unknown name or an empty area draws nothing and reports 0 faces.
  if (name != "reactor" || area.w <= 0 || area.h <= 0) return 0;
  struct Projected {
    float depth;
    SDL_Vertex v[3];
  };
  std::vector<Projected> faces;
  faces.reserve(reactor_.size());
  // The shorter side sets the scale, so the model keeps its shape in any area. With 400 pixels the
  // focal length is 420, and a point one unit off the axis at depth 4 lands 105 pixels from the
  // centre.
  const float focal = std::min(area.w, area.h) * 1.05f;
  const float cxp = area.x + area.w / 2, cyp = area.y + area.h / 2;
  const Vec3 light{-0.4f, 0.8f, -0.45f};
  for (const Face& f : reactor_) {
    const Vec3 a = ToEye(f.a + subject, eye, eyeAngles), b = ToEye(f.b + subject, eye, eyeAngles),
               c = ToEye(f.c + subject, eye, eyeAngles);
    // One corner too close drops the whole triangle; it is not cut at the limit. This also keeps
    // the division by z below away from zero.
    if (a.z < 0.1f || b.z < 0.1f || c.z < 0.1f) continue;  // behind the eye
    // Left-handed: a face turned to the eye winds clockwise on the screen.
    const Vec3 normal = Cross(Sub(b, a), Sub(c, a));
    // With the eye at the origin, a is also the line of sight to the face. A normal that does not
    // point back against it belongs to a face turned away or seen edge on.
    if (Dot(normal, a) >= 0) continue;
    // The shade uses the normal before the eye's rotation, so a face keeps its brightness while
    // the view turns.
    const Vec3 worldNormal = Cross(Sub(f.b, f.a), Sub(f.c, f.a));
    const float len = std::sqrt(Dot(worldNormal, worldNormal));
    const float shade = len > 0 ? 0.55f + 0.45f * std::max(0.0f, -Dot(worldNormal, light) / len) : 1.0f;
    const SDL_Color col{static_cast<Uint8>(f.colour.r * shade), static_cast<Uint8>(f.colour.g * shade),
                        static_cast<Uint8>(f.colour.b * shade), 255};
    // The mean depth of the three corners is the sorting key.
    Projected p{(a.z + b.z + c.z) / 3, {}};
    const Vec3 pts[3] = {a, b, c};
    // The minus on y is there because screen rows count downwards while the model's y points up.
    for (int k = 0; k < 3; ++k)
      p.v[k] = {{cxp + focal * pts[k].x / pts[k].z, cyp - focal * pts[k].y / pts[k].z}, col, {0, 0}};
    faces.push_back(p);
  }
  std::sort(faces.begin(), faces.end(), [](const Projected& l, const Projected& r) { return l.depth > r.depth; });
  vertices_.clear();
  for (const Projected& p : faces) vertices_.insert(vertices_.end(), p.v, p.v + 3);
  const SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                      static_cast<int>(area.h)};
  // Faces close to the eye can project far outside the area, so drawing is clipped to it; the clip
  // is lifted again afterwards, or whatever is drawn next would be cut as well.
  SDL_RenderSetClipRect(renderer, &clip);
  if (!vertices_.empty())
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  SDL_RenderSetClipRect(renderer, nullptr);
  return static_cast<int>(faces.size());
}

}  // namespace bw::sdl
