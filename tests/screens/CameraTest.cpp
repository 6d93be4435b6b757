// The orbiting camera: the engine's angle convention, the start that looks down by 30 degrees,
// the pitch limit, and nothing moving unless the pointer is held.
#include "screens/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/widgets/Image.h"

namespace bw {
namespace {

struct TurnCase {
  const char* name;
  Vec3 angles, v, expected;
};

class AngleConvention : public ::testing::TestWithParam<TurnCase> {};

// Roll about z first, then the turn about x, then about y, left-handed with y up.
TEST_P(AngleConvention, TurnsAVectorAsTheEngineDoes) {
  const TurnCase c = GetParam();
  const Vec3 r = Placement3D::RotateByAngles(c.angles, c.v);
  EXPECT_NEAR(r.x, c.expected.x, 1e-5);
  EXPECT_NEAR(r.y, c.expected.y, 1e-5);
  EXPECT_NEAR(r.z, c.expected.z, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, AngleConvention,
    ::testing::Values(TurnCase{"pitchDownLooksDown", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                      TurnCase{"yawRightLooksRight", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                      TurnCase{"rollTurnsRightIntoUp", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                      // z first: the roll takes x to y, the pitch then takes y to z, the yaw z to x.
                      TurnCase{"rollThenPitchThenYaw", {90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
                      TurnCase{"pitchThenYaw", {90, 90, 0}, {0, 1, 0}, {1, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

class CameraTest : public ::testing::Test {
 protected:
  void Build(float limit = 80) {
    engine.RegisterScene("s", 0, [this, limit](GameObject& root) {
      GameObject& view = root.CreateChild("view");
      view.rect = {kAnchorCentre, 0, 0, 400, 400};
      view.AddComponent<Image>();
      eye = &view.AddComponent<Placement3D>();
      subject = &view.CreateChild("model").AddComponent<Placement3D>();
      subject->position = {1, 2, 3};
      camera = &view.AddComponent<Camera>();
      camera->target = subject;
      camera->offset = {0, 0, -6};
      camera->limit = limit;
    });
    engine.LoadScene("s");
    engine.Frame();
  }
  void ExpectPlacedAtTheOffset() {
    const Vec3 expected = subject->position + eye->Rotate(camera->offset);
    EXPECT_NEAR(eye->position.x, expected.x, 1e-4);
    EXPECT_NEAR(eye->position.y, expected.y, 1e-4);
    EXPECT_NEAR(eye->position.z, expected.z, 1e-4);
  }

  Engine engine{Services::ForTests()};
  Placement3D* eye = nullptr;
  Placement3D* subject = nullptr;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, StartsFifteenDegreesLeftLookingDownByThirty) {
  Build();
  EXPECT_FLOAT_EQ(camera->X(), -15);
  EXPECT_FLOAT_EQ(camera->Y(), -30);
  EXPECT_FLOAT_EQ(eye->localAngles().x, 30);
  EXPECT_FLOAT_EQ(eye->localAngles().y, 345);  // read back between 0 and 360
  ExpectPlacedAtTheOffset();
  EXPECT_GT(eye->position.y, subject->position.y);  // above, looking down
}

TEST_F(CameraTest, ANegativeLimitPastNinetyBecomesNinety) {
  Build(-120);
  EXPECT_FLOAT_EQ(camera->limit, 90);
  engine.input().PointerDown(270, 480);
  for (int k = 0; k < 20; ++k) {
    engine.input().PointerMove(270, 480 - 60.0f * static_cast<float>(k + 1));  // upwards, far
    engine.Frame();
  }
  EXPECT_FLOAT_EQ(camera->Y(), 90);
}

TEST_F(CameraTest, TheWheelWithoutTheButtonNeitherZoomsNorTurns) {
  Build();
  const Vec3 before = eye->position;
  engine.input().PointerMove(300, 500);
  engine.input().Wheel(1);
  engine.Frame();
  EXPECT_EQ(camera->offset.z, -6);
  EXPECT_EQ(eye->position, before);
}

TEST_F(CameraTest, ADragWhileHeldTurnsAndTheWheelZooms) {
  Build();
  engine.input().PointerDown(270, 480);
  engine.Frame();
  engine.input().PointerMove(270 + 40, 480);  // two units right
  engine.input().Wheel(1);
  engine.Frame();
  EXPECT_FLOAT_EQ(camera->X(), 345 + 2 * 3);
  EXPECT_FLOAT_EQ(camera->offset.z, -6 + 0.25f);
  ExpectPlacedAtTheOffset();
  engine.input().PointerMove(270 + 40, 480 + 20);  // one unit down: the pitch goes down
  engine.input().Wheel(-1);
  engine.Frame();
  EXPECT_FLOAT_EQ(camera->Y(), -33);
  EXPECT_FLOAT_EQ(camera->offset.z, -6);
}

struct ZoomCase {
  const char* name;
  int notches;  // wheel turns, one a frame, while the pointer is held; up brings the camera nearer
  float distance;
};

class CameraZoom : public CameraTest, public ::testing::WithParamInterface<ZoomCase> {};

// However far the wheel turns, the camera stays between its nearest and farthest distance, on
// the target's far side, still looking at the target.
TEST_P(CameraZoom, StaysWithinItsRange) {
  const ZoomCase& c = GetParam();
  Build();
  engine.input().PointerDown(270, 480);
  engine.Frame();
  for (int k = 0; k < std::abs(c.notches); ++k) {
    engine.input().Wheel(c.notches > 0 ? 1.0f : -1.0f);
    engine.Frame();
  }
  EXPECT_FLOAT_EQ(camera->offset.z, -c.distance);
  ExpectPlacedAtTheOffset();
  const Vec3 a = eye->position, b = subject->position;
  EXPECT_NEAR(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)), c.distance, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Notches, CameraZoom,
                         ::testing::Values(ZoomCase{"fourIn", 4, 5}, ZoomCase{"twelveInReachesTheNearest", 12, 3},
                                           ZoomCase{"sixtyInStopsAtTheNearest", 60, 3},
                                           ZoomCase{"sixteenOutReachesTheFarthest", -16, 10},
                                           ZoomCase{"sixtyOutStopsAtTheFarthest", -60, 10}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, BackFromTheNearestEndTheWheelMovesAtOnce) {
  Build();
  engine.input().PointerDown(270, 480);
  for (int k = 0; k < 60; ++k) {
    engine.input().Wheel(1);
    engine.Frame();
  }
  engine.input().Wheel(-1);
  engine.Frame();
  EXPECT_FLOAT_EQ(camera->offset.z, -3.25f);
}

}  // namespace
}  // namespace bw
