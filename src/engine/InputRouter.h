// InputRouter: the player's pointer and keyboard, in logical screen coordinates (540 × 960, y
// down). A front end gives it events whenever they come; they wait in a queue until the input
// phase at the start of the next frame, before any start or frame hook, so every handler runs
// inside a frame and a scene it loads waits for the frame's end. Leaves out multi-touch: one
// pointer, as a mouse or one finger.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class GameObject;
class InputField;
class PointerFollower;

class InputRouter {
 public:
  using ErrorSink = std::function<void(std::string_view)>;

  // Once a press that something follows has moved this far from where it began, it is a drag:
  // the pressed button is released and gets no tap, so panning never places what is under it.
  static constexpr float kDragThreshold = 10;

  void SetErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }

  // Queued for the next input phase. A position that is not a finite number is logged and
  // dropped; one off the screen reaches nothing but still moves what follows the pointer.
  void PointerDown(float x, float y);
  void PointerUp(float x, float y);
  void PointerMove(float x, float y);
  void Wheel(float dy);
  // UTF-8 text for the focused input field; a backspace (U+0008) deletes a character.
  void TypeText(std::string_view utf8);
  std::size_t Queued() const { return queue_.size(); }

  // The topmost visible object under (x, y) that takes the pointer: one with an image that blocks
  // it, a button, a toggle or an input field. The topmost is the last in the drawing walk.
  static GameObject* HitAt(GameObject& root, float x, float y);
  // What a press at (x, y) reaches: the hit object or the nearest object above it in the tree
  // with a button, a toggle or an input field; nullptr when none has one.
  static GameObject* PressTargetAt(GameObject& root, float x, float y);

  bool IsPressed() const { return down_; }
  // The pointer last moved without a press: a mouse resting over the screen. A press or a release
  // ends it (a finger that lifts leaves nothing hovering) until the next move without a press.
  bool Hovering() const { return hovering_; }
  float PointerX() const { return x_; }
  float PointerY() const { return y_; }
  // The object that took the press now held, while the pointer is down.
  const GameObject* PressedObject() const { return pressed_; }
  const InputField* Focused() const { return focused_; }

 private:
  friend class Engine;
  enum class Kind { Down, Up, Move, Wheel, Type };
  struct Event {
    Kind kind;
    float x = 0, y = 0;
    std::string text;
  };

  // The input phase: every queued event, in order, against the scene under `root`.
  void Deliver(GameObject& root);
  // The object goes: nothing held by the router may point into it.
  void Forget(const GameObject& dying);

  bool Finite(const char* what, float a, float b = 0);
  void Down(GameObject& root, float x, float y);
  void Up(GameObject& root, float x, float y);
  void Move(GameObject& root, float x, float y);
  void Focus(InputField* field);
  void Release(bool tap, GameObject& root);

  std::vector<Event> queue_;
  ErrorSink errorSink_;
  bool down_ = false;
  bool hovering_ = false;
  float x_ = 270, y_ = 480;  // where the pointer is: the screen's centre until it first moves
  float downX_ = 0, downY_ = 0;
  GameObject* pressed_ = nullptr;
  PointerFollower* follower_ = nullptr;
  InputField* focused_ = nullptr;
};

}  // namespace bw
